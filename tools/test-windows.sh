#!/usr/bin/env bash
# Builds the Windows program and its suites (tools/build-windows.sh --tests) and runs
# the suites under Wine through ctest, headless (Xvfb), in a Wine prefix of their own,
# build-windows/wine-prefix, and copies of it set to other DPIs (tools/wine-prefixes.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$here/build-windows}
WINDOWS_BUILD_DIR=$build "$here/tools/build-windows.sh" --tests

source "$here/tools/wine-prefixes.sh"
export WINEPREFIX=$build/wine-prefix
make_wine_prefix "$build"
# The DPI suite runs again at 150 % and 200 %, each in a copy of the prefix of its own.
for dpi in 144 192; do wine_prefix_for_dpi "$build" "$dpi" >/dev/null; done

status=0
# Each prefix's wineserver and services are started here, on their own, with no pipe
# of ctest's: started by the first suite's wine, they would hold that suite's output
# open while any other suite kept them alive, and ctest would wait for it (minutes,
# or the suite's timeout). The suites run one at a time (JOBS=2 for two): typing and
# focus go to the window in front, and beside another suite's windows a page suite
# now and then lost its keys.
run_in_display "for prefix in '$build/wine-prefix' '$build'/wine-prefix-dpi*; do
    WINEPREFIX=\$prefix wineserver -p </dev/null >/dev/null 2>&1
    WINEPREFIX=\$prefix wine cmd /c exit </dev/null >/dev/null 2>&1; done
  ctest --test-dir '$build' --output-on-failure -j${JOBS:-1}; code=\$?
  for prefix in '$build/wine-prefix' '$build'/wine-prefix-dpi*; do WINEPREFIX=\$prefix wineserver -k >/dev/null 2>&1 || true; done
  exit \$code" || status=$?
exit $status
