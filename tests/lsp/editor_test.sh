#!/usr/bin/env bash
# A real editor with its own language client against decktag-lsp: the
# sample deck and its data file in a directory of their own, the
# editor configured as the user's guide shows (decktag.lua and, from
# Neovim 0.8 on, decktag-start.lua; decktag-eglot.el, decktag-lsp-mode.el)
# and its session script checking diagnostics, a hover, edits, the
# decks that share a server and a changed data file.
#
#   editor_test.sh nvim|eglot|lsp-mode SERVER SAMPLE_DIR SCRIPT_DIR [SCRIPT]
#
# SCRIPT names another session script in SCRIPT_DIR, without its
# extension, in place of editor_session.
set -euo pipefail
editor=$1
server=$2
sample=$3
scripts=$4
script=${5:-editor_session}

# An editor that is not installed skips its test, and says so.
skip() {
  echo "SKIPPED: $1"
  exit 77
}
emacs_with() {
  command -v emacs >/dev/null || skip "emacs is not installed (package emacs-nox)"
  emacs --batch --eval "(require '$1)" >/dev/null 2>&1 ||
    skip "$1 is not installed (package $2)"
}
case $editor in
  nvim)
    command -v nvim >/dev/null || skip "nvim is not installed (package neovim)"
    ;;
  eglot) emacs_with eglot elpa-eglot ;;
  lsp-mode) emacs_with lsp-mode elpa-lsp-mode ;;
  *)
    echo "no such editor: $editor" >&2
    exit 2
    ;;
esac

# Each session in a folder of its own: the sample deck and its data
# file, a second deck beside the first, one in a folder of its own and
# one whose lines end in a carriage return alone, and the data file the
# session puts in place of the sample's: one name, NOTHING, in the name
# table that the header's offsets 72 and 76 locate.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
session=0
lay_out_folder() {
  session=$((session + 1))
  work=$scratch/$session
  mkdir -p "$work/other"
  cp "$sample/SAMPLE.DCK" "$sample/VELTRA.FND" "$work/"
  cp "$sample/SAMPLE.DCK" "$work/OTHER.dck"
  cp "$sample/SAMPLE.DCK" "$work/other/"
  printf 'BRDG      MAX    12.50\rNOTHING   AT ALL\r' >"$work/MAC.DCK"
  perl -e 'print "\0" x 72, pack("l<l<", 80, 8), "NOTHING\0"' >"$work/NOTHING.FND"
  export DECK=$work/SAMPLE.DCK NEW_DATA_FILE=$work/NOTHING.FND HOME=$work
  cd "$work"
}
# The configurations start decktag-lsp by its name, as found in PATH.
PATH=$(dirname "$server"):$PATH
export PATH
case $editor in
  nvim)
    # Each form of the guide's set-up that this Neovim can run; the one
    # for 0.8 and later is read as Lua by any.
    nvim_holds() {
      nvim --headless -u NONE -i NONE -n -c "lua if not ($1) then vim.cmd('cq!') end" \
        -c 'qa!' </dev/null 2>&1
    }
    if ! nvim_holds "loadfile('$scripts/decktag-start.lua')"; then
      echo "FAILED: decktag-start.lua is no Lua that Neovim reads"
      exit 1
    fi
    configs=(decktag.lua)
    if nvim_holds "vim.lsp.start"; then
      configs+=(decktag-start.lua)
    else
      echo "note: decktag-start.lua is Lua, not run: vim.lsp.start came with Neovim 0.8"
    fi
    for config in "${configs[@]}"; do
      echo "== $config"
      lay_out_folder
      CONFIG=$scripts/$config timeout 60 nvim --headless -u NONE -i NONE -n \
        -c "luafile $scripts/$script.lua" </dev/null 2>&1
    done
    ;;
  eglot | lsp-mode)
    lay_out_folder
    export CLIENT=$editor CONFIG=$scripts/decktag-$editor.el
    # Not -Q: the site start-up file puts Debian's packaged clients on
    # the load path.
    status=0
    timeout 60 emacs --batch -l "$scripts/$script.el" </dev/null 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
      echo "FAILED: emacs ended with status $status"
      exit 1
    fi
    ;;
esac
