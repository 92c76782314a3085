#!/bin/sh
# Random keys typed into the real gradora in a real terminal (tmux): bytes,
# escape sequences of the editing and function keys, Enter, Esc, with the
# window resized now and then. Whenever the program ends it must have ended
# normally (status 0, or 1 after an "ERROR : " report) with the terminal as
# it found it, and it is started again, until all keys are typed.
# VELTRACOR_TERMINAL_MONKEY_KEYS changes the count.
set -eu
gradora=$1
. "$(dirname "$0")/../e2e/tmux_harness.sh"

keys=${VELTRACOR_TERMINAL_MONKEY_KEYS:-10000}
data="$e2e_dir/data"
mkdir "$data" "$e2e_dir/floppy"  # a diskette in drive B:, or a save there waits for ever
printf 'PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n' > "$data/1001.ECG"

# One line per key for tmux send-keys: a key name or hex bytes. Ctrl-C,
# Ctrl-\ and Ctrl-Z are left out (they end or stop the program on purpose),
# and so are Ctrl-Q and Ctrl-S, which hold the terminal's output between runs.
awk -v n="$keys" -v seed=1984 'BEGIN {
  srand(seed)
  split("Enter Enter Escape Escape Tab BSpace Up Down Left Right Home End IC DC PPage NPage F1 F5 F10", named, " ")
  split("1 2 3 4 5 6 Y N 1001", words, " ")
  for (i = 0; i < n; i++) {
    r = rand()
    if (r < 0.35) print "K " named[int(rand() * 19) + 1]
    else if (r < 0.6) print "W " words[int(rand() * 9) + 1]
    else {
      b = int(rand() * 256)
      if (b == 3 || b == 17 || b == 19 || b == 26 || b == 28) b = 32
      printf "H %02x\n", b
    }
  }
}' > "$e2e_dir/keys"

e2e_start
# gradora again and again in the pane, so keys typed while one run ends go
# to the next; each run's status and the terminal modes after it are kept.
e2e_tmux send-keys -t e2e "cd '$data' && stty -g > ../modes.before && while :; do printf '4,\"C:\"\\r\\n' > MODE.PRG; VELTRACOR_DRIVE_B=$e2e_dir/floppy VELTRACOR_PRINTER=file:$e2e_dir/printed $gradora; s=\$?; echo \$s >> ../statuses; stty -g >> ../modes.after; case \$s in 0|1) ;; *) break ;; esac; done; echo loop-ended" Enter
wait_for "ENTER CHOICE :"
typed=0
while read -r kind key; do
  case $kind in
    K) e2e_tmux send-keys -t e2e "$key" ;;
    W) e2e_tmux send-keys -t e2e -l "$key" ;;
    H) e2e_tmux send-keys -t e2e -H "$key" ;;
  esac
  typed=$((typed + 1))
  # Now and then the window changes size, smaller than 80 x 25 too.
  if [ $((typed % 400)) -eq 0 ]; then
    e2e_tmux resize-window -t e2e -x $((60 + typed % 41)) -y $((20 + typed % 9))
  fi
done < "$e2e_dir/keys"
e2e_tmux resize-window -t e2e -x 80 -y 25
sleep 0.5
pid=$(e2e_program_pid | head -n 1)
gradora_pid=$(pgrep -P "$pid" | head -n 1)
kill -TERM "${gradora_pid:-$pid}"
wait_for "loop-ended"
runs=$(wc -l < "$e2e_dir/statuses")
[ "$(tail -n 1 "$e2e_dir/statuses")" = 143 ] || fail "the last run ended with $(tail -n 1 "$e2e_dir/statuses"), not by SIGTERM"
if head -n -1 "$e2e_dir/statuses" | grep -qvx -e 0 -e 1; then
  fail "a run ended with status $(head -n -1 "$e2e_dir/statuses" | grep -vx -e 0 -e 1 | head -n 1)"
fi
if grep -qvxF "$(cat "$e2e_dir/modes.before")" "$e2e_dir/modes.after"; then
  fail "a run left the terminal modes changed"
fi
echo "gradora terminal monkey: $typed keys in $runs runs, all checks passed"
