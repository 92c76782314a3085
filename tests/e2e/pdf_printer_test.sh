#!/bin/sh
# The pdf: printer through the real gradora and its print helper: each
# sheet read back with pdftotext in layout mode is the sheet a file:
# printer prints, line by line; the font is embedded as a subset with a
# Unicode map; the paper follows PAPERSIZE; names are folded and never
# overwritten; a missing, read-only or full folder gives its message in
# the menu and on the command line and leaves no file behind; --pdf writes
# the class into one document or one file a student.
set -eu
gradora=$1
source_dir=$2
here=$(cd "$(dirname "$0")" && pwd)

# As root, the run gets a mount namespace of its own for the read-only and
# the full folder.
if [ "$(id -u)" = 0 ] && [ -z "${VELTRACOR_PDF_NS:-}" ] && unshare -m true 2>/dev/null; then
  VELTRACOR_PDF_NS=1 exec unshare -m --propagation private sh "$0" "$@"
fi
for tool in pdftotext pdfinfo pdffonts; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (poppler-utils)"; exit 77; }
done
. "$here/tmux_harness.sh"
trap 'umount -l "$e2e_dir/ro" "$e2e_dir/full" 2>/dev/null || true; e2e_cleanup' EXIT

unattended() { setsid -w "$@" </dev/null; }

# The demo's students and one whose names have accents (code page 437).
class=$e2e_dir/class
mkdir "$class"
cp "$source_dir"/demo/MODE.PRG "$source_dir"/demo/100?.ECG "$class"
printf '"CARDIAC RHYTHMS","M\232LLER","JOS\220","1006",19,1\r\n7\r\n' >"$class/1006.ECG"

# One student's sheet on a file: printer and on a pdf: printer.
print_one() { # ID PAPERSIZE
  one=$e2e_dir/one-$1
  rm -rf "$one" && mkdir -p "$one/pdf"
  cp "$class/MODE.PRG" "$class/$1.ECG" "$one"
  (cd "$one" && VELTRACOR_PRINTER=file:$one/sheet.txt unattended "$gradora" --print-all) ||
    fail "--print-all of $1 to a file failed"
  (cd "$one" && PAPERSIZE=$2 VELTRACOR_PRINTER=pdf:$one/pdf unattended "$gradora" --print-all \
    2>"$one/err") || fail "--print-all of $1 to PDF failed: $(cat "$one/err")"
}

# The PDF's text at the font's own pitch (the printable width over 80
# columns), the margin and trailing blanks cut, the page ends dropped.
pdf_text() { # FILE
  width=$(pdfinfo "$1" | sed -n 's/^Page size: *\([0-9.]*\) x .*/\1/p')
  pitch=$(python3 -c "print(($width - 2 * 15 * 72 / 25.4) / 80)")
  pdftotext -fixed "$pitch" "$1" - | tr -d '\f' | python3 -c '
import sys
lines = [l.rstrip() for l in sys.stdin.read().split("\n")]
margin = min(len(l) - len(l.lstrip()) for l in lines if l)
lines = [l[margin:] for l in lines]
while lines and not lines[-1]:
    lines.pop()
print("\n".join(lines))'
}
file_text() { sed 's/ *$//' "$1" | python3 -c '
import sys
lines = sys.stdin.read().split("\n")
while lines and not lines[-1]:
    lines.pop()
print("\n".join(lines))'; }

for id in 1001 1002 1003 1004 1005 1006; do
  for paper in a4 letter; do
    print_one "$id" "$paper"
    pdf=$(ls "$one/pdf")
    [ "$(echo "$pdf" | wc -l)" = 1 ] || fail "$id: not one PDF file: $pdf"
    pdf_text "$one/pdf/$pdf" >"$one/pdf.txt"
    file_text "$one/sheet.txt" >"$one/file.txt"
    diff "$one/file.txt" "$one/pdf.txt" || fail "$id on $paper: the PDF's text differs from the sheet"
    case $paper in a4) size='(A4)' ;; letter) size='(letter)' ;; esac
    pdfinfo "$one/pdf/$pdf" | grep -q "^Page size:.*$size" || fail "$id: not on $paper paper"
    [ "$(stat -c %s "$one/pdf/$pdf")" -le 40960 ] || fail "$id: the PDF is over 40 kB"
  done
