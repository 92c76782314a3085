#!/bin/sh
# The terminal backend in a real terminal, through the small driver program:
# drawing and colours, key decoding, resizing, and the terminal left as it
# was found however the program ends.
set -eu
driver=$1
. "$(dirname "$0")/tmux_harness.sh"

start_driver() {
  e2e_run "ulimit -c 0; ${1:-} $driver"
  wait_for "TERMINAL DRIVER"
}

# Types a key (tmux key name, or -H and hex bytes) and expects its codes.
keys_typed=0
expect_key() {
  codes=$1
  shift
  e2e_tmux send-keys -t e2e "$@"
  keys_typed=$((keys_typed + 1))
  wait_for_row 21 "KEYS: $keys_typed"
  [ "$(e2e_row 20 | sed 's/ *$//')" = "LAST KEY: $codes" ] ||
    fail "key $* gave '$(e2e_row 20)', not codes $codes"
}

check_fixed_screen() {
  wait_for_row 3 "║                            TERMINAL DRIVER                                   ║"
  case "$(e2e_row 1)" in "╔══"*"═╗") ;; *) fail "no frame on row 1" ;; esac
  wait_for_row 8 "CODES: ☺ é ░ █"
  [ "$(e2e_row 25)" = "$(printf '%78s#' '')" ] || fail "row 25 is '$(e2e_row 25)'"
  e2e_screen_with_colours | sed -n 1p | grep -qF "$(printf '\033[93m\033[44m╔')" ||
    fail "frame not bright yellow on blue"
  e2e_screen_with_colours | sed -n 3p | grep -qF "$(printf '\033[31mTERMINAL')" ||
    fail "title not red"
  e2e_screen_with_colours | sed -n 7p | grep -qF "$(printf '\033[5m\033[32mBLINKING')" ||
    fail "no blinking green"
}

check_keys() {
  # The codes each key must give, then the key as tmux names or sends it.
  expect_key "0 71" Home
  expect_key "0 79" End
  expect_key "0 72" Up
  expect_key "0 80" Down
  expect_key "0 75" Left
  expect_key "0 77" Right
  expect_key "0 73" PPage
  expect_key "0 81" NPage
  expect_key "0 82" IC
  expect_key "0 83" DC
  expect_key "0 59" F1
  expect_key "0 63" F5
  expect_key "0 68" F10
  expect_key "13" Enter
  expect_key "9" Tab
  expect_key "8" BSpace
  expect_key "27" Escape
  expect_key "130" é
  expect_key "0 71" -H 1b 5b 31 7e       # ESC [ 1 ~
  expect_key "0 71" -H 1b 5b 37 7e       # ESC [ 7 ~
  expect_key "0 79" -H 1b 4f 46          # ESC O F
  expect_key "0 79" -H 1b 5b 34 7e       # ESC [ 4 ~
  expect_key "0 75" -H 1b 5b 31 3b 35 44 # ESC [ 1 ; 5 D
  expect_key "0 59" -H 1b 5b 5b 41       # ESC [ [ A
  expect_key "13" -H 0a
  # Esc then a letter a moment later: two keys, the Esc without a wait
  # for the letter.
  expect_key "27" Escape
  expect_key "97" a
}

check_resizing() {
  e2e_tmux resize-window -t e2e -x 40 -y 10
  wait_for_row 1 "Please resize the terminal to 80 x 25"
  e2e_tmux send-keys -t e2e x  # the program goes on underneath
  sleep 0.3
  e2e_tmux resize-window -t e2e -x 80 -y 25
  keys_typed=$((keys_typed + 1))
  wait_for_row 21 "KEYS: $keys_typed"
  wait_for_row 20 "LAST KEY: 120"
  check_fixed_screen
  e2e_tmux resize-window -t e2e -x 100 -y 30
  wait_for_row 5 "          ║                            TERMINAL DRIVER                                   ║"
  e2e_tmux resize-window -t e2e -x 80 -y 25
  check_fixed_screen
}

# The frame's bright yellow on blue as each kind of entry shows it:
# 16-colour entries by their bright codes (not dark yellow made bold),
# direct-colour entries by the PC's red-green-blue values.
check_frame_colours() {
  start_driver "TERM=$1"
  e2e_screen_with_colours | sed -n 1p | grep -qF "$(printf "$2")" ||
    fail "frame on $1 is $(e2e_screen_with_colours | sed -n 1p | cut -c1-60 | od -c | head -3)"
  wait_for_row 8 "CODES: ☺ é ░ █"
  e2e_tmux send-keys -t e2e q
  expect_terminal_restored 0 "ended on $1"
}

e2e_start

check_frame_colours xterm-16color '\033[93m\033[44m╔'
check_frame_colours xterm-direct '\033[38;2;255;255;85m\033[48;2;0;1;170m╔'

start_driver
check_fixed_screen
check_keys
check_resizing
[ "$(e2e_pane '#{window_bell_flag}')" = 0 ] || fail "bell rung before asked"
expect_key "66" B
[ "$(e2e_pane '#{window_bell_flag}')" = 1 ] || fail "no bell"
# Given back and taken over again (as before a failed exec): all redrawn.
e2e_tmux send-keys -t e2e R
sleep 0.3
[ "$(e2e_pane '#{alternate_on}')" = 1 ] || fail "not taken over again after giving back"
check_fixed_screen
expect_key "0 83" DC
e2e_tmux send-keys -t e2e q
expect_terminal_restored 0 "ended normally"

for signal_and_number in TERM:15 HUP:1 INT:2 QUIT:3; do
  signal=${signal_and_number%:*}
  start_driver
  if [ "$signal" = INT ]; then
    e2e_tmux send-keys -t e2e C-c
  elif [ "$signal" = QUIT ]; then
    e2e_tmux send-keys -t e2e 'C-\'
  else
    kill "-$signal" "$(e2e_program_pid)"
  fi
  expect_terminal_restored "$((128 + ${signal_and_number#*:}))" "SIG$signal"
done

start_driver
e2e_tmux send-keys -t e2e C
expect_terminal_restored 134 "crash"

start_driver
e2e_tmux send-keys -t e2e L
expect_terminal_restored 0 "leaving the last screen"
e2e_screen | grep -qF "TERMINAL DRIVER" || fail "last screen not left readable"
e2e_screen | grep -qF "CODES: ☺ é ░ █" || fail "last screen not left readable"

# An 8-colour entry: a bright foreground is its dark partner in bold.
start_driver TERM=xterm
e2e_screen_with_colours | sed -n 1p | grep -qF "$(printf '\033[1m\033[33m\033[44m╔')" ||
  fail "8 colours: frame not bold yellow on blue"
e2e_tmux send-keys -t e2e q
expect_terminal_restored 0 "8 colours"

e2e_run "TERM=dumb $driver"
wait_for "cannot place the cursor"
expect_terminal_restored 1 "a terminal that cannot show the screen"

echo "terminal backend end-to-end: all checks passed"
