#!/usr/bin/env bash
# Builds the Debian package build/polyvista_<version>_amd64.deb from the
# Release build: the programs, their manual pages and the bash completion.
# Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >&2
cmake --build build -j"$(nproc)" --target package_files >&2
log=$(cd build && cpack -G DEB)
echo "$log" >&2
# CPack names the file it wrote as "CPack: - package: PATH generated."
echo "$log" | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p'
