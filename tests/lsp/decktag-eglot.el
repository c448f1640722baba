(require 'eglot)
(define-derived-mode decktag-mode fundamental-mode "Deck"
  "Card decks of decktag.")
(add-to-list 'auto-mode-alist '("\\.[Dd][Cc][Kk]\\'" . decktag-mode))
(add-to-list 'eglot-server-programs '(decktag-mode "decktag-lsp"))
(add-hook 'decktag-mode-hook #'eglot-ensure)
