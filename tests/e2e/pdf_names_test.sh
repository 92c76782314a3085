#!/bin/sh
# Names in PDF sheets from records written in UTF-8: the letters stay in
# the PDF's text, the file names fold them to ASCII, and a student whose
# names leave no ASCII letter gets a file named by the I.D. alone. Paper
# keeps code page 437, a letter it lacks printed as "?".
set -eu
gradora=$1
source_dir=$2
for tool in pdftotext; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (poppler-utils)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

class=$work/class
mkdir "$class"
cp "$source_dir"/demo/MODE.PRG "$class"
score_file() { # ID LAST FIRST NUMBER
  printf '"ECG BASICS 1","%s","%s","%s",18,2\r\n7\r\n9\r\n' "$2" "$3" "$4" >"$class/$1.ECG"
}
score_file 2008 'WAŁĘSA' 'ŁUKASZ' 2008
score_file 2009 'ΣΩΣ' 'ЖЯ' 2009
score_file 2010 '---' '...' ''
score_file 2011 'DVOŘÁK' 'ŽOFIE' 'ΣΩ'

run() { # WHAT ARGUMENTS...
  what=$1
  shift
  (cd "$class" && setsid -w "$gradora" "$@" </dev/null >"$work/out" 2>"$work/err") ||
    fail "$what: $(cat "$work/err")"
}

mkdir "$work/sheets"
run "--pdf DIR/" --pdf "$work/sheets/"
names=$(cd "$work/sheets" && ls -A | tr '\n' ' ')
[ "$names" = "2008-WALESA-LUKASZ.pdf 2009.pdf 2010.pdf 2011-DVORAK-ZOFIE.pdf " ] ||
  fail "--pdf DIR/ named the files: $names"
pdftotext -layout "$work/sheets/2008-WALESA-LUKASZ.pdf" - | grep -qF 'NAME : WAŁĘSA, ŁUKASZ' ||
  fail "the sheet of 2008 lost its letters: $(pdftotext -layout "$work/sheets/2008-WALESA-LUKASZ.pdf" - | grep NAME)"
pdftotext -layout "$work/sheets/2009.pdf" - | grep -qF 'NAME : ΣΩΣ, ЖЯ' ||
  fail "the sheet of 2009 lost its letters: $(pdftotext -layout "$work/sheets/2009.pdf" - | grep NAME)"

run "--pdf FILE" --pdf "$work/class.pdf"
pdftotext -layout "$work/class.pdf" - >"$work/class.txt"
for name in 'WAŁĘSA, ŁUKASZ' 'ΣΩΣ, ЖЯ' 'DVOŘÁK, ŽOFIE'; do
  grep -qF "NAME : $name" "$work/class.txt" || fail "--pdf FILE lost $name: $(grep NAME "$work/class.txt")"
done

# The pdf: printer, as the menu prints, names and sets them alike.
mkdir "$work/printer"
VELTRACOR_PRINTER=pdf:$work/printer run "--print-all to a pdf: printer" --print-all
names=$(cd "$work/printer" && ls -A | tr '\n' ' ')
[ "$names" = "2008-WALESA-LUKASZ.pdf 2009.pdf 2010.pdf 2011-DVORAK-ZOFIE.pdf " ] ||
  fail "the pdf: printer named the files: $names"
pdftotext -layout "$work/printer/2008-WALESA-LUKASZ.pdf" - | grep -qF 'NAME : WAŁĘSA, ŁUKASZ' ||
  fail "the pdf: printer lost the letters: $(pdftotext -layout "$work/printer/2008-WALESA-LUKASZ.pdf" - | grep NAME)"

VELTRACOR_PRINTER=file:$work/paper.txt run "--print-all to paper" --print-all
grep -qF 'NAME : WA??SA, ?UKASZ' "$work/paper.txt" ||
  fail "paper: $(grep NAME "$work/paper.txt")"
grep -qF 'NAME : ΣΩΣ, ??' "$work/paper.txt" || fail "paper: $(grep NAME "$work/paper.txt")"
echo "PASS"
