#!/bin/sh
# Signals delivered to the real gradora in a real terminal (tmux) at the
# menu, in the line editor, at a message, at an "ERROR : " report, at a
# save and, as root, while a save onto a full disk is being retried: each
# time the terminal is given back as it was found and MODE.PRG holds its
# old or its new record whole. The other signals that end a process by
# default, at the menu and in the line editor. Last, the terminal itself
# goes away.
set -eu
gradora=$1
here=$(dirname "$0")

# As root, the whole run gets a mount namespace of its own for the full disk.
if [ "$(id -u)" = 0 ] && [ -z "${VELTRACOR_SIGNALS_NS:-}" ] && unshare -m true 2>/dev/null; then
  VELTRACOR_SIGNALS_NS=1 exec unshare -m --propagation private sh "$0" "$@"
fi
. "$here/../e2e/tmux_harness.sh"
trap 'umount -l "$e2e_dir/data" 2>/dev/null || true; e2e_cleanup' EXIT

old_record='3,"C:"'
new_record='1,"C:"'
data="$e2e_dir/data"

# The record in MODE.PRG, which must be one of the two and whole.
expect_whole_mode_file() {
  record=$(tr -d '\r' < "$data/MODE.PRG")
  [ "$(wc -c < "$data/MODE.PRG")" -eq 8 ] || fail "MODE.PRG holds $(wc -c < "$data/MODE.PRG") bytes ($1)"
  [ "$record" = "$old_record" ] || [ "$record" = "$new_record" ] || fail "MODE.PRG holds '$record' ($1)"
}

start_gradora() {
  printf '%s\r\n' "$old_record" > "$data/MODE.PRG"
  printf 'PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n' > "$data/1001.ECG"
  e2e_run "cd '$data' && VELTRACOR_PRINTER=file:$e2e_dir/printed $gradora"
  wait_for "ENTER CHOICE :"
}

# Takes the started gradora to one of its waits.
go_to() {
  case $1 in
    menu) ;;
    editor)
      e2e_tmux send-keys -t e2e 5 Enter; wait_for "READY PRINTER AND PAPER"
      e2e_tmux send-keys -t e2e Enter; wait_for "FOLLOWING TEST FILES"
      e2e_tmux send-keys -t e2e Enter; wait_for "ENTER I.D. NUMBER :"
      e2e_tmux send-keys -t e2e 1 2; wait_for "ENTER I.D. NUMBER :  12" ;;
    message)
      go_to editor
      e2e_tmux send-keys -t e2e Enter; wait_for "FILE NOT FOUND" ;;
    report)
      e2e_tmux send-keys -t e2e 5 Enter; wait_for "READY PRINTER AND PAPER"
      e2e_tmux send-keys -t e2e Enter; wait_for "FOLLOWING TEST FILES"
      e2e_tmux send-keys -t e2e Enter; wait_for "ENTER I.D. NUMBER :"
      e2e_tmux send-keys -t e2e '?' Enter; wait_for "ERROR :" ;;  # a wildcard: no file name
    save)
      e2e_tmux send-keys -t e2e 1 Enter Escape; wait_for "CHANGE CONFIGURATION"
      e2e_tmux send-keys -t e2e Enter ;;  # the signal follows at once
  esac
}

# Sends the signal and sets expected_status; a program that has already
# ended (a save that won the race) must then have ended normally.
send() {
  expected_status=$((128 + $(number_of "$1")))
  pid=$(e2e_program_pid)
  if [ -z "$pid" ] || ! kill "-$1" "$pid" 2>/dev/null; then
    expected_status=0
  fi
}

number_of() {
  case $1 in
    HUP) echo 1 ;; INT) echo 2 ;; QUIT) echo 3 ;; KILL) echo 9 ;; USR1) echo 10 ;; USR2) echo 12 ;;
    PIPE) echo 13 ;; ALRM) echo 14 ;; TERM) echo 15 ;; XCPU) echo 24 ;; XFSZ) echo 25 ;;
    VTALRM) echo 26 ;; PROF) echo 27 ;; [0-9]*) echo "$1" ;;
  esac
}

