#!/usr/bin/env bash
# The software extended type on x86-64: builds the suite with
# -DPOLYVISTA_SOFT_EXTENDED=ON in build-soft/ and runs it (golden outputs
# byte for byte, the model against the x87 unit), then 500 random command
# lines whose bytes must equal those of the hardware build's polyvista
# (build-release/, built here if the release stage has not), and the fast
# search's verify build with the type (build-soft-verify/).
set -euo pipefail
source "$(dirname "$0")/common.sh"

build_flint
# The reference program, configured exactly as the release stage does.
configure "$root/build-release" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build-release" -j"$jobs" --target polyvista
configure "$root/build-soft" -DCMAKE_BUILD_TYPE=Release -DPOLYVISTA_SOFT_EXTENDED=ON \
  -DPOLYVISTA_BENCH=OFF -DPOLYVISTA_REFERENCE_BIN="$root/build-release/bin"
cmake --build "$root/build-soft" -j"$jobs"
run_ctest "$root/build-soft"
"$root/scripts/verify.sh" "$root/build-soft-verify" -DPOLYVISTA_SOFT_EXTENDED=ON
