#!/bin/sh
# Builds the tests of the point search with every skip of the fast scan
# checked the slow way (a violated claim aborts) and runs them: the ctest
# label "verify". A build that has no such test fails.
# Usage: scripts/verify.sh [build directory]   (default: build-verify)
set -eu
cd "$(dirname "$0")/.."
build_dir=${1:-build-verify}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DPOLYVISTA_VERIFY_SKIPS=ON \
  -DPOLYVISTA_BENCH=OFF
cmake --build "$build_dir" -j "$jobs" --target polyvista_verify_tests
ctest --test-dir "$build_dir" -L verify --no-tests=error --output-on-failure -j "$jobs"
