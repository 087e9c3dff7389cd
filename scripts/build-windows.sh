#!/usr/bin/env bash
# Cross-compiles polyvista.exe, polyvista-snapshot.exe, evalexpr.exe and the
# test suite for 64-bit Windows into build-windows/ (mingw-w64, static
# executables), and packs build-windows/polyvista-<version>-win64.zip.
# Installs the cross compiler and Wine from Debian first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --windows
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release
cmake --build build-windows -j"$(nproc)"
(cd build-windows && cpack -G ZIP)
