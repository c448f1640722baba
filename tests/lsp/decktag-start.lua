vim.api.nvim_create_autocmd({ 'BufRead', 'BufNewFile' }, {
  pattern = { '*.DCK', '*.dck' },
  command = 'setfiletype decktag',
})
vim.api.nvim_create_autocmd('FileType', {
  pattern = 'decktag',
  callback = function(args)
    vim.lsp.start({
      name = 'decktag',
      cmd = { 'decktag-lsp' },
      root_dir = vim.fs.dirname(vim.api.nvim_buf_get_name(args.buf)),
    })
  end,
})
