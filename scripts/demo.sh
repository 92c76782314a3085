#!/usr/bin/env bash
# Installs what building and running the programs need, builds the programs
# alone (no tests) into build/programs, and runs gradora on a copy of the
# demo data in build/demo, made from demo/ when it is not there yet, so that
# what the demo saves, prints and the stand-in quiz writes stays out of the
# checkout. Printed score sheets go to build/demo/printed-sheets.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh programs
cmake --preset programs >/dev/null
cmake --build --preset programs
if [ ! -d build/demo ]; then
  mkdir -p build/demo.new
  cp demo/MODE.PRG demo/*.ECG demo/PHEART.PIC build/demo.new/
  mv build/demo.new build/demo
fi
cd build/demo
VELTRACOR_PRINTER="file:$PWD/printed-sheets.txt" VELTRACOR_DRIVE_B="$PWD/drive-b" \
  exec ../programs/gradora/gradora
