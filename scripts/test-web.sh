#!/usr/bin/env bash
# The browser stage of the tests. Builds the browser version into build-web/
# (scripts/build-web.sh), then checks
#   1. the test suite compiled to WebAssembly, under node;
#   2. polyvista.js under node: the golden outputs, and 240 random command
#      lines against the Linux program of build/;
#   3. the page in Debian's headless Chromium, driven by puppeteer-core from
#      npm (without its browser download), against a static server on
#      127.0.0.1: report, canvas pixels against polyvista-snapshot, keys,
#      wheel, links, Stop, a phone-sized screen.
# Installs emscripten, node, npm and chromium from Debian when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

scripts/build-web.sh build-web

missing=()
for p in chromium npm; do
  # nodejs from other sources brings its own npm.
  if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

echo "== Test suite as WebAssembly under node"
ctest --test-dir build-web --no-tests=error --output-on-failure

echo "== polyvista.js under node against the golden files and the Linux build"
cmake -S . -B build -DPOLYVISTA_WEB_BIN="$PWD/build-web/bin" >/dev/null
cmake --build build -j"$jobs" --target polyvista polyvista-snapshot polyvista_web_tests
ctest --test-dir build -L web --no-tests=error --output-on-failure

echo "== The page in headless Chromium"
node tests/web/page_test.mjs build-web/site build/bin/polyvista-snapshot tests/golden
