#!/bin/sh
# Ctrl-Z and fg in an interactive bash with job control, for gradora and for
# the title drawn in the terminal: while the program is stopped the shell
# has its line mode (stty in the pane, and the pane's modes as found); after
# fg the program has its own modes again, its whole screen is back and a key
# works.
#
# usage: stop_and_continue_test.sh GRADORA LUMIVENT_FOLDER
set -eu
gradora=$1
folder=$(cd "$2" && pwd)
. "$(dirname "$0")/tmux_harness.sh"

data="$e2e_dir/data"
mkdir "$data"
printf '1,"C:"\r\n' > "$data/MODE.PRG"
cp "$folder/lumivent" "$folder/ECG" "$folder/PHEART.PIC" "$data/"

e2e_tmux new-session -d -x 80 -y 25 -s e2e \
  "env -i PATH=\"$PATH\" HOME=\"$e2e_dir\" HISTFILE=/dev/null TERM=tmux-256color LC_ALL=C.UTF-8 PS1='$ ' \
     bash --norc --noprofile -i" \; set -g status off
wait_for '$'
pane_tty=$(e2e_pane '#{pane_tty}')

# Whether the pane's terminal, read from outside, has mode $1.
pane_has_mode() { stty -F "$pane_tty" -a | grep -qw -- "$1"; }
no_program_running() { [ -z "$(e2e_program_pid)" ]; }
screen_lacks() { ! e2e_screen | grep -q "$1"; }

# Waits for the program the shell runs to end; bash drops the rest of a
# command line whose job stopped, so no status is echoed.
wait_for_the_end() {
  wait_until "$1 did not end" no_program_running
  e2e_tmux send-keys -t e2e "clear; stty -g > $e2e_dir/modes.after; echo ended" Enter
  wait_for_row 1 "ended"
  cmp -s "$e2e_dir/modes.before" "$e2e_dir/modes.after" || fail "after $1 the modes are not those found"
}

# fg: the program's own modes again.
wait_for_the_programs_modes() {
  wait_until "after fg, not the program's modes: $(stty -F "$pane_tty" -a | tr '\n' ' ')" \
    pane_has_mode -icanon
  wait_until "after fg, the terminal echoes" pane_has_mode -echo
}

# Ctrl-Z: the job stops and the shell's line mode is what the program found.
stop_and_check_the_shell() {
  e2e_tmux send-keys -t e2e C-z
  wait_for "Stopped"
  e2e_tmux send-keys -t e2e "clear; stty -g > $e2e_dir/modes.stopped; stty -a" Enter
  wait_for "speed"
  e2e_screen | grep -qw -- "icanon" || fail "stopped: no icanon in the shell's stty -a"
  e2e_screen | grep -qw -- "echo" || fail "stopped: no echo in the shell's stty -a"
  e2e_screen | grep -qw -- "icrnl" || fail "stopped: no icrnl in the shell's stty -a"
  cmp -s "$e2e_dir/modes.before" "$e2e_dir/modes.stopped" ||
    fail "stopped: the modes are not those found ($1)"
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] || fail "stopped: still on the alternate screen ($1)"
  [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || fail "stopped: cursor left hidden ($1)"
  e2e_tmux send-keys -t e2e "clear; fg" Enter
}

e2e_tmux send-keys -t e2e "stty -g > $e2e_dir/modes.before; cd '$data'; clear; $gradora" Enter
wait_for_row 3 "                                TEACHER OPTIONS"
wait_for_row 22 "                      ENTER CHOICE :"
e2e_screen > "$e2e_dir/menu.before"
stop_and_check_the_shell gradora
wait_for_the_programs_modes
wait_for_row 22 "                      ENTER CHOICE :"
e2e_screen > "$e2e_dir/menu.after"
cmp -s "$e2e_dir/menu.before" "$e2e_dir/menu.after" ||
  fail "after fg the menu is not whole: $(diff "$e2e_dir/menu.before" "$e2e_dir/menu.after")"
# A key the terminal's line mode would hold back until Enter.
e2e_tmux send-keys -t e2e Escape
wait_for_the_end gradora
echo "gradora: stopped in the shell's line mode; after fg its modes, the whole menu, Esc ends it"

e2e_tmux send-keys -t e2e "clear; env -u DISPLAY -u WAYLAND_DISPLAY ./lumivent" Enter
wait_for "PRESS ENTER TO CONTINUE"
wait_for "VELTRACOR"
stop_and_check_the_shell title
wait_for_the_programs_modes
wait_for "PRESS ENTER TO CONTINUE"
wait_until "after fg the shell's lines stay on the title" screen_lacks "fg\|Stopped\|speed"
e2e_screen | grep -q "▄" || fail "after fg the picture is not back"
e2e_tmux send-keys -t e2e Enter
wait_for "ECG QUIZ (STAND-IN)"
wait_for_the_end "the title and ECG"
echo "title: stopped in the shell's line mode; after fg its modes, the picture whole, Enter starts ECG"
echo PASS
