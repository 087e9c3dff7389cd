#!/usr/bin/env bash
# The Windows stage of the tests: cross-builds the programs and the test
# suite (scripts/build-windows.sh), runs the suite under Wine, then checks
# polyvista.exe from the Linux side under Wine: the golden program-output
# tests, random command lines against the Linux program, and the window
# under Xvfb against polyvista-snapshot. Expects the set-up of
# scripts/setup.sh. The Linux programs the Windows ones are compared with
# are built in build-wine/, which alone is configured with the Windows
# build's bin folder.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$root"

scripts/build-windows.sh

# A new Wine prefix in a temporary folder. Its server, and with it Wine's
# own background programs, keep running until the end, so that every
# program start finds them warm; they are started here, not inside a test,
# whose output pipe they would otherwise hold open.
WINEPREFIX="$(mktemp -d)"
export WINEPREFIX WINEDEBUG=-all
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
wineserver -p
env -u DISPLAY wineboot -i >/dev/null 2>&1 </dev/null

echo "== Windows test suite under Wine"
ctest --test-dir build-windows --output-on-failure

echo "== polyvista.exe under Wine against the Linux build"
configure build-wine -DCMAKE_BUILD_TYPE=Release -DPOLYVISTA_BENCH=OFF \
  -DPOLYVISTA_WINDOWS_BIN="$root/build-windows/bin" >/dev/null
cmake --build build-wine -j"$jobs" --target polyvista polyvista-snapshot polyvista_wine_tests
ctest --test-dir build-wine -L wine -E window --output-on-failure

# Wine's desktop keeps the screen it started with: the runs above had no
# display, so the window test starts a new server on the test's display.
wineserver -k 2>/dev/null || true
wineserver -w
ctest --test-dir build-wine -L wine -R window --output-on-failure

echo "== The Windows package"
zip=$(ls build-windows/polyvista-*-win64.zip)
unpacked=$(mktemp -d)
(cd "$unpacked" && cmake -E tar xf "$OLDPWD/$zip")
top="$unpacked/$(basename "$zip" .zip)"
for file in bin/polyvista.exe bin/polyvista-snapshot.exe bin/evalexpr.exe README.txt LICENSE.txt \
  NOTICES.txt; do
  [ -s "$top/$file" ] || { echo "FAIL: $zip lacks $file"; exit 1; }
done
for file in README.txt LICENSE.txt NOTICES.txt; do
  if grep -q $'[^\r]$' "$top/$file" || [ "$(grep -c $'\r$' "$top/$file")" -lt 10 ]; then
    echo "FAIL: $file in $zip does not end every line with CR LF"
    exit 1
  fi
done
grep -q 'Copyright (c) 2026 Polyvista developers' "$top/LICENSE.txt" ||
  { echo "FAIL: LICENSE.txt in $zip is not the licence"; exit 1; }
rm -rf "$unpacked"
ls -l build-windows/bin/*.exe "$zip"
