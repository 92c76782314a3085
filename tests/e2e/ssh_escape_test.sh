#!/bin/sh
# An arrow key split by the network, as over ssh: its Esc, then "[A" 60 ms
# later. With SSH_CONNECTION set gradora waits long enough for the rest and
# stays at the menu; in a local terminal the same split is an Esc, which
# ends gradora at the menu.
set -eu
gradora=$1
. "$(dirname "$0")/tmux_harness.sh"

data="$e2e_dir/data"
mkdir "$data"
printf '1,"C:"\r\n' > "$data/MODE.PRG"

# Both parts come from one process with one sleep between them, straight
# into the input of the pane's terminal (TIOCSTI): two tmux clients, each
# started anew, could stretch the gap past the 100 ms on a busy machine.
split_arrow() {
  python3 - "$(e2e_pane '#{pane_tty}')" <<'EOF'
import fcntl, sys, termios, time
with open(sys.argv[1], "wb", buffering=0) as tty:
    def type_in(text):
        for byte in text:
            fcntl.ioctl(tty, termios.TIOCSTI, bytes([byte]))
    type_in(b"\x1b")
    time.sleep(0.06)
    type_in(b"[A")
EOF
}

e2e_start
e2e_run "cd '$data' && SSH_CONNECTION='192.0.2.1 50000 192.0.2.2 22' $gradora"
wait_for "ENTER CHOICE :"
split_arrow
sleep 0.5
e2e_screen | grep -qF "status=" && fail "the split arrow ended gradora over ssh"
wait_for_row 3 "                                TEACHER OPTIONS"
e2e_screen | grep -qF "[A" && fail "the rest of the arrow key was typed"
e2e_tmux send-keys -t e2e Escape
expect_terminal_restored 0 "leaving over ssh"

e2e_run "cd '$data' && $gradora"
wait_for "ENTER CHOICE :"
split_arrow
expect_terminal_restored 0 "a split arrow locally is an Esc"

echo "Esc over ssh: all checks passed"
