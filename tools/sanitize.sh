#!/usr/bin/env bash
# Builds the whole program and its test suites with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak checking on) into build-sanitize/ (set
# SANITIZE_BUILD_DIR to change it) and runs every suite there.
# SANITIZE_TARGETS names the targets to build (all when unset); arguments go to ctest
# (`SANITIZE_TARGETS=livepreview_scene_test tools/sanitize.sh -R livepreview_scene`).
# Leaks inside system libraries we cannot fix are listed in tools/lsan.supp;
# nothing of our own belongs there.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD_DIR:-$here/build-sanitize}
# GCC's `undefined` leaves out float-cast-overflow (a double outside an int's range
# cast to int), so it is named; and its -fno-sanitize-recover=undefined does not reach
# that check, so every check is made to stop the program (=all).
sanitizers="address,undefined,float-cast-overflow"
flags="-fsanitize=$sanitizers -fno-omit-frame-pointer -fno-sanitize-recover=all"

"$here/tools/setup.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=$sanitizers" \
  -DCORVID_BUILD_BENCH=OFF >/dev/null
targets=()
for t in ${SANITIZE_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Installing and packaging are checked once, by tools/test.sh.
ctest --test-dir "$build" --output-on-failure -j"${SANITIZE_JOBS:-2}" --timeout 1800 -LE install "$@"
