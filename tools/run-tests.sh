#!/usr/bin/env bash
# Runs the suite of a build folder: run-tests.sh BUILD_FOLDER JOBS
# The tests' files (databases, payment files, PDFs) go to a private folder on a memory file
# system when the machine has one: the tests sync their commits as the system does, and on
# a disk those syncs were half of the suite's time; a killed process leaves the same on
# either. The folder is removed at the end.
# LeakSanitizer's own stop-the-world tracer now and then crashes at a process's exit
# ("Tracer caught signal 11" ... "LeakSanitizer has encountered a fatal error"), after every
# test of the program has passed and without any leak report (a known fault of the runtime,
# google/sanitizers#1353). When, and only when, a failed run shows that signature, the failed
# programs run once more; they must pass then. Any other failure fails at once.
set -uo pipefail
build=$1
jobs=$2
log=$(mktemp)
scratch=""
if [[ -d /dev/shm && -w /dev/shm ]]; then
  scratch=$(mktemp -d /dev/shm/torka-tests.XXXXXX) && chmod 700 "$scratch" && export TMPDIR=$scratch
fi
trap 'rm -f "$log"; [[ -n "$scratch" ]] && rm -rf "$scratch"' EXIT
# The tests' servers are python3 scripts, started a few hundred times a pass: python3 is
# resolved once here, so that a version manager's shim on the PATH (pyenv's runs a dozen
# shell processes per start, ten times the interpreter's own start) is not run each time.
if python=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null) && [[ -x "$python" ]]; then
  [[ -n "$scratch" ]] || { scratch=$(mktemp -d) && chmod 700 "$scratch"; }
  mkdir -p "$scratch/bin" && ln -sf "$python" "$scratch/bin/python3" && export PATH="$scratch/bin:$PATH"
fi
# The tests' model databases (the schema, the seeds) are made once per run and shared by its
# processes through this folder, which goes with the run.
[[ -n "$scratch" ]] || { scratch=$(mktemp -d) && chmod 700 "$scratch"; }
mkdir -p "$scratch/models" && export TORKA_TEST_MODELS="$scratch/models"
ctest --test-dir "$build" -j "$jobs" --output-on-failure 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [[ $status -ne 0 ]] && grep -q 'LeakSanitizer has encountered a fatal error' "$log" &&
   ! grep -qE 'ERROR: AddressSanitizer|ERROR: LeakSanitizer: detected|SUMMARY: [A-Za-z]*Sanitizer|runtime error:|\[  FAILED  \]|\*\*\*(Timeout|Exception)' "$log"; then
  echo "-- LeakSanitizer's tracer crashed at a program's exit; its failed programs run once more"
  ctest --test-dir "$build" --rerun-failed --output-on-failure
  status=$?
fi
exit "$status"
