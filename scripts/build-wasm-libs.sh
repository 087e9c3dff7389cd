#!/usr/bin/env bash
# Builds static GMP, MPFR, FLINT and Arb for WebAssembly (wasm32, 32-bit
# limbs) from Debian's own source packages, the versions installed natively,
# with Debian's patches, for the browser build of polyvista-exact.
# Result, cached behind a stamp in DIR (default build-wasm-libs/):
# DIR/include (gmp.h, mpfr.h, flint/...) and DIR/lib (libgmp.a, libmpfr.a,
# libflint.a, libflint-arb.a).
# No configure runs: under emscripten GMP's alone takes minutes. Its results
# are checked in instead (scripts/wasm/: config.h of GMP and MPFR,
# flint-config.h), and so are the lists of files to compile
# (scripts/wasm/gmp-sources.txt, mpfr-sources.txt: the whole libraries;
# FLINT and Arb share the lists of the files the programs link,
# scripts/flint-sources.txt and arb-sources.txt, with the Linux build). Each
# file is compiled by the very clang and flags emcc uses, called directly,
# in parallel. GMP's tables come from its generators, compiled for this
# machine.
# Usage: scripts/build-wasm-libs.sh [DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"

here=$root/scripts
wasm=$here/wasm
dir=$(mkdir -p "${1:-$root/build-wasm-libs}" && cd "${1:-$root/build-wasm-libs}" && pwd)
versions=()
for package in libgmp-dev libmpfr-dev libflint-dev libflint-arb-dev; do
  versions+=("$(dpkg-query -W -f='${source:Package}=${source:Version}' "$package")")
done
stamp="${versions[*]} $(emcc --version | head -1) $(cat "$0" "$wasm"/* "$here/flint-sources.txt" \
  "$here/arb-sources.txt" | sha256sum)"
if [ -f "$dir/stamp" ] && [ "$(cat "$dir/stamp")" = "$stamp" ]; then
  exit 0
fi
rm -rf "${dir:?}/src" "${dir:?}/include" "${dir:?}/lib" "${dir:?}/stamp"
mkdir -p "$dir/src" "$dir/include/flint" "$dir/lib"
src=$dir/src

fetch_debian_sources "$src" "${versions[@]}"
for package in "${versions[@]}"; do
  name=${package%%=*}
  (cd "$src" && dpkg-source -q --no-check -x "$name"_*.dsc "$name" >/dev/null)
done

# emcc's own compiler and flags; emcc itself would start Python for every
# file.
echo 'int probe;' >"$src/probe.c"
wasm_cc=$(emcc -v -c "$src/probe.c" -o "$src/probe.o" 2>&1 |
  sed -n 's/^ *"\([^"]*clang[^"]*\)" -target wasm32.*/\1/p' | head -1)
wasm_cflags="$(emcc --cflags) -O2 -w"
ar=$(dirname "$wasm_cc")/llvm-ar
[ -x "$ar" ] || ar=llvm-ar

