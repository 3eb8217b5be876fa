#!/usr/bin/env bash
# cmake --install into a temporary DESTDIR, under two prefixes: the tree holds the
# program, the registration script, the desktop entry, the icons and the metainfo;
# the desktop entry and the metainfo pass the real validators; the installed program
# answers --help and --version without a display; the installed registration script
# registers a browser.
#   install_test.sh SOURCE_DIR BUILD_DIR APP_ID VERSION
set -euo pipefail
source_dir=$1 build=$2 app_id=$3 version=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/corvid-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { printf 'FAIL: %b\n' "$*" >&2; failures=$((failures + 1)); }
check() { local what=$1; shift; "$@" || fail "$what"; }

no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

# A PNG's width and height, from its header.
png_size() {
  python3 - "$1" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
print("%dx%d" % struct.unpack(">II", head[16:24]))
PY
}

for prefix in /usr /opt/corvid; do
  echo "== cmake --install, prefix $prefix"
  dest=$work/dest$(echo "$prefix" | tr / _)
  DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null
  root=$dest$prefix

  expected=(
    bin/corvid-theme-maker
    bin/corvid-register-chromium
    share/applications/$app_id.desktop
    share/metainfo/$app_id.metainfo.xml
    share/icons/hicolor/scalable/apps/corvid-theme-maker.svg
    share/doc/corvid-theme-maker/README.md
  )
  for size in 16 22 24 32 48 64 128 256 512; do
    expected+=(share/icons/hicolor/${size}x${size}/apps/corvid-theme-maker.png)
  done
  for f in "${expected[@]}"; do
    [ -f "$root/$f" ] || fail "$prefix: $f is not installed"
  done
  # Nothing outside the prefix, nothing but what is expected (no tests, no tools).
  actual=$(cd "$dest" && find . -type f | sed 's|^\./||' | sort)
  wanted=$(for f in "${expected[@]}"; do echo "${prefix#/}/$f"; done | sort)
  [ "$actual" = "$wanted" ] || fail "$prefix: installed files differ:\n$(diff <(echo "$wanted") <(echo "$actual"))"
  check "$prefix: program is executable" test -x "$root/bin/corvid-theme-maker"
  check "$prefix: script is executable" test -x "$root/bin/corvid-register-chromium"

  for size in 16 22 24 32 48 64 128 256 512; do
    got=$(png_size "$root/share/icons/hicolor/${size}x${size}/apps/corvid-theme-maker.png") || got=unreadable
    [ "$got" = "${size}x${size}" ] || fail "$prefix: the ${size}px icon is $got"
  done
  grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/corvid-theme-maker.svg" ||
    fail "$prefix: the scalable icon is no SVG"

  echo "== validators"
  check "desktop-file-validate" desktop-file-validate "$root/share/applications/$app_id.desktop"
  check "appstreamcli validate" appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml"

  echo "== the installed program without a display"
  out=$(no_display "$root/bin/corvid-theme-maker" --version) || fail "$prefix: --version failed"
  [ "$out" = "corvid-theme-maker $version" ] || fail "$prefix: --version printed '$out'"
  out=$(no_display "$root/bin/corvid-theme-maker" --help) || fail "$prefix: --help failed"
  grep -q '^Usage: corvid-theme-maker' <<<"$out" || fail "$prefix: --help printed no usage"
  # Installed where it may not write, its settings are in the user's config folder.
  if [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$root/bin"
    grep -q "settings:  $work/config/corvid-theme-maker/corvid-theme-maker.ini" \
      <<<"$(XDG_CONFIG_HOME=$work/config no_display "$root/bin/corvid-theme-maker" --help)" ||
      fail "$prefix: --help names no settings file in the config folder"
    chmod u+w "$root/bin"
  fi
  set +e
  no_display "$root/bin/corvid-theme-maker" --no-such-option >/dev/null 2>"$work/err"
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "$prefix: an unknown option ended with $rc"
  grep -q '^Usage: corvid-theme-maker' "$work/err" || fail "$prefix: no usage on stderr"

  echo "== the installed registration script"
  out=$("$root/bin/corvid-register-chromium" --help) || fail "$prefix: corvid-register-chromium --help failed"
  grep -q 'corvid-register-chromium --unregister' <<<"$out" || fail "$prefix: its help names it otherwise"
  config=$work/reg-config data=$work/reg-data
  rm -rf "$config" "$data"
  XDG_CONFIG_HOME=$config XDG_DATA_HOME=$data CHROMIUM=/bin/true \
    "$root/bin/corvid-register-chromium" >/dev/null || fail "$prefix: registering failed"
  grep -q '"last_install_path"=' "$config/corvid-theme-maker/registry.reg" 2>/dev/null ||
    fail "$prefix: no registry file written"
  check "$prefix: launcher written" test -x "$data/corvid-host/Corvid/Chrome/Application/Corvid.exe"
  XDG_CONFIG_HOME=$config XDG_DATA_HOME=$data "$root/bin/corvid-register-chromium" --unregister >/dev/null ||
    fail "$prefix: unregistering failed"
  check "$prefix: registry file removed" test ! -e "$config/corvid-theme-maker/registry.reg"
done

echo "== -DCORVID_PROGRAM_ONLY=ON configures the editor alone"
only=$work/program-only
cmake -S "$source_dir" -B "$only" -DCORVID_PROGRAM_ONLY=ON >/dev/null
targets=$(cmake --build "$only" --target help)
grep -q 'corvid-theme-maker' <<<"$targets" || fail "program-only: no corvid-theme-maker target"
if grep -Eq '_test$|_bench$|page-screenshots|fake-browser' <<<"$(sed 's/^\.\.\. //; s/ .*//' <<<"$targets")"; then
  fail "program-only: tests, benchmarks or tools are configured"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all install checks passed"
