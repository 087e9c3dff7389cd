#!/usr/bin/env bash
# Builds the browser version into build-web/ with Debian's emscripten:
#   build-web/site/     the static site (index.html, its scripts, the program
#                       as polyvista-web.js and .wasm), for any static web
#                       server, e.g. python3 -m http.server -d build-web/site
#   build-web/bin/      polyvista.js (and .wasm), the same program for node:
#                       node build-web/bin/polyvista.js ARGS; and the test
#                       suite polyvista_tests.js.
# Installs emscripten and node from Debian first. Nothing is downloaded at
# build time (no emscripten ports) or at run time.
# Usage: scripts/build-web.sh [build directory, default build-web] [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-web}"
shift || true

missing=()
for p in emscripten nodejs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# The linker's JavaScript tools need Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPOLYVISTA_BENCH=OFF >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$build" -j"$(nproc)" --target "$@"
else
  cmake --build "$build" -j"$(nproc)"
fi
