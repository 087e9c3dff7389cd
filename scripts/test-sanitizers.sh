#!/usr/bin/env bash
# The sanitizer stage of the tests: the whole ctest suite built in
# build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer; any
# report, a leak included, fails the run.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build_flint
configure "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOLYVISTA_SANITIZE=ON \
  -DPOLYVISTA_BENCH=OFF
cmake --build "$root/build-asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  run_ctest "$root/build-asan"
