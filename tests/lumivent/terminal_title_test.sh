#!/bin/sh
# lumivent without a display, in a real terminal (tmux, no DISPLAY): the
# picture in half blocks within 16 kB, the heart's cells changing with the
# beat and only changed cells sent, Enter giving LOADING PROGRAM and the
# stand-in ECG in the same pane, the terminal modes as found afterwards;
# digits typed right after Enter reaching ECG's first prompt; Ctrl-C.
#
# usage: terminal_title_test.sh LUMIVENT_FOLDER
set -eu
folder=$(cd "$1" && pwd)
. "$(dirname "$0")/../e2e/tmux_harness.sh"

quiz="$e2e_dir/quiz"
mkdir "$quiz"
cp "$folder/lumivent" "$folder/ECG" "$folder/PHEART.PIC" "$quiz/"
printf '1,"C:"\r\n' > "$quiz/MODE.PRG"
sent="$e2e_dir/sent.bin"

bytes_sent() { wc -c < "$sent"; }

e2e_start
e2e_tmux pipe-pane -t e2e "cat >> '$sent'"
e2e_run "cd '$quiz' && ./lumivent"
wait_for "▄"
sleep 1
picture_bytes=$(bytes_sent)
[ "$picture_bytes" -le 16384 ] || fail "the picture took $picture_bytes bytes"
# A colour code's parameters are numbers: a colour chafa leaves unset
# must not go out as "ESC[3-1m".
! LC_ALL=C grep -aqE "$(printf '\033')\[[0-9;:]*-" "$sent" || fail "a colour code with a negative number"
e2e_screen | grep -q "VELTRACOR" && fail "the title screen came before the picture's 4 s"

wait_for "PRESS ENTER TO CONTINUE"
wait_for "VELTRACOR"
# The heart flashes: over a beat and a half the heart's rows do not stay
# the same.
first=$(e2e_screen_with_colours | sed -n 5,18p | md5sum)
changed=0
tries=0
while [ "$tries" -lt 12 ]; do
  sleep 0.1
  [ "$(e2e_screen_with_colours | sed -n 5,18p | md5sum)" = "$first" ] || changed=$((changed + 1))
  tries=$((tries + 1))
done
[ "$changed" -gt 0 ] || fail "the heart's cells did not change with the beat"
# Only the changed cells go out: ten beats cost far less than ten pictures.
before_beats=$(bytes_sent)
sleep 6
beat_bytes=$(( ($(bytes_sent) - before_beats) / 10 ))
[ "$beat_bytes" -le 4000 ] || fail "a beat sent $beat_bytes bytes"

# A larger terminal: the picture again, whole and centred, and the title
# goes on.
# The old screen stays until the title has drawn at the new size, so the
# wait is for the picture's rows themselves.
picture_rows() { e2e_screen | grep -c "[▀▄]" || true; }
e2e_tmux resize-window -t e2e -x 120 -y 40
tries=0
until [ "$(picture_rows)" -gt 25 ]; do
  tries=$((tries + 1))
  [ "$tries" -le 150 ] || fail "the picture did not grow with the terminal ($(picture_rows) rows)"
  sleep 0.1
done
wait_for "PRESS ENTER TO CONTINUE"
e2e_tmux resize-window -t e2e -x 80 -y 25
wait_for "PRESS ENTER TO CONTINUE"

e2e_tmux send-keys -t e2e Enter
wait_for "LOADING PROGRAM"
wait_for "==============="
wait_for "ECG QUIZ (STAND-IN)"
# The PC's screen was cleared for the program that came next.
e2e_screen | grep -q "LOADING PROGRAM\|=====\|▄" && fail "the title's screen stays above ECG's"
expect_terminal_restored 0 "after ECG"
echo "picture $picture_bytes bytes, a beat $beat_bytes bytes; LOADING PROGRAM, ECG, terminal as found"

# ECG's prompts for the names answered: the score file $1.ECG written and
# the terminal as found ($2 says after what).
answer_names_for_ecg() {
  wait_for "LAST NAME :"
  e2e_tmux send-keys -t e2e MILLER Enter
  wait_for "FIRST NAME :"
  e2e_tmux send-keys -t e2e ANNE Enter
  expect_terminal_restored 0 "$2"
  [ -f "$quiz/$1.ECG" ] || fail "$2: ECG wrote no $1.ECG"
}

# Digits typed right after the Enter that ends the title are ECG's.
printf '4,"C:"\r\n' > "$quiz/MODE.PRG"
e2e_run "cd '$quiz' && ./lumivent"
wait_for "PRESS ENTER TO CONTINUE"
e2e_tmux send-keys -t e2e Enter 4242
wait_for "I.D. NUMBER :"
e2e_tmux send-keys -t e2e Enter
answer_names_for_ecg 4242 "4242 typed after Enter"
echo "4242 typed after Enter: ECG wrote 4242.ECG"

# An I.D. and its Enter typed in one burst with the Enter that ends the
# title, and typed while LOADING PROGRAM shows: either is echoed, and is
# ECG's first answer whole, ended by its own Enter.
for when in "with the Enter" "during LOADING PROGRAM"; do
  rm -f "$quiz/4343.ECG"
  e2e_run "cd '$quiz' && ./lumivent"
  wait_for "PRESS ENTER TO CONTINUE"
  if [ "$when" = "with the Enter" ]; then
    e2e_tmux send-keys -t e2e Enter 4343 Enter
  else
    e2e_tmux send-keys -t e2e Enter
    wait_for "LOADING PROGRAM"
    e2e_tmux send-keys -t e2e 4343 Enter
  fi
  wait_for "LAST NAME :"
  e2e_screen | grep -q "4343" || fail "4343 typed $when was not echoed"
  answer_names_for_ecg 4343 "4343 typed $when"
  echo "4343 and Enter typed $when: echoed, ECG's first answer"
done

# Ctrl-C at the title gives the terminal back and ends by the signal.
e2e_run "cd '$quiz' && ./lumivent"
wait_for "PRESS ENTER TO CONTINUE"
e2e_tmux send-keys -t e2e C-c
expect_terminal_restored 130 "after Ctrl-C"
echo "Ctrl-C: status 130, terminal as found"
echo PASS
