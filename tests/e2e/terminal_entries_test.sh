#!/bin/sh
# Every entry of the terminal database installed, grouped by what of it the
# renderer's choices depend on: its moves (cr, cub1, cuf1, hpa, cuf, cub),
# erases and clear (el, ech, clear), the colour-erase and margin flags (bce,
# xenl) and its colour depth. For each group a stand-in entry with just
# those capabilities, written in the codes tmux understands, runs the
# driver in tmux: every screen it shows must look as it does with every
# capability of the group's colour depth (each cell's character and
# background, each character's colours, the cursor). Entries that cannot
# place the cursor are refused with a reason.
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

# A stand-in with every capability, for the screens as meant at depth $1.
full_entry() {
  stand_in "full-$1" "cup=1 cr=1 cub1=1 cuf1=1 hpa=1 cuf=1 cub=1 el=1 ech=1 clear=1 bce=1 xenl=1 depth=$1"
}

mkdir "$e2e_dir/terminfo"
depths=$(sed -n 's/^cup=1 .* depth=//p' "$e2e_dir/groups" | sort -u)
for depth in $depths; do
  full_entry "$depth" > "$e2e_dir/full-$depth.src"
  tic -x -o "$e2e_dir/terminfo" "$e2e_dir/full-$depth.src" 2> "$e2e_dir/tic.log" ||
    fail "tic refused the full entry of depth $depth: $(cat "$e2e_dir/tic.log")"
done
number=0
while read -r fields; do
  number=$((number + 1))
  stand_in "$number" "$fields" > "$e2e_dir/group-$number.src"
  tic -x -o "$e2e_dir/terminfo" "$e2e_dir/group-$number.src" 2> "$e2e_dir/tic.log" ||
    fail "tic refused group $number: $(cat "$e2e_dir/tic.log")"
done < "$e2e_dir/groups"
groups=$number

screen_and_cursor() {
  e2e_screen_with_colours
  e2e_pane 'cursor #{cursor_y},#{cursor_x} shown=#{cursor_flag}'
}

# The screen once it has stopped changing.
settled_screen() {
  previous=""
  current=$(screen_and_cursor)
  while [ "$current" != "$previous" ]; do
    sleep 0.05
    previous=$current
    current=$(screen_and_cursor)
  done
  printf '%s\n' "$current"
}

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

# The driver's screens: at the start, after a key, on the sparse screen,
# after a key there, back on the fixed one. Runs the driver on TERM $1 and
# calls $2 for each screen with its number, the text it holds and what
# brought it.
keys="a S b S"
through_the_screens() {
  e2e_run "TERMINFO='$e2e_dir/terminfo' TERM=$1 $driver"
  "$2" 0 "CODES:" "the start"
  state=0
  for key in $keys; do
    state=$((state + 1))
    e2e_tmux send-keys -t e2e "$key"
    "$2" "$state" "KEYS: $state" "key $key"
  done
  e2e_tmux send-keys -t e2e q
  expect_status 0
}

# The full entry's screen number $1 at depth $depth, once it holds $2.
record_state() {
  wait_for "$2"
  settled_screen > "$e2e_dir/state-$depth-$1"
  e2e_screen > "$e2e_dir/state-$depth-$1.text"
}

# Waits up to 5 s for the screen's characters to be those of the full
# entry's screen number $1, then keeps it for comparing the looks at the
# end.
expect_state() {
  reference="$e2e_dir/state-$depth-$1"
  tries=0
  until e2e_screen | cmp -s - "$reference.text"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
      e2e_screen | diff "$reference.text" - > "$e2e_dir/diff" || true
      fail "group $number ($fields) after $3: the characters differ from the full entry's: $(head -20 "$e2e_dir/diff")"
    fi
    sleep 0.05
  done
  kept=$((kept + 1))
  settled_screen > "$e2e_dir/kept-$kept"
  echo "$reference $e2e_dir/kept-$kept group $number ($fields) after $3" >> "$e2e_dir/pairs"
}
kept=0

e2e_start
for depth in $depths; do
  through_the_screens "veltracor-group-full-$depth" record_state
done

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
  depth=${fields##*depth=}
  through_the_screens "$type" expect_state
done < "$e2e_dir/groups"

python3 "$(dirname "$0")/screen_cells.py" --pairs "$e2e_dir/pairs" > "$e2e_dir/looks" ||
  fail "screens that do not look as the full entry's: $(head -40 "$e2e_dir/looks")"

echo "$entries entries in $groups groups: $((groups - refused)) drew every screen as meant, $refused refused"
