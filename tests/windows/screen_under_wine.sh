#!/usr/bin/env bash
# decktag.exe under Wine on a real terminal: Wine's console inside tmux,
# on an 80x25 window of a tmux server of its own.
#
#   screen_under_wine.sh WINE_RUN WINE_PREFIX WINDOWS_BUILD SOURCE_DIR \
#                        SAMPLE_DIR CASE
set -euo pipefail

wine_run=$1
prefix=$2
windows_build=$3
source_dir=$4
sample_dir=$5
case_name=$6

golden=$source_dir/tests/golden
if ! command -v tmux >/dev/null; then
  echo "SKIPPED: tmux is not installed: no terminal to run in"
  exit 77
fi
work=$(mktemp -d)
server_running=0
finish() {
  if [ "$server_running" = 1 ]; then tmux -S "$work/tmux.socket" kill-server; fi
  rm -rf "$work"
}
trap finish EXIT
cd "$work"
printf 'set-option -g status off\n' >tmux.conf

fail() {
  echo "FAILED: $*" >&2
  echo "the screen:" >&2
  pane >&2 || true
  exit 1
}

tmux_() { tmux -S "$work/tmux.socket" -f "$work/tmux.conf" "$@"; }
pane() { tmux_ capture-pane -p; }

# Starts decktag.exe with these words in the window. The window's shell
# writes the exit status to STATUS once it has ended, then keeps the
# window open for the capture.
# The window is 80x25 unless WINDOW says otherwise (COLUMNSxROWS), and
# BEFORE is a command whose text the window shows before decktag starts.
start() {
  local size=${WINDOW:-80x25}
  tmux_ new-session -d -x "${size%x*}" -y "${size#*x}" -c "$work" \
    "${BEFORE:-true}; '$wine_run' '$prefix' '$windows_build/src/run/decktag.exe' $*;
     echo \$? > STATUS.TMP; mv STATUS.TMP STATUS; sleep 60"
  server_running=1
}

# Waits up to 30 seconds for a file, or for a text on the screen.
wait_for_file() {
  local i
  for i in $(seq 300); do [ -e "$1" ] && return 0; sleep 0.1; done
  fail "$1 did not appear"
}
wait_for_text() {
  local i
  for i in $(seq 300); do pane | grep -qF "$1" && return 0; sleep 0.1; done
  fail "\"$1\" was not shown"
}

# A key typed while the prompt's pause runs is thrown away as typed
# ahead: the key is typed again until decktag ends.
press_until_ended() {
  local i
  for i in $(seq 20); do
    tmux_ send-keys x
    sleep 0.5
    [ -e STATUS ] && return 0
  done
  wait_for_file STATUS
}

