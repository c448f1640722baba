#!/usr/bin/env bash
# Checks one roff document (a manual page or the user's guide) as a
# reader meets it: groff renders it without a warning, mandoc's lint
# finds nothing to say, and at MANWIDTH=80 no line of what man shows is
# wider than 80 columns.
#
#   manual_page_check.sh CHECK DOCUMENT
#
# CHECK is one of groff-warnings, mandoc-lint, width-80, and
# windows-groff-warnings and windows-width-80, which check the document
# as the Windows zip holds it: rendered as text with the register
# windows set to 1, at the zip's line length.
set -euo pipefail

check=$1
document=$2

fail() {
  printf 'FAIL: %s\n' "$*" >&2
  exit 1
}

case $check in
  groff-warnings)
    out=$(groff -man -ww -z "$document" 2>&1) || true
    [ -z "$out" ] || fail "groff warns:"$'\n'"$out"
    ;;
  mandoc-lint)
    out=$(mandoc -T lint "$document" 2>&1) || true
    [ -z "$out" ] || fail "mandoc -T lint:"$'\n'"$out"
    ;;
  width-80)
    # Columns as a terminal shows them: tabs expanded, and every
    # character of the UTF-8 text (a quotation mark is three bytes) one
    # column.
    # A line troff cannot fill at that width is a warning on standard
    # error, which man shows the reader too.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$document" 2>&1 >/dev/null) || true
    [ -z "$warnings" ] || fail "man -l warns at 80 columns:"$'\n'"$warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$document" 2>/dev/null | col -bx)
    [ -n "$text" ] || fail "man -l shows nothing"
    wide=$(perl -CS -ne 'chomp; printf "%d columns: %s\n", length, $_ if length > 80' <<<"$text")
    [ -z "$wide" ] || fail "lines wider than 80 columns:"$'\n'"$wide"
    ;;
  windows-groff-warnings)
    out=$(groff -man -ww -z -rwindows=1 "$document" 2>&1) || true
    [ -z "$out" ] || fail "groff -rwindows=1 warns:"$'\n'"$out"
    ;;
  windows-width-80)
    text=$(groff -man -Tascii -ww -rLL=78n -P-cbou -rwindows=1 "$document" 2>/dev/null)
    [ -n "$text" ] || fail "groff -rwindows=1 shows nothing"
    wide=$(perl -ne 'chomp; printf "%d columns: %s\n", length, $_ if length > 80' <<<"$text")
    [ -z "$wide" ] || fail "lines wider than 80 columns:"$'\n'"$wide"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
