#!/usr/bin/env bash
# Runs a Windows program of the build under Wine for ctest (the cross-compiling
# emulator). What Wine starts beside the program (its server, services, the desktop
# process) outlives it, and holding ctest's pipe it would keep the test running until
# the last of them ends: they get a file instead, whose text follows once the program
# has ended.
set -u
out=$(mktemp)
wine "$@" >"$out" 2>&1 </dev/null
status=$?
cat "$out"
rm -f "$out"
exit $status
