#!/usr/bin/env bash
# Builds and runs every test: the release build with warnings as errors,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and
# the fuzz targets under clang (corpus replays and short runs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh all
jobs=$(nproc)
run_preset() {
  local preset=$1
  shift
  echo "=== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" "$@"
}
run_preset release
run_preset sanitize
run_preset fuzz -L fuzz
