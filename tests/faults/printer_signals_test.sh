#!/bin/sh
# The real gradora in a real terminal (tmux) printing on a FIFO that nobody
# reads: "PRINTER NOT READY" within a second, Ctrl-C there ends gradora with
# the terminal given back, a reader and a key get the sheet once, and the
# terminal closing at the message ends gradora at once. Then a printer
# device that takes no data: Ctrl-C and the terminal closing end gradora
# in the middle of the wait, long before the device's time is up.
set -eu
gradora=$1
here=$(dirname "$0")
. "$here/../e2e/tmux_harness.sh"

data="$e2e_dir/data"
fifo="$e2e_dir/printer"
mkdir "$data"
mkfifo "$fifo"
printf '4,"C:"\r\n' > "$data/MODE.PRG"
printf 'PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n' > "$data/1001.ECG"

# Waits up to a second for a fixed text anywhere on the screen.
wait_briefly_for() {
  tries=0
  while ! e2e_screen | grep -qF -- "$1"; do
    tries=$((tries + 1))
    [ "$tries" -le 20 ] || fail "no '$1' within a second"
    sleep 0.05
  done
}

# Waits up to 3 s for the program $1 to be gone (a zombie counts as gone).
expect_gone() {
  tries=0
  while [ -d "/proc/$1" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]; do
    tries=$((tries + 1))
    [ "$tries" -le 30 ] || { kill -9 "$1"; echo "FAIL: gradora still runs 3 s after $2"; exit 1; }
    sleep 0.1
  done
}

to_print_question() {
  e2e_run "cd '$data' && VELTRACOR_PRINTER=$1 $gradora"
  wait_for "ENTER CHOICE :"
  e2e_tmux send-keys -t e2e 5 Enter; wait_for "READY PRINTER AND PAPER"
  e2e_tmux send-keys -t e2e Enter; wait_for "FOLLOWING TEST FILES"
  e2e_tmux send-keys -t e2e Enter; wait_for "ENTER I.D. NUMBER :"
  e2e_tmux send-keys -t e2e 1001 Enter; wait_for "DO YOU WISH TO PRINT"
}

print_sheet() {
  to_print_question "file:$fifo"
  e2e_tmux send-keys -t e2e Y
  wait_briefly_for "PRINTER NOT READY"
}

# A device whose reader takes nothing: the pipe is full, and gradora waits
# for it to take data (10 s before DEVICE TIMEOUT).
stalled="$e2e_dir/lp0"
mkfifo "$stalled"
exec 3<>"$stalled"
dd if=/dev/zero bs=65536 count=1 >&3 2>/dev/null
print_on_stalled_device() {
  to_print_question "device:$stalled"
  e2e_tmux send-keys -t e2e Y
  sleep 0.5
  e2e_screen | grep -q "PRINTER NOT READY\|DEVICE TIMEOUT" && fail "a message instead of the wait"
  return 0
}

e2e_start

print_sheet
e2e_tmux send-keys -t e2e C-c
expect_terminal_restored 130 "Ctrl-C at PRINTER NOT READY"

print_sheet
cat "$fifo" > "$e2e_dir/printed" &
reader=$!
sleep 0.2
e2e_tmux send-keys -t e2e x
wait_for "ENTER I.D. NUMBER :"
e2e_tmux send-keys -t e2e Escape Escape Escape
expect_terminal_restored 0 "leaving after the sheet"
wait "$reader"
[ "$(grep -c 'NUMBER : 1001' "$e2e_dir/printed")" = 1 ] || fail "the sheet did not arrive once"

print_on_stalled_device
e2e_tmux send-keys -t e2e C-c
started=$(date +%s)
expect_terminal_restored 130 "Ctrl-C while the device takes no data"
[ $(($(date +%s) - started)) -le 3 ] || fail "Ctrl-C waited for the device's time"

print_on_stalled_device
pid=$(e2e_program_pid)
e2e_tmux kill-server
expect_gone "$pid" "its terminal closed while the device took no data"

e2e_start
print_sheet
pid=$(e2e_program_pid)
e2e_tmux kill-server
expect_gone "$pid" "its terminal closed"

exec 3<&-
echo "gradora printing on a FIFO and a stalled device: all checks passed"
