#!/bin/sh
# gradora's command line, the real binary: --help, --version and a wrong
# option without a terminal; --csv of the demo read back with Python's csv
# module and checked against the sheets the menu shows; --print-all against
# what five Y answers print through the menu; a short score file among them;
# the progress lines on a terminal; the bash completion.
set -eu
gradora=$1
source_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_harness.sh"

# No controlling terminal and nothing on standard input.
unattended() { setsid -w "$@" </dev/null; }

status=0
unattended "$gradora" --help >"$e2e_dir/out" 2>"$e2e_dir/err" || status=$?
[ "$status" = 0 ] || fail "--help ended with $status"
grep -q '^Usage: gradora' "$e2e_dir/out" || fail "--help printed no usage"
[ ! -s "$e2e_dir/err" ] || fail "--help wrote to standard error"

status=0
unattended "$gradora" --version >"$e2e_dir/out" 2>"$e2e_dir/err" || status=$?
[ "$status" = 0 ] || fail "--version ended with $status"
grep -qE '^gradora \(VELTRACOR\) [0-9]+\.[0-9]+' "$e2e_dir/out" || fail "--version: $(cat "$e2e_dir/out")"

status=0
unattended "$gradora" --bogus >"$e2e_dir/out" 2>"$e2e_dir/err" || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with $status"
[ ! -s "$e2e_dir/out" ] || fail "an unknown option wrote to standard output"
printf "gradora: unknown option '--bogus'\nTry 'gradora --help'.\n" >"$e2e_dir/expected"
cmp -s "$e2e_dir/err" "$e2e_dir/expected" || fail "--bogus said: $(cat "$e2e_dir/err")"

class=$e2e_dir/class
mkdir "$class"
cp "$source_dir"/demo/MODE.PRG "$source_dir"/demo/100?.ECG "$class"

# The menu: each demo sheet shown (kept for the CSV check) and printed with Y.
e2e_start
e2e_run "cd '$class' && VELTRACOR_PRINTER=file:$e2e_dir/menu.txt $gradora"
wait_for "TEACHER OPTIONS"
e2e_menu_to_id_prompt
for id in 1001 1002 1003 1004 1005; do
  e2e_ask_to_print "$id"
  e2e_screen >"$e2e_dir/screen-$id.txt"
  e2e_tmux send-keys -t e2e Y
  wait_for "SELECT EXAM TO PRINT"
done
e2e_tmux send-keys -t e2e Escape
wait_for "TEACHER OPTIONS"
e2e_tmux send-keys -t e2e Escape
expect_terminal_restored 0 "leaving the menu after printing"

# The whole class at once, with no terminal: the same bytes.
status=0
(cd "$class" && VELTRACOR_PRINTER=file:$e2e_dir/all.txt unattended "$gradora" --print-all \
  2>"$e2e_dir/err") || status=$?
[ "$status" = 0 ] || fail "--print-all ended with $status: $(cat "$e2e_dir/err")"
[ ! -s "$e2e_dir/err" ] || fail "--print-all without a terminal said: $(cat "$e2e_dir/err")"
cmp "$e2e_dir/menu.txt" "$e2e_dir/all.txt" || fail "--print-all differs from five Y answers"

status=0
(cd "$class" && unattended "$gradora" --csv >"$e2e_dir/class.csv" 2>"$e2e_dir/err") || status=$?
[ "$status" = 0 ] || fail "--csv ended with $status: $(cat "$e2e_dir/err")"
python3 "$here/csv_matches_sheets.py" "$e2e_dir/class.csv" "$e2e_dir" || fail "CSV and sheets differ"
(cd "$class" && unattended "$gradora" --csv "$e2e_dir/named.csv" --drive C:) ||
  fail "--csv FILE --drive C: failed"
cmp "$e2e_dir/class.csv" "$e2e_dir/named.csv" || fail "--csv FILE differs from standard output"

# The CSV's own failures: a file that cannot be made, an output that is
# full; a printer setting that --csv does not need is no reason to stop.
status=0
(cd "$class" && unattended "$gradora" --csv "$e2e_dir/no/such/folder.csv" 2>"$e2e_dir/err") ||
  status=$?
[ "$status" = 1 ] || fail "--csv into a missing folder ended with $status"
grep -qF "cannot write $e2e_dir/no/such/folder.csv: No such file or directory" "$e2e_dir/err" ||
  fail "--csv into a missing folder said: $(cat "$e2e_dir/err")"
printf 'kept\n' >"$e2e_dir/kept.csv"
status=0
(VELTRACOR_DRIVE_B=$e2e_dir/no-stick unattended "$gradora" --csv "$e2e_dir/kept.csv" --drive B: \
  2>"$e2e_dir/err") || status=$?
