#!/bin/sh
# A print server that takes connections and never answers: the real
# gradora through its print helper gives DEVICE TIMEOUT within seconds at
# Y and on the command line, and the print-screen key holds the menu no
# longer than that.
set -eu
gradora=$1
source_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_harness.sh"

socket=$e2e_dir/cups.sock
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(64)
time.sleep(600)' "$socket" &
server=$!
trap 'kill "$server" 2>/dev/null || true; e2e_cleanup' EXIT
while [ ! -S "$socket" ]; do sleep 0.05; done

class=$e2e_dir/class
mkdir "$class"
cp "$source_dir"/demo/MODE.PRG "$source_dir"/demo/100?.ECG "$class"

now_ms() { date +%s%3N; }

# The command line: 24 and its message for the first sheet, within 6 s.
start=$(now_ms)
status=0
(cd "$class" && CUPS_SERVER=$socket VELTRACOR_PRINTER=foo setsid -w "$gradora" --print-all \
  </dev/null 2>"$e2e_dir/err") || status=$?
took=$(($(now_ms) - start))
[ "$status" = 1 ] || fail "--print-all ended with $status"
grep -qF "24 DEVICE TIMEOUT (the print server at $socket does not answer)" "$e2e_dir/err" ||
  fail "--print-all said: $(cat "$e2e_dir/err")"
[ "$took" -le 6000 ] || fail "--print-all took $took ms"

# The menu: the print-screen key, then keys typed while it waits.
e2e_start
e2e_run "cd '$class' && CUPS_SERVER=$socket VELTRACOR_PRINTER=foo $gradora"
wait_for "TEACHER OPTIONS"
start=$(now_ms)
e2e_tmux send-keys -t e2e '*' 5 Enter
wait_for "READY PRINTER AND PAPER"
took=$(($(now_ms) - start))
[ "$took" -le 7000 ] || fail "the print-screen key held the menu for $took ms"
e2e_past_drive_notice
e2e_ask_to_print 1002
start=$(now_ms)
e2e_tmux send-keys -t e2e Y
tries=0
until e2e_screen | grep -qF "DEVICE TIMEOUT"; do
  tries=$((tries + 1))
  [ "$tries" -le 70 ] || fail "no DEVICE TIMEOUT within 7 s"
  sleep 0.1
done
took=$(($(now_ms) - start))
[ "$took" -le 7000 ] || fail "DEVICE TIMEOUT after $took ms"
# Ctrl-C at the message ends gradora at once.
e2e_tmux send-keys -t e2e C-c
expect_terminal_restored 130 "Ctrl-C at DEVICE TIMEOUT"
echo "PASS"
