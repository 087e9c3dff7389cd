#!/usr/bin/env bash
# Installs what building and testing polyvista needs on Debian 12 (as root),
# skipping packages that are already there. With --windows only what the
# Windows cross build and its tests under Wine need, with --arm64 only what
# the ARM64 cross build and its tests under QEMU need, with --web only what
# the browser build and its tests need (npm comes with node or from Debian).
set -euo pipefail

windows_packages=(
  cmake make g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine64 wine
)
arm64_packages=(
  cmake make g++-aarch64-linux-gnu qemu-user dpkg-dev imagemagick libflint-dev libflint-arb-dev
)
web_packages=(cmake make emscripten nodejs chromium python3 libc-bin)
packages=(
  g++ cmake make pkg-config ccache
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libsdl2-dev libpng-dev zlib1g-dev
  libflint-dev libflint-arb-dev libgmp-dev libmpfr-dev
  xvfb xauth xdotool openbox wmctrl x11-utils libx11-dev imagemagick
  dpkg-dev file groff-base man-db lintian
  python3
  "${windows_packages[@]}"
  "${arm64_packages[@]}"
  "${web_packages[@]}"
)
case "${1:-}" in
  --windows) packages=("${windows_packages[@]}") ;;
  --arm64) packages=("${arm64_packages[@]}") ;;
  --web) packages=("${web_packages[@]}") ;;
esac
# Node from other sources brings its own npm, which Debian's would replace.
if ! command -v npm >/dev/null && { [ -z "${1:-}" ] || [ "$1" = --web ]; }; then
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
