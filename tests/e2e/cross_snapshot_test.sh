#!/usr/bin/env bash
# A cross-built polyvista-snapshot under its launcher (Wine, qemu-aarch64)
# against this build's polyvista-snapshot: the same arguments and keys must
# give the same picture, pixel for pixel (the Windows tool writes its PNG
# files with zlib alone, the Linux one with libpng, so the files' bytes may
# differ).
# Usage: cross_snapshot_test.sh CROSS_SNAPSHOT SNAPSHOT LAUNCHER
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=(-1 3 0 -3.5 /1 /2 /3)
"$3" "$1" "$work/cross.png" "+-+" "${args[@]}" >/dev/null
"$2" "$work/this.png" "+-+" "${args[@]}" >/dev/null
differing=$(compare -metric AE "$work/cross.png" "$work/this.png" null: 2>&1) || true
if [ "$differing" != "0" ]; then
  echo "FAIL: the pictures differ in ${differing} pixels"
  exit 1
fi
echo "PASS: $(basename "$1") writes the same picture as this build's"
