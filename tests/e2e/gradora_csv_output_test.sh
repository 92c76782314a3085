#!/bin/sh
# Where --csv FILE and --pdf FILE write, with the real binary: a regular
# file is replaced whole or not at all (a 16 kB tmpfs in a private mount
# namespace fills up mid-CSV), keeps its permissions, and is written
# through a temporary file that never stays behind; a FIFO and a device are
# written directly; the mode file, the score files of the drives and the
# files the run reads are never written over; every failed write names its
# reason. Needs root for the mount namespace.
set -eu
gradora=$1
source_dir=$2

if [ "${E2E_CSV_OUTPUT_INSIDE:-}" != 1 ]; then
  if ! unshare -m true 2>/dev/null; then
    echo "SKIPPED: no private mount namespace (unshare -m refused)"
    exit 77
  fi
  exec env E2E_CSV_OUTPUT_INSIDE=1 unshare -m --propagation private sh "$0" "$@"
fi

fail() {
  echo "FAIL: $*"
  exit 1
}
work=$(mktemp -d)
trap 'umount "$work/disk" 2>/dev/null || true; rm -rf "$work"' EXIT
unattended() { setsid -w "$@" </dev/null; }

class=$work/class
mkdir "$class"
cp "$source_dir"/demo/MODE.PRG "$source_dir"/demo/100?.ECG "$class"
# Enough students for a CSV of about 30 kB, more than the disk holds.
i=2000
while [ $i -lt 2400 ]; do
  printf '"ECG BASICS 1","STUDENT%s","NUMBER %s","%s",18,2,4,11\r\n' $i $i $i >"$class/$i.ECG"
  i=$((i + 1))
done

# A full disk: the old gradebook stays byte for byte, no temporary file is
# left, and the message names the reason.
mkdir "$work/disk"
mount -t tmpfs -o size=16k veltracor-csv "$work/disk"
printf 'id,old gradebook\r\n1001,kept\r\n' >"$work/disk/class.csv"
cp "$work/disk/class.csv" "$work/old.csv"
status=0
(cd "$class" && unattended "$gradora" --csv "$work/disk/class.csv" 2>"$work/err") || status=$?
[ "$status" = 1 ] || fail "--csv onto a full disk ended with $status"
grep -qF "cannot write $work/disk/class.csv: No space left on device" "$work/err" ||
  fail "full disk said: $(cat "$work/err")"
cmp "$work/old.csv" "$work/disk/class.csv" || fail "the full disk cut the old gradebook"
[ "$(ls -A "$work/disk")" = class.csv ] || fail "left behind on the disk: $(ls -A "$work/disk")"

# Room again: the CSV replaces the old one whole, which keeps its mode.
rm "$class"/2???.ECG
chmod 640 "$work/disk/class.csv"
(cd "$class" && unattended "$gradora" --csv "$work/disk/class.csv") || fail "--csv with room failed"
(cd "$class" && unattended "$gradora" --csv) >"$work/expected.csv"
cmp "$work/expected.csv" "$work/disk/class.csv" || fail "the replaced gradebook differs"
[ "$(stat -c %a "$work/disk/class.csv")" = 640 ] || fail "mode $(stat -c %a "$work/disk/class.csv")"
[ "$(ls -A "$work/disk")" = class.csv ] || fail "left behind: $(ls -A "$work/disk")"
# A new file gets the umask's permissions, as any file the user makes.
(cd "$class" && umask 027 && unattended "$gradora" --csv "$work/disk/new.csv") || fail "new file"
[ "$(stat -c %a "$work/disk/new.csv")" = 640 ] || fail "new mode $(stat -c %a "$work/disk/new.csv")"

# A link to a gradebook replaces the gradebook and keeps the link.
ln -s class.csv "$work/disk/link.csv"
printf 'old\r\n' >"$work/disk/class.csv"
(cd "$class" && unattended "$gradora" --csv "$work/disk/link.csv") || fail "--csv through a link"
[ -L "$work/disk/link.csv" ] || fail "the link was replaced by a file"
cmp "$work/expected.csv" "$work/disk/class.csv" || fail "the link's target was not replaced"

# The mode file and the score files of the drives, in any spelling, by a
# link or by another path to them: status 2 and nothing written.
mkdir "$work/stick"
cp "$class/1003.ECG" "$work/stick/7.ECG"
ln -s "$class/1002.ECG" "$work/score-link.csv"
cp -r "$class" "$work/class-before"
for output in --csv --pdf "--report --pdf"; do
  for target in 1002.ECG "$class/1004.ECG" MODE.PRG mode.prg ./1001.ecg "../class/1005.ECG" \
    1009.ECG "$work/score-link.csv" "$work/stick/7.ECG" "$work/stick/MODE.PRG"; do
    status=0
    # shellcheck disable=SC2086 # the output's option and its companion
    (cd "$class" && VELTRACOR_DRIVE_B=$work/stick unattended "$gradora" $output "$target" \
      2>"$work/err") || status=$?
    [ "$status" = 2 ] || fail "$output $target ended with $status"
    grep -qF "gradora: will not write over" "$work/err" || fail "$target said: $(cat "$work/err")"
  done
done
for option in --report --report-csv; do
  status=0
  (cd "$class" && unattended "$gradora" $option MODE.PRG 2>"$work/err") || status=$?
  [ "$status" = 2 ] || fail "$option MODE.PRG ended with $status"
