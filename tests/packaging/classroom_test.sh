#!/usr/bin/env bash
# A quiz folder shared by a classroom, made by veltracor-classroom, with
# real accounts that this test makes and removes again whatever happens:
# two teachers in the teachers' group, two students outside it. The
# students take the stand-in quiz through su and write their own score
# files; neither can change MODE.PRG or touch the other's file; the teachers
# read every score file with gradora --csv and save MODE.PRG in turn through
# gradora's menu, in a real terminal.
# Arguments: the veltracor-classroom command, the stand-in ECG, gradora.
set -euo pipefail
# A text is handed to grep -q whole (<<<), never through a pipe: grep stops
# reading at its match, and the writer's next write would then end it by
# SIGPIPE, which pipefail counts as a failed check.
classroom=$1
ecg=$2
gradora=$3
if [ "$(id -u)" != 0 ] || ! command -v useradd >/dev/null || ! command -v su >/dev/null; then
  echo "SKIP: needs root, useradd and su"
  exit 77
fi
. "$(dirname "$0")/../e2e/tmux_harness.sh"

tag=$$
group=vtcg$tag
teacher=vtct$tag
colleague=vtcc$tag
student=vtca$tag
other=vtcb$tag
accounts=()
# The terminal first, with what runs in it as an account, since userdel
# refuses an account that a process still uses.
remove_accounts() {
  e2e_cleanup
  for account in "${accounts[@]}"; do
    for pid in $(pgrep -u "$account" || true); do
      kill -KILL "$pid" 2>/dev/null || true
    done
    userdel "$account" >/dev/null 2>&1 || userdel --force "$account" || true
  done
  groupdel "$group" 2>/dev/null || true
}
trap remove_accounts EXIT
groupadd "$group"
for account in "$teacher" "$colleague"; do
  accounts+=("$account")
  useradd --no-create-home --shell /bin/sh --groups "$group" "$account"
done
for account in "$student" "$other"; do
  accounts+=("$account")
  useradd --no-create-home --shell /bin/sh "$account"
done

# Everything the accounts run lies in a folder they may enter: the programs
# copied from the build tree, and the class folder.
base=$e2e_dir/school
mkdir -p "$base/bin"
chmod 755 "$e2e_dir" "$base" "$base/bin"
cp "$ecg" "$base/bin/ECG"
cp "$gradora" "$base/bin/gradora"
# The class's command line, which gradora given arguments hands the run to.
cp "$(dirname "$gradora")/gradora-class" "$base/bin/gradora-class"
class=$base/class

"$classroom" "$class" "$group" >"$e2e_dir/classroom.out" 2>&1 ||
  fail "veltracor-classroom failed: $(cat "$e2e_dir/classroom.out")"
grep -qF "default ACLs set" "$e2e_dir/classroom.out" ||
  fail "no default ACLs on this file system: $(cat "$e2e_dir/classroom.out")"

# As an account: a command in the class folder, the account's own umask
# first. Standard output and error together.
as() {
  local account=$1 mask=$2
  shift 2
  su -s /bin/sh "$account" -c "umask $mask; cd '$class' && $*" 2>&1
}
# Whether the command as the account fails.
refused() { ! as "$@" >/dev/null; }
owner_group_mode() { stat -c '%U %G %a' "$1"; }

# --- A student's quiz: the score file is written, the student's own, read
# by the group and no one else, whatever the student's umask.
quiz() {  # account, umask, I.D., last name
  printf '%s\n%s\nSTUDENT\n' "$3" "$4" | as "$1" "$2" "$base/bin/ECG"
}
out=$(quiz "$student" 022 4001 DOE) || fail "the quiz as $student: $out"
grep -qF "SCORE FILE C:4001.ECG WRITTEN" <<<"$out" || fail "the quiz as $student said: $out"
out=$(quiz "$other" 000 4002 ROE) || fail "the quiz as $other: $out"
grep -qF "SCORE FILE C:4002.ECG WRITTEN" <<<"$out" || fail "the quiz as $other said: $out"
[ "$(owner_group_mode "$class/4001.ECG")" = "$student $group 640" ] ||
  fail "4001.ECG is $(owner_group_mode "$class/4001.ECG")"
