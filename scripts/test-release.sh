#!/usr/bin/env bash
# The Release stage of the tests: builds everything in build-release/ with
# the static FLINT and Arb and runs the whole ctest suite (unit tests,
# golden program output, the window under Xvfb, the Debian package).
# run.sh and package-deb.sh use the same directory with the same options.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build_flint
configure "$root/build-release" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build-release" -j"$jobs"
run_ctest "$root/build-release"
