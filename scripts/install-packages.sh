#!/usr/bin/env bash
# Installs the Debian packages that are missing: with "programs", those that
# building and running the programs need (scripts/demo.sh); without an
# argument, or with "all", those and the ones the tests need
# (scripts/test.sh). Runs apt-get as root, or through sudo.
#
# The tests start the servers they talk to themselves (a private CUPS
# scheduler, an sshd on 127.0.0.1), so a service that a package installed
# here for the tests would run (the system's CUPS scheduler, an ssh server
# listening on every address) is neither started now nor at boot. A
# package that was installed before is left as it was.
set -euo pipefail

program_packages=(
  cmake ninja-build g++ pkg-config
  libncurses-dev ncurses-base ncurses-term libsdl2-dev libcups2-dev libchafa-dev
  libcairo2-dev libpango1.0-dev libpaper-dev fontconfig fonts-dejavu-core
  libmount-dev util-linux libxlsxwriter-dev libzip-dev
)
test_packages=(
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  cups cups-client cups-bsd cups-filters poppler-utils
  tmux xvfb xauth xterm imagemagick sox libxtst6 openbox strace
  dpkg-dev desktop-file-utils man-db lintian appstream python3 python3-openpyxl gnumeric acl
  fusefat exfat-fuse ntfs-3g dosfstools exfatprogs mtools sshfs openssh-client openssh-server
)

case "${1:-all}" in
  programs) packages=("${program_packages[@]}") ;;
  all) packages=("${program_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [programs|all]" >&2
    exit 2
    ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq

# No service starts while the packages are installed (invoke-rc.d asks
# policy-rc.d, and 101 means "not now").
made_policy=0
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee /usr/sbin/policy-rc.d >/dev/null
  "${as_root[@]}" chmod 755 /usr/sbin/policy-rc.d
  made_policy=1
fi
remove_policy() {
  if [ "$made_policy" = 1 ]; then
    "${as_root[@]}" rm -f /usr/sbin/policy-rc.d
  fi
}
trap remove_policy EXIT
installed_packages() { dpkg-query -W -f='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort; }
before=$(installed_packages)
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
# With what they pulled in (cups brings the scheduler's cups-daemon).
mapfile -t new_packages < <(comm -13 <(echo "$before") <(installed_packages))
[ ${#new_packages[@]} -gt 0 ] || exit 0

# Nor at boot: the units and init scripts that the packages just installed
# enabled are disabled again.
units=$(dpkg-query -L "${new_packages[@]}" 2>/dev/null |
  grep -E '^/(usr/)?lib/systemd/system/[^/@]+\.(service|socket|path)$' || true)
for unit in $units; do
  name=$(basename "$unit")
  if command -v systemctl >/dev/null &&
    [ "$(systemctl is-enabled "$name" 2>/dev/null || true)" = enabled ]; then
    "${as_root[@]}" systemctl disable --quiet "$name"
    echo "Disabled at boot: $name"
  fi
done
scripts=$(dpkg-query -L "${new_packages[@]}" 2>/dev/null | grep -E '^/etc/init\.d/[^/]+$' || true)
for script in $scripts; do
  name=$(basename "$script")
  if ls /etc/rc[2-5].d/S??"$name" >/dev/null 2>&1; then
    "${as_root[@]}" update-rc.d "$name" disable >/dev/null 2>&1
    echo "Disabled at boot: /etc/init.d/$name"
  fi
done
