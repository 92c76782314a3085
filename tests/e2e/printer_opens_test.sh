#!/bin/sh
# --print-all to a file: printer, traced with strace. The run opens the
# printer file once and flushes it to disk once, however many sheets and
# steps it prints; a plain file never makes it wait (poll) or hold back
# SIGPIPE (the signal mask).
set -eu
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

sheets=12
cp "$source_dir/demo/MODE.PRG" "$work/"
for i in $(seq 1 $sheets); do
  cp "$source_dir/demo/1002.ECG" "$work/$((2000 + i)).ECG"
done
printed=$work/printed.txt

# LeakSanitizer cannot run under a tracer; the untraced run below has it.
status=0
(cd "$work" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  VELTRACOR_PRINTER="file:$printed" strace -f -qq \
  -e trace=openat,open,fsync,poll,ppoll,rt_sigprocmask \
  -o "$work/trace" "$gradora" --print-all </dev/null >"$work/out" 2>&1) || status=$?
[ "$status" = 0 ] || fail "--print-all ended with $status: $(cat "$work/out")"

opens=$(grep -cF "\"$printed\"" "$work/trace" || true)
flushes=$(grep -c 'fsync(' "$work/trace" || true)
waits=$(grep -cE '^[0-9]+ +(poll|ppoll|rt_sigprocmask)\(' "$work/trace" || true)
[ "$opens" = 1 ] || fail "the printer file was opened $opens times for $sheets sheets"
[ "$flushes" = 1 ] || fail "$flushes fsync calls for $sheets sheets"
[ "$waits" = 0 ] || fail "$waits polls and signal masks for $sheets sheets: $(grep -E 'poll|sigprocmask' "$work/trace" | head -3)"
(cd "$work" && VELTRACOR_PRINTER="file:$work/untraced.txt" "$gradora" --print-all \
  </dev/null >/dev/null 2>&1) || fail "the untraced run failed"
cmp -s "$printed" "$work/untraced.txt" || fail "the traced run printed other bytes than a plain one"
echo "printer file: $opens opens and $flushes flushes for $sheets sheets"
