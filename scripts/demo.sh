#!/usr/bin/env bash
# Builds everything and runs gradora on the demo data in demo/. Printed
# score sheets go to demo/printed-sheets.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release
cd demo
VELTRACOR_PRINTER="file:$PWD/printed-sheets.txt" VELTRACOR_DRIVE_B="$PWD/drive-b" \
  exec ../build/release/gradora/gradora
