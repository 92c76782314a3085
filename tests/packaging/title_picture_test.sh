#!/usr/bin/env bash
# cmake --install into a scratch prefix, then the installed lumivent in an
# empty folder must show the same title picture as with PHEART.PIC in the
# current folder: it falls back to <prefix>/share/veltracor. Screenshots of
# a private X server, taken during the four-second picture hold.
# Arguments: the build tree.
set -euo pipefail
build_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

prefix=$scratch/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "cmake --install failed"; }
for file in bin/gradora bin/lumivent bin/ECG share/veltracor/PHEART.PIC share/veltracor/demo/MODE.PRG \
  share/man/man1/gradora.1.gz share/man/man1/lumivent.1.gz; do
  [ -f "$prefix/$file" ] || fail "cmake --install did not put $file under the prefix"
done

mkdir "$scratch/empty" "$scratch/with-picture"
cp "$prefix/share/veltracor/PHEART.PIC" "$scratch/with-picture/"

# Runs inside xvfb-run: the installed lumivent in folder $1; once its window
# shows anything (the trace is drawn with or without a picture), half a
# second later, well inside the four-second picture hold, a screenshot to $2.
cat >"$scratch/shoot.sh" <<'EOF'
#!/bin/sh
cd "$1"
unset LD_LIBRARY_PATH
SDL_AUDIODRIVER=dummy "$3" </dev/null >/dev/null 2>&1 &
pid=$!
tries=0
until import -window root "$2" 2>/dev/null &&
  [ "$(convert "$2" -fill white +opaque black -format '%[fx:mean>0.0005]' info:)" = 1 ]; do
  tries=$((tries + 1))
  [ "$tries" -le 100 ] || { kill "$pid"; exit 1; }
  sleep 0.1
done
sleep 0.5
import -window root "$2"
kill "$pid"
EOF
chmod +x "$scratch/shoot.sh"

shoot() {
  xvfb-run -a -s '-screen 0 1024x768x24' "$scratch/shoot.sh" "$1" "$2" "$prefix/bin/lumivent" ||
    fail "no screenshot of lumivent in $1"
}
shoot "$scratch/with-picture" "$scratch/reference.png"
shoot "$scratch/empty" "$scratch/fallback.png"

non_black() { convert "$1" -fill white +opaque black -format '%[fx:mean]' info:; }
reference=$(non_black "$scratch/reference.png")
# The picture covers about an eighth of this screen; the trace alone, shown
# without a picture, a fraction of a percent.
awk -v r="$reference" 'BEGIN { exit !(r > 0.05) }' ||
  fail "no title picture even from the current folder (non-black fraction $reference)"
differing=$(compare -metric AE "$scratch/reference.png" "$scratch/fallback.png" null: 2>&1 || true)
[ "$differing" = 0 ] ||
  fail "from an empty folder the screen differs in $differing pixels (non-black fraction $(non_black "$scratch/fallback.png"), with the picture $reference): PHEART.PIC not found in share/veltracor"

echo "title picture from the installed share folder: all checks passed"
