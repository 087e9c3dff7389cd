#!/usr/bin/env bash
# polyvista-snapshot.exe under Wine against the Linux polyvista-snapshot:
# the same arguments and keys must give the same picture, pixel for pixel
# (the Windows tool writes its PNG files with zlib alone, the Linux one with
# libpng, so the files' bytes may differ).
# Usage: wine_snapshot_test.sh SNAPSHOT_EXE LINUX_SNAPSHOT WINE_LOADER
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=(-1 3 0 -3.5 /1 /2 /3)
"$3" "$1" "$work/windows.png" "+-+" "${args[@]}" >/dev/null
"$2" "$work/linux.png" "+-+" "${args[@]}" >/dev/null
differing=$(compare -metric AE "$work/windows.png" "$work/linux.png" null: 2>&1) || true
if [ "$differing" != "0" ]; then
  echo "FAIL: the pictures differ in ${differing} pixels"
  exit 1
fi
echo "PASS: polyvista-snapshot.exe writes the same picture as on Linux"
