#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# skipping those already there. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libncurses-dev libsdl2-dev libcups2-dev libchafa-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  cups cups-client cups-bsd cups-filters poppler-utils fonts-dejavu-core
  tmux xvfb xauth xterm imagemagick sox libxtst6 openbox strace
  dpkg-dev desktop-file-utils man-db lintian appstream
  python3 ncurses-base ncurses-term util-linux libmount-dev
  fusefat exfat-fuse ntfs-3g dosfstools exfatprogs mtools sshfs openssh-client
  libcairo2-dev libpango1.0-dev libpaper-dev fontconfig
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
needs_sshd=0
dpkg-query -W -f='${Status}' openssh-server 2>/dev/null | grep -q "install ok installed" || needs_sshd=1
[ ${#missing[@]} -eq 0 ] && [ "$needs_sshd" = 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}$([ "$needs_sshd" = 1 ] && echo " openssh-server")"
"${as_root[@]}" apt-get update -qq
install() { DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "$@"; }
if [ ${#missing[@]} -gt 0 ]; then
  install "${missing[@]}"
fi

# The network-share test starts an sshd of its own on 127.0.0.1; the
# package's service, which would listen on every address, is kept from
# starting while it is installed.
if [ "$needs_sshd" = 1 ]; then
  made_policy=0
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee /usr/sbin/policy-rc.d >/dev/null
    "${as_root[@]}" chmod 755 /usr/sbin/policy-rc.d
    made_policy=1
  fi
  install openssh-server
  if [ "$made_policy" = 1 ]; then
    "${as_root[@]}" rm -f /usr/sbin/policy-rc.d
  fi
fi
