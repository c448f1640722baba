;;; editor_session.el --- Emacs's language clients against decktag-lsp  -*- lexical-binding: t -*-
;; With the user's guide's configuration for the client CLIENT (eglot
;; or lsp-mode), opens the sample deck beside its data file in batch
;; mode and checks the diagnostics, a hover, an edit and a second deck
;; of the folder:
;;   CLIENT=eglot CONFIG=decktag-eglot.el DECK=<deck> emacs --batch -l editor_session.el
;; An interactive Emacs activates the installed packages before the
;; configuration is read; batch Emacs does not, so it is done here.
(package-activate-all)
;; lsp-mode keeps the workspace folders it was given in its session
;; file, which the session starts without.
(defvar lsp-session-file)
(setq lsp-session-file (expand-file-name "lsp-session" (getenv "HOME")))
(load (getenv "CONFIG") nil t)
(require 'flymake)

(defvar session-failures 0)
(defconst session-client (intern (getenv "CLIENT")))

(defun session-check (ok what)
  ;; To standard error, unbuffered: what was checked stays in the log
  ;; however Emacs ends.
  (princ (format "%s%s\n" (if ok "ok: " "FAILED: ") what)
         #'external-debugging-output)
  (unless ok (setq session-failures (1+ session-failures))))

;; The configuration asks nothing: a question fails the session at once
;; rather than wait for an answer that batch Emacs cannot read.
(dolist (ask '(read-key y-or-n-p yes-or-no-p read-from-minibuffer))
  (advice-add ask :override
              (lambda (&rest args)
                (session-check nil (format "the configuration asks nothing, yet asked: %s"
                                           (car (split-string (format "%s" (car args))
                                                              "\n"))))
                (signal 'quit nil))))

;; What the two clients do differently: whether the buffer is connected
;; to a server, and which; telling the server of a change; a request.
(defun session-server ()
  "The server connection of the current buffer, nil without one."
  (pcase session-client
    ('eglot (eglot-current-server))
    ('lsp-mode (car (lsp-workspaces)))))

(defun session-connect ()
  "Waits until the current deck is connected and its diagnostics shown."
  ;; eglot-ensure connects after the first command; batch Emacs runs
  ;; none, so the hook runs as after one.
  (run-hooks 'post-command-hook)
  (let ((deadline (+ (float-time) 10)))
    ;; lsp-mode turns flymake on once the server has answered.
    (while (and (not (and (session-server) flymake-mode))
                (< (float-time) deadline))
      (accept-process-output nil 0.05)))
  (setq-local flymake-no-changes-timeout 0.1)
  (flymake-start))

(defun session-send-changes ()
  "Sends the buffer's changes, as the client's idle timer would."
  ;; Batch Emacs is never idle; lsp-mode sends each change at once.
  (when (eq session-client 'eglot)
    (eglot--signal-textDocument/didChange)))

(defun session-hover-text ()
  "The hover's text at point."
  (pcase session-client
    ('eglot
     (let ((hover (jsonrpc-request (eglot-current-server) :textDocument/hover
                                   (eglot--TextDocumentPositionParams))))
       (plist-get (plist-get hover :contents) :value)))
    ('lsp-mode
     (let ((hover (lsp-request "textDocument/hover"
                               (lsp--text-document-position-params))))
       (gethash "value" (gethash "contents" hover))))))

(defun session-shutdown ()
  (pcase session-client
    ('eglot (let ((eglot-autoreconnect nil))
              (eglot-shutdown (eglot-current-server))))
    ('lsp-mode (lsp-workspace-shutdown (session-server)))))

(defun session-servers ()
  "How many decktag-lsp processes this Emacs runs."
  (seq-count (lambda (process)
               (and (process-live-p process)
                    (equal (file-name-nondirectory (or (car (process-command process)) ""))
                           "decktag-lsp")))
             (process-list)))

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
  (session-send-changes))

(defun session-wait-for-lines (expected what)
  (let ((deadline (+ (float-time) 10)))
    (while (and (not (equal (session-diagnostic-lines) expected))
                (< (float-time) deadline))
      (accept-process-output nil 0.05)))
  (session-check (equal (session-diagnostic-lines) expected)
                 (format "%s: diagnostics on lines %s (seen: %s)"
                         what expected (session-diagnostic-lines))))

(let* ((deck (getenv "DECK"))
       (folder (file-name-directory deck)))
  (find-file deck)
  (session-check (eq major-mode 'decktag-mode) "the deck is in decktag-mode")
  (session-connect)
  (session-check (session-server)
                 "the configuration starts decktag-lsp for the deck")
  ;; The four cards decktag leaves untagged: its lines 6, 39, 43 and 44,
  ;; which are editor lines 6, 41, 45 and 46 (two blank lines stand
  ;; before line 39).
  (session-wait-for-lines "6 41 45 46" "on opening")
  ;; A second deck of the folder is served by the same server.
  (let ((server (session-server)))
    (find-file (expand-file-name "OTHER.dck" folder))
    (session-connect)
    (session-check (and server (eq (session-server) server))
                   "the second deck of the folder has the first one's server")
    (session-check (= (session-servers) 1)
                   (format "one server for the two decks: %d" (session-servers)))
    (session-wait-for-lines "6 41 45 46" "on the second deck")
    ;; lsp-mode gives a deck the workspace folder that holds it, the
    ;; first deck's folder for the deck of a folder inside it.
    (when (eq session-client 'lsp-mode)
      (find-file (expand-file-name "other/SAMPLE.DCK" folder))
      (session-connect)
      (session-check (and server (eq (session-server) server)
                          (= (session-servers) 1))
                     (format "the deck of a folder inside the first one's has its server: %d"
                             (session-servers))))
    (find-file deck))
  ;; Hover on the first BRDG card.
  (goto-char (point-min))
  (re-search-forward "^BRDG")
  (beginning-of-line)
  (let ((line (line-number-at-pos))
        (text (session-hover-text)))
    (session-check (and text (string-match-p "BRDG_1" text))
                   (format "hover on line %d shows BRDG_1: %s" line text)))
  ;; CULVERT becomes CLVRT on line 45, the BRDG card of line 4 becomes a
  ;; BRIDGE card that matches nothing, and a card that matches nothing is
  ;; put before everything: the diagnostics follow.
  (session-edit 45 "CULVERT" "CLVRT  ")
  (session-wait-for-lines "6 41 46" "after CULVERT became CLVRT")
  (session-edit 4 "BRDG  " "BRIDGE")
  (session-wait-for-lines "4 6 41 46" "after BRDG became BRIDGE")
  ;; The buffer holds the deck's lines without their carriage returns,
  ;; which Emacs takes off and puts back when it saves.
  (goto-char (point-min))
  (insert "NOTHING   AT ALL\n")
  (session-send-changes)
  (session-wait-for-lines "1 5 7 42 47" "after a line was put first")
  ;; A data file of the one name NOTHING in place of the sample's: at
  ;; the next change the server loads it, line 1 is tagged and the cards
  ;; of the sample's names are not.
  (copy-file (getenv "NEW_DATA_FILE") (expand-file-name "VELTRA.FND" folder) t)
  (goto-char (point-max))
  (insert "\n")
  (session-send-changes)
  (let ((deadline (+ (float-time) 10)))
    (while (and (not (session-reloaded-p)) (< (float-time) deadline))
      (accept-process-output nil 0.05)))
  (session-check (session-reloaded-p)
                 (format "after the data file changed: diagnostics on lines %s"
                         (session-diagnostic-lines)))
  (session-shutdown)
  ;; Emacs ends only once the server has: a client that leaves while its
  ;; server still exits races with its own end.
  (let ((deadline (+ (float-time) 10)))
    (while (and (> (session-servers) 0) (< (float-time) deadline))
      (accept-process-output nil 0.05)))
  (session-check (zerop (session-servers)) "the server ended after the shutdown")
  (kill-emacs (if (zerop session-failures) 0 1)))
