#!/usr/bin/env bash
# Keeps Wine's desktop up while the tests that bring up a console run.
#
#   wine_desktop.sh start WINE_RUN WINE_PREFIX STATE_DIR
#   wine_desktop.sh stop  WINE_RUN WINE_PREFIX STATE_DIR
#
# A console needs the prefix's desktop process (explorer.exe /desktop).
# Wine starts it for the first program that needs it and ends it a few
# seconds after the last such program has gone; a console brought up
# while it is ending waits some three to ten seconds for it. A file
# browser window, which nothing ever closes, keeps the desktop in use
# from start to stop. It ends by itself after half an hour at the most.
set -euo pipefail

action=$1
wine_run=$2
prefix=$3
state=$4
pid_file=$state/wine-desktop.pid

# Whether a desktop process of this prefix runs.
desktop_runs() {
  local dir
  for dir in /proc/[0-9]*; do
    tr '\0' ' ' <"$dir/cmdline" 2>/dev/null | grep -q 'explorer.exe /desktop' || continue
    tr '\0' '\n' <"$dir/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && return 0
  done
  return 1
}

case $action in
  start)
    mkdir -p "$state"
    timeout 1800 "$wine_run" "$prefix" explorer.exe </dev/null >/dev/null 2>&1 &
    echo $! >"$pid_file"
    for i in $(seq 300); do
      desktop_runs && exit 0
      sleep 0.1
    done
    echo "FAILED: Wine's desktop did not come up in 30 seconds" >&2
    exit 1
    ;;
  stop)
    if [ -f "$pid_file" ]; then
      kill "$(cat "$pid_file")" 2>/dev/null || true
      rm -f "$pid_file"
    fi
    ;;
  *)
    echo "usage: wine_desktop.sh start|stop WINE_RUN WINE_PREFIX STATE_DIR" >&2
    exit 2
    ;;
esac
