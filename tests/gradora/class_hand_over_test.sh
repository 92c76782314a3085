#!/bin/sh
# gradora given arguments hands the run to gradora-class found beside it:
# the same arguments, streams and status; without one, a clear error and
# status 1. Arguments: gradora, gradora-class.
set -eu
gradora=$1
class_program=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$scratch/alone" "$scratch/stand-in" "$scratch/real"
cp "$gradora" "$scratch/alone/gradora"
cp "$gradora" "$scratch/stand-in/gradora"
cp "$gradora" "$class_program" "$scratch/real/"

# No command line beside it: one line that says so, status 1.
status=0
"$scratch/alone/gradora" --csv >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 1 ] || fail "without gradora-class the status was $status"
grep -q "^gradora: .*gradora-class is missing" "$scratch/err" || fail "said: $(cat "$scratch/err")"
[ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "more than one line: $(cat "$scratch/err")"
[ ! -s "$scratch/out" ] || fail "wrote to standard output: $(cat "$scratch/out")"

# A stand-in that shows what it was given: each argument whole, standard
# input read through, both output streams, its own status.
cat >"$scratch/stand-in/gradora-class" <<'STANDIN'
#!/bin/sh
for argument in "$@"; do printf '[%s]\n' "$argument"; done
cat
echo "to standard error" >&2
exit 7
STANDIN
chmod +x "$scratch/stand-in/gradora-class"
status=0
printf 'typed\n' | "$scratch/stand-in/gradora" --csv "a b" "" -x >"$scratch/out" 2>"$scratch/err" ||
  status=$?
[ "$status" -eq 7 ] || fail "the command line's status 7 came back as $status"
printf '[--csv]\n[a b]\n[]\n[-x]\ntyped\n' | cmp -s - "$scratch/out" ||
  fail "the stand-in wrote: $(cat "$scratch/out")"
[ "$(cat "$scratch/err")" = "to standard error" ] || fail "standard error: $(cat "$scratch/err")"

# The real one: its answers and statuses through gradora.
"$scratch/real/gradora" --version | grep -q "^gradora (VELTRACOR) " || fail "--version"
status=0
"$scratch/real/gradora" --no-such-option 2>"$scratch/err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with $status"
grep -q "unknown option '--no-such-option'" "$scratch/err" || fail "said: $(cat "$scratch/err")"
echo "PASS"
