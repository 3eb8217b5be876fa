#!/usr/bin/env bash
# A fresh Debian 12 as debootstrap makes it (minbase bookworm), for checking that the
# project's own set-up installs everything the build, the packaging and the tests call
# for: a package that happens to be on a developer's machine is invisible anywhere else.
# The root gets this machine's Debian apt sources (bookworm and its updates and security
# suites), so it sees the same archive this machine does. Needs root (debootstrap,
# chroot); every mount lives in a private mount namespace and dies with it.
#
#   tools/fresh-debian.sh make ROOT         debootstrap a minimal root into ROOT
#   tools/fresh-debian.sh run ROOT CMD...   run CMD (a shell command) inside ROOT
#   tools/fresh-debian.sh test [CMD]        a new root with git and sudo added, a clone of
#                                           this checkout's HEAD in it, and CMD run there
#                                           (default: the README's tools/test.sh); the
#                                           root is removed afterwards
# The mirror is the first bookworm URI of this machine's apt sources; CORVID_DEBIAN_MIRROR
# overrides it. CORVID_FRESH_CCACHE=DIR lends the root a compiler cache (this machine's
# ccache folder, say): a header the root lacks still fails the build, since ccache reads
# every header again before it takes a result from the cache.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

die() { echo "fresh-debian: $*" >&2; exit 1; }

# This machine's Debian entries for bookworm, as "URI SUITE" lines, from deb822 files
# and one-line sources alike.
debian_sources() {
  python3 - /etc/apt/sources.list /etc/apt/sources.list.d/* <<'PY'
import sys, os
seen = []
def add(uri, suites):
    for s in suites:
        if s.startswith("bookworm") and (uri, s) not in seen:
            seen.append((uri, s))
for path in sys.argv[1:]:
    if not os.path.isfile(path):
        continue
    text = open(path, encoding="utf-8", errors="replace").read()
    if path.endswith(".sources"):
        for stanza in text.split("\n\n"):
            fields = {}
            for line in stanza.splitlines():
                if line.startswith("#") or ":" not in line or line[0].isspace():
                    continue
                k, v = line.split(":", 1)
                fields[k.strip().lower()] = v.split()
            if "deb" in fields.get("types", []) and fields.get("enabled", ["yes"])[0] != "no":
                for uri in fields.get("uris", []):
                    add(uri, fields.get("suites", []))
    elif path.endswith(".list"):
        for line in text.splitlines():
            words = [w for w in line.split("#", 1)[0].split() if not w.startswith("[")]
            if len(words) >= 3 and words[0] == "deb":
                add(words[1], [words[2]])
for uri, suite in seen:
    print(uri, suite)
PY
}

mirror() {
  if [ -n "${CORVID_DEBIAN_MIRROR:-}" ]; then echo "$CORVID_DEBIAN_MIRROR"; return; fi
  debian_sources | awk '$2 == "bookworm" { print $1; exit }'
}

make_root() {
  local root=$1 m
  [ "$(id -u)" -eq 0 ] || die "making a Debian root needs root (debootstrap, chroot)"
  command -v debootstrap >/dev/null || die "debootstrap is missing; run tools/setup.sh"
  m=$(mirror)
  [ -n "$m" ] || die "no bookworm entry in this machine's apt sources; set CORVID_DEBIAN_MIRROR"
  mkdir -p "$root"
  chmod 755 "$root"
  unshare --mount --propagation private debootstrap --variant=minbase bookworm "$root" "$m" \
    >"$root.debootstrap.log" 2>&1 || { tail -n 20 "$root.debootstrap.log" >&2; die "debootstrap from $m failed"; }
  rm -f "$root.debootstrap.log"
  # The same suites as this machine: a fresh install has the updates and security ones.
  {
    local uri suite
    if [ -n "${CORVID_DEBIAN_MIRROR:-}" ]; then
      echo "deb $CORVID_DEBIAN_MIRROR bookworm main"
    else
      debian_sources | while read -r uri suite; do echo "deb $uri $suite main"; done
    fi
  } >"$root/etc/apt/sources.list"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

# Runs a shell command inside the root with /proc, /sys, /dev and a private /tmp; the
# command's environment is a clean one, as a login would give.
run_in_root() {
  local root=$1; shift
  unshare --mount --propagation private /bin/bash -ec '
    root=$1; shift
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o size=8g tmpfs "$root/tmp"
    mkdir -p "$root/dev/shm" && mount -t tmpfs tmpfs "$root/dev/shm"
    if [ -n "${CORVID_FRESH_CCACHE:-}" ]; then
      mkdir -p "$root/root/.cache/ccache" && mount --bind "$CORVID_FRESH_CCACHE" "$root/root/.cache/ccache"
    fi
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      DEBIAN_FRONTEND=noninteractive CORVID_FRESH_ROOT=1 \
      ${CORVID_FRESH_CCACHE:+CCACHE_COMPILERCHECK=content} \
      /bin/bash -ec "$*"
  ' fresh-root "$root" "$@"
}

case "${1:-}" in
  make) [ $# -eq 2 ] || die "usage: tools/fresh-debian.sh make ROOT"; make_root "$2" ;;
  run) [ $# -ge 3 ] || die "usage: tools/fresh-debian.sh run ROOT CMD..."; root=$2; shift 2; run_in_root "$root" "$@" ;;
  mirror) mirror ;;
  test)
    shift
    cmd=${*:-tools/test.sh}
    root=$(mktemp -d "${TMPDIR:-/var/tmp}/corvid-fresh-debian.XXXXXX")
    trap 'rm -rf --one-file-system "$root"' EXIT
    start=$(date +%s)
    make_root "$root"
    echo "fresh-debian: minbase bookworm in $(( $(date +%s) - start )) s"
    git -C "$here" bundle create "$root/src.bundle" HEAD >/dev/null 2>&1
    run_in_root "$root" "apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends git sudo >/dev/null
      git clone -q /src.bundle /work/corvid && cd /work/corvid && $cmd"
    echo "fresh-debian: '$cmd' passed in a fresh Debian 12 root ($(( $(date +%s) - start )) s in all)"
    ;;
  *) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
