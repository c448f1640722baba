-- Neovim, headless, with the user's guide's configuration: a deck whose
-- file is latin-1 and one whose file is UTF-8, each opened as Neovim
-- reads it, edited and saved; the warnings shown are, each time,
-- decktag's and decktag-dict explain's on the saved file.
--   CONFIG=decktag.lua DECK=<deck> DECKTAG=<decktag> \
--   DECKTAG_DICT=<decktag-dict> nvim --headless -u NONE -i NONE -n \
--     -c 'luafile encoding_session.lua'
local folder = vim.fn.fnamemodify(os.getenv('DECK'), ':h')
local failures = 0

local function check(ok, what)
  io.stdout:write((ok and 'ok: ' or 'FAILED: ') .. what .. '\n')
  if not ok then failures = failures + 1 end
end

local function finish()
  io.stdout:flush()
  vim.cmd((failures == 0) and 'qa!' or 'cq!')
end

-- An e acute after BRDG keeps MAX in columns 11-13 in a latin-1 file
-- and moves it to 12-14 in a UTF-8 one.
local decks = {
  {
    name = 'LATIN.DCK',
    fileencoding = 'latin1',
    bytes = 'BRDG\233     MAX    1\r\nCULV\201RT   BOX\r\n' ..
            'BRDG      LEFT   \233\233 3.0\r\nBRDG      MAX    2\r\nEND\r\n',
    edits = { { 2, 'CULV\195\137RT', 'CLVRT\195\137 ' }, { 4, 'BRDG ', 'BRDG\195\169' } },
  },
  {
    name = 'UTF8.DCK',
    fileencoding = 'utf-8',
    bytes = 'BRDG\195\169     MAX    1\r\nCULV\195\137RT   BOX\r\n' ..
            'BRDG      LEFT   \195\169\195\169 3.0\r\nBRDG      MAX    2\r\nEND\r\n',
    edits = { { 1, 'BRDG\195\169 ', 'BRDG\195\169' }, { 4, 'BRDG ', 'BRDG\195\169' } },
  },
}

local function run(command)
  return vim.fn.system(command)
end

-- explain's warnings on the saved file, "LINE:COLUMN: MESSAGE", in the
-- editor's UTF-8.
local function explained(deck)
  local out = run({ os.getenv('DECKTAG_DICT'), 'explain', '--format=gnu', 'VELTRA.FND', deck.name })
  local warnings = {}
  for line in out:gmatch('[^\n]+') do
    local place, message = line:match('^' .. deck.name .. ':(%d+:%d+): warning: (.*)$')
    if place then
      if deck.fileencoding == 'latin1' then message = vim.fn.iconv(message, 'latin1', 'utf-8') end
      table.insert(warnings, place .. ': ' .. message)
    end
  end
  return warnings
end

-- What decktag says of each card it leaves untagged on the saved file,
-- in the order of its cards.
local function decktagSays(deck)
  local out = run({ os.getenv('DECKTAG'), deck.name, 'OUT' })
  local says = {}
  for line in out:gmatch('[^\r\n]+') do
    line = line:gsub('^\a', '')
    if line:find('^Warning No match:') then
      table.insert(says, 'Warning No match')
    elseif line:find('^Warning Mults') then
      table.insert(says, 'Warning Mults')
    elseif line:find('^Assigned Card not found: ') then
      table.insert(says, line)
    end
  end
  return says
end

-- The warnings Neovim shows for the buffer, in the order of their lines.
local function shown()
  local list = {}
  for _, d in ipairs(vim.diagnostic.get(0, { severity = vim.diagnostic.severity.WARN })) do
    table.insert(list, d)
  end
  table.sort(list, function(a, b) return a.lnum < b.lnum end)
  local warnings = {}
  for _, d in ipairs(list) do
    table.insert(warnings, (d.lnum + 1) .. ':' .. (d.col + 1) .. ': ' .. d.message)
  end
  return warnings
end

-- The warnings shown become explain's on the saved file, and each
-- begins with what decktag says of its card.
local function expectDecktagsOwn(deck, when)
  local expected = explained(deck)
  local seen = vim.wait(10000, function()
    return table.concat(shown(), '\n') == table.concat(expected, '\n')
  end, 20)
  check(seen, deck.name .. ' ' .. when .. ': the warnings are explain\'s on the file: ' ..
        table.concat(expected, ' | ') .. ' (shown: ' .. table.concat(shown(), ' | ') .. ')')
  local says = decktagSays(deck)
  local warnings = shown()
  local agree = #says == #warnings
  for i = 1, math.min(#says, #warnings) do
    local message = warnings[i]:gsub('^%d+:%d+: ', '')
    if message:sub(1, #says[i]) ~= says[i] then agree = false end
  end
  check(agree, deck.name .. ' ' .. when .. ': decktag leaves ' .. #says ..
        ' cards untagged, saying what the warnings begin with')
  return expected
end

vim.cmd('filetype on')
dofile(os.getenv('CONFIG'))
for _, deck in ipairs(decks) do
  local path = folder .. '/' .. deck.name
  local file = assert(io.open(path, 'wb'))
  file:write(deck.bytes)
  file:close()
  vim.cmd('edit ' .. vim.fn.fnameescape(path))
  check(vim.bo.fileencoding == deck.fileencoding,
        deck.name .. ' is read as ' .. deck.fileencoding .. ' (' .. vim.bo.fileencoding .. ')')
  local attached = vim.wait(10000, function()
    return next(vim.lsp.buf_get_clients(0)) ~= nil
  end, 20)
  check(attached, 'the configuration starts decktag-lsp for ' .. deck.name)
  if not attached then return finish() end
  local before = expectDecktagsOwn(deck, 'on opening')
  for _, edit in ipairs(deck.edits) do
    local line, old, new = edit[1], edit[2], edit[3]
    local text = vim.api.nvim_buf_get_lines(0, line - 1, line, true)[1]
    check(text:sub(1, #old) == old, deck.name .. ' line ' .. line .. ' begins with ' .. old)
    vim.api.nvim_buf_set_text(0, line - 1, 0, line - 1, #old, { new })
  end
  vim.cmd('silent write')
  local after = expectDecktagsOwn(deck, 'edited and saved')
  check(table.concat(before, '\n') ~= table.concat(after, '\n'),
        deck.name .. ': the edits change the warnings')
end

for _, client in pairs(vim.lsp.get_active_clients()) do vim.lsp.stop_client(client.id) end
finish()
