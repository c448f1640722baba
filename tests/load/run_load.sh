#!/usr/bin/env bash
# Load runs of decktag, too long for ctest: a deck of millions of cards
# against a dictionary of 500 names, a deck of longest lines, and data
# files whose headers claim a name table of 2 GB. Each run must end as
# it should, with memory that does not grow with the deck.
#
#   tests/load/run_load.sh BUILD_DIR [CARDS]
#
# BUILD_DIR holds the built programs (src/run/decktag and
# src/tools/decktag-dict); CARDS is the size of the large deck
# (5000000). Peak memory is taken from GNU time when it is installed,
# otherwise from the kernel's high-water mark of the running process.
# The runs use about 1 GB of space under TMPDIR.
set -euo pipefail

build=$(cd "${1:?usage: run_load.sh BUILD_DIR [CARDS]}" && pwd)
cards=${2:-5000000}
decktag=$build/src/run/decktag
dict=$build/src/tools/decktag-dict
small=50000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs decktag and sets status, peak_kb (peak resident set) and
# seconds. Standard output goes to out.txt.
measure() {
  local start end
  start=$(date +%s.%N)
  set +e
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M -o rss.txt "$decktag" "$@" >out.txt 2>err.txt
    status=$?
    peak_kb=$(tail -n 1 rss.txt)
  else
    "$decktag" "$@" >out.txt 2>err.txt &
    local pid=$! hwm=0 now
    while kill -0 "$pid" 2>/dev/null; do
      now=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
      [ -n "$now" ] && hwm=$now
      sleep 0.05
    done
    wait "$pid"
    status=$?
    peak_kb=$hwm
  fi
  set -e
  end=$(date +%s.%N)
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", b - a}')
}

report() {
  printf '%-44s exit %3s  peak RSS %7s kB  %6s s\n' "$1" "$status" \
    "$peak_kb" "$seconds"
}

# 500 names in ascending order, a few of them with variants.
awk 'BEGIN {
  for (i = 0; i < 480; i++) printf "C%03d\n", i
  for (i = 0; i < 10; i++) printf "V%02d_1\nV%02d_2\n", i, i
}' >names.txt
"$dict" build names.txt VELTRA.FND >/dev/null
[ "$("$dict" list VELTRA.FND | wc -l)" -eq 500 ] || fail "the data file does not hold 500 names"

# A deck of tagged cards, ambiguous cards, cards that match nothing,
# "$" lines and blank lines, with lines of many lengths.
make_deck() {
  awk -v n="$1" 'BEGIN {
    for (i = 0; i < n; i++) {
      k = i % 100
      if (k == 0) line = "$ comment " i
      else if (k == 1) line = ""
      else if (k == 2) line = sprintf("V%02d  %d", i % 10, i)
      else if (k == 3) line = "NOTHING MATCHES " i
      else line = sprintf("C%03d %10d %s", i % 480, i, substr("................................................................................................................................", 1, i % 130))
      printf "%s\r\n", line
    }
  }'
}

# What the deck must give: one record of 100 bytes per line that is not
# blank.
records_of() {
  echo $(( $1 - ($1 + 98) / 100 ))
}

make_deck "$small" >SMALL.DAT
measure SMALL.DAT SMALL
small_kb=$peak_kb
report "$small cards" 
[ "$status" -eq 0 ] || fail "the small deck ends with $status"

make_deck "$cards" >BIG.DAT
measure BIG.DAT BIG
report "$cards cards, 500 names"
[ "$status" -eq 0 ] || fail "the large deck ends with $status"
expected=$(( $(records_of "$cards") * 100 ))
size=$(stat -c %s BIG.QEL)
[ "$size" -eq "$expected" ] || fail "BIG.QEL holds $size bytes, not $expected"
# Flat memory: the large deck may cost no more than 2 MB above the
# small one.
growth=$(( peak_kb - small_kb ))
echo "  growth over $small cards: $growth kB"
[ "$growth" -le 2048 ] || fail "memory grew by $growth kB with the deck"
rm -f BIG.DAT BIG.QEL

# The longest line a card may have, over and over.
awk 'BEGIN {
  line = "C001"
  while (length(line) < 32766) line = line "x"
  line = substr(line, 1, 32766)
  for (i = 0; i < 3000; i++) printf "%s\r\n", line
}' >LONG.DAT
measure LONG.DAT LONG
report "3000 lines of 32766 bytes"
[ "$status" -eq 0 ] || fail "the deck of longest lines ends with $status"
[ "$(stat -c %s LONG.QEL)" -eq 300000 ] || fail "LONG.QEL is not 3000 records"
rm -f LONG.DAT LONG.QEL

# Data files whose name table is said to be 2,000,000,000 bytes long.
header() {  # offset length
  head -c 72 /dev/zero
  printf "%08x%08x" "$1" "$2" |
    sed -E 's/(..)(..)(..)(..)(..)(..)(..)(..)/\\x\4\\x\3\\x\2\\x\1\\x\8\\x\7\\x\6\\x\5/' |
    xargs -0 printf
}
mkdir claims
cp SMALL.DAT claims/
cd claims
check_claim() {  # name expected-status expected-message
  measure SMALL.DAT OUT
  report "$1"
  [ "$status" -eq "$2" ] || fail "$1: exit $status, not $2"
  grep -q "$3" out.txt || fail "$1: no \"$3\" in the output"
  awk -v s="$seconds" 'BEGIN {exit !(s < 10)}' || fail "$1: took $seconds s"
  [ "$peak_kb" -le $((small_kb + 65536)) ] || fail "$1: peak RSS $peak_kb kB"
}
{ header 80 2000000000; printf 'C000\0C001\0'; } >VELTRA.FND
check_claim "2 GB claimed, 10 bytes there" 1 "Subscript out of range"
{ header 80 2000000000; head -c 50000000 /dev/zero | tr '\0' 'N'; } >VELTRA.FND
check_claim "2 GB claimed, 50 MB of one name" 1 "Out of string space"
{ header 2000000000 2000000000; } >VELTRA.FND
check_claim "2 GB claimed at 2 GB, nothing there" 1 "Subscript out of range"
cd ..

if [ "$failures" -gt 0 ]; then
  echo "$failures load check(s) failed"
  exit 1
fi
echo "all load checks passed"
