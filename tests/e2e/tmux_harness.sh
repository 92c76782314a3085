# Shared helpers of the end-to-end tests: a private tmux server with one
# 80 x 25 pane running a plain shell, and ways to type and to read the screen.
# Source it; it sets e2e_dir, a temporary folder removed at the end.

e2e_socket="veltracor-e2e-$$"
e2e_dir=$(mktemp -d)

e2e_tmux() { tmux -L "$e2e_socket" -f /dev/null "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server 2>/dev/null || true
  rm -rf "$e2e_dir"
}
trap e2e_cleanup EXIT

e2e_screen() { e2e_tmux capture-pane -p -t e2e; }
e2e_screen_with_colours() { e2e_tmux capture-pane -p -e -t e2e; }
e2e_row() { e2e_screen | sed -n "${1}p"; }
e2e_pane() { e2e_tmux display -p -t e2e "$1"; }

fail() {
  echo "FAIL: $*"
  echo "--- the screen:"
  e2e_screen || true
  exit 1
}

# Waits up to 15 s for a fixed text anywhere on the screen: a machine busy
# with other builds can take seconds to start a helper and its fonts.
wait_for() {
  tries=0
  while ! e2e_screen | grep -qF -- "$1"; do
    tries=$((tries + 1))
    [ "$tries" -le 150 ] || fail "no '$1' on the screen"
    sleep 0.1
  done
}

# Waits up to 5 s for the command "$2..." to succeed; $1 says what failed.
wait_until() {
  what=$1
  shift
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ "$tries" -le 50 ] || fail "$what"
    sleep 0.1
  done
}

# Waits up to 5 s for row $1 to hold exactly $2 (trailing blanks ignored).
wait_for_row() {
  tries=0
  while [ "$(e2e_row "$1" | sed 's/ *$//')" != "$2" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 50 ] || fail "row $1 is '$(e2e_row "$1")', not '$2'"
    sleep 0.1
  done
}

# Starts the pane: a plain shell (no line editing of its own) in a UTF-8
# locale with TERM as given (tmux-256color by default), 80 x 25 or
# e2e_rows rows.
e2e_start() {
  e2e_tmux new-session -d -x 80 -y "${e2e_rows:-25}" -s e2e \
    "env -i PATH=\"$PATH\" HOME=\"$e2e_dir\" TERM=${1:-tmux-256color} LC_ALL=C.UTF-8 PS1='$ ' sh" \; \
    set -g status off
  wait_for '$'
}

# Runs a command line in the pane's shell, recording the terminal modes
# before and after and then the exit status on the screen as "status=N", so
# that the status on the screen means the modes after are recorded. The
# shell catches Ctrl-C and Ctrl-\ so that it carries on after the program.
e2e_run() {
  e2e_tmux send-keys -t e2e "trap : INT QUIT; clear; stty -g > $e2e_dir/modes.before; $1; e2e_status=\$?; stty -g > $e2e_dir/modes.after; echo status=\$e2e_status" Enter
}

# The program of the pane's shell, once it runs.
e2e_program_pid() {
  shell_pid=$(e2e_pane '#{pane_pid}')
  pgrep -P "$shell_pid" | head -n 1
}

# After the run: status as expected, modes as before, cursor shown, normal
# screen back.
expect_terminal_restored() {
  wait_for "status=$1"
  cmp -s "$e2e_dir/modes.before" "$e2e_dir/modes.after" || fail "terminal modes changed ($2)"
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] || fail "still on the alternate screen ($2)"
  [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || fail "cursor left hidden ($2)"
}

# gradora's print menu, from the drive's notice (READY PRINTER AND PAPER)
# past the listing of test files to the prompt for a student's I.D.
e2e_past_drive_notice() {
  e2e_tmux send-keys -t e2e Enter
  wait_for "THIS DISK CONTAINS THE FOLLOWING TEST FILES"
  e2e_tmux send-keys -t e2e Enter
  wait_for "ENTER I.D. NUMBER :"
}

# From gradora's main menu: choice 5, the drive's notice, the listing, up
# to the prompt for a student's I.D.
e2e_menu_to_id_prompt() {
  e2e_tmux send-keys -t e2e 5 Enter
  wait_for "READY PRINTER AND PAPER"
  e2e_past_drive_notice
}

# At the prompt for an I.D.: the student's number $1, up to the question
# whether to print the sheet.
e2e_ask_to_print() {
  wait_for "ENTER I.D. NUMBER :"
  e2e_tmux send-keys -t e2e "$1" Enter
  wait_for "DO YOU WISH TO PRINT THIS SCORE SHEET ??"
}
