#!/usr/bin/env bash
# The .deb on a fresh Debian 12: debootstrap a minimal bookworm root into a folder,
# `apt install` the package there (apt fetches its dependencies) and run the installed
# program's --version inside the root. Needs root and a reachable Debian mirror
# (CORVID_DEBIAN_MIRROR, default http://deb.debian.org/debian); skipped otherwise.
# Every mount lives in a private mount namespace and dies with it.
#   debian_root_test.sh PACKAGE_DIR VERSION
set -euo pipefail
packages=$1 version=$2
mirror=${CORVID_DEBIAN_MIRROR:-http://deb.debian.org/debian}
skip() { echo "SKIPPED: $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "installing the .deb into a fresh Debian 12 root needs root (debootstrap, chroot)"
command -v debootstrap >/dev/null || skip "debootstrap is missing; run tools/setup.sh"
command -v unshare >/dev/null || skip "unshare is missing"
unshare --mount true 2>/dev/null || skip "no private mount namespace can be made here"
python3 - "$mirror/dists/bookworm/Release" <<'PY' || skip "the Debian mirror $mirror cannot be reached"
import sys, urllib.request
urllib.request.urlopen(sys.argv[1], timeout=20).read(64)
PY
debs=("$packages"/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no .deb in $packages (the package test makes it)" >&2; exit 1; }
deb=${debs[0]}

root=$(mktemp -d "${TMPDIR:-/var/tmp}/corvid-debian-root.XXXXXX")
trap 'rm -rf --one-file-system "$root"; rm -f "$root.log"' EXIT
chmod 755 "$root"
log=$root.log
start=$(date +%s)
if ! unshare --mount --propagation private \
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "FAIL: debootstrap failed although $mirror answers" >&2
  exit 1
fi
bootstrapped=$(date +%s)
echo "debootstrap (minbase bookworm): $((bootstrapped - start)) s"

cp "$deb" "$root/tmp/"
name=$(basename "$deb")
set +e
out=$(unshare --mount --propagation private chroot "$root" /bin/sh -ec "
  mount -t proc proc /proc
  export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
  apt-get update -q >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; exit 1; }
  apt-get install -y -q --no-install-recommends /tmp/$name >>/tmp/apt.log 2>&1 || { tail -n 30 /tmp/apt.log; exit 1; }
  cd /
  unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
  corvid-theme-maker --version
" 2>&1)
rc=$?
set -e
installed=$(date +%s)
rm -f "$log"
echo "apt install ./$name and --version: $((installed - bootstrapped)) s (total $((installed - start)) s)"
if [ "$rc" -ne 0 ]; then
  echo "$out" >&2
  echo "FAIL: installing the package into the fresh root failed" >&2
  exit 1
fi
[ "$(tail -n 1 <<<"$out")" = "corvid-theme-maker $version" ] ||
  { echo "FAIL: --version in the fresh root printed: $out" >&2; exit 1; }
echo "corvid-theme-maker $version runs in a fresh Debian 12 root"