[ "$status" = 1 ] || fail "--csv of a missing drive B: ended with $status"
grep -qF 'drive B: 71 DISK DRIVE NOT READY' "$e2e_dir/err" || fail "drive B: said: $(cat "$e2e_dir/err")"
[ "$(cat "$e2e_dir/kept.csv")" = kept ] || fail "a drive not ready replaced the earlier CSV"
status=0
(cd "$class" && unattended "$gradora" --csv >/dev/full 2>"$e2e_dir/err") || status=$?
[ "$status" = 1 ] || fail "--csv onto a full device ended with $status"
status=0
unattended "$gradora" --help >/dev/full 2>/dev/null || status=$?
[ "$status" = 1 ] || fail "--help onto a full device ended with $status"
(cd "$class" && VELTRACOR_PRINTER=bad:setting unattended "$gradora" --csv >"$e2e_dir/any.csv") ||
  fail "--csv stopped for a printer setting"
cmp "$e2e_dir/class.csv" "$e2e_dir/any.csv" || fail "--csv with a printer setting differs"

# A short score file among them: named with 62, the rest as before, status 1.
printf '"ECG BASICS 1","LEE"\r\n' >"$class/1003A.ECG"
status=0
(cd "$class" && VELTRACOR_PRINTER=file:$e2e_dir/again.txt unattended "$gradora" --print-all \
  2>"$e2e_dir/err") || status=$?
[ "$status" = 1 ] || fail "--print-all with a short file ended with $status"
grep -qF '1003A.ECG: 62 INPUT PAST END' "$e2e_dir/err" || fail "short file not named: $(cat "$e2e_dir/err")"
cmp "$e2e_dir/menu.txt" "$e2e_dir/again.txt" || fail "the other sheets did not print as before"
status=0
(cd "$class" && unattended "$gradora" --csv >"$e2e_dir/short.csv" 2>"$e2e_dir/err") || status=$?
[ "$status" = 1 ] || fail "--csv with a short file ended with $status"
grep -qF '1003A.ECG: 62' "$e2e_dir/err" || fail "--csv: short file not named"
cmp "$e2e_dir/class.csv" "$e2e_dir/short.csv" || fail "--csv: the other rows changed"

# A printer that cannot be opened: its message, status 1, nothing printed.
status=0
(cd "$class" && VELTRACOR_PRINTER=file:$e2e_dir/no/such/folder unattended "$gradora" --print-all \
  2>"$e2e_dir/err") || status=$?
[ "$status" = 1 ] || fail "--print-all on a missing printer file ended with $status"
grep -qF '25 PRINTER NOT READY' "$e2e_dir/err" || fail "printer not named: $(cat "$e2e_dir/err")"
grep -qF '0 sheets printed' "$e2e_dir/err" || fail "no count of printed sheets"

# On a terminal, a progress line per sheet on standard error.
rm "$class/1003A.ECG"
e2e_run "cd '$class' && VELTRACOR_PRINTER=file:$e2e_dir/progress.txt $gradora --print-all"
wait_for "status=0"
e2e_screen | grep -qxF "4/5 1004 OKAFOR, CHIDI" || fail "no progress line for 1004"
[ "$(e2e_screen | grep -c '^[1-5]/5 100[1-5] ')" = 5 ] || fail "not five progress lines"

# Bash completion, as installed with the package.
complete_line() {
  bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}; _gradora; echo "${COMPREPLY[*]}"' \
    complete "$source_dir/packaging/completion/gradora" gradora "$@"
}
[ "$(complete_line --print-a)" = "--print-all" ] || fail "completion of --print-a: $(complete_line --print-a)"
[ "$(complete_line --csv --dr)" = "--drive" ] || fail "completion of --csv --dr"
[ "$(complete_line --drive '')" = "B: C:" ] || fail "completion of --drive: $(complete_line --drive '')"
[ "$(complete_line '')" = "--csv --xlsx --format --exam --roster --bom --print-all --report --report-csv --print-report --pdf --class --drive --help --version" ] ||
  fail "completion of nothing: $(complete_line '')"
[ "$(complete_line --csv --format '')" = "long wide moodle canvas brightspace blackboard oneroster" ] ||
  fail "completion of --format: $(complete_line --csv --format '')"
[ "$(complete_line --csv --format w)" = "wide" ] || fail "completion of --format w"
[ "$(complete_line --print-r)" = "--print-report" ] || fail "completion of --print-r"
[ -z "$(complete_line --exam '')" ] || fail "completion of --exam: $(complete_line --exam '')"

echo "gradora command line: all checks passed"
