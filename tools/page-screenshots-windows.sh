#!/usr/bin/env bash
# Renders every dialog and page of the Windows build to PNG files, under Wine on a
# virtual display, in a copy of the suites' Wine prefix (tools/test-windows.sh makes
# them; a DPI other than 96 takes the copy made for it):
#   tools/page-screenshots-windows.sh OUTDIR [--dpi 96|144|192] [PAGE...]
# Builds the tool first (tools/build-windows.sh --tests).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$here/build-windows}
out=${1:?usage: page-screenshots-windows.sh OUTDIR [--dpi 96|144|192] [PAGE...]}
shift
dpi=96
if [ "${1:-}" = --dpi ]; then
  dpi=${2:?--dpi needs 96, 144 or 192}
  shift 2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

WINDOWS_BUILD_DIR=$build "$here/tools/build-windows.sh" --tests >/dev/null
source "$here/tools/wine-prefixes.sh"
export WINEPREFIX
WINEPREFIX=$(wine_prefix_for_dpi "$build" "$dpi")

theme=$(mktemp -d)
trap 'rm -rf "$theme"' EXIT
xvfb-run -a -s "-screen 0 2200x1800x24" bash -c '
  status=0
  wine "$1" "$(winepath -w "$2")" "$(winepath -w "$3")" "${@:4}" || status=$?
  wineserver -k >/dev/null 2>&1 || true
  exit $status
' screenshots "$build/tools/page-screenshots/page-screenshots-windows.exe" "$out" "$theme" "$@"
