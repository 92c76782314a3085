#!/bin/sh
# gradora in a real terminal: the first screens in an empty folder, a mode
# chosen and saved on leaving, and the terminal as it was afterwards; the
# fields in their own colours, stale LINES and COLUMNS, and keys typed in
# a burst.
set -eu
gradora=$1
. "$(dirname "$0")/tmux_harness.sh"

data="$e2e_dir/data"
mkdir "$data"
e2e_start
e2e_run "cd '$data' && $gradora"

wait_for_row 24 "                            RESET DATA DISK DRIVE!"
wait_for_row 25 "                           PRESS ANY KEY TO CONTINUE"
e2e_tmux send-keys -t e2e x
wait_for_row 3 "                                TEACHER OPTIONS"
wait_for "ENTER CHOICE :"
# The colour roles in the terminal's palette: title red, frame yellow on blue.
e2e_screen_with_colours | sed -n 3p | grep -qF "$(printf '\033[31mTEACHER OPTIONS')" ||
  fail "title not red"
e2e_screen_with_colours | sed -n 5p | grep -qF "$(printf '\033[93m\033[44m╔═')" ||
  fail "frame not yellow on blue"
[ ! -e "$data/MODE.PRG" ] || fail "MODE.PRG written before leaving"

# Too small a window: the notice; the menu again once it is large enough.
e2e_tmux resize-window -t e2e -x 40 -y 10
wait_for_row 1 "Please resize the terminal to 80 x 25"
e2e_tmux resize-window -t e2e -x 80 -y 25
wait_for_row 3 "                                TEACHER OPTIONS"
wait_for_row 22 "                      ENTER CHOICE :"

e2e_tmux send-keys -t e2e 2 Enter
wait_for_row 8 "        ----> ║  2.  COMMENTS MODE - COMMENTS - NO GRADING       ║"
e2e_tmux send-keys -t e2e Escape
wait_for_row 3 "                                CHANGE CONFIGURATION"
e2e_tmux send-keys -t e2e Enter
expect_terminal_restored 0 "leaving gradora"

[ "$(od -An -c "$data/MODE.PRG" | tr -s ' ')" = ' 2 , " " \r \n' ] ||
  fail "MODE.PRG holds '$(od -An -c "$data/MODE.PRG")'"
e2e_screen | grep -qF "CHANGE CONFIGURATION" || fail "last screen not left readable"

# Choice 6, hard disk: the menu shows the drive, and leaving saves it to C:,
# which is the folder gradora runs in.
e2e_run "cd '$data' && $gradora"
wait_for_row 3 "                                TEACHER OPTIONS"
e2e_tmux send-keys -t e2e 6 Enter
wait_for_row 3 "                             SPECIFY DISK DRIVES"
wait_for_row 14 "              ENTER CHOICE :"
e2e_tmux send-keys -t e2e 2 Enter
wait_for "[ = C:]"
e2e_screen | sed -n 13p | grep -qF "6.  CONFIGURE DATA DISK DRIVE   [ = C:]" ||
  fail "the menu does not show drive C: beside choice 6"
e2e_tmux send-keys -t e2e Escape
wait_for_row 3 "                                CHANGE CONFIGURATION"
e2e_tmux send-keys -t e2e Enter
expect_terminal_restored 0 "leaving gradora after choosing the drive"
[ "$(od -An -c "$data/MODE.PRG" | tr -s ' ')" = ' 2 , " C : " \r \n' ] ||
  fail "MODE.PRG holds '$(od -An -c "$data/MODE.PRG")' after choosing drive C:"

# Every cell of a field goes out in the colours of the screen model, black
# on yellow, blank or not, so a cursor drawn by swapping colours shows.
field_colours="$(printf '\033[30m\033[103m')"
e2e_run "cd '$data' && $gradora"
wait_for_row 22 "                      ENTER CHOICE :"
e2e_screen_with_colours | sed -n 22p | grep -qF "${field_colours}  " ||
  fail "the menu's field is not black on yellow: $(e2e_screen_with_colours | sed -n 22p | od -c | head -3)"
e2e_menu_to_id_prompt
e2e_screen_with_colours | sed -n 11p | grep -qF "${field_colours}        " ||
  fail "the I.D. field is not black on yellow"
e2e_tmux send-keys -t e2e 1 2
wait_for "ENTER I.D. NUMBER :  12"
e2e_screen_with_colours | sed -n 11p | grep -qF "${field_colours}12      " ||
  fail "the typed I.D. field is not black on yellow"
e2e_tmux send-keys -t e2e Escape
wait_for_row 3 "                                TEACHER OPTIONS"

# 5, Enter and Esc in one burst: the drive screen's flush drops the Esc,
# which was still inside the escape delay, so the screen stays.
e2e_tmux send-keys -t e2e 5 Enter Escape
wait_for "READY PRINTER AND PAPER"
sleep 0.5
e2e_screen | grep -qF "READY PRINTER AND PAPER" || fail "an Esc typed ahead left the drive screen"
e2e_tmux send-keys -t e2e Escape
wait_for_row 3 "                                TEACHER OPTIONS"
e2e_tmux send-keys -t e2e Escape
expect_terminal_restored 0 "leaving after the fields"

# The real size of the terminal wins over stale LINES and COLUMNS.
for size in "LINES=24 COLUMNS=80" "LINES=50 COLUMNS=200"; do
  e2e_run "cd '$data' && env $size $gradora"
  wait_for_row 3 "                                TEACHER OPTIONS"
  wait_for_row 22 "                      ENTER CHOICE :"
  e2e_screen | grep -qF "Please resize" && fail "resize notice with $size"
  e2e_tmux send-keys -t e2e Escape
  expect_terminal_restored 0 "leaving with $size"
done

# Ended from outside at the main menu: the terminal as before.
for signal_and_number in TERM:15 INT:2; do
  e2e_run "cd '$data' && $gradora"
  wait_for_row 3 "                                TEACHER OPTIONS"
  if [ "${signal_and_number%:*}" = INT ]; then
    e2e_tmux send-keys -t e2e C-c
  else
    kill -TERM "$(e2e_program_pid)"
  fi
  expect_terminal_restored "$((128 + ${signal_and_number#*:}))" "gradora and SIG${signal_and_number%:*}"
done

echo "gradora end-to-end: all checks passed"
