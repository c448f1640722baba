#!/usr/bin/env bash
# Installs a built tree with `cmake --install` into a prefix of its own
# and with DESTDIR into a staging folder, and takes each back with the
# target uninstall: every file the install put there goes, the folders
# of decktag's own with them, and nothing of anyone else's; a package
# made between install and uninstall changes nothing of it. Installed
# where bash-completion looks for a user's own, the completions load. The record
# of an install the user made from this tree is put back afterwards.
#
#   install_and_uninstall.sh BUILD_DIR
set -euo pipefail

build=$1
record=$build/install_record.txt
scratch=$(mktemp -d)
if [ -e "$record" ]; then
  cp "$record" "$scratch/user-record"
fi
finish() {
  if [ -e "$scratch/user-record" ]; then
    cp "$scratch/user-record" "$record"
  else
    rm -f "$record"
  fi
  rm -rf "$scratch"
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# What an install under a prefix holds.
expected=(bin/decktag bin/decktag-dict bin/decktag-lsp
          share/man/man1/decktag.1.gz share/man/man1/decktag-dict.1.gz
          share/man/man1/decktag-lsp.1.gz
          share/bash-completion/completions/decktag
          share/bash-completion/completions/decktag-dict
          share/bash-completion/completions/decktag-lsp
          share/doc/decktag/user-guide.txt.gz share/doc/decktag/copyright
          share/doc/decktag/changelog.gz share/doc/decktag/examples/SAMPLE.DCK
          share/doc/decktag/examples/VELTRA.FND
          share/man/man7/decktag-guide.7.gz
          share/doc/decktag/examples/veltra-names.txt)

# bash-completion loads each program's completion from share/ under
# the prefix, when the prefix is where it looks for a user's own
# ($XDG_DATA_HOME, ~/.local/share by default): its loader, which bash
# calls at the first Tab on a command line of the program, finds it.
completions_load() {
  local program told
  for program in decktag decktag-dict decktag-lsp; do
    told=$(env -i HOME="$scratch/home" PATH=/usr/bin:/bin XDG_DATA_HOME="$1" \
             bash --norc --noprofile -c '
               source /usr/share/bash-completion/bash_completion || exit 1
               _completion_loader "$1"
               complete -p "$1"' bash "$program" 2>&1)
    [ "$told" = "complete -o filenames -F _${program//-/_} $program" ] ||
      [ "$told" = "complete -F _${program//-/_} $program" ] ||
      fail "bash-completion does not load the installed completion of $program: $told"
  done
  echo "ok: bash-completion loads the three installed completions"
}

uninstall() {
  cmake --build "$build" --target uninstall >"$scratch/uninstall.log" 2>&1 ||
    fail "uninstall: $(cat "$scratch/uninstall.log")"
}

# Installs with the arguments given and takes it back; the files are
# under the folder $1.
install_and_uninstall() {
  local root=$1
  shift
  mkdir -p "$root/share/doc/other" "$root/share/man/man1"
  echo "someone else's" >"$root/share/doc/other/keep.txt"
  echo "someone else's" >"$root/share/man/man1/other.1"
  "$@" >"$scratch/install.log" 2>&1 || fail "$*: $(cat "$scratch/install.log")"
  local file
  for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "$* put no $file in place"
  done
  [ "$(find "$root" -type f | wc -l)" -eq $((${#expected[@]} + 2)) ] ||
    fail "$* put more in place than asked for: $(cd "$root" && find . -type f)"
  echo "ok: $* put in place the ${#expected[@]} files"
  if [ "$root" = "$scratch/prefix" ]; then
    completions_load "$root/share"
  fi

  # cpack installs into a staging folder of its own and writes
  # install_manifest.txt with the package's paths; the record stays.
  (cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
    fail "cpack: $(cat "$scratch/cpack.log")"
  grep -qx /usr/bin/decktag "$build/install_manifest.txt" ||
    fail "after cpack, install_manifest.txt does not name /usr/bin/decktag"

  uninstall
  left=$(cd "$root" && find . -type f | sort | tr '\n' ' ')
  [ "$left" = "./share/doc/other/keep.txt ./share/man/man1/other.1 " ] ||
    fail "after uninstall of $*, left: $left"
  [ ! -e "$root/share/doc/decktag" ] || fail "share/doc/decktag is left"
  [ -d "$root/share/man/man1" ] || fail "the shared share/man/man1 is gone"
  echo "ok: uninstall took back what $* put in place, and nothing else"
}

install_and_uninstall "$scratch/prefix" cmake --install "$build" --prefix "$scratch/prefix"
install_and_uninstall "$scratch/stage/usr" \
  env DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr

# Once taken back, there is nothing left to take.
status=0
cmake --build "$build" --target uninstall >"$scratch/again.log" 2>&1 || status=$?
# CMake wraps the message's lines.
[ "$status" -ne 0 ] && tr -s ' \n' '  ' <"$scratch/again.log" | grep -q "nothing has been installed" ||
  fail "a second uninstall: status $status, $(cat "$scratch/again.log")"
echo "ok: a second uninstall says nothing is installed"
