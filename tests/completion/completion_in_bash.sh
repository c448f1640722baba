#!/usr/bin/env bash
# The completions in an interactive bash on a terminal, inside tmux:
# the scripts sourced, a command line typed and Tab pressed, bash
# itself splits the line and inserts what the completion offers, quoted
# as a file name where it is one.
#
#   completion_in_bash.sh COMPLETION_DIR
set -uo pipefail

completion_dir=$(cd "$1" && pwd)
command -v tmux >/dev/null || { echo "FAILED: tmux is not installed"; exit 1; }
work=$(mktemp -d)
socket=decktag-completion-$$
finish() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
failed=0

mkdir "$work/decks"
touch "$work/SAMPLE.DCK" "$work/my deck.dck" "$work/VELTRA.FND" "$work/decks/A.DCK"
cat >"$work/rc" <<RC
PS1='$ '
for program in decktag decktag-dict decktag-lsp; do
  source "$completion_dir/\$program"
done
cd "$work"
RC

tmux -L "$socket" -f /dev/null new-session -d -x 100 -y 10 \
  "env -i HOME=$work TERM=xterm PATH=/usr/bin:/bin bash --noprofile --rcfile $work/rc -i"

# The line the prompt shows, once it stops changing.
prompt_line() {
  local line previous="" tries
  for tries in $(seq 50); do
    line=$(tmux -L "$socket" capture-pane -p | grep '^\$ ' | tail -n 1)
    [ -n "$line" ] && [ "$line" = "$previous" ] && break
    previous=$line
    sleep 0.1
  done
  printf '%s' "$line"
}

# TYPED|SHOWN: what is typed before Tab, and the line bash then shows.
cases=(
  'decktag-dict ex|$ decktag-dict explain '
  'decktag-dict explain --format=j|$ decktag-dict explain --format=json '
  'decktag-dict explain --un|$ decktag-dict explain --untagged '
  'decktag-dict explain V|$ decktag-dict explain VELTRA.FND '
  'decktag-dict explain VELTRA.FND S|$ decktag-dict explain VELTRA.FND SAMPLE.DCK '
  'decktag m|$ decktag my\ deck.dck '
  'decktag de|$ decktag decks/'
  'decktag-lsp --v|$ decktag-lsp --version '
)
prompt_line >/dev/null
for entry in "${cases[@]}"; do
  typed=${entry%%|*}
  expected=${entry#*|}
  tmux -L "$socket" send-keys C-u
  tmux -L "$socket" send-keys -l "$typed"
  tmux -L "$socket" send-keys Tab
  sleep 0.2
  shown=$(prompt_line)
  # tmux leaves out the blanks at the end of a row.
  if [ "$shown" = "${expected% }" ]; then
    echo "ok: '$typed' Tab shows '$expected'"
  else
    echo "FAILED: '$typed' Tab shows '$shown', not '$expected'"
    failed=1
  fi
done
exit "$failed"
