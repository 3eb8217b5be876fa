#!/usr/bin/env bash
# Cross-builds the Windows program, build-windows/corvid-theme-maker.exe, with Debian's
# MinGW-w64 (set WINDOWS_BUILD_DIR to move build-windows/).
#   tools/build-windows.sh           the program
#   tools/build-windows.sh --tests   the program, the suites that run under Wine, the
#                                    benchmarks that need no window and the developer
#                                    tools (page-screenshots-windows), and the package
#   tools/build-windows.sh --package the program, its installer and its portable zip
#                                    (build-windows/corvid-theme-maker-<version>-setup.exe
#                                    and -win64.zip)
# Installs what it needs first (tools/setup.sh, tools/setup-windows.sh), builds the
# libraries once (tools/windows-deps.sh), draws the template cabinet and the icon with
# a host build (build-windows/host), then builds incrementally.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$here/build-windows}
jobs=${JOBS:-2}
tests=OFF
package=0
for arg in "$@"; do
  case $arg in
    --tests) tests=ON ;;
    --package) package=1 ;;
    *) echo "usage: tools/build-windows.sh [--tests] [--package]" >&2; exit 2 ;;
  esac
done

"$here/tools/setup.sh"
"$here/tools/setup-windows.sh"
WINDOWS_BUILD_DIR=$build "$here/tools/windows-deps.sh"

# The template cabinet and the icon, drawn by the Linux tools.
host=$build/host
resources=$build/host-resources
mkdir -p "$resources"
cmake -S "$here" -B "$host" -DCMAKE_BUILD_TYPE=Release -DCORVID_PROGRAM_ONLY=ON >/dev/null
cmake --build "$host" -j"$jobs" --target corvid_template_cabinet render-icons >/dev/null
cmake -E copy_if_different "$host/res/template.cab" "$resources/template.cab"
"$host/desktop/render-icons" --ico "$host/corvid.ico"
cmake -E copy_if_different "$host/corvid.ico" "$resources/corvid.ico"

cmake -S "$here" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$build/deps/prefix" \
  -DCORVID_HOST_RESOURCES="$resources" \
  -DCORVID_BUILD_TESTS=$tests -DCORVID_BUILD_BENCH=$tests -DCORVID_BUILD_TOOLS=$tests >/dev/null
if [ "$tests" = ON ]; then
  # The installer's suite needs the package, so this makes it too.
  cmake --build "$build" -j"$jobs"
else
  cmake --build "$build" -j"$jobs" --target corvid-theme-maker
fi
echo "build-windows: $build/corvid-theme-maker.exe"
if [ "$package" = 1 ]; then
  cmake --build "$build" -j"$jobs" --target corvid_windows_package
  for f in "$build"/corvid-theme-maker-*-setup.exe "$build"/corvid-theme-maker-*-win64.zip; do
    echo "build-windows: $f"
  done
fi