case $case_name in
  sample_screen)
    cp "$sample_dir/SAMPLE.DCK" "$sample_dir/VELTRA.FND" .
    start SAMPLE.DCK SAMPLE
    wait_for_file STATUS
    [ "$(cat STATUS)" = 0 ] || fail "exit status $(cat STATUS)"
    [ "$(stat -c %s SAMPLE.QEL)" = 4500 ] || fail "SAMPLE.QEL is not 45 records"
    # Wine's console may still be bringing the last cells to the terminal.
    for i in $(seq 50); do
      pane >screen.txt
      cmp -s screen.txt "$golden/SAMPLE.SCREEN" && break
      sleep 0.1
    done
    diff "$golden/SAMPLE.SCREEN" screen.txt || fail "the screen is not the golden one"
    # The cursor is left on the row below the last one in use.
    [ "$(tmux_ display-message -p '#{cursor_y},#{cursor_x}')" = "7,0" ] ||
      fail "cursor at $(tmux_ display-message -p '#{cursor_y},#{cursor_x}')"
    ;;
  key_prompt)
    : >EMPTY.DCK
    cp "$sample_dir/VELTRA.FND" .
    start EMPTY.DCK OUT
    wait_for_text "Hit any key to return to system"
    sleep 0.5
    [ ! -e STATUS ] || fail "decktag ended without waiting for a key"
    press_until_ended
    [ "$(cat STATUS)" = 1 ] || fail "exit status $(cat STATUS)"
    pane | grep -qF "Critical Error Occured:  62" || fail "no report of error 62"
    ;;
  ctrl_c_break)
    # The card deck is a pipe, so the run waits for its lines: the first
    # copy of the golden deck is converted, Ctrl-C is typed while the
    # run waits for more, and the run stops at the latest when the next
    # lines come (Wine cannot cancel the waiting read as Windows does).
    mkfifo PIPE.DCK
    cp "$sample_dir/VELTRA.FND" .
    start PIPE.DCK OUT
    exec 7>PIPE.DCK
    cat "$golden/DECK.DCK" >&7
    # The output deck is made after the break handler is in place.
    wait_for_file OUT.QEL
    sleep 1
    tmux_ send-keys C-c
    sleep 1
    # The run may have closed the pipe already.
    cat "$golden/DECK.DCK" >&7 2>/dev/null || true
    wait_for_text "*Break*"
    wait_for_text "Hit any key to return to system"
    # The prompt waits for a key that nobody presses.
    sleep 1
    [ ! -e STATUS ] || fail "decktag ended after the break without a key"
    press_until_ended
    exec 7>&-
    [ "$(cat STATUS)" = 130 ] || fail "exit status $(cat STATUS)"
    # Every record written before the break stays, none after it: at
    # most the 31 records of the first copy, whole records only.
    size=$(stat -c %s OUT.QEL)
    [ $((size % 100)) = 0 ] && [ "$size" -le 3100 ] ||
      fail "OUT.QEL has $size bytes"
    echo "records before the break: $((size / 100)) of 31"
    ;;
  ctrl_c_large_deck)
    # A large card deck from a file: the run never waits for its lines.
    # Ctrl-C while it converts them stops it, and the key prompt waits
    # for a key however the break handler's cancelling of reads fares
    # under this system; three runs, each to its key.
    cp "$sample_dir/VELTRA.FND" .
    for i in $(seq 100); do cat "$golden/DECK.DCK"; done >HUNDRED.DCK
    for i in $(seq 100); do cat HUNDRED.DCK; done >LARGE.DCK
    for run in 1 2 3; do
      rm -f STATUS OUT.QEL
      start LARGE.DCK OUT
      wait_for_text "LINE:"
      sleep 0.5
      [ ! -e STATUS ] || fail "run $run ended before Ctrl-C"
      tmux_ send-keys C-c
      wait_for_text "Hit any key to return to system"
      sleep 1.5
      [ ! -e STATUS ] || fail "run $run ended after the break without a key"
      press_until_ended
      [ "$(cat STATUS)" = 130 ] || fail "run $run: exit status $(cat STATUS)"
      size=$(stat -c %s OUT.QEL)
      [ $((size % 100)) = 0 ] || fail "run $run: OUT.QEL has $size bytes"
      tmux_ kill-server
      server_running=0
    done
    ;;
  small_window)
    # A window smaller than the screen: twelve warnings, then a line too
    # long for the run puts the report below row 16. The report and the
    # key prompt stay in view, wrapped at the window's width.
    { for i in $(seq 12); do printf 'NOSUCHCARD %d\r\n' "$i"; done
      head -c 40000 /dev/zero | tr '\0' X; printf '\r\n'; } >LONG.DCK
    cp "$sample_dir/VELTRA.FND" .
    WINDOW=40x10 start LONG.DCK OUT
    wait_for_text "Hit any key to return to system"
    pane | grep -qF "Critical Error Occured:  5" || fail "the report is not in view"
    sleep 1
    [ ! -e STATUS ] || fail "decktag ended without waiting for a key"
    press_until_ended
    [ "$(cat STATUS)" = 1 ] || fail "exit status $(cat STATUS)"
    ;;
  large_window)
    # A window larger than the screen, full of earlier text: decktag
    # blanks all of it, beside and below its own 80x25 cells.
    cp "$sample_dir/SAMPLE.DCK" "$sample_dir/VELTRA.FND" .
    WINDOW=120x30 BEFORE='for i in $(seq 40); do printf "%0119d\\n" 0; done' \
      start SAMPLE.DCK SAMPLE
    wait_for_file STATUS
    [ "$(cat STATUS)" = 0 ] || fail "exit status $(cat STATUS)"
    for i in $(seq 50); do
      pane >screen.txt
      grep -q 00000 screen.txt || break
      sleep 0.1
    done
    ! grep -q 00000 screen.txt || fail "earlier text is still shown"
    grep -qF "Warning No match:     39" screen.txt || fail "the screen is not shown"
    ;;
  *)
    fail "no case $case_name"
    ;;
esac
echo "ok: $case_name"
