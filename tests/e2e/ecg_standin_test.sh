#!/bin/sh
# The ECG stand-in in a real UTF-8 terminal: names typed with accents are
# stored in code page 437, as the PC's quiz stored them, a character the
# score file cannot hold is asked for again, and gradora shows the name as
# it was typed, on screen and in its CSV.
set -eu
ecg=$1
gradora=$2
. "$(dirname "$0")/tmux_harness.sh"
# tmux passes typed UTF-8 on only to a client in a UTF-8 locale.
export LC_ALL=C.UTF-8

data="$e2e_dir/data"
mkdir "$data"
printf '4,"C:"\r\n' >"$data/MODE.PRG"
e2e_start
e2e_run "cd '$data' && $ecg"
wait_for "I.D. NUMBER :"
e2e_tmux send-keys -t e2e 4711 Enter
wait_for "LAST NAME :"
e2e_tmux send-keys -t e2e -l 'JO"ANN'
e2e_tmux send-keys -t e2e Enter
wait_for '" CANNOT BE STORED IN THE SCORE FILE. TYPE IT AGAIN.'
e2e_tmux send-keys -t e2e -l 'ŁUKASZ'
e2e_tmux send-keys -t e2e Enter
wait_for 'Ł CANNOT BE STORED IN THE SCORE FILE. TYPE IT AGAIN.'
e2e_tmux send-keys -t e2e -l 'MÜLLER'
e2e_tmux send-keys -t e2e Enter
wait_for "FIRST NAME :"
e2e_tmux send-keys -t e2e -l 'JÖRG'
e2e_tmux send-keys -t e2e Enter
wait_for "SCORE FILE C:4711.ECG WRITTEN"
wait_for "status=0"

# Code page 437: Ü is 9A, Ö is 99.
[ "$(head -n 1 "$data/4711.ECG" | od -An -tx1 | tr -d ' \n')" = \
  "$(printf '"ECG TEST 1","M\232LLER","J\231RG","4711"\r\n' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "the score file begins $(head -n 1 "$data/4711.ECG" | od -An -c)"

e2e_run "cd '$data' && $gradora"
wait_for "TEACHER OPTIONS"
e2e_menu_to_id_prompt
e2e_tmux send-keys -t e2e 4711 Enter
wait_for "NAME : MÜLLER, JÖRG"
e2e_tmux send-keys -t e2e N Escape
wait_for "TEACHER OPTIONS"
e2e_tmux send-keys -t e2e Escape
expect_terminal_restored 0 "leaving gradora"

(cd "$data" && "$gradora" --csv) >"$e2e_dir/class.csv"
grep -qF '4711,ECG TEST 1,MÜLLER,JÖRG,4711,' "$e2e_dir/class.csv" ||
  fail "the CSV holds: $(cat "$e2e_dir/class.csv")"
echo "PASS"
