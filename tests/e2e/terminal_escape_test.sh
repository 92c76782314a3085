#!/bin/sh
# A score file's text and a folder's name may hold control bytes (a name
# with one accented letter keeps them as they are): the real binary never
# sends them raw to a terminal or to standard error, where they could clear
# the screen, retitle the window or fill the clipboard; they are shown
# escaped. A CSV written to a file keeps the text as it is.
set -eu
gradora=$1
source_dir=$2

fail() {
  echo "FAIL: $*"
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

esc=$(printf '\033')
bel=$(printf '\007')
csi8=$(printf '\302\233')  # U+009B, the one-byte CSI of a terminal in 8-bit mode

class=$work/class
mkdir "$class"
cp "$source_dir"/demo/MODE.PRG "$class"
# A window title, a screen clear, a clipboard write and an 8-bit CSI in the
# last name, a backspace in the first name.
printf '"ECG BASICS 1","\303\211VIL\033]0;PWNED\007\033[2J\033]52;c;ZWNobw==\007\302\2336n","J\303\226\bHN","1009",18,2,4,11\r\n' \
  >"$class/1009.ECG"

# Runs a command with standard output and standard error on a terminal;
# what the terminal received goes to the file $1.
on_terminal() {
  log=$1
  shift
  status=0
  script -qec "$*" "$log" </dev/null >/dev/null || status=$?
  [ "$status" = 0 ] || fail "on a terminal, '$*' ended with $status: $(cat "$log")"
}

# No byte of a control sequence reached what $1 holds; the texts $2... did.
expect_escaped() {
  file=$1
  shift
  for raw in "$esc" "$bel" "$csi8"; do
    if grep -qF "$raw" "$file"; then
      fail "a raw control byte reached $(basename "$file"): $(od -c "$file" | head -20)"
    fi
  done
  for shown in "$@"; do
    grep -qF -- "$shown" "$file" || fail "$(basename "$file") does not show '$shown': $(cat -v "$file")"
  done
}

name_shown='ÉVIL\x1b]0;PWNED\x07\x1b[2J\x1b]52;c;ZWNobw==\x07\xc2\x9b6n'

# --print-all's progress line, on a terminal.
on_terminal "$work/print.log" \
  "cd '$class' && VELTRACOR_PRINTER=file:$work/sheets.txt '$gradora' --print-all"
expect_escaped "$work/print.log" "1/1 1009 $name_shown, JÖ\\x08HN"

# The gradebook printed to a terminal; its own line ends are kept.
on_terminal "$work/csv.log" "cd '$class' && '$gradora' --csv"
expect_escaped "$work/csv.log" "$name_shown" 'JÖ\x08HN'

# Into a file, the text stays as the score file has it.
(cd "$class" && setsid -w "$gradora" --csv "$work/class.csv" </dev/null) || fail "--csv FILE"
grep -qF "$(printf '\303\211VIL\033]0;PWNED\007')" "$work/class.csv" ||
  fail "--csv FILE changed the text: $(cat -v "$work/class.csv")"

# A folder's name in a message on standard error, which is a file here.
folder="$work/$(printf 'empty\033[2Jroom')"
mkdir "$folder"
cp "$source_dir"/demo/MODE.PRG "$folder"
(cd "$folder" && setsid -w "$gradora" --csv "$work/none.csv" </dev/null 2>"$work/err") || true
expect_escaped "$work/err" 'empty\x1b[2Jroom'

echo "terminal escapes: all checks passed"
