#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang++ and the address and
# undefined-behaviour sanitizers, and runs each for a bounded time as the
# tests labelled "fuzz". Any finding, a failed build, or a stage without a
# fuzz test fails the script. Reproducers go to <build>/fuzz-artifacts/.
#
# Environment: FUZZ_SECONDS (default 60), FUZZ_BUILD_DIR (default build-fuzz),
# CXX_FUZZ (default clang++).
set -euo pipefail
source "$(dirname "$0")/common.sh"

build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
build_flint
configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" -DPOLYVISTA_FUZZ=ON -DPOLYVISTA_BENCH=OFF \
  -DPOLYVISTA_FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
cmake --build "$build" -j"$jobs" --target fuzzers
run_ctest "$build" -L fuzz
