#!/usr/bin/env bash
# Configures and builds into build/ (set BUILD_DIR to change it).
#   tools/build.sh                  the editor, its tests, benchmarks and tools
#   tools/build.sh --program-only   the editor alone
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
only=OFF
[ "${1:-}" = --program-only ] && only=ON
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVID_PROGRAM_ONLY=$only >/dev/null
cmake --build "$build" -j"$(nproc)"
