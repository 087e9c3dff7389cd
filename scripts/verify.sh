#!/usr/bin/env bash
# Builds the tests of the point search with every skip of the fast scan
# checked the slow way (a violated claim aborts) and runs them: the ctest
# label "verify". A build that has no such test fails.
# Usage: scripts/verify.sh [build directory [cmake option...]]
#        (default: build-verify)
set -euo pipefail
source "$(dirname "$0")/common.sh"

build_dir=${1:-$root/build-verify}
shift || true
configure "$build_dir" -DCMAKE_BUILD_TYPE=Release -DPOLYVISTA_VERIFY_SKIPS=ON -DPOLYVISTA_BENCH=OFF \
  "$@"
cmake --build "$build_dir" -j"$jobs" --target polyvista_verify_tests
run_ctest "$build_dir" -L verify
