#!/bin/sh
# Every entry of the terminal database installed, grouped by what of it the
# renderer's choices depend on: its moves (cr, cub1, cuf1, hpa, cuf, cub),
# erases and clear (el, ech, clear), the colour-erase and margin flags (bce,
# xenl) and its colour depth. For each group a stand-in entry with just
# those capabilities, written in the codes tmux understands, runs the
# driver in tmux: every screen it shows, characters and cursor, must be the
# one the full tmux entry shows. Entries that cannot place the cursor are
# refused with a reason.
#   terminal_entries_test.sh DRIVER ENTRY_CAPABILITIES
set -eu
driver=$1
capabilities=$2
. "$(dirname "$0")/tmux_harness.sh"

for folder in /etc/terminfo /lib/terminfo /usr/share/terminfo; do
  [ -d "$folder" ] && find "$folder" -type f -printf '%f\n'
done | sort -u > "$e2e_dir/names"
"$capabilities" < "$e2e_dir/names" > "$e2e_dir/entries"
entries=$(wc -l < "$e2e_dir/entries")
[ "$entries" -gt 1000 ] || fail "only $entries entries in the terminal database (is ncurses-term installed?)"
# The fields that matter, one line a group; attributes draw no characters,
# and an entry that cannot place the cursor is refused whatever else it has.
cut -d' ' -f2- "$e2e_dir/entries" | sed -E 's/ (sgr0|bold|blink|rev|op)=[01]//g; s/^cup=0 .*/cup=0/' |
  sort -u > "$e2e_dir/groups"

# The capability of field $1 in a stand-in, where its group has it.
capability() {
  case $1 in
    cr) echo 'cr=\r,' ;;
    cub1) echo 'cub1=^H,' ;;
    cuf1) echo 'cuf1=\E[C,' ;;
    hpa) echo 'hpa=\E[%i%p1%dG,' ;;
    cuf) echo 'cuf=\E[%p1%dC,' ;;
    cub) echo 'cub=\E[%p1%dD,' ;;
    el) echo 'el=\E[K,' ;;
    ech) echo 'ech=\E[%p1%dX,' ;;
    clear) echo 'clear=\E[H\E[2J,' ;;
    bce) echo 'bce,' ;;
    xenl) echo 'xenl,' ;;
  esac
}

colours_of_depth() {
  case $1 in
    8) echo 'colors#8, pairs#64, setaf=\E[3%p1%dm, setab=\E[4%p1%dm,' ;;
    16) echo 'colors#16, pairs#256,'
        echo 'setaf=\E[%?%p1%{8}%<%t%p1%{30}%+%e%p1%{82}%+%;%dm,'
        echo 'setab=\E[%?%p1%{8}%<%t%p1%{40}%+%e%p1%{92}%+%;%dm,' ;;
    256) echo 'colors#256, pairs#0x10000,'
         echo 'setaf=\E[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m,'
         echo 'setab=\E[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m,' ;;
    direct) echo 'colors#0x1000000, pairs#0x10000, RGB,'
            echo 'setaf=\E[%?%p1%{8}%<%t3%p1%d%e38:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m,'
            echo 'setab=\E[%?%p1%{8}%<%t4%p1%d%e48:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m,' ;;
  esac
}

# Stand-in number $1 for the group of fields $2.
stand_in() {
  echo "veltracor-group-$1|stand-in for the entries of group $1,"
  printf '\t%s\n' 'am, cols#80, lines#25,' \
    'sgr0=\E[m, bold=\E[1m, blink=\E[5m, rev=\E[7m, op=\E[39;49m,' \
    'smcup=\E[?1049h, rmcup=\E[?1049l, civis=\E[?25l, cnorm=\E[?25h, bel=^G,'
  for field in $2; do
    name=${field%=*}
    value=${field#*=}
    if [ "$name" = depth ]; then
      colours_of_depth "$value" | sed 's/^/\t/'
    elif [ "$name" = cup ]; then
      [ "$value" = 0 ] || printf '\tcup=\\E[%%i%%p1%%d;%%p2%%dH,\n'
    elif [ "$value" = 1 ]; then
      printf '\t%s\n' "$(capability "$name")"
    fi
  done
}

mkdir "$e2e_dir/terminfo"
number=0
while read -r fields; do
  number=$((number + 1))
  stand_in "$number" "$fields" > "$e2e_dir/group-$number.src"
  tic -x -o "$e2e_dir/terminfo" "$e2e_dir/group-$number.src" 2> "$e2e_dir/tic.log" ||
    fail "tic refused group $number: $(cat "$e2e_dir/tic.log")"
done < "$e2e_dir/groups"
groups=$number

screen_and_cursor() {
  e2e_screen
  e2e_pane 'cursor #{cursor_y},#{cursor_x} shown=#{cursor_flag}'
}

# The screen once it holds $1 and has stopped changing, into file $2.
record_state() {
  wait_for "$1"
  previous=""
  current=$(screen_and_cursor)
  while [ "$current" != "$previous" ]; do
    sleep 0.1
    previous=$current
    current=$(screen_and_cursor)
  done
  printf '%s\n' "$current" > "$2"
}

# Waits up to 5 s for the screen to be the one in file $1.
expect_state() {
  tries=0
  while ! screen_and_cursor | cmp -s - "$1"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
      screen_and_cursor | diff "$1" - > "$e2e_dir/diff" || true
      fail "$2: the screen differs from the full entry's: $(head -20 "$e2e_dir/diff")"
    fi
    sleep 0.05
  done
}

# The driver's screens: at the start, after a key, on the sparse screen,
# after a key there, back on the fixed one.
keys="a S b S"

e2e_start
e2e_run "$driver"
record_state "CODES:" "$e2e_dir/state-0"
state=0
for key in $keys; do
  state=$((state + 1))
  e2e_tmux send-keys -t e2e "$key"
  record_state "KEYS: $state" "$e2e_dir/state-$state"
done
# After a run: its status, then a screen cleared of it for the next.
expect_status() {
  wait_for "status=$1"
  e2e_tmux send-keys -t e2e clear Enter
  tries=0
  while e2e_screen | grep -q "status="; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "the screen was not cleared after a run"
    sleep 0.05
  done
}

e2e_tmux send-keys -t e2e q
expect_status 0

refused=0
number=0
while read -r fields; do
  number=$((number + 1))
  type="veltracor-group-$number"
  case " $fields " in
    *" cup=0 "*)
      refused=$((refused + 1))
      e2e_run "TERMINFO='$e2e_dir/terminfo' TERM=$type $driver"
      wait_for "status=1"
      e2e_tmux capture-pane -p -J -t e2e | grep -qF "TERM=$type cannot place the cursor" ||
        fail "group $number ($fields) not refused for want of a cursor move"
      expect_status 1
      continue
      ;;
  esac
  e2e_run "TERMINFO='$e2e_dir/terminfo' TERM=$type $driver"
  expect_state "$e2e_dir/state-0" "group $number ($fields) at the start"
  state=0
  for key in $keys; do
    state=$((state + 1))
    e2e_tmux send-keys -t e2e "$key"
    expect_state "$e2e_dir/state-$state" "group $number ($fields) after key $key"
  done
  e2e_tmux send-keys -t e2e q
  expect_status 0
done < "$e2e_dir/groups"

echo "$entries entries in $groups groups: $((groups - refused)) drew every screen as meant, $refused refused"
