#!/usr/bin/env bash
# Builds the Debian package build-release/polyvista_<version>_amd64.deb from
# the Release build: the programs, their manual pages, the bash completion
# and the notices. Prints the package's path.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$root/scripts/setup.sh" >&2
build_flint >&2
configure "$root/build-release" -DCMAKE_BUILD_TYPE=Release >&2
cmake --build "$root/build-release" -j"$jobs" --target package_files >&2
log=$(cd "$root/build-release" && cpack -G DEB)
echo "$log" >&2
# CPack names the file it wrote as "CPack: - package: PATH generated."
echo "$log" | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p'
