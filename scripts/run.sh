#!/usr/bin/env bash
# Sets up, builds polyvista (Release) in build-release/ and runs it with the
# given arguments.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$root/scripts/setup.sh" >&2
configure "$root/build-release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-release" -j"$jobs" --target polyvista >&2
exec "$root/build-release/bin/polyvista" "$@"
