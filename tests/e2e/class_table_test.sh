#!/usr/bin/env bash
# gradora --class in a real terminal: the table in I.D. order, each sort and
# its reverse, the filter, a sheet opened and printed, the item analysis,
# a name corrected (only its fields of the file change), a damaged file
# as a row of its own, Esc ending with status 0 and the terminal as found.
set -euo pipefail
gradora=$1
demo=$2
. "$(dirname "$0")/tmux_harness.sh"

data=$e2e_dir/class
mkdir "$data"
cp "$demo"/*.ECG "$demo/MODE.PRG" "$data/"
printf '"ECG BASICS 1","ZED","AL","10",5,5,1,2,3\r\n' >"$data/10.ECG"
printf 'garbage' >"$data/2009.ECG"
# A name the quiz spelt over several lines, and a page list after it.
printf '"RHYTHMS"\r\n"BERG"\r\n"ANNA"\r\n"77"\r\n1\r\n1\r\n4\r\n' >"$data/77.ECG"

e2e_start xterm-256color
e2e_run "cd $data && VELTRACOR_PRINTER=file:$e2e_dir/printed.txt $gradora --class"
wait_for "CLASS RESULTS"

# The waits allow 15 s: a machine busy with other builds (a sanitized
# binary among them) can take seconds to repaint.
ids() { e2e_screen | sed -n '3,23p' | awk 'NF {print $1}' | tr '\n' ' ' | sed 's/ $//'; }
wait_ids() {
  tries=0
  while [ "$(ids)" != "$1" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 150 ] || fail "rows are '$(ids)', not '$1'"
    sleep 0.1
  done
}

# I.D.s as numbers; the damaged file a row with its reason.
wait_ids "10 77 1001 1002 1003 1004 1005 2009"
e2e_screen | grep -q '^ 2009 .*62 INPUT PAST END' || fail "the damaged file's row"
wait_for "8 FILES  MEAN 63.0 %"

# The inverse bar is on the first row, then follows Down.
bar_row() { e2e_screen_with_colours | sed -n '3,23p' | grep -n $'\e\\[30m\e\\[47m\\|\e\\[30;47m\\|\e\\[7m' | head -1 | cut -d: -f1; }
wait_bar_on() {
  tries=0
  until [ "$(bar_row)" = "$1" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 150 ] || fail "the bar is on table row '$(bar_row)', not $1"
    sleep 0.1
  done
}
wait_bar_on 1
e2e_tmux send-keys -t e2e Down
wait_bar_on 2

order_check() { # a key, the I.D.s it gives
  e2e_tmux send-keys -t e2e "$1"
  wait_ids "$2"
}
order_check s "1001 1002 1005 1004 10 77 1003 2009"
order_check s "2009 1003 77 10 1004 1005 1002 1001"
order_check n "2009 77 1005 1001 1003 1004 1002 10"
order_check e "2009 1005 10 1001 1002 1003 1004 77"
order_check i "10 77 1001 1002 1003 1004 1005 2009"

# The filter, as it is typed, over I.D., name and exam; Esc clears it.
e2e_tmux send-keys -t e2e / r h y
wait_ids "77 1004 1005"
e2e_tmux send-keys -t e2e Enter
wait_for "3 FILES"
e2e_tmux send-keys -t e2e Escape
wait_ids "10 77 1001 1002 1003 1004 1005 2009"

# Enter opens the sheet of the selected row; Y prints it and returns.
e2e_tmux send-keys -t e2e Home Down Down Enter
wait_for "DO YOU WISH TO PRINT THIS SCORE SHEET"
e2e_screen | grep -q "NAME : GARCIA, MARIA" || fail "the sheet of 1001"
e2e_tmux send-keys -t e2e y
wait_for "CLASS RESULTS"
wait_until "the sheet printed" grep -q "GARCIA, MARIA" "$e2e_dir/printed.txt"
# p prints the selected sheet at once.
e2e_tmux send-keys -t e2e Down p
wait_until "1002 printed" grep -q "SMITH, JOHN" "$e2e_dir/printed.txt"

# r: the item analysis of the row's exam, scrolled, Esc back.
e2e_tmux send-keys -t e2e r
wait_for "VELTRACOR ITEM ANALYSIS"
e2e_screen | grep -q "EXAM NAME : ECG BASICS 1" || fail "the report of the row's exam"
e2e_tmux send-keys -t e2e End
wait_for "ITEM ANALYSIS  LINES 1"
e2e_tmux send-keys -t e2e Escape
wait_for "CLASS RESULTS"

# c: the names of 77 corrected; the rest of its file stays byte for byte.
before=$(od -An -c "$data/77.ECG")
e2e_tmux send-keys -t e2e Home Down c
wait_for "LAST NAME :"
e2e_tmux send-keys -t e2e BSpace BSpace BSpace BSpace B E R G H Enter
wait_for "FIRST NAME :"
e2e_tmux send-keys -t e2e Enter
wait_for "NAME CORRECTED"
expected=$(printf '"RHYTHMS"\r\n"BERGH"\r\n"ANNA"\r\n"77"\r\n1\r\n1\r\n4\r\n' | od -An -c)
[ "$(od -An -c "$data/77.ECG")" = "$expected" ] || fail "77.ECG is $(od -An -c "$data/77.ECG"), was $before"
e2e_screen | grep -q '^ 77 .*BERGH, ANNA' || fail "the corrected row"

# A file changed on disk since it was read is not written over.
e2e_tmux send-keys -t e2e c
wait_for "LAST NAME :"
printf '"RHYTHMS","OTHER","NAME","77",1,1,4\r\n' >"$data/77.ECG"
e2e_tmux send-keys -t e2e X Enter Enter
wait_for "THE FILE CHANGED SINCE IT WAS READ"
grep -q OTHER "$data/77.ECG" || fail "the changed file was written over"

# Esc at the table ends gradora with status 0 and the modes as found.
e2e_tmux send-keys -t e2e Escape
wait_for "status=0"
cmp -s "$e2e_dir/modes.before" "$e2e_dir/modes.after" || fail "terminal modes not restored"
echo "PASS"
