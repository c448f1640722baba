#!/usr/bin/env bash
# Runs decktag.exe under Wine and the POSIX build's decktag on the same
# files, each in a directory of its own, and compares what they leave:
# every file byte for byte, the plain stream on standard output, the
# line on standard error and the exit status.
#
#   compare_with_posix.sh WINE_RUN WINE_PREFIX WINDOWS_BUILD POSIX_BUILD \
#                         SOURCE_DIR CASE
set -euo pipefail

wine_run=$1
prefix=$2
windows_build=$3
posix_build=$4
source_dir=$5
case_name=$6

golden=$source_dir/tests/golden
work=$(mktemp -d)
mounted=()
finish() {
  local point
  for point in "${mounted[@]}"; do umount "$point"; done
  rm -rf "$work"
}
trap finish EXIT
mkdir "$work/posix" "$work/windows"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Puts the same file into both directories.
put() {
  cp "$1" "$work/posix/${2:-$(basename "$1")}"
  cp "$1" "$work/windows/${2:-$(basename "$1")}"
}

# The golden data file, built by the POSIX decktag-dict.
put_golden_data_file() {
  "$posix_build/src/tools/decktag-dict" build "$golden/names.txt" \
    "$work/VELTRA.FND" >/dev/null
  put "$work/VELTRA.FND"
}

run_posix() {
  (cd "$work/posix" && set +e
   env PATH="${POSIX_PATH:-/usr/bin:/bin}" "$posix_build/src/run/decktag" "$@" \
     </dev/null >"$work/posix.stream" 2>"$work/posix.err"
   echo $? >"$work/posix.status")
}

run_windows() {
  (cd "$work/windows" && set +e
   WINEPATH="${WINDOWS_PATH:-}" "$wine_run" "$prefix" \
     "$windows_build/src/run/decktag.exe" "$@" \
     </dev/null >"$work/windows.stream" 2>"$work/windows.err"
   echo $? >"$work/windows.status")
}

# Runs both with the same command line and compares everything.
compare() {
  run_posix "$@"
  run_windows "$@"
  local posix_files windows_files
  posix_files=$(cd "$work/posix" && ls -A)
  windows_files=$(cd "$work/windows" && ls -A)
  [ "$posix_files" = "$windows_files" ] ||
    fail "files left: POSIX [$posix_files], Windows [$windows_files]"
  local file
  for file in $posix_files; do
    [ -d "$work/posix/$file" ] && continue
    cmp "$work/posix/$file" "$work/windows/$file" ||
      fail "$file differs"
  done
  cmp "$work/posix.stream" "$work/windows.stream" ||
    fail "the plain streams differ"
  [ "$(cat "$work/posix.status")" = "$(cat "$work/windows.status")" ] ||
    fail "exit status: POSIX $(cat "$work/posix.status"), Windows $(cat "$work/windows.status")"
  cmp "$work/posix.err" "$work/windows.err" ||
    fail "standard error differs: POSIX [$(cat "$work/posix.err")], Windows [$(cat "$work/windows.err")]"
}

# A deck of at least `cards` cards: the golden deck over and over.
large_deck() {
  local cards=$1
  cp "$golden/DECK.DCK" "$work/LARGE.DCK"
  while [ "$(grep -c '[^[:space:]]' "$work/LARGE.DCK")" -lt "$cards" ]; do
    cat "$work/LARGE.DCK" "$work/LARGE.DCK" >"$work/double"
    mv "$work/double" "$work/LARGE.DCK"
  done
}

