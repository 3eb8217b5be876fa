#!/usr/bin/env bash
# cpack -G DEB: the Debian package holds what cmake --install installs, under /usr;
# its dependencies come from dpkg-shlibdeps (plus Qt's platform plugins), Chromium is
# a recommendation; the packaged program answers --version without a display.
#   package_test.sh BUILD_DIR OUT_DIR APP_ID VERSION    (leaves the .deb in OUT_DIR)
set -euo pipefail
build=$1 out=$2 app_id=$3 version=$4
failures=0
fail() { printf 'FAIL: %b\n' "$*" >&2; failures=$((failures + 1)); }

rm -rf "$out"
mkdir -p "$out"
(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >cpack.log 2>&1) ||
  { cat "$out/cpack.log" >&2; echo "FAIL: cpack -G DEB failed" >&2; exit 1; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb in $out" >&2; exit 1; }
deb=${debs[0]}
echo "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = corvid-theme-maker ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
echo "Depends: $depends"
echo "Recommends: $(field Recommends)"
# What dpkg-shlibdeps finds in the program, with versions, and the plugins named by hand.
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libjsoncpp25 libsqlite3-0 \
         libmspack0 qt6-qpa-plugins; do
  grep -qxF "$p" <<<"$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")" || fail "Depends lacks $p"
done
grep -Eq '\(>= [0-9]' <<<"$depends" || fail "Depends carries no versions from dpkg-shlibdeps"
grep -Eq '(^|, )chromium(,|$)' <<<"$(field Recommends)" || fail "Chromium is not recommended"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/corvid-theme-maker ./usr/bin/corvid-register-chromium \
         ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/corvid-theme-maker.png \
         ./usr/share/icons/hicolor/scalable/apps/corvid-theme-maker.svg; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done

unpacked=$out/unpacked
dpkg-deb -x "$deb" "$unpacked"
got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$unpacked/usr/bin/corvid-theme-maker" --version) ||
  fail "the packaged program's --version failed"
[ "$got" = "corvid-theme-maker $version" ] || fail "the packaged program printed '$got'"
rm -rf "$unpacked"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all package checks passed"
