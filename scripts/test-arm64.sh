#!/usr/bin/env bash
# The ARM64 stage of the tests: cross-builds the programs, the test suite
# and the package (scripts/build-arm64.sh, build-arm64/), runs the suite
# under qemu-aarch64 (the golden program outputs included) and checks the
# package, then checks the ARM64 programs from this machine's side: random
# command lines against the x86-64 polyvista byte for byte, and a snapshot
# picture against the x86-64 polyvista-snapshot pixel for pixel. The x86-64
# programs they are compared with are built first, in build-arm64-host/
# (which alone is configured with the ARM64 build's bin folder), while the
# ARM64 build's downloads go on.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$root/scripts/setup.sh" --arm64
# The ARM64 build's downloads wait on the network, not on the processor:
# they go on while the x86-64 programs compile.
"$root/scripts/build-arm64.sh" --fetch &
fetch=$!
trap 'kill "$fetch" 2>/dev/null || true' EXIT

echo "== x86-64 programs to compare the ARM64 ones with"
# Only polyvista and polyvista-snapshot are built here: Debian's shared
# FLINT serves the configuration.
configure_without_flint "$root/build-arm64-host" -DCMAKE_BUILD_TYPE=Release -DPOLYVISTA_BENCH=OFF \
  -DPOLYVISTA_ARM64_BIN="$root/build-arm64/bin" \
  -DPOLYVISTA_ARM64_RUN="$root/build-arm64/arm64-root/run" >/dev/null
cmake --build "$root/build-arm64-host" -j"$jobs" --target polyvista polyvista-snapshot \
  polyvista_arm64_tests
wait "$fetch"
trap - EXIT

"$root/scripts/build-arm64.sh"

echo "== ARM64 test suite and package under qemu-aarch64"
run_ctest "$root/build-arm64"

echo "== ARM64 programs against the x86-64 build"
run_ctest "$root/build-arm64-host" -L arm64