mkdir "$data"
e2e_start
for signal in TERM HUP QUIT INT; do
  for state in menu editor message report save; do
    start_gradora
    go_to "$state"
    send "$signal"
    if [ "$state" = save ]; then
      # The signal may come while the program is already ending normally.
      wait_for "status="
      actual=$(e2e_screen | grep -o 'status=[0-9]*' | cut -d= -f2)
      [ "$actual" = 0 ] || [ "$actual" = "$expected_status" ] || fail "status $actual at the save"
      expected_status=$actual
    fi
    expect_terminal_restored "$expected_status" "SIG$signal at the $state"
    [ "$state" != save ] || echo "SIG$signal at the save: status $expected_status, MODE.PRG $(tr -d '\r' < "$data/MODE.PRG")"
    expect_whole_mode_file "SIG$signal at the $state"
    rm -f "$data"/core*
  done
done

# Every other signal whose default action ends the process, a real-time one
# among them, at the menu and in the line editor: the terminal given back
# first, then the end by that signal.
for signal in PIPE USR1 USR2 ALRM XCPU XFSZ VTALRM PROF 34; do
  for state in menu editor; do
    start_gradora
    go_to "$state"
    send "$signal"
    expect_terminal_restored "$expected_status" "SIG$signal at the $state"
    expect_whole_mode_file "SIG$signal at the $state"
    rm -f "$data"/core*
  done
done

# Ctrl-C typed at the menu is the break key.
start_gradora
e2e_tmux send-keys -t e2e C-c
expect_terminal_restored 130 "Ctrl-C at the menu"

if [ -n "${VELTRACOR_SIGNALS_NS:-}" ]; then
  # A tmpfs filled to the last block: the save shows DISK FULL and waits.
  mount -t tmpfs -o size=256k veltracor-signals "$data"
  for signal in TERM HUP QUIT INT KILL; do
    start_gradora
    dd if=/dev/zero of="$data/FILLER" bs=4096 2>/dev/null || true
    go_to save
    wait_for "DISK FULL"
    e2e_tmux send-keys -t e2e x
    wait_for "DISK FULL"
    send "$signal"
    if [ "$signal" = KILL ]; then
      wait_for "status=137"
    else
      expect_terminal_restored "$expected_status" "SIG$signal at DISK FULL"
    fi
    [ "$(tr -d '\r' < "$data/MODE.PRG")" = "$old_record" ] || fail "MODE.PRG changed under DISK FULL"
    ls -A "$data" | grep -qv -e '^MODE.PRG$' -e '^FILLER$' -e '^1001.ECG$' -e '^core' &&
      fail "left behind: $(ls -A "$data")"
    rm -f "$data/FILLER" "$data"/core*
    e2e_tmux send-keys -t e2e "stty sane" C-j  # a killed program leaves the terminal raw: no CR to NL
    sleep 0.3
  done
  # The real binary retries after each key and saves once there is room.
  start_gradora
  dd if=/dev/zero of="$data/FILLER" bs=4096 2>/dev/null || true
  go_to save
  wait_for "DISK FULL"
  rm -f "$data/FILLER"
  e2e_tmux send-keys -t e2e x
  expect_terminal_restored 0 "save after room was made"
  [ "$(tr -d '\r' < "$data/MODE.PRG")" = "$new_record" ] || fail "MODE.PRG not saved once there was room"
  umount -l "$data"
else
  echo "SKIPPED part: the full disk needs root and a mount namespace"
fi

# The terminal itself goes away (its window closed) at the save screen: the
# program ends at once, without saving, and does not linger.
start_gradora
e2e_tmux send-keys -t e2e 1 Enter Escape
wait_for "CHANGE CONFIGURATION"
pid=$(e2e_program_pid)
e2e_tmux kill-server
tries=0
while [ -d "/proc/$pid" ] && [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" != Z ]; do
  tries=$((tries + 1))
  [ "$tries" -le 30 ] || { kill -9 "$pid"; echo "FAIL: gradora still runs 3 s after its terminal closed"; exit 1; }
  sleep 0.1
done
[ "$(tr -d '\r' < "$data/MODE.PRG")" = "$old_record" ] || { echo "FAIL: MODE.PRG changed as the terminal closed"; exit 1; }

echo "gradora signals: all checks passed"
