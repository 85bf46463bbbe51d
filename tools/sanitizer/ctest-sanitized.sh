#!/usr/bin/env bash
# Runs the sanitized suite: ctest-sanitized.sh BUILD_FOLDER JOBS
# LeakSanitizer's own stop-the-world tracer now and then crashes at a process's exit
# ("Tracer caught signal 11" ... "LeakSanitizer has encountered a fatal error"), after every
# test of the program has passed and without any leak report (a known fault of the runtime,
# google/sanitizers#1353). When, and only when, a failed run shows that signature, the failed
# programs run once more; they must pass then. Any other failure fails at once.
set -uo pipefail
build=$1
jobs=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --test-dir "$build" -j "$jobs" --output-on-failure 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [[ $status -ne 0 ]] && grep -q 'LeakSanitizer has encountered a fatal error' "$log" &&
   ! grep -qE 'ERROR: AddressSanitizer|ERROR: LeakSanitizer: detected|SUMMARY: [A-Za-z]*Sanitizer|runtime error:|\[  FAILED  \]|\*\*\*(Timeout|Exception)' "$log"; then
  echo "-- LeakSanitizer's tracer crashed at a program's exit; its failed programs run once more"
  ctest --test-dir "$build" --rerun-failed --output-on-failure
  status=$?
fi
exit "$status"