done
[ "$pdf" = 1006-MULLER-JOSE.pdf ] || fail "the accented names gave $pdf"
grep -qF 'NAME : MÜLLER, JOSÉ' "$one/pdf.txt" || fail "the accented name is not in the PDF's text"
pdfinfo "$one/pdf/$pdf" | grep -qE '^Title: +VELTRACOR score sheet 1006 MÜLLER, JOSÉ$' ||
  fail "title: $(pdfinfo "$one/pdf/$pdf" | grep Title)"
pdffonts "$one/pdf/$pdf" | grep -E '^[A-Z]{6}\+DejaVuSansMono +TrueType .* yes +yes +yes ' >/dev/null ||
  fail "the font is not an embedded subset with a Unicode map: $(pdffonts "$one/pdf/$pdf")"

# The whole class, twice: the second run numbers its files.
out=$e2e_dir/out
mkdir "$out"
for run in 1 2; do
  (cd "$class" && VELTRACOR_PRINTER=pdf:$out unattended "$gradora" --print-all) ||
    fail "--print-all of the class to PDF failed (run $run)"
done
[ "$(ls "$out" | wc -l)" = 12 ] || fail "not 12 files after two runs: $(ls "$out")"
[ -f "$out/1004-OKAFOR-CHIDI-2.pdf" ] || fail "no numbered second file: $(ls "$out")"
[ -z "$(ls -A "$out" | grep '^\.')" ] || fail "a temporary file was left: $(ls -A "$out")"

# --pdf FILE.pdf: the class in one document, a page a student in the
# listing's order; --pdf DIR/: a file a student. Each page's text is the
# student's sheet on the file: printer.
(cd "$class" && unattended "$gradora" --pdf "$e2e_dir/class.pdf" --drive C: 2>"$e2e_dir/err") ||
  fail "--pdf FILE failed: $(cat "$e2e_dir/err")"
pdfinfo "$e2e_dir/class.pdf" | grep -qE '^Pages: +6$' || fail "--pdf FILE: not 6 pages"
page=0
for id in 1001 1002 1003 1004 1005 1006; do
  page=$((page + 1))
  pdftotext -f $page -l $page "$e2e_dir/class.pdf" "$e2e_dir/page.pdf.txt"
  grep -qF "NUMBER : $id" "$e2e_dir/page.pdf.txt" || fail "page $page is not the sheet of $id"
done
mkdir "$e2e_dir/sheets"
(cd "$class" && unattended "$gradora" --pdf "$e2e_dir/sheets/" 2>"$e2e_dir/err") ||
  fail "--pdf DIR/ failed: $(cat "$e2e_dir/err")"
[ "$(ls "$e2e_dir/sheets" | wc -l)" = 6 ] || fail "--pdf DIR/ made: $(ls -A "$e2e_dir/sheets")"
for id in 1001 1002 1003 1004 1005 1006; do
  pdf=$(ls "$e2e_dir/sheets" | grep "^$id-")
  pdf_text "$e2e_dir/sheets/$pdf" >"$e2e_dir/one-$id/dir.txt"
  file_text "$e2e_dir/one-$id/sheet.txt" >"$e2e_dir/one-$id/file.txt"
  diff "$e2e_dir/one-$id/file.txt" "$e2e_dir/one-$id/dir.txt" || fail "--pdf DIR/: $pdf differs"
done

# --exam keeps the sheets of that exam; with --report the item analysis
# goes into the PDF, a page an exam, the text as --report writes it.
(cd "$class" && unattended "$gradora" --pdf "$e2e_dir/exam.pdf" --exam "ecg basics 1 ") ||
  fail "--pdf --exam failed"
