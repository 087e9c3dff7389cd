#!/usr/bin/env bash
# Cross-compiles polyvista, polyvista-exact, polyvista-snapshot, evalexpr and
# the test suite for 64-bit ARM Linux into build-arm64/, and packs
# build-arm64/polyvista_<version>_arm64.deb. Installs Debian's cross compiler
# and QEMU first; the ARM64 libraries are unpacked from Debian's ARM64
# packages into build-arm64/arm64-root, and FLINT and Arb are built for ARM64
# from Debian's sources into build-arm64/flint, both cached behind a stamp.
# The programs run under qemu-aarch64: build-arm64/arm64-root/run PROGRAM ...
# With --fetch only the downloads are done (the ARM64 libraries unpacked,
# FLINT's and Arb's sources fetched), so that they can go on while the
# processor is busy with something else (scripts/test-arm64.sh).
# Usage: scripts/build-arm64.sh [--fetch]
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$root/build-arm64
arm64_root=$build/arm64-root
triplet=aarch64-linux-gnu

"$root/scripts/setup.sh" --arm64

# The libraries the ARM64 programs and tests link, and the run-time packages
# whose control files say which package a library comes from. Unpacked, not
# installed: installing ARM64 packages next to the machine's own would make
# apt bring every shared package of the machine to the very version of the
# ARM64 one first.
link_packages=(libpng-dev libpng16-16 zlib1g-dev zlib1g libgtest-dev libsdl2-dev libgmp-dev
               libmpfr-dev)
runtime_packages=(libc6 libstdc++6 libgcc-s1)

# unpack_arm64_libraries: fills $arm64_root, unless its stamp is current.
unpack_arm64_libraries() {
  local stamp
  stamp="${link_packages[*]} ${runtime_packages[*]} $(sha256sum <"$0")"
  if [ "$(cat "$arm64_root/stamp" 2>/dev/null)" = "$stamp" ]; then
    return
  fi
  rm -rf "$arm64_root"
  # apt's own state for ARM64, from the Debian archive this machine uses
  # (the entries signed with Debian's archive key); apt checks every file
  # against the signed index. The machine's apt state stays untouched.
  local apt_dir=$arm64_root/apt
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" \
    "$arm64_root/debs" "$arm64_root/control"
  local f
  for f in $(grep -l '^Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' \
    /etc/apt/sources.list.d/*.sources); do
    cp "$f" "$apt_dir/sources/"
  done
  local apt_options=(-o Dir::Etc::SourceList=/dev/null -o APT::Sandbox::User=root
    -o "Dir::Etc::SourceParts=$apt_dir/sources" -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache" -o Dir::State::Status=/dev/null
    -o APT::Architecture=arm64 -o APT::Architectures::=arm64 -qq)
  apt-get "${apt_options[@]}" update
  (cd "$arm64_root/debs" &&
    apt-get "${apt_options[@]}" download "${link_packages[@]}" "${runtime_packages[@]}" </dev/null)
  local package deb
  for package in "${link_packages[@]}"; do
    dpkg-deb -x "$arm64_root"/debs/"${package}"_*.deb "$arm64_root"
  done
  for package in "${link_packages[@]}" "${runtime_packages[@]}"; do
    deb=$(ls "$arm64_root"/debs/"${package}"_*.deb)
    dpkg-deb -e "$deb" "$arm64_root/control/$package"
  done
  # Links that name an absolute path point into the unpacked tree instead.
  local link
  find "$arm64_root" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    ln -sfn "$arm64_root$(readlink "$link")" "$link"
  done
  rm -rf "$apt_dir" "$arm64_root/debs"
  cat >"$arm64_root/run" <<EOF
#!/bin/sh
# Runs an ARM64 program under QEMU with the cross compiler's C library and
# the unpacked ARM64 libraries.
exec qemu-aarch64 -L /usr/$triplet \\
  -E LD_LIBRARY_PATH=$arm64_root/usr/lib/$triplet:$arm64_root/lib/$triplet "\$@"
EOF
  chmod +x "$arm64_root/run"
  echo "$stamp" >"$arm64_root/stamp"
}

unpack_arm64_libraries
# FLINT and Arb from Debian's sources, compiled by the cross compiler against
# the ARM64 GMP and MPFR.
build_arm64_flint() {
  CC=$triplet-gcc AR=$triplet-ar FLINT_CFLAGS="-I$arm64_root/usr/include -I$arm64_root/usr/include/$triplet" \
    FLINT_GMP_DIR=$arm64_root/usr "$root/scripts/build-flint.sh" "$@" "$build/flint"
}
if [ "${1:-}" = --fetch ]; then
  build_arm64_flint --fetch
  exit 0
fi
build_arm64_flint

configure_without_flint "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
  -DPOLYVISTA_ARM64_ROOT="$arm64_root" -DPOLYVISTA_FLINT_DIR="$build/flint" \
  -DCMAKE_BUILD_TYPE=Release -DPOLYVISTA_BENCH=OFF -DPOLYVISTA_PRECOMPILED_GTEST=ON
cmake --build "$build" -j"$jobs"
(cd "$build" && cpack -G DEB)
