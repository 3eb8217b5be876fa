#!/usr/bin/env bash
# A fresh Debian 12, made by tools/fresh-debian.sh (minimal bookworm), twice over:
# 1. the .deb alone: `apt install` it in the bare root (apt fetches its dependencies) and
#    run the installed program's --version there;
# 2. the README's promise: in the same root with git and sudo added, a clone of this
#    checkout's HEAD runs tools/test.sh, so a command that the build, the packaging or a
#    test calls for and tools/setup.sh does not install fails here, not on a newcomer's
#    machine (inside, this test skips itself). CORVID_FRESH_DEB_ONLY=1 stops after 1.
# The root borrows this machine's compiler cache when there is one. Needs root and a
# reachable Debian mirror; skipped otherwise.
#   debian_root_test.sh SOURCE_DIR PACKAGE_DIR VERSION
set -euo pipefail
source_dir=$1 packages=$2 version=$3
fresh=$source_dir/tools/fresh-debian.sh
skip() { echo "SKIPPED: $*"; exit 77; }

[ -z "${CORVID_FRESH_ROOT:-}" ] || skip "already inside a fresh Debian root"
[ "$(id -u)" -eq 0 ] || skip "a fresh Debian 12 root needs root (debootstrap, chroot)"
command -v debootstrap >/dev/null || skip "debootstrap is missing; run tools/setup.sh"
command -v unshare >/dev/null || skip "unshare is missing"
unshare --mount true 2>/dev/null || skip "no private mount namespace can be made here"
mirror=$("$fresh" mirror)
[ -n "$mirror" ] || skip "this machine's apt sources name no bookworm mirror"
python3 - "$mirror/dists/bookworm/Release" <<'PY' || skip "the Debian mirror $mirror cannot be reached"
import sys, urllib.request
urllib.request.urlopen(sys.argv[1], timeout=20).read(64)
PY
debs=("$packages"/*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no .deb in $packages (the package test makes it)" >&2; exit 1; }
deb=${debs[0]}
git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null || skip "$source_dir is not a git checkout to clone"

root=$(mktemp -d "${TMPDIR:-/var/tmp}/corvid-debian-root.XXXXXX")
trap 'rm -rf --one-file-system "$root"' EXIT
start=$(date +%s)
"$fresh" make "$root" || { echo "FAIL: debootstrap failed although $mirror answers" >&2; exit 1; }
bootstrapped=$(date +%s)
echo "debootstrap (minbase bookworm): $((bootstrapped - start)) s"

cp "$deb" "$root/var/tmp/"
name=$(basename "$deb")
set +e
out=$("$fresh" run "$root" "
  apt-get update -q >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; exit 1; }
  apt-get install -y -q --no-install-recommends /var/tmp/$name >>/tmp/apt.log 2>&1 || { tail -n 30 /tmp/apt.log; exit 1; }
  cd /
  corvid-theme-maker --version
" 2>&1)
rc=$?
set -e
installed=$(date +%s)
echo "apt install ./$name and --version: $((installed - bootstrapped)) s"
if [ "$rc" -ne 0 ]; then
  echo "$out" >&2
  echo "FAIL: installing the package into the fresh root failed" >&2
  exit 1
fi
[ "$(tail -n 1 <<<"$out")" = "corvid-theme-maker $version" ] ||
  { echo "FAIL: --version in the fresh root printed: $out" >&2; exit 1; }
echo "corvid-theme-maker $version runs in a fresh Debian 12 root"
[ -z "${CORVID_FRESH_DEB_ONLY:-}" ] || exit 0

git -C "$source_dir" bundle create "$root/var/tmp/src.bundle" HEAD 2>/dev/null
cache=$(ccache -k cache_dir 2>/dev/null || true)
[ -d "$cache" ] && export CORVID_FRESH_CCACHE=$cache
set +e
"$fresh" run "$root" "
  apt-get install -y -q --no-install-recommends git sudo >/tmp/apt.log 2>&1 || { tail -n 30 /tmp/apt.log; exit 1; }
  git clone -q /var/tmp/src.bundle /work/corvid && cd /work/corvid && tools/test.sh
" >"$root.log" 2>&1
rc=$?
set -e
echo "the README's tools/test.sh in the root: $(( $(date +%s) - installed )) s"
if [ "$rc" -ne 0 ]; then
  grep -E 'tests passed|tests failed|\(Failed\)|\*\*\*|FAIL|rror' "$root.log" | tail -n 40 >&2
  tail -n 60 "$root.log" >&2
  rm -f "$root.log"
  echo "FAIL: the README's test command fails on a fresh Debian 12 (see above)" >&2
  exit 1
fi
grep -E 'tests passed' "$root.log" | tail -n 1
rm -f "$root.log"
echo "tools/test.sh passes in a fresh Debian 12 root with only git and sudo added"