pdftotext "$e2e_dir/exam.pdf" - | grep -oE 'NUMBER : [0-9]+' | tr '\n' ' ' >"$e2e_dir/exam.ids"
[ "$(cat "$e2e_dir/exam.ids")" = "NUMBER : 1001 NUMBER : 1002 NUMBER : 1003 " ] ||
  fail "--pdf --exam took: $(cat "$e2e_dir/exam.ids")"
(cd "$class" && unattended "$gradora" --report --pdf "$e2e_dir/report.pdf") ||
  fail "--report --pdf failed"
(cd "$class" && unattended "$gradora" --report "$e2e_dir/report.txt") || fail "--report failed"
pdfinfo "$e2e_dir/report.pdf" | grep -qE '^Title: +VELTRACOR item analysis$' ||
  fail "report title: $(pdfinfo "$e2e_dir/report.pdf" | grep Title)"
for exam in "ARRHYTHMIAS 3" "ECG BASICS 1" "RHYTHM STRIPS 2"; do
  grep -qF "EXAM NAME : $exam" "$e2e_dir/report.txt" || fail "--report lacks $exam"
  pdftotext -layout "$e2e_dir/report.pdf" - | grep -qF "EXAM NAME : $exam" ||
    fail "--report --pdf lacks $exam"
done
[ "$(pdftotext -layout "$e2e_dir/report.pdf" - | grep -c 'DISCRIMINATION')" = \
  "$(grep -c 'DISCRIMINATION' "$e2e_dir/report.txt")" ] || fail "--report --pdf has other pages"
# After each exam's text, a page of its drawings.
[ "$(pdftotext "$e2e_dir/report.pdf" - | grep -c 'ITEM MAP: EACH PAGE MISSED')" = \
  "$(grep -c 'EXAM NAME' "$e2e_dir/report.txt")" ] ||
  fail "--report --pdf has not one item map an exam"

# --pdf into a folder that is missing, read-only or full: the message,
# status 1, and no file.
expect_pdf_refusal() { # TARGET NUMBER-AND-TEXT
  status=0
  (cd "$class" && unattended "$gradora" --pdf "$1" 2>"$e2e_dir/err") || status=$?
  [ "$status" = 1 ] || fail "--pdf $1 ended with $status"
  grep -qF "$2" "$e2e_dir/err" || fail "--pdf $1 said: $(cat "$e2e_dir/err")"
}
expect_pdf_refusal "$e2e_dir/missing/class.pdf" "25 PRINTER NOT READY"
expect_pdf_refusal "$e2e_dir/missing/" "25 PRINTER NOT READY"
[ ! -e "$e2e_dir/missing" ] || fail "the missing folder was made"

# A folder that is missing, read-only or full: the message, status 1, no file.
expect_refusal() { # FOLDER NUMBER-AND-TEXT
  status=0
  (cd "$class" && VELTRACOR_PRINTER=pdf:$1 unattended "$gradora" --print-all 2>"$e2e_dir/err") ||
    status=$?
  [ "$status" = 1 ] || fail "pdf:$1 ended with $status"
  grep -qF "$2" "$e2e_dir/err" || fail "pdf:$1 said: $(cat "$e2e_dir/err")"
  grep -qF '0 sheets printed' "$e2e_dir/err" || fail "pdf:$1 said: $(cat "$e2e_dir/err")"
}
expect_refusal "$e2e_dir/missing" "25 PRINTER NOT READY"
[ ! -e "$e2e_dir/missing" ] || fail "the missing folder was made"
if [ -n "${VELTRACOR_PDF_NS:-}" ]; then
  mkdir "$e2e_dir/ro" "$e2e_dir/full"
  mount -t tmpfs -o ro,size=1m tmpfs "$e2e_dir/ro"
  expect_refusal "$e2e_dir/ro" "25 PRINTER NOT READY"
  expect_pdf_refusal "$e2e_dir/ro/class.pdf" "25 PRINTER NOT READY"
  expect_pdf_refusal "$e2e_dir/ro/" "25 PRINTER NOT READY"
  # Room for the file's first blocks but not for the whole of it.
  mount -t tmpfs -o size=64k tmpfs "$e2e_dir/full"
  dd if=/dev/zero of="$e2e_dir/full/filler" bs=4k count=14 2>/dev/null || true
  expect_refusal "$e2e_dir/full" "61 DISK FULL"
  [ "$(ls -A "$e2e_dir/full")" = filler ] || fail "a full folder kept: $(ls -A "$e2e_dir/full")"
  expect_pdf_refusal "$e2e_dir/full/class.pdf" "61 DISK FULL"
  expect_pdf_refusal "$e2e_dir/full/" "61 DISK FULL"
  [ "$(ls -A "$e2e_dir/full")" = filler ] || fail "--pdf into a full folder kept: $(ls -A "$e2e_dir/full")"
