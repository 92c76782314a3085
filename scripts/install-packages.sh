#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# skipping those already there. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libncurses-dev libsdl2-dev libcups2-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  cups cups-client cups-bsd cups-filters poppler-utils fonts-dejavu-core
  tmux xvfb xauth xterm imagemagick sox libxtst6 openbox
  dpkg-dev desktop-file-utils man-db
  python3 ncurses-base util-linux libmount-dev
  libcairo2-dev libpango1.0-dev libpaper-dev fontconfig
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
