#!/usr/bin/env bash
# lumivent as a shell starts it, in a virtual X display: in the background
# of an interactive shell (under script), drawn in the terminal on request,
# with odd PHEART.PIC and ECG files,
# with a display that cannot be opened, and with keys typed during the
# hand-off, which belong to ECG.
#
# usage: lumivent_shell_test.sh LUMIVENT_FOLDER   (run under xvfb-run)
set -euo pipefail

folder=$(cd "$1" && pwd)
lumivent="$folder/lumivent"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# A sanitized build would report what SDL's display and bus libraries keep
# until exit; the unit tests check the program's own memory for leaks.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0"

fail() {
  echo "FAIL: $*"
  exit 1
}

# `lumivent &` in an interactive bash: it runs on, the terminal untouched.
check_background() {
  local out="$work/background.txt"
  (
    sleep 0.5
    echo "stty -g > $work/before; cd $work; $lumivent & sleep 2; jobs -l; stty -g > $work/after; kill %1; wait; exit"
    sleep 4
  ) | timeout 15 script -qec "bash --norc --noprofile -i" /dev/null > "$out" 2>&1 || true
  grep -q "Stopped" "$out" && fail "lumivent & was stopped: $(tr -d '\r' < "$out" | grep Stopped)"
  grep -q "Running" "$out" || fail "lumivent & is not running: $(cat "$out")"
  cmp -s "$work/before" "$work/after" || fail "lumivent & changed the terminal modes"
  echo "background: running, terminal modes as found"
}

# A folder or a FIFO named PHEART.PIC: the title runs (no picture) rather
# than stopping with an error.
check_picture_not_a_file() {
  local kind status
  for kind in folder fifo; do
    rm -rf "$work/pic" && mkdir "$work/pic"
    if [ "$kind" = folder ]; then mkdir "$work/pic/PHEART.PIC"; else mkfifo "$work/pic/PHEART.PIC"; fi
    status=0
    (cd "$work/pic" && timeout 3 "$lumivent" < /dev/null > "$work/said.txt" 2>&1) || status=$?
    [ "$status" = 124 ] || fail "PHEART.PIC a $kind: status $status, $(cat "$work/said.txt")"
  done
  echo "PHEART.PIC a folder or a FIFO: the title runs"
}

# A display named and not there is named in the message.
check_display_not_there() {
  local status=0
  (cd "$work" && DISPLAY=:83 "$lumivent" < /dev/null > "$work/said.txt" 2>&1) || status=$?
  [ "$status" = 1 ] && grep -q "cannot open the display :83" "$work/said.txt" ||
    fail "DISPLAY=:83: status $status, $(cat "$work/said.txt")"
  echo "DISPLAY=:83: $(cat "$work/said.txt")"
}

# An ECG script without #!: the system's reason is given.
check_ecg_not_a_program() {
  mkdir -p "$work/ecg"
  cp "$lumivent" "$work/ecg/"
  printf 'echo a script\n' > "$work/ecg/ECG"
  chmod +x "$work/ecg/ECG"
  (sleep 0.3; printf '\r'; sleep 3) |
    (cd "$work/ecg" && timeout 10 script -qec ./lumivent /dev/null > "$work/said.txt" 2>&1) || true
  grep -q "cannot start ./ECG: Exec format error" "$work/said.txt" ||
    fail "ECG without #!: $(cat -v "$work/said.txt")"
  echo "ECG without #!: $(tr -d '\r' < "$work/said.txt" | grep -o 'lumivent: .*')"
}