done
diff -r "$work/class-before" "$class" || fail "a refused --csv changed the drive"
[ ! -e "$class/1009.ECG" ] || fail "1009.ECG was made"
[ "$(ls -A "$work/stick")" = 7.ECG ] || fail "the stick changed: $(ls -A "$work/stick")"
cmp "$class/1003.ECG" "$work/stick/7.ECG" || fail "the stick's score file changed"
# A name like a score file outside the drives is an ordinary file.
(cd "$class" && unattended "$gradora" --csv "$work/disk/copy.ECG") || fail "--csv copy.ECG elsewhere"

# A device and a FIFO are written directly, and stay what they are.
status=0
(cd "$class" && unattended "$gradora" --csv /dev/full 2>"$work/err") || status=$?
[ "$status" = 1 ] || fail "--csv /dev/full ended with $status"
grep -qxF "gradora: cannot write /dev/full: No space left on device" "$work/err" ||
  fail "/dev/full said: $(cat "$work/err")"
status=0
(cd "$class" && unattended "$gradora" --csv >/dev/full 2>"$work/err") || status=$?
[ "$status" = 1 ] || fail "--csv onto a full standard output ended with $status"
grep -qxF "gradora: cannot write to standard output: No space left on device" \
  "$work/err" || fail "full standard output said: $(cat "$work/err")"
mkfifo "$work/fifo"
cat "$work/fifo" >"$work/from-fifo" &
reader=$!
(cd "$class" && unattended "$gradora" --csv "$work/fifo") || fail "--csv into a FIFO"
wait $reader
cmp "$work/expected.csv" "$work/from-fifo" || fail "the FIFO's reader got another CSV"
[ -p "$work/fifo" ] || fail "the FIFO was replaced"
(cd "$class" && unattended "$gradora" --csv /dev/null) || fail "--csv /dev/null"
[ -c /dev/null ] || fail "/dev/null is no longer a device"

# The class list a run reads is never the file it writes, by its name or by
# a link to it.
printf 'id,email\r\n1001,doe@school.org\r\n' >"$work/roster.csv"
cp "$work/roster.csv" "$work/roster-before.csv"
ln -s roster.csv "$work/roster-link.csv"
for output in "--csv $work/roster.csv" "--csv $work/roster-link.csv"; do
  status=0
  # shellcheck disable=SC2086 # the option and its file
  (cd "$class" && unattended "$gradora" $output --roster "$work/roster.csv" 2>"$work/err") ||
    status=$?
  [ "$status" = 2 ] || fail "$output --roster ended with $status"
  grep -qF "gradora: will not write over a file this run reads" "$work/err" ||
    fail "$output --roster said: $(cat "$work/err")"
  cmp "$work/roster-before.csv" "$work/roster.csv" || fail "$output replaced the class list"
  [ -L "$work/roster-link.csv" ] || fail "$output replaced the link to the class list"
done

# A PDF gets the modes a CSV gets, and goes through links, FIFOs and
# devices as a CSV does.
is_pdf() { [ "$(head -c 5 "$1")" = "%PDF-" ]; }
mkdir "$work/pdfs"
(cd "$class" && umask 027 && unattended "$gradora" --pdf "$work/pdfs/new.pdf") || fail "new PDF"
[ "$(stat -c %a "$work/pdfs/new.pdf")" = 640 ] || fail "new PDF mode $(stat -c %a "$work/pdfs/new.pdf")"
printf 'old\n' >"$work/pdfs/private.pdf"
chmod 600 "$work/pdfs/private.pdf"
(cd "$class" && unattended "$gradora" --pdf "$work/pdfs/private.pdf") || fail "replaced PDF"
[ "$(stat -c %a "$work/pdfs/private.pdf")" = 600 ] ||
  fail "replaced PDF mode $(stat -c %a "$work/pdfs/private.pdf")"
is_pdf "$work/pdfs/private.pdf" || fail "the 0600 PDF was not replaced"
ln -s private.pdf "$work/pdfs/link.pdf"
printf 'old\n' >"$work/pdfs/private.pdf"
(cd "$class" && unattended "$gradora" --pdf "$work/pdfs/link.pdf") || fail "--pdf through a link"
[ -L "$work/pdfs/link.pdf" ] || fail "the link to the PDF was replaced by a file"
is_pdf "$work/pdfs/private.pdf" || fail "the link's target was not replaced by the PDF"
[ -z "$(ls -A "$work/pdfs" | grep '^\.')" ] || fail "left behind: $(ls -A "$work/pdfs")"
mkfifo "$work/pdf-fifo"
cat "$work/pdf-fifo" >"$work/from-pdf-fifo" &
reader=$!
(cd "$class" && unattended "$gradora" --pdf "$work/pdf-fifo") || fail "--pdf into a FIFO"
wait $reader
is_pdf "$work/from-pdf-fifo" || fail "the FIFO's reader got no PDF"
[ -p "$work/pdf-fifo" ] || fail "the FIFO was replaced by the PDF"
# A null device of this test's own, so that a rename over it harms no other.
mknod "$work/null" c 1 3
(cd "$class" && unattended "$gradora" --pdf "$work/null") || fail "--pdf into a device"
[ -c "$work/null" ] || fail "the device was replaced by the PDF"

echo "gradora --csv FILE and --pdf FILE: all checks passed"
