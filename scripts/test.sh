#!/usr/bin/env bash
# Builds and runs every test: the release build with warnings as errors,
# then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the fuzz targets briefly under clang.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh
jobs=$(nproc)
for preset in release sanitize fuzz; do
  echo "=== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
