#!/usr/bin/env bash
# Whole-program benchmark of decktag.
#
#   bench/run_benchmarks.sh [BUILD_DIR]        (default: build)
#
# Generates a 500-name data file (with the built decktag-dict) and card
# decks of CARDS lines (default 1000000), a tenth of that and 1000
# lines, then runs, side by side in each of RUNS rounds (default 5):
#   - the floor: dd copying the deck in blocks of 512 bytes;
#   - decktag with standard output redirected to a file;
#   - decktag on a pseudo-terminal (script), drawing its screen;
#   - decktag on the tenth of the deck, redirected;
#   - decktag on a copy of the deck with Unix line ends, redirected.
# It prints the medians, throughput, the ratios of the targets and the
# peak resident memory, and checks that every run converted the deck.
set -euo pipefail

build=${1:-build}
runs=${RUNS:-5}
cards=${CARDS:-1000000}

die() {
  echo "run_benchmarks.sh: $*" >&2
  exit 2
}

build=$(cd "$build" 2>/dev/null && pwd) || die "no build directory ${1:-build}"
decktag=$build/src/run/decktag
dict=$build/src/tools/decktag-dict
generator=$build/bench/decktag_deck_generator
for program in "$decktag" "$dict" "$generator"; do
  [ -x "$program" ] || die "missing $program: build the project first"
done
[ -x /usr/bin/time ] || die "missing /usr/bin/time (apt-get install time)"
command -v script >/dev/null || die "missing script (apt-get install util-linux)"
[ -n "${EPOCHREALTIME:-}" ] || die "needs bash 5 or later"
[ "$runs" -ge 1 ] && [ "$cards" -ge 10 ] || die "RUNS >= 1 and CARDS >= 10"

work=$(mktemp -d "${TMPDIR:-/tmp}/decktag-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

"$generator" names names.txt
"$dict" build names.txt VELTRA.FND >/dev/null
# The QUAY family is ambiguous on purpose: check names its two names,
# which no card can be tagged with, and nothing else.
"$dict" check VELTRA.FND >check.txt && die "check finds the QUAY family clean"
grep -q '^VELTRA.FND: 500 names, 2 problems$' check.txt &&
  [ "$(grep -c '^index [0-9]* "QUAY_[12]": no card is ever tagged' check.txt)" -eq 2 ] ||
  die "the generated data file has problems: $(cat check.txt)"
"$generator" deck "$cards" BIG.DCK
"$generator" deck $((cards / 10)) TENTH.DCK
"$generator" deck 1000 SMALL.DCK
# The same lines, each ended by a line feed alone.
sed 's/\r$//' BIG.DCK >UNIX.DCK
[ $(($(stat -c %s BIG.DCK) - $(stat -c %s UNIX.DCK))) -eq "$cards" ] ||
  die "the Unix-ended copy lost more than the carriage returns"

# Runs a command, its redirections applied by the caller, and leaves
# its wall time in seconds in $elapsed.
timed() {
  local start=$EPOCHREALTIME status=0
  "$@" || status=$?
  local end=$EPOCHREALTIME
  elapsed=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }')
  return $status
}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The terminal renderer draws only on a terminal it knows.
export TERM=${TERM:-xterm}
[ "$TERM" = dumb ] && export TERM=xterm
on_terminal() {
  script -qfec "$*" /dev/null </dev/null >/dev/null
}

# Every timed run writes a new file: none of them pays for discarding
# what an earlier run left.
dd_times=() redirected_times=() terminal_times=() tenth_times=() unix_times=()
for ((round = 1; round <= runs; round++)); do
  rm -f COPY OUT.QEL TERM.QEL TENTH.QEL UNIX.QEL SCREEN.TXT TENTH.TXT UNIX.TXT
  timed dd if=BIG.DCK of=COPY bs=512 status=none
  dd_times+=("$elapsed")
  timed "$decktag" BIG.DCK OUT >SCREEN.TXT
  redirected_times+=("$elapsed")
  timed on_terminal "$decktag" BIG.DCK TERM
  terminal_times+=("$elapsed")
  timed "$decktag" TENTH.DCK TENTH >TENTH.TXT
  tenth_times+=("$elapsed")
  timed "$decktag" UNIX.DCK UNIX >UNIX.TXT
  unix_times+=("$elapsed")
