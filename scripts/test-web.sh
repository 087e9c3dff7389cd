#!/usr/bin/env bash
# The browser stage of the tests. Builds the browser version into build-web/
# (scripts/build-web.sh), then checks
#   1. the test suite compiled to WebAssembly, under node, the certified
#      analysis's unit tests included (32-bit words in FLINT and Arb);
#   2. polyvista.js under node: the golden outputs, and 240 random command
#      lines against the Linux program, built in build-web-native/, which
#      alone is configured with the browser build's bin folder; likewise
#      polyvista-exact.js: its golden outputs, its JSON document, and the
#      same bytes as the Linux program on word-size cases and random
#      polynomials;
#   3. the page in Debian's headless Chromium, driven by puppeteer-core from
#      npm (pinned in tests/web/, without its browser download), against a
#      static server on 127.0.0.1: report, canvas pixels against
#      polyvista-snapshot, keys, wheel, links, saving, Stop, a phone screen.
# scripts/build-web.sh installs emscripten, node and chromium when missing.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$root"

scripts/build-web.sh

(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

echo "== Test suite as WebAssembly under node"
run_ctest build-web

echo "== polyvista.js and polyvista-exact.js under node against the golden files and the Linux build"
# polyvista-exact here links Debian's shared FLINT and Arb, the very versions
# of the static ones.
configure_without_flint build-web-native -DCMAKE_BUILD_TYPE=Release -DPOLYVISTA_BENCH=OFF \
  -DPOLYVISTA_WEB_BIN="$root/build-web/bin" >/dev/null
cmake --build build-web-native -j"$jobs" --target polyvista polyvista-snapshot polyvista_web_tests \
  polyvista-exact polyvista_web_exact_tests
run_ctest build-web-native -L web

echo "== The page in headless Chromium"
node tests/web/page_test.mjs build-web/site build-web-native/bin/polyvista-snapshot tests/golden
