#!/usr/bin/env bash
# Cross-compiles polyvista.exe, polyvista-snapshot.exe, evalexpr.exe and the
# test suite for 64-bit Windows into build-windows/ (mingw-w64, static
# executables), and packs build-windows/polyvista-<version>-win64.zip.
# Installs the cross compiler and Wine from Debian first.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$root/scripts/setup.sh" --windows
# FLINT and Arb have no Windows build: the certified program is Linux-only.
configure_without_flint "$root/build-windows" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build-windows" -j"$jobs"
(cd "$root/build-windows" && cpack -G ZIP)
