#!/usr/bin/env bash
# Tries the Debian package as a student's fresh Debian 12 machine would take it: a minimal
# Debian 12 made by debootstrap, in a chroot; `dpkg -i` of the package, which stops for its
# missing dependencies, and `apt-get -f install` to bring them (without recommended
# packages, so the Depends line alone must be enough); then, as an ordinary user in a
# virtual display, the program started from its desktop entry (tests/install/menu_start.sh).
#   scripts/package-trial.sh DEB [FOLDER]
# Needs root and the network (the Debian mirror, MEROLT_MIRROR). FOLDER (default
# /var/tmp/merolt-trial) is made afresh each time; the clean system is kept as a tarball in
# /var/cache/merolt-trial, so only the first trial runs debootstrap. About 1.5 GB of disk.
set -euo pipefail
deb=$(readlink -f "${1:?usage: scripts/package-trial.sh DEB [FOLDER]}")
root=${2:-/var/tmp/merolt-trial}
mirror=${MEROLT_MIRROR:-http://deb.debian.org/debian}
cache=/var/cache/merolt-trial/bookworm-minbase.tar
here=$(cd "$(dirname "$0")/.." && pwd)
[[ $(id -u) -eq 0 ]] || { echo "package-trial: needs root (debootstrap, chroot)" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8

if ! command -v debootstrap >/dev/null; then
    apt-get update -qq
    apt-get install -y --no-install-recommends debootstrap
fi

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT

rm -rf "$root"
mkdir -p "$root" "$(dirname "$cache")"
if [[ -f $cache ]]; then
    tar -xf "$cache" -C "$root"
else
    debootstrap --variant=minbase bookworm "$root" "$mirror"
    tar -cf "$cache" -C "$root" .
fi
for m in proc sys dev dev/pts dev/shm; do
    mount --bind "/$m" "$root/$m"
    mounted+=("$root/$m")
done
in_root() { chroot "$root" "$@"; }

cp "$deb" "$root/tmp/"
package=/tmp/$(basename "$deb")
in_root apt-get update -qq
echo "package-trial: dpkg -i $(basename "$deb")"
in_root dpkg -i "$package" || echo "package-trial: dpkg stopped for the dependencies, as expected"
in_root apt-get -f install -y --no-install-recommends -q
status=$(in_root dpkg-query -W -f='${Status} ${Version}' merolt)
[[ $status == "install ok installed "* ]] || { echo "package-trial: merolt is $status" >&2; exit 1; }
echo "package-trial: merolt $status"
# Every library of the program and of its movie player is there.
if in_root ldd /usr/bin/merolt /usr/lib/merolt/merolt_ruffle.so /usr/lib/merolt/merolt_audiere.so /usr/lib/merolt/merolt-player | grep 'not found'; then
    echo "package-trial: a library is missing" >&2
    exit 1
fi

# The trial's own tools, not the package's: a virtual display and a driver for it.
in_root apt-get install -y --no-install-recommends -q xvfb xdotool
in_root useradd --create-home student
mkdir -p -m 1777 "$root/tmp/.X11-unix"
mkdir -p "$root/opt/trial"
cp "$here/tests/common/with_xvfb.sh" "$here/tests/common/e2e_program.sh" \
    "$here/tests/install/menu_start.sh" "$root/opt/trial/"
# In a network namespace of its own: X servers also listen on abstract sockets, which a
# chroot shares with the machine, and the trial must meet no display but its own.
unshare --net chroot "$root" runuser -u student -- env -i HOME=/home/student PATH=/usr/bin:/bin LANG=C.UTF-8 \
    /opt/trial/with_xvfb.sh /opt/trial/menu_start.sh
echo "package-trial: the package installs on a clean Debian 12 and starts from its menu entry"