# compile_list SRC_DIR LIST OBJ_DIR FLAGS...: one object per line of LIST,
# "file.c" or "file.c function"; the function's name becomes
# -DOPERATION_function, as GMP's multi-function files need, and the
# object's name (gmp's mpn/generic/popham.c popcount: mpn_popcount.o).
compile_list() {
  local from=$1 list=$2 obj=$3
  shift 3
  mkdir -p "$obj"
  cat >"$obj/cc" <<EOF
#!/bin/sh
file=\$1 function=\$2
if [ -n "\$function" ]; then
  name=\${file%%/*}_\$function operation=-DOPERATION_\$function
else
  name=\$(echo "\${file%.c}" | tr / _) operation=
fi
exec $wasm_cc $wasm_cflags $* \$operation -c "\$file" -o "$obj/\$name.o"
EOF
  chmod +x "$obj/cc"
  (cd "$from" && sed 's/#.*//;/^ *$/d' "$list" | xargs -P "$jobs" -L 1 "$obj/cc")
  rm "$obj/cc"
}

# GMP, with 32-bit limbs and no assembly.
gmp=$src/gmp
sed -e 's/@HAVE_HOST_CPU_FAMILY_power@/0/;s/@HAVE_HOST_CPU_FAMILY_powerpc@/0/' \
  -e 's/@GMP_LIMB_BITS@/32/;s/@GMP_NAIL_BITS@/0/;s/@LIBGMP_DLL@/0/' \
  -e 's|@DEFN_LONG_LONG_LIMB@|/* #undef _LONG_LONG_LIMB */|;s/@CC@/emcc/;s/@CFLAGS@/-O2/' \
  "$gmp/gmp-h.in" >"$gmp/gmp.h"
cp "$wasm/gmp-config.h" "$gmp/config.h"
cp "$gmp/mpn/generic/gmp-mparam.h" "$gmp/gmp-mparam.h"
for generator in fac fib bases trialdivtab jacobitab psqr; do
  (cd "$gmp" && cc -O1 -o "gen-$generator" "gen-$generator.c" -lm)
done
(cd "$gmp" && ./gen-fac 32 0 >fac_table.h && ./gen-fib header 32 0 >fib_table.h &&
  ./gen-fib table 32 0 >mpn/fib_table.c && ./gen-bases header 32 0 >mp_bases.h &&
  ./gen-bases table 32 0 >mpn/mp_bases.c && ./gen-trialdivtab 32 8000 >trialdivtab.h &&
  ./gen-jacobitab >mpn/jacobitab.h && ./gen-psqr 32 0 >mpn/perfsqr.h)
compile_list "$gmp" "$wasm/gmp-sources.txt" "$src/gmp-obj" -DHAVE_CONFIG_H -D__GMP_WITHIN_GMP \
  -I"$gmp" -I"$gmp/mpn"
"$ar" rcs "$dir/lib/libgmp.a" "$src"/gmp-obj/*.o
cp "$gmp/gmp.h" "$dir/include/"

# MPFR, with its generic thresholds.
mpfr=$src/mpfr4
cp "$wasm/mpfr-config.h" "$mpfr/src/config.h"
cp "$mpfr/src/mparam_h.in" "$mpfr/src/mparam.h"
touch "$mpfr/PATCHES"
sh "$mpfr/tools/get_patches.sh" "$mpfr/PATCHES" >"$mpfr/src/get_patches.c"
compile_list "$mpfr/src" "$wasm/mpfr-sources.txt" "$src/mpfr-obj" -DHAVE_CONFIG_H -I. \
  -I"$dir/include"
"$ar" rcs "$dir/lib/libmpfr.a" "$src"/mpfr-obj/*.o
cp "$mpfr/src/mpfr.h" "$mpfr/src/mpf2mpfr.h" "$dir/include/"

# FLINT, with the generated headers its configure would write for a 32-bit
# machine. Its portable count of leading zeros reads a table that the link
# maps, made on x86-64, where FLINT counts with assembly, never list.
flint=$src/flint
cp "$wasm/flint-config.h" "$flint/flint-config.h"
cp "$flint/fmpz-conversions-single.in" "$flint/fmpz-conversions.h"
cp "$flint/fmpz/link/fmpz_single.c" "$flint/fmpz/fmpz.c"
cp "$flint/fft_tuning32.in" "$flint/fft_tuning.h"
{ cat "$here/flint-sources.txt"; echo clz_tab.c; } >"$src/flint-list.txt"
cp "$flint"/*.h "$dir/include/flint/"
compile_list "$flint" "$src/flint-list.txt" "$src/flint-obj" -I. -I"$dir/include"
"$ar" rcs "$dir/lib/libflint.a" "$src"/flint-obj/*.o

# Arb; with 32-bit words its arf_set_d goes through MPFR.
arb=$src/flint-arb
cp "$arb"/*.h "$dir/include/flint/"
{ cat "$here/arb-sources.txt"; echo arf/set_mpfr.c; } >"$src/arb-list.txt"
compile_list "$arb" "$src/arb-list.txt" "$src/arb-obj" -I. -I"$dir/include" -I"$dir/include/flint"
"$ar" rcs "$dir/lib/libflint-arb.a" "$src"/arb-obj/*.o

rm -rf "$src"
echo "$stamp" >"$dir/stamp"
