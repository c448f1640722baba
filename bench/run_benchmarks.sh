#!/usr/bin/env bash
# Whole-program benchmark of decktag.
#
#   bench/run_benchmarks.sh [BUILD_DIR]        (default: build)
#
# Generates a 500-name data file (with the built decktag-dict), a card
# deck of CARDS lines (default 1000000) with CR LF line ends, a copy of
# it with Unix line ends, a tenth of it and a deck of 1000 lines. Then,
# in RUNS pairs (default 7), each pair run back to back (A B A B ...):
#   - decktag redirected against the floor (decktag_floor: the same
#     reads and write-outs with no work per card), on both full decks;
#   - decktag on a pseudo-terminal (script) against decktag redirected;
#   - decktag on the full deck against decktag on the tenth.
# It prints each pair's median times and the median of the ratios of
# the pairs with their spread, the peak resident memory, where valgrind
# is installed the instructions a line (callgrind) on the tenth and its
# Unix-ended copy, and checks that every run converted its deck.
set -euo pipefail

build=${1:-build}
runs=${RUNS:-7}
cards=${CARDS:-1000000}

die() {
  echo "run_benchmarks.sh: $*" >&2
  exit 2
}

build=$(cd "$build" 2>/dev/null && pwd) || die "no build directory ${1:-build}"
decktag=$build/src/run/decktag
dict=$build/src/tools/decktag-dict
generator=$build/bench/decktag_deck_generator
floor=$build/bench/decktag_floor
for program in "$decktag" "$dict" "$generator" "$floor"; do
  [ -x "$program" ] || die "missing $program: build the project first"
done
[ -x /usr/bin/time ] || die "missing /usr/bin/time (apt-get install time)"
command -v script >/dev/null || die "missing script (apt-get install util-linux)"
[ "${BASH_VERSINFO[0]}" -ge 4 ] || die "needs bash 4 or later"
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
# The same lines, each ended by a line feed alone.
sed 's/\r$//' BIG.DCK >UNIX.DCK
[ $(($(stat -c %s BIG.DCK) - $(stat -c %s UNIX.DCK))) -eq "$cards" ] ||
  die "the Unix-ended copy lost more than the carriage returns"
"$generator" deck $((cards / 10)) TENTH.DCK
"$generator" deck 1000 SMALL.DCK

# The terminal renderer draws only on a terminal it knows.
export TERM=${TERM:-xterm}
[ "$TERM" = dumb ] && export TERM=xterm

# The commands timed. Each writes its output deck as OUT.QEL, made anew
# before every run (see timed), and its plain stream to SCREEN.TXT.
redirected() { "$decktag" "$1" OUT >SCREEN.TXT; }
on_terminal() { script -qfec "$decktag $1 OUT" /dev/null </dev/null >/dev/null; }
# The floor writes the byte counts that decktag wrote for the same deck.
floor() { "$floor" "$1" OUT.QEL "${deck_bytes[$1]}" "${stream_bytes[$1]}" >SCREEN.TXT; }

# Checks a run of decktag: a whole output deck of records, the same as
# the first run's of that deck, and, redirected, no error on the screen.
declare -A deck_bytes stream_bytes first_deck
check_run() {
  local command=$1 deck=$2
  [ "$command" != floor ] || return 0
  [ $(($(stat -c %s OUT.QEL) % 100)) -eq 0 ] ||
    die "the output deck of $deck is not whole records"
  if [ "$command" = redirected ] && grep -q 'Critical Error' SCREEN.TXT; then
    die "decktag ended on an error for $deck"
  fi
  if [ -z "${first_deck[$deck]:-}" ]; then
    first_deck[$deck]=$deck.FIRST
    cp OUT.QEL "${first_deck[$deck]}"
  fi
  cmp -s OUT.QEL "${first_deck[$deck]}" || die "the output decks of $deck differ"
}

# Runs a command (a function above and its deck) on a new output deck
# and leaves its wall and user seconds in $wall and $user.
timed() {
  rm -f OUT.QEL SCREEN.TXT
  local TIMEFORMAT='%3R %3U'
  { time "$@" 2>&3; } 3>&2 2>time.txt || die "$* ended with status $?"
  read -r wall user <time.txt
}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
minimum() { printf '%s\n' "$@" | sort -g | head -n 1; }
maximum() { printf '%s\n' "$@" | sort -g | tail -n 1; }
# Times are in milliseconds; one below that counts as one.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 0.001) b = 0.001; printf "%.3f", a / b }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit) ? "met" : "NOT MET" }'; }

# One warm-up run of each deck, which also gives the floor its counts.
for deck in BIG.DCK UNIX.DCK TENTH.DCK; do
  redirected "$deck" || die "decktag ended with status $? on $deck"
  check_run redirected "$deck"
  deck_bytes[$deck]=$(stat -c %s OUT.QEL)
  stream_bytes[$deck]=$(stat -c %s SCREEN.TXT)
done
cmp -s "${first_deck[BIG.DCK]}" "${first_deck[UNIX.DCK]}" ||
  die "the Unix-ended deck gave another output deck"

