vim.api.nvim_create_autocmd({ 'BufRead', 'BufNewFile' }, {
  pattern = { '*.DCK', '*.dck' },
  command = 'setfiletype decktag',
})
local decktag_servers = {}
vim.api.nvim_create_autocmd('FileType', {
  pattern = 'decktag',
  callback = function(args)
    local name = vim.api.nvim_buf_get_name(args.buf)
    local folder = vim.fn.fnamemodify(name, ':p:h')
    local client = decktag_servers[folder]
    if client == nil or vim.lsp.get_client_by_id(client) == nil then
      client = vim.lsp.start_client({
        name = 'decktag',
        cmd = { 'decktag-lsp' },
        root_dir = folder,
      })
      decktag_servers[folder] = client
    end
    if client ~= nil then
      vim.lsp.buf_attach_client(args.buf, client)
    end
  end,
})
