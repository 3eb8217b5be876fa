#!/usr/bin/env bash
# Runs a fuzz target (manifest_fuzzer, scene_fuzzer) on the seed corpus for SECONDS (0: until stopped).
#   fuzz/run.sh FUZZER SECONDS [libFuzzer flags...]
# New inputs go to a scratch folder that is removed afterwards; a failing input is kept
# as ./crash-* (or where -artifact_prefix= says). Exits 77 when FUZZER is not built.
set -euo pipefail
fuzzer=${1:-}
seconds=${2:-45}
shift 2 || true
if [ -z "$fuzzer" ] || [ ! -x "$fuzzer" ]; then
  echo "fuzzer not built (it needs clang++ and libclang-rt-14-dev): skipped"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$fuzzer" -dict="$here/manifest.dict" -max_len=16384 -max_total_time="$seconds" \
  -print_final_stats=1 "$@" "$work" "$here/corpus"