done

# Every run must have converted its whole deck, and the terminal run
# must have written the same output deck.
cmp -s OUT.QEL TERM.QEL || die "the output decks of the two runs differ"
cmp -s OUT.QEL UNIX.QEL || die "the Unix-ended deck gave another output deck"
records=$(($(stat -c %s OUT.QEL) / 100))
[ $((records * 100)) -eq "$(stat -c %s OUT.QEL)" ] || die "OUT.QEL is not whole records"
for screen in SCREEN.TXT UNIX.TXT; do
  [ "$(grep -c 'Critical Error' "$screen" || true)" -eq 0 ] || die "a run ended on an error"
done

# Peak resident memory in KiB, of decktag itself.
peak_kib() { /usr/bin/time -f %M -o rss.txt "$@" >/dev/null && cat rss.txt; }
rss_big=$(peak_kib "$decktag" BIG.DCK RSS)
rss_small=$(peak_kib "$decktag" SMALL.DCK SMALL)
script -qfec "/usr/bin/time -f %M -o rss-terminal.txt $decktag BIG.DCK RSS" \
  /dev/null </dev/null >/dev/null
rss_terminal=$(cat rss-terminal.txt)

t_dd=$(median "${dd_times[@]}")
t_redirected=$(median "${redirected_times[@]}")
t_terminal=$(median "${terminal_times[@]}")
t_tenth=$(median "${tenth_times[@]}")
t_unix=$(median "${unix_times[@]}")
deck_bytes=$(stat -c %s BIG.DCK)
tenth_lines=$((cards / 10))

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "decktag whole-program benchmark"
echo "machine:  $(nproc) x ${cpu:-unknown CPU}, $(uname -sr)"
echo "deck:     $cards lines, $deck_bytes bytes, $records records written;" \
  "data file of 500 names"
echo "runs:     $runs rounds side by side, medians (all runs: dd ${dd_times[*]};" \
  "redirected ${redirected_times[*]}; terminal ${terminal_times[*]};" \
  "tenth ${tenth_times[*]}; Unix line ends ${unix_times[*]})"
echo
printf '%-34s %9s %9s %12s\n' "" "median s" "MB/s" "cards/s"
row() {
  awk -v name="$1" -v t="$2" -v bytes="$3" -v lines="$4" 'BEGIN {
    printf "%-34s %9.3f %9.1f %12.0f\n", name, t, bytes / t / 1e6, lines / t }'
}
row "dd bs=512 (the floor)" "$t_dd" "$deck_bytes" "$cards"
row "decktag, output redirected" "$t_redirected" "$deck_bytes" "$cards"
row "decktag, pseudo-terminal" "$t_terminal" "$deck_bytes" "$cards"
row "decktag, tenth deck, redirected" "$t_tenth" "$(stat -c %s TENTH.DCK)" \
  "$tenth_lines"
row "decktag, Unix line ends" "$t_unix" "$(stat -c %s UNIX.DCK)" \
  "$cards"
echo

verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit) ? "met" : "NOT MET" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
r1=$(ratio "$t_redirected" "$t_dd")
r2=$(ratio "$t_terminal" "$t_redirected")
r4=$(ratio "$t_redirected" "$t_tenth")
growth=$((rss_big - rss_small))
mib() { awk -v k="$1" 'BEGIN { printf "%.2f MiB", k / 1024 }'; }
printf 'target 1  redirected / dd            %6s  (at most 1.0)   %s\n' "$r1" "$(verdict "$r1" 1.0)"
printf 'target 2  terminal / redirected      %6s  (at most 1.2)   %s\n' "$r2" "$(verdict "$r2" 1.2)"
printf 'target 3  peak RSS %s redirected, %s on the terminal, %s for 1000 lines:\n' \
  "$(mib "$rss_big")" "$(mib "$rss_terminal")" "$(mib "$rss_small")"
printf '          at most 8 MiB %s; growth %s (at most 1 MiB) %s\n' \
  "$(verdict "$(( rss_big > rss_terminal ? rss_big : rss_terminal ))" 8192)" \
  "$(mib "$growth")" "$(verdict "$growth" 1024)"
printf 'target 4  10x the cards: time x%s   (at most 11)    %s\n' "$r4" "$(verdict "$r4" 11)"
