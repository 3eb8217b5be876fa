#!/usr/bin/env bash
# Runs the editor on a virtual X display and saves a screenshot of it.
#   tools/screenshot.sh [out.png] [seconds to wait, default 3]
# Builds nothing: run tools/build.sh (or tools/run.sh) first.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
program=$build/corvid-theme-maker
out=${1:-screenshot.png}
delay=${2:-3}
[[ $out == /* ]] || out=$PWD/$out
[ -x "$program" ] || { echo "screenshot: $program is not built; run tools/build.sh" >&2; exit 1; }
for tool in xvfb-run import; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing; run tools/setup.sh" >&2; exit 1; }
done

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" &
  pid=$!
  sleep "$2"
  status=0
  import -window root "$3" || status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit "$status"
' screenshot "$program" "$delay" "$out"
echo "Saved $out"