case $case_name in
  golden_deck)
    put_golden_data_file
    put "$golden/DECK.DCK"
    compare DECK.DCK OUT
    cmp "$work/windows/OUT.QEL" "$golden/EXPECTED.QEL" ||
      fail "OUT.QEL is not the golden output deck"
    ;;
  golden_screen_stream)
    put_golden_data_file
    put "$golden/SCREEN.DCK"
    compare SCREEN.DCK OUT
    cmp "$work/windows.stream" "$golden/SCREEN.TXT" ||
      fail "the plain stream is not the golden one"
    ;;
  sample)
    put "$posix_build/sample/VELTRA.FND"
    put "$posix_build/sample/SAMPLE.DCK"
    compare SAMPLE.DCK SAMPLE
    ;;
  large_deck)
    put_golden_data_file
    large_deck 100000
    put "$work/LARGE.DCK"
    compare LARGE.DCK LARGE
    [ "$(wc -l <"$work/windows/LARGE.QEL")" -ge 100000 ] ||
      fail "fewer than 100000 records"
    ;;
  data_file_built_alike)
    "$posix_build/src/tools/decktag-dict" build "$golden/names.txt" \
      "$work/posix/VELTRA.FND" >/dev/null
    (cd "$work/windows" &&
     "$wine_run" "$prefix" "$windows_build/src/tools/decktag-dict.exe" \
       build "$golden/names.txt" VELTRA.FND >/dev/null)
    cmp "$work/posix/VELTRA.FND" "$work/windows/VELTRA.FND" ||
      fail "decktag-dict.exe built another data file"
    ;;
  data_file_along_path)
    "$posix_build/src/tools/decktag-dict" build "$golden/names.txt" \
      "$work/VELTRA.FND" >/dev/null
    mkdir "$work/tools"
    cp "$work/VELTRA.FND" "$work/tools/"
    put "$golden/DECK.DCK"
    POSIX_PATH="$work/nowhere:$work/tools" \
    WINDOWS_PATH="Z:${work//\//\\}\\nowhere;Z:${work//\//\\}\\tools\\" \
      compare DECK.DCK OUT
    cmp "$work/windows/OUT.QEL" "$golden/EXPECTED.QEL" ||
      fail "the data file along the path was not used"
    ;;
  drive_letter_names)
    # Windows alone: the card deck and the data file's directory named
    # with their drive letter and "\\", in any case.
    put_golden_data_file
    mkdir "$work/DATA"
    mv "$work/windows/VELTRA.FND" "$work/DATA/"
    put "$golden/DECK.DCK"
    windows_dir="Z:${work//\//\\}"
    (cd "$work/windows" &&
     WINEPATH="${windows_dir,,}\\data" "$wine_run" "$prefix" \
       "$windows_build/src/run/decktag.exe" "$windows_dir\\windows\\deck.dck" OUT \
       </dev/null >"$work/windows.stream")
    cmp "$work/windows/OUT.QEL" "$golden/EXPECTED.QEL" ||
      fail "OUT.QEL is not the golden output deck"
    ;;
  device_prefixed_names)
    # Windows alone: names that begin with "\\?\" or "\\.\" are taken
    # as Windows takes them, by decktag-dict.exe for the list it reads
    # and the data file it writes, by decktag.exe for the card deck and
    # the data file's directory along the path; that directory's name is
    # longer than 260 characters, and is given without a prefix too.
    "$posix_build/src/tools/decktag-dict" build "$golden/names.txt" \
      "$work/VELTRA.FND" >/dev/null
    cp "$golden/names.txt" "$work/names.txt"
    put "$golden/DECK.DCK"
    long=data$(printf '\\folder%03d' $(seq 30))
    windows_dir="Z:${work//\//\\}"
    [ ${#windows_dir} -lt 260 ] && [ $((${#windows_dir} + ${#long})) -gt 270 ] ||
      fail "the data file's directory is not longer than 260 characters"
    for device in '\\?\' '\\.\' ''; do
      rm -rf "$work/data" "$work/windows/OUT.QEL"
      mkdir -p "$work/${long//\\//}"
      (cd "$work/windows" &&
       "$wine_run" "$prefix" "$windows_build/src/tools/decktag-dict.exe" \
         build "$device$windows_dir\\names.txt" "$device$windows_dir\\$long\\VELTRA.FND" \
         >"$work/dict.out" 2>&1) || fail "decktag-dict build, $device: $(cat "$work/dict.out")"
      cmp "$work/${long//\\//}/VELTRA.FND" "$work/VELTRA.FND" ||
        fail "decktag-dict.exe built another data file under $device"
      (cd "$work/windows" &&
       "$wine_run" "$prefix" "$windows_build/src/tools/decktag-dict.exe" \
         list "$device$windows_dir\\$long\\VELTRA.FND" >"$work/dict.out" 2>&1) ||
        fail "decktag-dict list, $device: $(cat "$work/dict.out")"
      grep -q PIPE_2 "$work/dict.out" || fail "decktag-dict list, $device: $(cat "$work/dict.out")"
      WINDOWS_PATH="$device$windows_dir\\$long" run_windows "$device$windows_dir\\windows\\DECK.DCK" OUT
      [ "$(cat "$work/windows.status")" = 0 ] ||
        fail "decktag.exe with $device ended with $(cat "$work/windows.status"): $(cat "$work/windows.err")"
      cmp "$work/windows/OUT.QEL" "$golden/EXPECTED.QEL" ||
        fail "OUT.QEL under $device is not the golden output deck"
    done
    ;;
  names_with_spaces)
    # Windows alone: the command tail is taken as typed, so quotes stay
    # part of the words and a name with a space cannot be given; its
    # short name, as "dir /x" shows it, can.
    put_golden_data_file
    put "$golden/DECK.DCK" "MY DECK.DCK"
    run_windows '"MY DECK.DCK"' OUT
    [ "$(cat "$work/windows.status")" = 2 ] ||
      fail "a quoted name with a space exits $(cat "$work/windows.status")"
    grep -q 'Parameters required on command line' "$work/windows.stream" ||
      fail "a quoted name with a space: $(cat -v "$work/windows.stream")"
    short=$(cd "$work/windows" && "$wine_run" "$prefix" cmd /c "dir /x" </dev/null |
            awk '/MY DECK\.DCK/ { print $5 }')
    [ -n "$short" ] || fail "dir /x shows no short name for MY DECK.DCK"
    run_windows "$short" OUT
    [ "$(cat "$work/windows.status")" = 0 ] ||
      fail "the short name $short exits $(cat "$work/windows.status"): $(cat "$work/windows.err")"
    cmp "$work/windows/OUT.QEL" "$golden/EXPECTED.QEL" ||
      fail "OUT.QEL of $short is not the golden output deck"
    ;;
  startup_messages)
    put_golden_data_file
    put "$golden/DECK.DCK"
    for words in "" "DECK.DCK" "DECK.DCK OUT.TXT" "DECK.DCK DECK.DCK.QEL" \
                 "DECK.DCK LONGERNAME12" "DECK.DCK deck.dck" \
                 "A B C D E F G H I J K"; do
      # shellcheck disable=SC2086
      compare $words
    done
    # The options are answered in the lines of each system: CR LF on
    # Windows, as decktag-dict.exe writes its own. The version is the
    # same text; the usage is the same command line, then tells of
    # Windows: PATH with ";", the exit statuses as cmd shows them, the
    # manual beside the program.
    for option in --version --help -h; do
      run_posix "$option"
      run_windows "$option"
      [ "$(cat "$work/posix.status")" = 0 ] && [ "$(cat "$work/windows.status")" = 0 ] ||
        fail "$option exits with POSIX $(cat "$work/posix.status"), Windows $(cat "$work/windows.status")"
      [ ! -s "$work/posix.err" ] && [ ! -s "$work/windows.err" ] ||
        fail "$option writes to standard error: $(cat "$work/posix.err" "$work/windows.err")"
      [ "$(cd "$work/posix" && ls -A)" = "$(cd "$work/windows" && ls -A)" ] ||
        fail "$option leaves other files on Windows"
      perl -0777 -ne 'exit((/(?<!\r)\n/ || !/\r\n\z/) ? 1 : 0)' "$work/windows.stream" ||
        fail "$option on Windows: a line that does not end in CR LF"
      tr -d '\r' <"$work/windows.stream" >"$work/windows.lines"
      if [ "$option" = --version ]; then
        cmp "$work/posix.stream" "$work/windows.lines" || fail "the versions differ"
        continue
      fi
      cmp <(sed '/^The data file /,$d' "$work/posix.stream") \
          <(sed '/^The data file /,$d' "$work/windows.lines") ||
        fail "$option: the usage of the command line differs"
      grep -q '^The manual: man decktag$' "$work/posix.stream" ||
        fail "$option on POSIX does not name man decktag"
      for text in decktag.txt decktag-dict.txt user-guide.txt README.txt \
                  'separated by ";"' '%ERRORLEVEL% in cmd' '130 stopped with Ctrl-C' \
                  '129 stopped by closing the' '143 stopped by logging off'; do
        grep -qF "$text" "$work/windows.lines" ||
          fail "$option on Windows does not say $text: $(cat "$work/windows.lines")"
      done
      if grep -qE 'signal|man decktag' "$work/windows.lines"; then
        fail "$option on Windows speaks of signals or man: $(cat "$work/windows.lines")"
      fi
    done
    # decktag-dict.exe's lines end in CR LF too.
    (cd "$work/windows" && "$wine_run" "$prefix" "$windows_build/src/tools/decktag-dict.exe" \
       --help </dev/null >"$work/dict.help")
    perl -0777 -ne 'exit((/(?<!\r)\n/ || !/\r\n\z/) ? 1 : 0)' "$work/dict.help" ||
      fail "decktag-dict.exe --help: a line that does not end in CR LF"
    ;;
  failed_opens)
    put_golden_data_file
    put "$golden/DECK.DCK"
    put "$golden/DECK.DCK" DECK.QEL
    mkdir "$work/posix/DIR.QEL" "$work/windows/DIR.QEL"
    compare NOSUCH.DCK OUT
    compare DECK.DCK DIR
    compare DECK.DCK NODIR/OUT
    compare DIR.QEL OUT
    compare DECK.QEL ./DECK.QEL
    ;;
  odd_decks)
    put_golden_data_file
    : >"$work/EMPTY.DCK"
    printf 'BRDG      MAX\nDA 1\nPIPE\n' >"$work/UNIX.DCK"
    printf 'BRDG\0      MAX\r\nDA 1\r\r\n\r\n  \r\nDA 2\x1aPIPE\r\n' >"$work/ODD.DCK"
    for deck in EMPTY UNIX ODD; do put "$work/$deck.DCK"; done
    compare EMPTY.DCK OUT
    compare UNIX.DCK OUT
    compare ODD.DCK OUT
    ;;
  data_file_nowhere)
    put "$golden/DECK.DCK"
    compare DECK.DCK OUT
    ;;
  data_file_rebuilt_during_a_run)
    # Windows alone: decktag-dict.exe replaces the data file that a
    # decktag.exe run has open, waiting for its card deck on a pipe; the
    # run goes on with the file it opened. Case tells no names apart.
    put_golden_data_file
    cp "$work/windows/VELTRA.FND" "$work/old.fnd"
    mkfifo "$work/windows/PIPE.DCK"
    (cd "$work/windows" &&
     "$wine_run" "$prefix" "$windows_build/src/run/decktag.exe" PIPE.DCK OUT \
       </dev/null >"$work/windows.stream" 2>&1; echo $? >"$work/windows.status") &
    exec 7>"$work/windows/PIPE.DCK"
    # The data file is open once a process holds a descriptor of it
    # (Wine's server holds one for the files its programs open).
    for i in $(seq 300); do
      [ -n "$(find /proc/[0-9]*/fd -lname "$work/windows/VELTRA.FND" \
              2>/dev/null)" ] && break
      [ "$i" = 300 ] && fail "the run did not open VELTRA.FND in 30 s"
      sleep 0.1
    done
    printf 'DA_1\nDA_2\n' >"$work/other.txt"
    (cd "$work/windows" &&
     "$wine_run" "$prefix" "$windows_build/src/tools/decktag-dict.exe" \
       build ../other.txt veltra.fnd >"$work/dict.out" 2>&1) ||
      fail "decktag-dict build failed beside the run: $(cat "$work/dict.out")"
    cat "$golden/DECK.DCK" >&7
    exec 7>&-
    wait
    [ "$(cat "$work/windows.status")" = 0 ] ||
      fail "the run ended with $(cat "$work/windows.status")"
    cmp "$work/windows/OUT.QEL" "$golden/EXPECTED.QEL" ||
      fail "the run did not go on with the data file it opened"
    ! cmp -s "$work/windows/"[Vv][Ee][Ll][Tt][Rr][Aa].[Ff][Nn][Dd] "$work/old.fnd" ||
      fail "VELTRA.FND was not replaced"
    # The replaced file may take the spelling given.
    [ "$(cd "$work/windows" && ls -A | tr a-z A-Z)" = "OUT.QEL
PIPE.DCK
VELTRA.FND" ] || fail "left behind: $(cd "$work/windows" && ls -A)"
    ;;
  data_file_held_by_another_run)
    # Windows alone: the first VELTRA.FND along the path is the output
    # deck of another decktag.exe run (a hard link to it), which that run
    # writes and shares with readers only; a second run passes it over as
    # held and takes the good data file further along the path. The
    # first run, waiting for its card deck on a pipe, goes on unharmed.
    put_golden_data_file
    put "$golden/DECK.DCK"
    mkdir "$work/first" "$work/held" "$work/data"
    mv "$work/windows/VELTRA.FND" "$work/data/"
    cp "$work/data/VELTRA.FND" "$work/first/"
    mkfifo "$work/first/PIPE.DCK"
    (cd "$work/first" &&
     "$wine_run" "$prefix" "$windows_build/src/run/decktag.exe" PIPE.DCK OUT \
       </dev/null >"$work/first.stream" 2>&1; echo $? >"$work/first.status") &
    exec 7>"$work/first/PIPE.DCK"
    for i in $(seq 300); do
      [ -n "$(find /proc/[0-9]*/fd -lname "$work/first/VELTRA.FND" \
              2>/dev/null)" ] && break
      [ "$i" = 300 ] && fail "the first run did not open VELTRA.FND in 30 s"
      sleep 0.1
    done
    ln "$work/first/OUT.QEL" "$work/held/VELTRA.FND"
    windows_dir="Z:${work//\//\\}"
    WINDOWS_PATH="$windows_dir\\held;$windows_dir\\data" run_windows DECK.DCK OUT
    cat "$golden/DECK.DCK" >&7
    exec 7>&-
    wait
    [ "$(cat "$work/windows.status")" = 0 ] ||
      fail "the second run ended with $(cat "$work/windows.status"): $(cat "$work/windows.err")"
    cmp "$work/windows/OUT.QEL" "$golden/EXPECTED.QEL" ||
      fail "the second run's OUT.QEL is not the golden output deck"
    [ "$(cat "$work/first.status")" = 0 ] ||
      fail "the first run ended with $(cat "$work/first.status")"
    cmp "$work/first/OUT.QEL" "$golden/EXPECTED.QEL" ||
      fail "the first run's OUT.QEL is not the golden output deck"
    ;;
  output_deck_is_data_file)
    # The output deck is a hard link to the data file, with a second
    # data file along the path: refused with error 55 before the data
    # file loses a byte.
    put_golden_data_file
    put "$golden/DECK.DCK"
    mkdir "$work/tools"
    cp "$work/VELTRA.FND" "$work/tools/"
    ln "$work/posix/VELTRA.FND" "$work/posix/OUT.QEL"
    ln "$work/windows/VELTRA.FND" "$work/windows/OUT.QEL"
    POSIX_PATH="$work/tools" WINDOWS_PATH="Z:${work//\//\\}\\tools" \
      compare DECK.DCK OUT
    grep -q "Critical Error Occured:  55" "$work/windows.stream" ||
      fail "no report of error 55"
    cmp "$work/windows/VELTRA.FND" "$work/VELTRA.FND" ||
      fail "the data file was changed"
    ;;
  full_file_system)
    # Each program writes into a file system of its own with room for
    # 256 kB; the deck and the data file lie outside it.
    for side in posix windows; do
      if ! mount -t tmpfs -o size=256k decktag-full "$work/$side" 2>/dev/null; then
        echo "SKIPPED: no file system can be mounted here to be filled"
        exit 77
      fi
      mounted+=("$work/$side")
    done
    "$posix_build/src/tools/decktag-dict" build "$golden/names.txt" \
      "$work/VELTRA.FND" >/dev/null
    large_deck 10000
    POSIX_PATH="$work" WINDOWS_PATH="Z:${work//\//\\}" \
      compare ../LARGE.DCK LARGE
    grep -q "Disk full" "$work/windows.stream" || fail "no \"Disk full\" report"
    ;;
  full_device)
    put_golden_data_file
    put "$golden/DECK.DCK"
    ln -s /dev/full "$work/posix/FULL.QEL"
    ln -s /dev/full "$work/windows/FULL.QEL"
    compare DECK.DCK FULL
    ;;
  *)
    fail "no case $case_name"
    ;;
esac
echo "ok: $case_name"
