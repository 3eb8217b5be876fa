#!/usr/bin/env bash
# Sets up, builds and runs every test suite (headless).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
"$here/tools/build.sh"
build=${BUILD_DIR:-$here/build}
ctest --test-dir "$build" --output-on-failure -j2