# Runs RUNS pairs of A and B and prints one row: the median wall times
# of A and B, the median of the ratios A/B pair by pair with their
# least and greatest, the target and its verdict. The ratio is left in
# $pair_ratio, the user times of A and B in $user_a and $user_b.
pair() {
  local name=$1 limit=$2 a=$3 a_deck=$4 b=$5 b_deck=$6
  local a_walls=() b_walls=() a_users=() b_users=() ratios=()
  for ((round = 1; round <= runs; round++)); do
    timed "$a" "$a_deck"
    check_run "$a" "$a_deck"
    local a_wall=$wall
    a_walls+=("$wall") a_users+=("$user")
    timed "$b" "$b_deck"
    check_run "$b" "$b_deck"
    b_walls+=("$wall") b_users+=("$user")
    ratios+=("$(ratio "$a_wall" "$wall")")
  done
  pair_ratio=$(median "${ratios[@]}")
  user_a=$(median "${a_users[@]}") user_b=$(median "${b_users[@]}")
  printf '%-32s %7.3f %7.3f  %6.3f (%5.3f-%5.3f)  at most %-5s %s\n' "$name" \
    "$(median "${a_walls[@]}")" "$(median "${b_walls[@]}")" "$pair_ratio" \
    "$(minimum "${ratios[@]}")" "$(maximum "${ratios[@]}")" "$limit" \
    "$(verdict "$pair_ratio" "$limit")"
}

# User time per card above the floor's, in nanoseconds.
per_card() { awk -v a="$1" -v b="$2" -v n="$cards" 'BEGIN { printf "%.0f ns", (a - b) / n * 1e9 }'; }

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "decktag whole-program benchmark"
echo "machine:  $(nproc) x ${cpu:-unknown CPU}, $(uname -sr)"
echo "deck:     $cards lines, $(stat -c %s BIG.DCK) bytes (Unix-ended copy" \
  "$(stat -c %s UNIX.DCK)), $((deck_bytes[BIG.DCK] / 100)) records written;" \
  "data file of 500 names"
echo "runs:     $runs pairs, A and B back to back; wall seconds, medians;" \
  "ratio A/B pair by pair: median (least-greatest)"
echo
printf '%-32s %7s %7s  %s\n' "A against B" "A s" "B s" "A/B"
pair "decktag / floor, CR LF deck" 1.30 redirected BIG.DCK floor BIG.DCK
extra_crlf=$(per_card "$user_a" "$user_b")
pair "decktag / floor, Unix-ended" 1.30 redirected UNIX.DCK floor UNIX.DCK
extra_unix=$(per_card "$user_a" "$user_b")
pair "pseudo-terminal / redirected" 1.10 on_terminal BIG.DCK redirected BIG.DCK
pair "10x the cards / the tenth" 11 redirected BIG.DCK redirected TENTH.DCK
echo
echo "user time per card above the floor's: $extra_crlf (CR LF deck)," \
  "$extra_unix (Unix-ended deck)"

# Peak resident memory in KiB, of decktag itself.
peak_kib() { /usr/bin/time -f %M -o rss.txt "$decktag" "$1" RSS >/dev/null && cat rss.txt; }
rss_big=$(peak_kib BIG.DCK)
rss_small=$(peak_kib SMALL.DCK)
script -qfec "/usr/bin/time -f %M -o rss-terminal.txt $decktag BIG.DCK RSS" \
  /dev/null </dev/null >/dev/null
rss_terminal=$(cat rss-terminal.txt)
mib() { awk -v k="$1" 'BEGIN { printf "%.2f MiB", k / 1024 }'; }
largest=$((rss_big > rss_terminal ? rss_big : rss_terminal))
growth=$((rss_big - rss_small))
echo "peak memory: $(mib "$rss_small") for 1000 cards, $(mib "$rss_big") for" \
  "$cards redirected, $(mib "$rss_terminal") on the terminal:" \
  "at most 8 MiB $(verdict "$largest" 8192); growth $(mib "$growth")" \
  "(flat: at most 1 MiB) $(verdict "$growth" 1024)"

# Instructions a line, start-up included, which do not move with the
# machine's load as times do.
per_line_instructions() {
  rm -f OUT.QEL
  valgrind --tool=callgrind --callgrind-out-file=callgrind.out \
    "$decktag" "$1" OUT >/dev/null 2>callgrind.txt ||
    die "decktag ended with status $? under callgrind on $1"
  check_run redirected "$1"
  local collected
  collected=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' callgrind.txt)
  [ -n "$collected" ] || die "callgrind counted nothing on $1"
  awk -v i="$collected" -v n=$((cards / 10)) 'BEGIN { printf "%.0f", i / n }'
}
if command -v valgrind >/dev/null; then
  sed 's/\r$//' TENTH.DCK >UNIXTENTH.DCK
  crlf_instructions=$(per_line_instructions TENTH.DCK)
  unix_instructions=$(per_line_instructions UNIXTENTH.DCK)
  echo "instructions a line (callgrind, $((cards / 10)) lines):" \
    "$crlf_instructions (CR LF deck), $unix_instructions (Unix-ended):" \
    "at most 450 $(verdict "$crlf_instructions" 450)," \
    "$(verdict "$unix_instructions" 450)"
else
  echo "instructions a line: valgrind is not installed"
fi
