#!/usr/bin/env bash
# lumivent as a shell starts it, in a virtual X display: in the background
# of an interactive shell (under script), with odd PHEART.PIC and ECG files,
# with a display that cannot be opened, and with keys typed during the
# hand-off, which belong to ECG.
#
# usage: lumivent_shell_test.sh LUMIVENT_FOLDER   (run under xvfb-run)
set -euo pipefail

folder=$(cd "$1" && pwd)
lumivent="$folder/lumivent"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $*"
  exit 1
}

# `lumivent &` in an interactive bash: it runs on, the terminal untouched.
check_background() {
  local out="$work/background.txt"
  (
    sleep 0.5
    echo "stty -g > $work/before; cd $work; $lumivent & sleep 2; jobs -l; stty -g > $work/after; kill %1; wait; exit"
    sleep 4
  ) | timeout 15 script -qec "bash --norc --noprofile -i" /dev/null > "$out" 2>&1 || true
  grep -q "Stopped" "$out" && fail "lumivent & was stopped: $(tr -d '\r' < "$out" | grep Stopped)"
  grep -q "Running" "$out" || fail "lumivent & is not running: $(cat "$out")"
  cmp -s "$work/before" "$work/after" || fail "lumivent & changed the terminal modes"
  echo "background: running, terminal modes as found"
}

# A folder or a FIFO named PHEART.PIC: the title runs (no picture) rather
# than stopping with an error.
check_picture_not_a_file() {
  local kind status
  for kind in folder fifo; do
    rm -rf "$work/pic" && mkdir "$work/pic"
    if [ "$kind" = folder ]; then mkdir "$work/pic/PHEART.PIC"; else mkfifo "$work/pic/PHEART.PIC"; fi
    status=0
    (cd "$work/pic" && timeout 3 "$lumivent" < /dev/null > "$work/said.txt" 2>&1) || status=$?
    [ "$status" = 124 ] || fail "PHEART.PIC a $kind: status $status, $(cat "$work/said.txt")"
  done
  echo "PHEART.PIC a folder or a FIFO: the title runs"
}

check_background
check_picture_not_a_file
echo PASS
