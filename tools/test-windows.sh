#!/usr/bin/env bash
# Builds the Windows program and its suites (tools/build-windows.sh --tests) and runs
# the suites under Wine through ctest, headless (Xvfb), in a Wine prefix of their own,
# build-windows/wine-prefix. The prefix is made once; the set-up the suites need there
# (Chinese fonts for "宋体", "SimSun" and "MS Shell Dlg") is done here, never by the
# program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$here/build-windows}
WINDOWS_BUILD_DIR=$build "$here/tools/build-windows.sh" --tests

export WINEPREFIX=$build/wine-prefix
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# ctest and the prefix's wineserver run inside one virtual display.
run_in_display() {
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$1"
}

if [ ! -f "$WINEPREFIX/.corvid-ready" ]; then
  echo "test-windows: making the Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  run_in_display '
    set -e
    wineboot -i >/dev/null 2>&1
    key="HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes"
    for face in "宋体" "SimSun" "MS Shell Dlg" "MS Shell Dlg 2"; do
      wine reg add "$key" /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
    done
    wineserver -w'
  touch "$WINEPREFIX/.corvid-ready"
fi

status=0
run_in_display "ctest --test-dir '$build' --output-on-failure -j${JOBS:-2}; code=\$?; wineserver -k >/dev/null 2>&1 || true; exit \$code" || status=$?
exit $status
