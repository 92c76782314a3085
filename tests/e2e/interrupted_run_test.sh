#!/bin/bash
# Ctrl-C in the middle of a class run: the run stops between two files,
# keeps what it made whole (the sheets printed into a file flushed to disk,
# an earlier CSV left as it was and no half-made one left behind) and ends
# by the signal. Its standard error is a FIFO that the test stops reading
# after the first note on a damaged file, so the run is held among the
# damaged files, past the good ones, when the signal comes.
set -eu
# Job control, so that the run in the background is not started with
# SIGINT ignored, as a shell starts its background commands without it.
set -m
gradora=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v strace >/dev/null || {
  echo "SKIPPED: no strace"
  exit 77
}

good=200
drive=$work/drive
mkdir "$drive"
cp "$source_dir/demo/MODE.PRG" "$drive/"
for i in $(seq 1000 $((1000 + good - 1))); do
  cp "$source_dir/demo/1002.ECG" "$drive/$i.ECG"
done
# Empty score files come after the good ones and each gets a note on
# standard error: far more than a pipe holds.
for i in $(seq 1 3000); do
  : >"$drive/D$i.ECG"
done
mkfifo "$work/errors"

# run_interrupted ARGUMENT...: gradora under strace (fsync traced), its
# standard error into the FIFO; SIGINT once the first note came, then the
# notes read to the end into $work/notes. Sets $status.
run_interrupted() {
  (cd "$drive" && exec env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -e trace=fsync -o "$work/trace" "$gradora" "$@" \
    </dev/null >"$work/out" 2>"$work/errors") &
  tracer=$!
  exec 3<"$work/errors"
  read -r first_note <&3
  case $first_note in
    *D1.ECG*) ;;
    *) fail "the first note is not about the first damaged file: $first_note" ;;
  esac
  pid=$(pgrep -P "$tracer" | head -1)
  [ -n "$pid" ] || fail "no gradora under strace"
  kill -INT "$pid"
  cat <&3 >"$work/notes"
  exec 3<&-
  status=0
  wait "$tracer" || status=$?
}

# --print-all to a file: printer.
printed=$work/printed.txt
VELTRACOR_PRINTER="file:$printed"
export VELTRACOR_PRINTER
run_interrupted --print-all
[ "$status" = 130 ] || fail "--print-all ended with $status, not by SIGINT: $(tail -3 "$work/notes")"
sheets=$(grep -c "TEST SCORE" "$printed" || true)
[ "$sheets" = $good ] || fail "$sheets sheets printed, $good expected"
[ "$(grep -c "===" "$printed")" = $((2 * good)) ] || fail "the printer file ends in a sheet cut short"
grep -q 'fsync(' "$work/trace" || fail "the printer file was not flushed at the interruption"
tail -1 "$work/notes" | grep -Eq "^gradora: interrupted: printing stopped at D[0-9]+\.ECG; $good sheets printed$" ||
  fail "no word of the interruption: $(tail -1 "$work/notes")"
unset VELTRACOR_PRINTER

# --csv FILE over an earlier gradebook.
echo "earlier" >"$work/grades.csv"
run_interrupted --csv "$work/grades.csv"
[ "$status" = 130 ] || fail "--csv ended with $status, not by SIGINT: $(tail -3 "$work/notes")"
[ "$(cat "$work/grades.csv")" = earlier ] || fail "the earlier gradebook was replaced"
leftover=$(find "$work" "$drive" -maxdepth 1 -name '.veltracor-*')
[ -z "$leftover" ] || fail "a half-made file was left behind: $leftover"
echo "PASS"
