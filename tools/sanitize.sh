#!/usr/bin/env bash
# Builds the whole program and its test suites with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak checking on) into build-sanitize/ (set
# SANITIZE_BUILD_DIR to change it) and runs every suite there.
# Leaks inside system libraries we cannot fix are listed in tools/lsan.supp;
# nothing of our own belongs there.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD_DIR:-$here/build-sanitize}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"

"$here/tools/setup.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCORVID_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Installing and packaging are checked once, by tools/test.sh.
ctest --test-dir "$build" --output-on-failure -j"${SANITIZE_JOBS:-2}" --timeout 1800 -LE install "$@"
