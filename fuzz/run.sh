#!/usr/bin/env bash
# Runs a fuzz target on its seed corpus for SECONDS (0: until stopped).
#   fuzz/run.sh FUZZER SECONDS [libFuzzer flags...]
# The seeds of fuzz/NAME_fuzzer are fuzz/NAME-corpus/ when there is one (history_fuzzer),
# else the manifests of fuzz/corpus/ with their dictionary (manifest_fuzzer, scene_fuzzer).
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
flags=() seeds=$here/$(basename "$fuzzer" _fuzzer)-corpus
if [ ! -d "$seeds" ]; then
  flags=(-dict="$here/manifest.dict" -max_len=16384) seeds=$here/corpus
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$fuzzer" "${flags[@]}" -max_total_time="$seconds" -print_final_stats=1 "$@" "$work" "$seeds"
