#!/usr/bin/env bash
# Installs the Debian packages the Windows build and its tests need (the MinGW-w64
# cross compiler, Wine, Xvfb, fonts, the source-package tools, NSIS and zip for the
# installer and the portable zip), and makes Debian's
# source packages reachable: a deb-src entry is added for every deb entry of the
# machine's own apt sources, with the same URIs, suites and components.
# Idempotent: does nothing when everything is there. Runs as root or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build ccache pkg-config dpkg-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine wine64 xvfb xauth fonts-wqy-microhei
  googletest tcl
  gcab
  nsis zip
)

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup-windows: need root or sudo" >&2; exit 1; }
  sudo=(sudo)
fi
apt_get() {
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-windows: installing ${missing[*]}"
  apt_get update -q
  updated=1
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi

# deb-src entries copied from the deb entries already configured (deb822 .sources files
# and one-line sources.list files), so that `apt-get source` reaches the same archive.
list=/etc/apt/sources.list.d/corvid-deb-src.sources
have_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}
if ! have_src; then
  entries=$(
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      # Paragraphs whose Types include deb: repeat them with Types: deb-src.
      awk 'BEGIN { RS=""; FS="\n" }
           {
             deb = 0; out = ""
             for (i = 1; i <= NF; i++) {
               line = $i
               if (line ~ /^#/) continue
               if (line ~ /^Types:/) { if (line ~ /(^|[ \t])deb([ \t]|$)/) deb = 1; line = "Types: deb-src" }
               if (line ~ /^Enabled:[ \t]*no/) { deb = 0 }
               out = out line "\n"
             }
             if (deb) printf "%s\n", out
           }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -nE 's/^[[:space:]]*deb[[:space:]]+(\[([^]]*)\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+)[[:space:]]*(.*)$/Types: deb-src\nURIs: \3\nSuites: \4\nComponents: \5\n/p' "$f"
    done
  )
  if [ -z "$entries" ]; then
    echo "setup-windows: no apt sources found to copy a deb-src entry from" >&2
    exit 1
  fi
  echo "setup-windows: adding deb-src entries ($list)"
  printf '%s\n' "$entries" | "${sudo[@]}" tee "$list" >/dev/null
  updated=0
fi
[ "$updated" = 1 ] || apt_get update -q >/dev/null