# Digits typed in the terminal right after the Enter that ends the title
# are ECG's: its first prompt takes them, and the Enter typed there ends it.
check_keys_typed_during_the_hand_off() {
  local quiz="$work/quiz"
  mkdir -p "$quiz"
  cp "$folder/lumivent" "$folder/ECG" "$folder/PHEART.PIC" "$quiz/"
  printf '4,"C:"\r\n' > "$quiz/MODE.PRG"
  (sleep 5.5; printf '\r4242'; sleep 3; printf '\r'; sleep 0.5; printf 'MILLER\r'; sleep 0.5; printf 'ANNE\r'; sleep 1) |
    (cd "$quiz" && timeout 20 script -qec ./lumivent /dev/null > "$work/said.txt" 2>&1) || true
  [ -f "$quiz/4242.ECG" ] ||
    fail "4242 typed after Enter did not reach ECG: $(tr -d '\r' < "$work/said.txt" | tail -n 5)"
  echo "keys typed during the hand-off: ECG wrote 4242.ECG"
}

# The window's title in a tmux pane: an Enter, an I.D. and its Enter typed
# in one burst once the title has the terminal. The title takes the Enter;
# the I.D. is echoed and is ECG's first answer, ended by its own Enter.
check_answer_typed_ahead_for_ecg() {
  command -v tmux > /dev/null || { echo "typed ahead for ECG: no tmux, not tried"; return; }
  local quiz="$work/ahead" tries=0 socket="lumivent-ahead-$$"
  mkdir -p "$quiz"
  cp "$folder/lumivent" "$folder/ECG" "$folder/PHEART.PIC" "$quiz/"
  printf '4,"C:"\r\n' > "$quiz/MODE.PRG"
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s ahead \
    "cd '$quiz' && env DISPLAY='$DISPLAY' TERM=tmux-256color ./lumivent; sleep 60"
  local pane_tty
  pane_tty=$(tmux -L "$socket" display -p -t ahead '#{pane_tty}')
  until stty -F "$pane_tty" -a | grep -qw -- -icanon; do
    tries=$((tries + 1))
    [ "$tries" -le 150 ] || { tmux -L "$socket" kill-server; fail "the title never took the terminal"; }
    sleep 0.1
  done
  tmux -L "$socket" send-keys -t ahead Enter 4343 Enter
  tries=0
  until tmux -L "$socket" capture-pane -p -t ahead | grep -q "LAST NAME :"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 150 ]; then
      local screen
      screen=$(tmux -L "$socket" capture-pane -p -t ahead)
      tmux -L "$socket" kill-server
      fail "4343 and Enter typed ahead did not end ECG's first answer: $screen"
    fi
    sleep 0.1
  done
  local screen
  screen=$(tmux -L "$socket" capture-pane -p -t ahead)
  tmux -L "$socket" kill-server
  echo "$screen" | grep -q "^4343$" || fail "4343 typed ahead was not echoed: $screen"
  echo "typed ahead for ECG: the I.D. echoed and ended by its Enter"
}

# VELTRACOR_TITLE=terminal: the title in the terminal although a display
# is there, and the same hand-off.
check_terminal_title_chosen() {
  local quiz="$work/chosen"
  mkdir -p "$quiz"
  cp "$folder/lumivent" "$folder/ECG" "$folder/PHEART.PIC" "$quiz/"
  printf '1,"C:"\r\n' > "$quiz/MODE.PRG"
  (sleep 5.5; printf '\r'; sleep 3) |
    (cd "$quiz" && TERM=xterm-256color VELTRACOR_TITLE=terminal timeout 20 script -qec ./lumivent /dev/null \
      > "$work/said.txt" 2>&1) || true
  grep -q "▄" "$work/said.txt" && grep -q "LOADING PROGRAM" "$work/said.txt" &&
    grep -q "ECG QUIZ (STAND-IN)" "$work/said.txt" ||
    fail "VELTRACOR_TITLE=terminal: $(tr -d '\r' < "$work/said.txt" | tail -n 3)"
  echo "VELTRACOR_TITLE=terminal with a display: half blocks, LOADING PROGRAM, ECG"
}

check_background
check_terminal_title_chosen
check_keys_typed_during_the_hand_off
check_answer_typed_ahead_for_ecg
check_picture_not_a_file
check_display_not_there
check_ecg_not_a_program
echo PASS