[ "$(owner_group_mode "$class/4002.ECG")" = "$other $group 640" ] ||
  fail "4002.ECG (umask 000) is $(owner_group_mode "$class/4002.ECG")"

# --- The other student can neither replace, delete nor read it, by the
# quiz or by hand; it stays byte for byte.
cp "$class/4001.ECG" "$e2e_dir/4001.before"
out=$(quiz "$other" 022 4001 ROE) && fail "the quiz replaced another's score file: $out"
grep -qF "SCORE FILE C:4001.ECG NOT WRITTEN" <<<"$out" || fail "the quiz over 4001 said: $out"
refused "$other" 022 "rm -f 4001.ECG" || fail "$other deleted 4001.ECG"
refused "$other" 022 "mv -f 4002.ECG 4001.ECG" || fail "$other renamed over 4001.ECG"
refused "$other" 022 "cat 4001.ECG" || fail "$other read 4001.ECG"
refused "$other" 022 "printf x >> 4001.ECG" || fail "$other wrote into 4001.ECG"
cmp -s "$class/4001.ECG" "$e2e_dir/4001.before" || fail "4001.ECG changed"
# Its owner may take the quiz again and replace it.
out=$(printf '4001\nDOE\nSTUDENT\nY\n' | as "$student" 022 "$base/bin/ECG") ||
  fail "$student could not retake the quiz: $out"
grep -qF "SCORE FILE C:4001.ECG WRITTEN" <<<"$out" || fail "the retake said: $out"
[ "$(owner_group_mode "$class/4001.ECG")" = "$student $group 640" ] ||
  fail "the retaken 4001.ECG is $(owner_group_mode "$class/4001.ECG")"

# --- No student changes MODE.PRG: not by writing it, deleting it, renaming
# or linking over it, nor in the teachers' folder.
cp "$class/teachers/MODE.PRG" "$e2e_dir/MODE.before"
printf '1,"C:"\r\n' >"$e2e_dir/mode1"
chmod 644 "$e2e_dir/mode1"
for attempt in "printf '1,\"C:\"\\r\\n' > MODE.PRG" "rm -f MODE.PRG" "cp '$e2e_dir/mode1' own && mv -f own MODE.PRG" \
  "ln -sfn '$e2e_dir/mode1' MODE.PRG" "cp '$e2e_dir/mode1' teachers/new" "rm -f teachers/MODE.PRG"; do
  refused "$student" 022 "$attempt" || fail "$student could: $attempt"
done
rm -f "$class/own"
[ "$(readlink "$class/MODE.PRG")" = teachers/MODE.PRG ] || fail "MODE.PRG is no longer the link"
cmp -s "$class/teachers/MODE.PRG" "$e2e_dir/MODE.before" || fail "MODE.PRG changed"

# --- The teachers read every score file: the gradebook of the folder.
csv=$(as "$teacher" 022 "$base/bin/gradora --csv") || fail "gradora --csv as $teacher: $csv"
for row in "4001,ECG TEST 1,DOE,STUDENT,4001," "4002,ECG TEST 1,ROE,STUDENT,4002,"; do
  grep -qF "$row" <<<"$csv" || fail "the teacher's CSV lacks '$row': $csv"
done
# A student's gradebook holds no one else's score.
out=$(as "$other" 022 "$base/bin/gradora --csv") && fail "$other read the whole class: $out"
grep -qF "4001.ECG" <<<"$out" || fail "$other's gradebook does not name the refused file: $out"

