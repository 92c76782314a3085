#!/bin/sh
# The real gradora waiting in a real terminal (tmux) uses next to no
# processor time and is not woken again and again: at the menu's line
# editor, and at a message, whose wait sleeps until the idle blank-out
# could come (at most half a minute).
set -eu
gradora=$1
. "$(dirname "$0")/../e2e/tmux_harness.sh"

seconds=3
most_ticks=10  # of the kernel's 100 a second: 0.1 s of processor time in 3 s
most_wake_ups=1


# Processor time of a process so far, user and system, in clock ticks.
ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Times the process went to sleep and was woken (one thread).
wake_ups_of() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/status"; }

expect_idle() {
  pid=$(e2e_program_pid)
  sleep 0.5  # past the drawing of the screen
  before=$(ticks_of "$pid")
  woken_before=$(wake_ups_of "$pid")
  sleep "$seconds"
  used=$(($(ticks_of "$pid") - before))
  woken=$(($(wake_ups_of "$pid") - woken_before))
  echo "$1: $used ticks and $woken wake-ups in $seconds s"
  [ "$used" -le "$most_ticks" ] || fail "$used clock ticks in $seconds s waiting at $1"
  [ "$woken" -le "$most_wake_ups" ] || fail "woken $woken times in $seconds s waiting at $1"
}

data="$e2e_dir/data"
mkdir "$data"
e2e_start
e2e_run "cd '$data' && $gradora"
wait_for "RESET DATA DISK DRIVE!"
expect_idle "a message"
e2e_tmux send-keys -t e2e x
wait_for "ENTER CHOICE :"
expect_idle "the menu"
e2e_tmux send-keys -t e2e Escape
expect_terminal_restored 0 "leaving"
echo "gradora idle: all checks passed"