else
  echo "NOTE: not root: the read-only and full folders are not tried"
fi

# The menu: Y with the folder missing shows its message; once the folder
# is there, a key prints the sheet. The print-screen key makes a file of
# the screen.
menu=$e2e_dir/menu
e2e_start
e2e_run "cd '$class' && VELTRACOR_PRINTER=pdf:$menu $gradora"
wait_for "TEACHER OPTIONS"
e2e_menu_to_id_prompt
e2e_ask_to_print 1002
e2e_tmux send-keys -t e2e Y
wait_for "PRINTER NOT READY"
mkdir "$menu"
e2e_tmux send-keys -t e2e Enter
wait_for "SELECT EXAM TO PRINT"
[ -f "$menu/1002-SMITH-JOHN.pdf" ] || fail "no sheet after the key: $(ls -A "$menu")"
e2e_tmux send-keys -t e2e '*'
tries=0
until ls "$menu" | grep -qE '^screen-[0-9]{8}-[0-9]{6}\.pdf$'; do
  tries=$((tries + 1))
  [ "$tries" -le 50 ] || fail "no screen file after the print-screen key: $(ls -A "$menu")"
  sleep 0.1
done
pdftotext -layout "$menu"/screen-*.pdf - | grep -qF "SELECT EXAM TO PRINT" ||
  fail "the screen's PDF does not hold the screen"
if [ -n "${VELTRACOR_PDF_NS:-}" ]; then
  # A folder that fills up while the menu runs: its message, and nothing left.
  umount "$e2e_dir/full"
  mount -t tmpfs -o size=64k tmpfs "$e2e_dir/full"
  dd if=/dev/zero of="$e2e_dir/full/filler" bs=4k count=14 2>/dev/null || true
  e2e_tmux send-keys -t e2e Escape
  wait_for "TEACHER OPTIONS"
  e2e_tmux send-keys -t e2e Escape
  expect_terminal_restored 0 "leaving the menu after printing to PDF"
  e2e_run "cd '$class' && VELTRACOR_PRINTER=pdf:$e2e_dir/full $gradora"
  wait_for "TEACHER OPTIONS"
  e2e_menu_to_id_prompt
  e2e_ask_to_print 1002
  e2e_tmux send-keys -t e2e Y
  wait_for "DISK FULL"
  [ "$(ls -A "$e2e_dir/full")" = filler ] || fail "the full folder kept: $(ls -A "$e2e_dir/full")"
  rm "$e2e_dir/full/filler"
  e2e_tmux send-keys -t e2e Enter
  wait_for "SELECT EXAM TO PRINT"
  [ -f "$e2e_dir/full/1002-SMITH-JOHN.pdf" ] || fail "no sheet once there was room"
fi
e2e_tmux send-keys -t e2e Escape
wait_for "TEACHER OPTIONS"
e2e_tmux send-keys -t e2e Escape
expect_terminal_restored 0 "leaving the menu after printing to PDF"
echo "PASS"
