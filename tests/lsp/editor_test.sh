#!/usr/bin/env bash
# A real editor with its own language client against decktag-lsp: the
# sample deck and its data file in a directory of their own, the
# editor configured as the user's guide shows (decktag.lua, decktag.el)
# and its session script checking diagnostics, a hover, edits and a
# changed data file.
#
#   editor_test.sh nvim|emacs SERVER SAMPLE_DIR SCRIPT_DIR
set -euo pipefail
editor=$1
server=$2
sample=$3
scripts=$4

# An editor that is not installed skips its test, and says so.
skip() {
  echo "SKIPPED: $1"
  exit 77
}
case $editor in
  nvim)
    command -v nvim >/dev/null || skip "nvim is not installed (package neovim)"
    ;;
  emacs)
    command -v emacs >/dev/null || skip "emacs is not installed (package emacs-nox)"
    emacs --batch --eval "(require 'eglot)" >/dev/null 2>&1 ||
      skip "eglot is not installed (package elpa-eglot)"
    ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample/SAMPLE.DCK" "$sample/VELTRA.FND" "$work/"
# The data file the session puts in place of the sample's: one name,
# NOTHING, in the name table that the header's offsets 72 and 76 locate.
perl -e 'print "\0" x 72, pack("l<l<", 80, 8), "NOTHING\0"' >"$work/NOTHING.FND"
# The configurations start decktag-lsp by its name, as found in PATH.
PATH=$(dirname "$server"):$PATH
export PATH DECK=$work/SAMPLE.DCK NEW_DATA_FILE=$work/NOTHING.FND HOME=$work
cd "$work"
case $editor in
  nvim)
    export CONFIG=$scripts/decktag.lua
    timeout 60 nvim --headless -u NONE -i NONE -n \
      -c "luafile $scripts/editor_session.lua" </dev/null 2>&1
    ;;
  emacs)
    export CONFIG=$scripts/decktag.el
    # Not -Q: the site start-up file puts Debian's packaged eglot on the
    # load path.
    timeout 60 emacs --batch -l "$scripts/editor_session.el" 2>&1
    ;;
  *)
    echo "no such editor: $editor" >&2
    exit 2
    ;;
esac
