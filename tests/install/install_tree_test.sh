#!/usr/bin/env bash
# `cmake --install` of a built tree under a prefix of its own puts every
# file where the README's "From source" says, the user's guide as a
# manual page man finds, and nothing that serves only the Debian
# package.
#
#   install_tree_test.sh CMAKE BUILD_DIR
set -euo pipefail

cmake=$1
build_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
  printf 'FAIL: %s\n' "$*" >&2
  exit 1
}

"$cmake" --install "$build_dir" --prefix "$prefix" >"$prefix.log" 2>&1 ||
  fail "cmake --install: $(cat "$prefix.log")"
rm -f "$prefix.log"

for file in bin/decktag bin/decktag-dict bin/decktag-lsp \
    share/man/man1/decktag.1.gz share/man/man1/decktag-dict.1.gz \
    share/man/man1/decktag-lsp.1.gz share/man/man7/decktag-guide.7.gz \
    share/doc/decktag/copyright share/doc/decktag/changelog.gz \
    share/doc/decktag/examples/SAMPLE.DCK \
    share/doc/decktag/examples/VELTRA.FND \
    share/doc/decktag/examples/veltra-names.txt; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
ls "$prefix"/share/doc/decktag/user-guide.txt* >/dev/null 2>&1 ||
  fail "the user's guide as text is not installed"

# Lintian's overrides speak of the package only.
[ ! -e "$prefix/share/lintian" ] || fail "share/lintian is installed"

# Every page the pages name in SEE ALSO is one man finds.
for page in "1 decktag" "1 decktag-dict" "1 decktag-lsp" "7 decktag-guide"; do
  # shellcheck disable=SC2086
  shown=$(MANWIDTH=80 man -M "$prefix/share/man" $page 2>&1 | col -b) ||
    fail "man $page: $shown"
  grep -q '^NAME' <<<"$shown" || fail "man $page shows no NAME: $shown"
done
# Each page names every other one in SEE ALSO, so that a reader of any
# finds the rest, the user's guide among them.
pages=$(cd "$prefix/share/man" && ls man*/*.gz | sed 's|^man[0-9]/||; s|\.gz$||' | sort)
for page in $pages; do
  named=$(gzip -dc "$prefix"/share/man/man*/"$page.gz" |
    sed -n '/^\.SH "SEE ALSO"/,/^\.SH [^"]/p' |
    sed -n 's/^\.BR \([a-z\\-]*\) (\([0-9]\)).*/\1.\2/p' | sed 's/\\-/-/g')
  for other in $pages; do
    [ "$other" = "$page" ] && continue
    grep -qx "$other" <<<"$named" ||
      fail "SEE ALSO of $page does not name $other (it names: $(echo $named))"
  done
done
echo "ok: $(find "$prefix" -type f | wc -l) files installed"
