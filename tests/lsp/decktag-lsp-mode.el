(require 'lsp-mode)
(define-derived-mode decktag-mode fundamental-mode "Deck"
  "Card decks of decktag.")
(add-to-list 'auto-mode-alist '("\\.[Dd][Cc][Kk]\\'" . decktag-mode))
(add-to-list 'lsp-language-id-configuration
             '(decktag-mode . "decktag"))
(lsp-register-client
 (make-lsp-client
  :new-connection (lsp-stdio-connection '("decktag-lsp"))
  :activation-fn (lsp-activate-on "decktag")
  :server-id 'decktag))
(defun decktag-lsp-start ()
  "Start decktag-lsp; a deck in no workspace folder adds its own."
  (unless (lsp-workspace-root)
    (lsp-workspace-folders-add default-directory))
  (lsp))
(add-hook 'decktag-mode-hook #'decktag-lsp-start)
