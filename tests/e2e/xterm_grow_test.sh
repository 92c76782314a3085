#!/bin/sh
# gradora in a real xterm (under Xvfb) that opens at 80 x 24, one row short
# of the screen. An xterm that allows window operations is asked to grow:
# gradora shows its menu at 80 x 25 and gives the window its old size back
# when it ends. One that ignores the request (xterm's own default) shows
# the menu at 80 x 24, one blank row left out, and its size stays.
set -eu
gradora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
printf '1,"C:"\r\n' > "$work/data/MODE.PRG"

xterm_job=
pid=
fail() {
  echo "FAIL: $*"
  [ -z "$pid" ] || kill -TERM "$pid" 2>/dev/null || true
  [ -z "$xterm_job" ] || wait "$xterm_job" || true
  exit 1
}

# Inside the xterm: the size before, gradora, the size after.
{
  echo '#!/bin/sh'
  echo "stty size > '$work/size.before'"
  echo "cd '$work/data'"
  # A screenshot of the whole X screen once gradora has drawn its menu (the
  # xterm's log holds what the xterm has taken in).
  echo "( tries=0; until grep -qF 'TEACHER OPTIONS' '$work/log' 2>/dev/null; do"
  echo "    tries=\$((tries + 1)); [ \$tries -le 300 ] || exit; sleep 0.1; done"
  echo "  import -window root '$work/shot.tmp.png' && mv '$work/shot.tmp.png' '$work/shot.png' ) &"
  echo "sh -c 'echo \$\$ > \"$work/pid\"; exec \"$gradora\"'"
  echo "stty size > '$work/size.after'"
} > "$work/inside.sh"
chmod +x "$work/inside.sh"

wait_for_file() {
  tries=0
  while [ ! -s "$1" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "no $1 after 10 s ($2)"
    sleep 0.1
  done
}

# $1: "allowed" or "ignored"; $2: what gradora must show; $3: rows while it runs.
run_xterm() {
  rm -f "$work/pid" "$work/size.before" "$work/size.after" "$work/log" "$work/shot.png"
  allow=false
  [ "$1" = allowed ] && allow=true
  xvfb-run -a -s "-screen 0 1024x768x24" \
    xterm -xrm "XTerm*allowWindowOps: $allow" -geometry 80x24 -l -lf "$work/log" \
    -e "$work/inside.sh" 2>/dev/null &
  xterm_job=$!
  wait_for_file "$work/pid" "$1"
  pid=$(cat "$work/pid")
  tries=0
  until grep -qF "$2" "$work/log" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "no '$2' from gradora in 10 s ($1)"
    sleep 0.1
  done
  wait_for_file "$work/shot.png" "$1"
  running=$(stty -F "/proc/$pid/fd/0" size)
  kill -TERM "$pid"
  pid=
  wait_for_file "$work/size.after" "$1"
  wait "$xterm_job" || true
  xterm_job=
  [ "$(cat "$work/size.before")" = "24 80" ] || fail "the xterm opened at $(cat "$work/size.before") ($1)"
  [ "$running" = "$3 80" ] || fail "gradora ran at $running, not $3 80 ($1)"
  [ "$(cat "$work/size.after")" = "24 80" ] || fail "left at $(cat "$work/size.after") ($1)"
  echo "xterm with window operations $1: gradora ran at $running, the window left at 24 80"
}

run_xterm allowed "TEACHER OPTIONS" 25
if grep -qF "Please resize" "$work/log"; then
  fail "the grown xterm showed the resize notice"
fi
run_xterm ignored "TEACHER OPTIONS" 24
if grep -qF "Please resize" "$work/log"; then
  fail "the 80 x 24 xterm showed the resize notice"
fi
# The menu's colours in xterm's own palette: the title red (red3), the
# frame yellow on blue (blue2), the entry field yellow; counted in pixels.
[ -s "$work/shot.png" ] || fail "no screenshot of the 80 x 24 xterm"
convert "$work/shot.png" -format %c histogram:info:- > "$work/colours"
pixels_of() { awk -v c="$1" 'index($0, c) { sum += $1 } END { print sum + 0 }' "$work/colours"; }
for colour in "(205,0,0)" "(0,0,238)" "(255,255,0)"; do
  [ "$(pixels_of "$colour")" -ge 200 ] ||
    fail "the menu's colour $colour has $(pixels_of "$colour") pixels on the screenshot"
done
echo "xterm growth: all checks passed"
