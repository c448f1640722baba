-- Neovim, headless, with its own language client and the user's guide's
-- configuration: opens the sample deck beside its data file, and checks
-- the diagnostics, the one server of the folder's decks, a deck of
-- carriage returns, a hover, edits and a changed data file.
--   CONFIG=decktag.lua DECK=<deck> nvim --headless -u NONE -i NONE -n \
--     -c 'luafile editor_session.lua'
local deck = os.getenv('DECK')
local failures = 0

local function check(ok, what)
  io.stdout:write((ok and 'ok: ' or 'FAILED: ') .. what .. '\n')
  if not ok then failures = failures + 1 end
end

local function finish()
  io.stdout:flush()
  vim.cmd((failures == 0) and 'qa!' or 'cq!')
end

-- The editor lines (from 1) of a buffer's diagnostics (the current
-- buffer's without one), in order.
local function diagnosticLines(buffer)
  local lines = {}
  for _, d in ipairs(vim.diagnostic.get(buffer or 0)) do table.insert(lines, d.lnum + 1) end
  table.sort(lines)
  return table.concat(lines, ' ')
end

local function waitForLines(expected, what, buffer)
  local seen = vim.wait(10000, function() return diagnosticLines(buffer) == expected end, 20)
  check(seen, what .. ': diagnostics on lines ' .. expected ..
        ' (seen: ' .. diagnosticLines(buffer) .. ')')
end

-- The decktag-lsp processes this Neovim started and that still run.
local function servers()
  local found = 0
  for _, stat in ipairs(vim.fn.glob('/proc/[0-9]*/stat', true, true)) do
    local file = io.open(stat)
    local text = file and file:read('*l') or ''
    if file then file:close() end
    local name, state, parent = text:match('^%d+ %((.*)%) (%S) (%d+)')
    if name == 'decktag-lsp' and state ~= 'Z' and tonumber(parent) == vim.fn.getpid() then
      found = found + 1
    end
  end
  return found
end

-- The language clients attached to a buffer.
local function clientsOf(buffer)
  local count = 0
  for _ in pairs(vim.lsp.buf_get_clients(buffer)) do count = count + 1 end
  return count
end

local function open(file)
  vim.cmd('edit ' .. vim.fn.fnameescape(file))
  return vim.api.nvim_get_current_buf()
end

-- The user's guide's configuration, from the file the guide shows.
vim.cmd('filetype on')
dofile(os.getenv('CONFIG'))
local folder = vim.fn.fnamemodify(deck, ':h')
local first = open(deck)
check(vim.bo.filetype == 'decktag', 'the deck is of the file type decktag')
-- One server for the decks of a folder, however often a deck is read
-- again or given its file type, even before the server has answered:
-- the deck read again twice and given its file type, a second deck
-- beside it.
vim.cmd('edit!')
vim.cmd('edit!')
vim.cmd('set filetype=decktag')
local second = open(folder .. '/OTHER.dck')
check(servers() == 1, 'one server for the two decks of a folder, ' .. servers() .. ' running')
vim.cmd('buffer ' .. first)
local client = nil
vim.wait(10000, function()
  client = next(vim.lsp.buf_get_clients(0))
  return client ~= nil
end, 20)
check(client ~= nil, 'the configuration starts decktag-lsp for the deck')
if not client then return finish() end

-- The four cards decktag leaves untagged: its lines 6, 39, 43 and 44,
-- which are editor lines 6, 41, 45 and 46 (two blank lines stand before
-- line 39).
waitForLines('6 41 45 46', 'on opening')
-- Every warning once: one client for each deck, and the second deck's
-- warnings are the first's.
waitForLines('6 41 45 46', 'on the second deck', second)
for _, buffer in ipairs({ first, second }) do
  check(clientsOf(buffer) == 1, 'deck buffer ' .. buffer .. ' has one client: ' .. clientsOf(buffer))
end
-- A deck whose lines end in a carriage return alone is one line to
-- Neovim, and two with the file format of such lines.
open(folder .. '/MAC.DCK')
check(vim.api.nvim_buf_line_count(0) == 1, 'the deck of carriage returns is one line')
vim.cmd('bwipeout')
vim.cmd('set fileformats+=mac')
local mac = open(folder .. '/MAC.DCK')
check(vim.api.nvim_buf_line_count(mac) == 2, 'with the file format mac it is two')
waitForLines('2', 'on the deck of carriage returns', mac)
-- A deck of another folder has a server of its own.
open(folder .. '/other/SAMPLE.DCK')
check(servers() == 2, 'a second folder, a second server: ' .. servers() .. ' running')
vim.cmd('buffer ' .. first)
for _, d in ipairs(vim.diagnostic.get(0)) do
  check(d.source == 'decktag', 'diagnostic of line ' .. (d.lnum + 1) .. ' is from decktag')
end

-- Hover on the first BRDG card.
local brdg = vim.fn.search('^BRDG', 'nw')
local answers = vim.lsp.buf_request_sync(0, 'textDocument/hover', {
  textDocument = vim.lsp.util.make_text_document_params(0),
  position = { line = brdg - 1, character = 1 },
}, 10000)
local hover = ''
for _, answer in pairs(answers or {}) do
  if answer.result then hover = answer.result.contents.value end
end
check(hover:find('BRDG_1', 1, true) ~= nil, 'hover on line ' .. brdg .. ' shows BRDG_1: ' .. hover)

-- CULVERT becomes CLVRT on line 45, the BRDG card of line 4 becomes a
-- BRIDGE card that matches nothing, and a card that matches nothing is
-- put before everything: the diagnostics follow.
local function edit(line, old, new)
  local text = vim.api.nvim_buf_get_lines(0, line - 1, line, true)[1]
  check(text:sub(1, #old) == old, 'line ' .. line .. ' begins with ' .. old)
  vim.api.nvim_buf_set_text(0, line - 1, 0, line - 1, #old, { new })
end
edit(45, 'CULVERT', 'CLVRT  ')
waitForLines('6 41 46', 'after CULVERT became CLVRT')
edit(4, 'BRDG  ', 'BRIDGE')
waitForLines('4 6 41 46', 'after BRDG became BRIDGE')
vim.api.nvim_buf_set_lines(0, 0, 0, false, { 'NOTHING   AT ALL' })
waitForLines('1 5 7 42 47', 'after a line was put first')

-- A data file of the one name NOTHING in place of the sample's: at the
-- next change the server loads it, line 1 is tagged and the cards of
-- the sample's names are not.
check(vim.loop.fs_copyfile(os.getenv('NEW_DATA_FILE'), folder .. '/VELTRA.FND'),
      'the data file is replaced')
vim.api.nvim_buf_set_lines(0, -1, -1, false, { '' })
local reloaded = vim.wait(10000, function()
  local lines = diagnosticLines()
  return not (' ' .. lines .. ' '):find(' 1 ', 1, true) and #vim.diagnostic.get(0) > 30
end, 20)
check(reloaded, 'after the data file changed: no diagnostic on line 1, ' ..
      #vim.diagnostic.get(0) .. ' others')

vim.lsp.stop_client(client)
finish()
