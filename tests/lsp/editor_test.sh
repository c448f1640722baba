#!/usr/bin/env bash
# A real editor with its own language client against decktag-lsp: the
# sample deck and its data file in a directory of their own, the
# editor's session script checking diagnostics, a hover and an edit.
#
#   editor_test.sh nvim|emacs SERVER SAMPLE_DIR SCRIPT_DIR
set -euo pipefail
editor=$1
server=$2
sample=$3
scripts=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample/SAMPLE.DCK" "$sample/VELTRA.FND" "$work/"
export DECKTAG_LSP=$server DECK=$work/SAMPLE.DCK HOME=$work
cd "$work"
case $editor in
  nvim)
    timeout 60 nvim --headless -u NONE -i NONE -n \
      -c "luafile $scripts/editor_session.lua" </dev/null 2>&1
    ;;
  emacs)
    # Not -Q: the site start-up file puts Debian's packaged eglot on the
    # load path.
    timeout 60 emacs --batch -l "$scripts/editor_session.el" 2>&1
    ;;
  *)
    echo "no such editor: $editor" >&2
    exit 2
    ;;
esac
