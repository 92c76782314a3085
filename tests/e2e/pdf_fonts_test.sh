#!/bin/sh
# PDF sheets need a monospaced face of their font: with no font that
# fontconfig can find, or only a proportional one, --pdf and the pdf:
# printer end with an error that names the font and write nothing, where
# they would write blank or misaligned pages. The same private fontconfig
# setup with the monospaced face added writes the sheets.
set -eu
gradora=$1
source_dir=$2
for tool in pdffonts fc-match; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
mono=$(fc-match -f '%{file}' 'DejaVu Sans Mono:spacing=mono')
proportional=$(fc-match -f '%{file}' 'DejaVu Sans')
case $mono in *DejaVuSansMono.ttf) ;; *) echo "SKIPPED: no DejaVu Sans Mono installed"; exit 77 ;; esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

class=$work/class
mkdir "$class"
cp "$source_dir"/demo/MODE.PRG "$source_dir"/demo/1001.ECG "$source_dir"/demo/1002.ECG "$class"

# A fontconfig setup of its own: the fonts of folder $1 and nothing else.
fonts_setup() { # NAME FONT-FILE...
  setup=$work/$1
  shift
  mkdir -p "$setup/fonts" "$setup/cache"
  for font in "$@"; do cp "$font" "$setup/fonts/"; done
  cat >"$setup/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>$setup/fonts</dir><cachedir>$setup/cache</cachedir></fontconfig>
CONF
}

# gradora with the setup's fonts; its status.
with_fonts() { # SETUP ARGUMENTS...
  config=$work/$1/fonts.conf
  shift
  status=0
  (cd "$class" && FONTCONFIG_FILE=$config setsid -w "$gradora" "$@" </dev/null \
    >"$work/out" 2>"$work/err") || status=$?
}

expect_refused() { # SETUP WHAT ARGUMENTS...
  setup=$1 what=$2
  shift 2
  with_fonts "$setup" "$@"
  [ "$status" = 1 ] || fail "$setup, $what: status $status"
  grep -qF '25 PRINTER NOT READY' "$work/err" || fail "$setup, $what said: $(cat "$work/err")"
  grep -qF 'DejaVu Sans Mono' "$work/err" || fail "$setup, $what does not name the font: $(cat "$work/err")"
}

fonts_setup none
fonts_setup proportional "$proportional"
fonts_setup monospaced "$proportional" "$mono"

for setup in none proportional; do
  rm -rf "$work/sheets" "$work/printer"
  mkdir "$work/sheets" "$work/printer"
  printf 'the last class\n' >"$work/class.pdf"
  expect_refused $setup "--pdf FILE" --pdf "$work/class.pdf"
  [ "$(cat "$work/class.pdf")" = 'the last class' ] || fail "$setup: --pdf FILE replaced the file"
  expect_refused $setup "--pdf DIR/" --pdf "$work/sheets/"
  [ -z "$(ls -A "$work/sheets")" ] || fail "$setup: --pdf DIR/ left $(ls -A "$work/sheets")"
  VELTRACOR_PRINTER=pdf:$work/printer expect_refused $setup "pdf: printer" --print-all
  [ -z "$(ls -A "$work/printer")" ] || fail "$setup: the pdf: printer left $(ls -A "$work/printer")"
done
grep -qF 'proportional DejaVu Sans' "$work/err" || fail "the stand-in face is not named: $(cat "$work/err")"

with_fonts monospaced --pdf "$work/class.pdf"
[ "$status" = 0 ] || fail "with the monospaced face: status $status: $(cat "$work/err")"
pdffonts "$work/class.pdf" | grep -qE '^[A-Z]{6}\+DejaVuSansMono ' ||
  fail "with the monospaced face: $(pdffonts "$work/class.pdf")"
echo "PASS"
