;;; editor_session.el --- Emacs with eglot against decktag-lsp  -*- lexical-binding: t -*-
;; With the user's guide's configuration, opens the sample deck beside
;; its data file in batch mode and checks the diagnostics, a hover and
;; an edit:
;;   CONFIG=decktag.el DECK=<deck> emacs --batch -l editor_session.el
(load (getenv "CONFIG") nil t)
(require 'flymake)

(defvar session-failures 0)

(defun session-check (ok what)
  (princ (format "%s%s\n" (if ok "ok: " "FAILED: ") what))
  (unless ok (setq session-failures (1+ session-failures))))

(defun session-diagnostic-lines ()
  "The editor lines (from 1) of the buffer's diagnostics, in order."
  (mapconcat #'number-to-string
             (sort (mapcar (lambda (d) (line-number-at-pos (flymake-diagnostic-beg d)))
                           (flymake-diagnostics))
                   #'<)
             " "))

(defun session-reloaded-p ()
  "Whether the diagnostics are those of the data file of NOTHING alone."
  (let ((lines (split-string (session-diagnostic-lines))))
    (and (not (member "1" lines)) (> (length lines) 30))))

(defun session-edit (line old new)
  "Replaces OLD at the start of LINE by NEW and tells the server."
  (goto-char (point-min))
  (forward-line (1- line))
  (session-check (looking-at (regexp-quote old))
                 (format "line %d begins with %s" line old))
  (delete-region (point) (+ (point) (length old)))
  (insert new)
  (eglot--signal-textDocument/didChange))

(defun session-wait-for-lines (expected what)
  (let ((deadline (+ (float-time) 10)))
    (while (and (not (equal (session-diagnostic-lines) expected))
                (< (float-time) deadline))
      (accept-process-output nil 0.05)))
  (session-check (equal (session-diagnostic-lines) expected)
                 (format "%s: diagnostics on lines %s (seen: %s)"
                         what expected (session-diagnostic-lines))))

(let ((deck (getenv "DECK")))
  (find-file deck)
  (session-check (eq major-mode 'decktag-mode) "the deck is in decktag-mode")
  (setq-local flymake-no-changes-timeout 0.1)
  ;; eglot-ensure connects after the first command; batch Emacs runs
  ;; none, so the hook runs as after one.
  (run-hooks 'post-command-hook)
  (session-check (eglot-current-server)
                 "the configuration starts decktag-lsp for the deck")
  (flymake-start)
  ;; The four cards decktag leaves untagged: its lines 6, 39, 43 and 44,
  ;; which are editor lines 6, 41, 45 and 46 (two blank lines stand
  ;; before line 39).
  (session-wait-for-lines "6 41 45 46" "on opening")
  ;; Hover on the first BRDG card.
  (goto-char (point-min))
  (re-search-forward "^BRDG")
  (beginning-of-line)
  (let* ((line (line-number-at-pos))
         (hover (jsonrpc-request (eglot-current-server) :textDocument/hover
                                 (eglot--TextDocumentPositionParams)))
         (text (plist-get (plist-get hover :contents) :value)))
    (session-check (and text (string-match-p "BRDG_1" text))
                   (format "hover on line %d shows BRDG_1: %s" line text)))
  ;; CULVERT becomes CLVRT on line 45, the BRDG card of line 4 becomes a
  ;; BRIDGE card that matches nothing, and a card that matches nothing is
  ;; put before everything: the diagnostics follow. Batch Emacs is never
  ;; idle, so the changes are sent as eglot's idle timer would send them.
  (session-edit 45 "CULVERT" "CLVRT  ")
  (session-wait-for-lines "6 41 46" "after CULVERT became CLVRT")
  (session-edit 4 "BRDG  " "BRIDGE")
  (session-wait-for-lines "4 6 41 46" "after BRDG became BRIDGE")
  ;; The buffer holds the deck's lines without their carriage returns,
  ;; which Emacs takes off and puts back when it saves.
  (goto-char (point-min))
  (insert "NOTHING   AT ALL\n")
  (eglot--signal-textDocument/didChange)
  (session-wait-for-lines "1 5 7 42 47" "after a line was put first")
  ;; A data file of the one name NOTHING in place of the sample's: at
  ;; the next change the server loads it, line 1 is tagged and the cards
  ;; of the sample's names are not.
  (copy-file (getenv "NEW_DATA_FILE")
             (expand-file-name "VELTRA.FND" (file-name-directory deck)) t)
  (goto-char (point-max))
  (insert "\n")
  (eglot--signal-textDocument/didChange)
  (let ((deadline (+ (float-time) 10)))
    (while (and (not (session-reloaded-p)) (< (float-time) deadline))
      (accept-process-output nil 0.05)))
  (session-check (session-reloaded-p)
                 (format "after the data file changed: diagnostics on lines %s"
                         (session-diagnostic-lines)))
  (let ((eglot-autoreconnect nil))
    (eglot-shutdown (eglot-current-server)))
  (kill-emacs (if (zerop session-failures) 0 1)))
