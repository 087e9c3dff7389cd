#!/usr/bin/env bash
# Builds the browser version into build-web/ with Debian's emscripten:
#   build-web/site/  the static site (index.html, its scripts, the programs
#                    as polyvista-web.js, polyvista-exact-web.js and their
#                    .wasm) for any static web server,
#                    e.g. python3 -m http.server -d build-web/site
#   build-web/bin/   polyvista.js and polyvista-exact.js (and .wasm), the
#                    same programs for node (node build-web/bin/polyvista.js
#                    ARGS), and the test suite polyvista_tests.js
# Installs emscripten, node and chromium from Debian when missing
# (scripts/setup.sh --web). Nothing is downloaded at build time (no
# emscripten ports) or at run time (docs/web.md). Arguments, if any, are the
# targets to build.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$root/scripts/setup.sh" --web

# The linker's JavaScript tools need Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs
# GMP, MPFR, FLINT and Arb for WebAssembly, for polyvista-exact; cached in
# build-wasm-libs/. The tests run under node.
"$root/scripts/build-wasm-libs.sh" "$root/build-wasm-libs"
configure_without_flint "$root/build-web" -DCMAKE_BUILD_TYPE=Release -DPOLYVISTA_BENCH=OFF \
  -DPOLYVISTA_FLINT_DIR="$root/build-wasm-libs" \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$root/build-web" -j"$jobs" "${targets[@]}"
