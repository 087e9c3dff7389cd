#!/usr/bin/env bash
# Sets up and runs the whole test suite: the Release build, the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, the fast search's
# verify build, the two fuzzers and the Windows build under Wine. Any
# failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

scripts/setup.sh
# polyvista-exact links FLINT and Arb statically, built once into build/flint.
scripts/build-flint.sh build/flint
flint=(-DPOLYVISTA_FLINT_DIR="$PWD/build/flint")

echo "== Release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${flint[@]}"
cmake --build build -j"$jobs"
ctest --test-dir build --no-tests=error --output-on-failure -j"$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOLYVISTA_SANITIZE=ON \
  -DPOLYVISTA_BENCH=OFF "${flint[@]}"
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --no-tests=error --output-on-failure -j"$jobs"

echo "== Fast search verify build and differential test"
scripts/verify.sh

if [ -x scripts/fuzz.sh ]; then
  echo "== Fuzzing: evaluator and command line"
  scripts/fuzz.sh
fi

echo "== Windows build under Wine"
scripts/test-windows.sh

echo "== All tests passed"