# --- Each teacher saves MODE.PRG in turn through the menu, over the other's
# save; the link stays, the file is the last teacher's and everyone's to
# read; the students' quiz takes the new mode.
e2e_start
save_mode() {  # teacher, mode
  e2e_run "su -s /bin/sh $1 -c \"umask 077; cd '$class' && VELTRACOR_PRINTER=file:/dev/null exec '$base/bin/gradora'\""
  wait_for "TEACHER OPTIONS"
  e2e_tmux send-keys -t e2e "$2" Enter
  wait_for "----> ║  $2."
  e2e_tmux send-keys -t e2e Escape
  wait_for "CHANGE CONFIGURATION"
  e2e_tmux send-keys -t e2e Enter
  expect_terminal_restored 0 "$1 saving mode $2"
  [ "$(od -An -c "$class/MODE.PRG" | tr -s ' ')" = " $2 , \" C : \" \r \n" ] ||
    fail "after $1's save MODE.PRG holds '$(od -An -c "$class/MODE.PRG")'"
  [ "$(readlink "$class/MODE.PRG")" = teachers/MODE.PRG ] || fail "$1's save replaced the link"
  [ "$(owner_group_mode "$class/teachers/MODE.PRG")" = "$1 $group 664" ] ||
    fail "after $1's save MODE.PRG is $(owner_group_mode "$class/teachers/MODE.PRG")"
}
save_mode "$teacher" 2
save_mode "$colleague" 3
out=$(printf '\n' | as "$student" 022 "$base/bin/ECG") || fail "the quiz in mode 3: $out"
grep -qF "MODE 3: ANSWERS DELAYED" <<<"$out" || fail "the quiz did not take mode 3: $out"
save_mode "$teacher" 4
leftovers=$(find "$class" -name '.veltracor-*')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

# --- A student's save through the menu is refused and MODE.PRG kept.
e2e_run "su -s /bin/sh $student -c \"cd '$class' && VELTRACOR_PRINTER=file:/dev/null exec '$base/bin/gradora'\""
wait_for "TEACHER OPTIONS"
e2e_tmux send-keys -t e2e 1 Enter
wait_for "----> ║  1."
e2e_tmux send-keys -t e2e Escape
wait_for "CHANGE CONFIGURATION"
e2e_tmux send-keys -t e2e Enter
wait_for "FILE BUSY"
e2e_tmux send-keys -t e2e C-c
wait_for "status="
[ "$(od -An -c "$class/MODE.PRG" | tr -s ' ')" = ' 4 , " C : " \r \n' ] ||
  fail "a student's save changed MODE.PRG: '$(od -An -c "$class/MODE.PRG")'"

# --- Made again, the folder keeps what it holds.
"$classroom" "$class" "$group" >"$e2e_dir/classroom.out" 2>&1 ||
  fail "veltracor-classroom a second time: $(cat "$e2e_dir/classroom.out")"
[ "$(od -An -c "$class/MODE.PRG" | tr -s ' ')" = ' 4 , " C : " \r \n' ] || fail "the second run changed MODE.PRG"
[ "$(owner_group_mode "$class/4001.ECG")" = "$student $group 640" ] || fail "the second run changed 4001.ECG"
[ "$(stat -c '%U %G %A' "$class")" = "root $group drwxrwsrwt" ] || fail "the folder is $(stat -c '%U %G %A' "$class")"

# --- Refusals: no root, no group, no arguments.
out=$(su -s /bin/sh "$student" -c "'$classroom' '$class' '$group'" 2>&1) && fail "ran for a student"
grep -qF "run me as root" <<<"$out" || fail "as a student it said: $out"
out=$("$classroom" "$base/other" "nosuchgroup$tag" 2>&1) && fail "ran with no such group"
grep -qF "there is no group" <<<"$out" || fail "without the group it said: $out"
[ ! -e "$base/other" ] || fail "a folder was made for a missing group"
status=0
"$classroom" >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "without arguments it ended with $status"
echo "PASS"
