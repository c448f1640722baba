vim.api.nvim_create_autocmd({ 'BufRead', 'BufNewFile' }, {
  pattern = { '*.DCK', '*.dck' },
  command = 'setfiletype decktag',
})
vim.api.nvim_create_autocmd('FileType', {
  pattern = 'decktag',
  callback = function(args)
    local client = vim.lsp.start_client({
      name = 'decktag',
      cmd = { 'decktag-lsp' },
    })
    vim.lsp.buf_attach_client(args.buf, client)
  end,
})
