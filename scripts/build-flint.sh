#!/usr/bin/env bash
# Builds static FLINT and Arb from Debian's own source packages, the same
# versions as libflint-dev and libflint-arb-dev, so that polyvista-exact
# starts without loading the shared libraries and everything they pull in.
# Only the files the programs link are compiled (scripts/flint-sources.txt,
# scripts/arb-sources.txt; scripts/update-flint-sources.sh writes them).
# The result is cached in DIR (default build-flint/, see scripts/common.sh):
# DIR/include and DIR/lib/libflint.a, libflint-arb.a.
# With --all every library file is compiled, quickly and without
# optimisation, for the link map of scripts/update-flint-sources.sh; the
# files compiled are listed in DIR/lib/flint-files.txt and arb-files.txt.
# With --fetch the sources are only downloaded (into DIR/src, where the
# build finds them), so that the download can go on while something else
# keeps the processor busy.
# Usage: scripts/build-flint.sh [--all | --fetch] [DIR]
# Environment, for another target (scripts/build-arm64.sh): CC and AR, the C
# compiler and archiver (default gcc, ar); FLINT_CFLAGS, further compiler
# flags (the folders of the target's gmp.h and mpfr.h); FLINT_GMP_DIR, the
# prefix of the target's GMP and MPFR (default /usr).
set -euo pipefail
source "$(dirname "$0")/common.sh"

all=false
fetch_only=false
case "${1:-}" in
  --all) all=true && shift ;;
  --fetch) fetch_only=true && shift ;;
esac
here=$root/scripts
dir=$(mkdir -p "${1:-$flint_dir}" && cd "${1:-$flint_dir}" && pwd)
# The very versions of the installed libflint-dev and libflint-arb-dev, whose
# headers and behaviour the rest of the system knows.
flint_version=$(dpkg-query -W -f='${source:Version}' libflint-dev)
arb_version=$(dpkg-query -W -f='${source:Version}' libflint-arb-dev)
cc=${CC:-gcc}
ar=${AR:-ar}
target_cflags=${FLINT_CFLAGS:-}
gmp_dir=${FLINT_GMP_DIR:-/usr}
target="$cc $ar $target_cflags $gmp_dir"
if $all; then
  stamp="$flint_version $arb_version all $target $(sha256sum <"$0")"
else
  stamp="$flint_version $arb_version $target $(cat "$0" "$here/flint-sources.txt" "$here/arb-sources.txt" | sha256sum)"
fi
if [ -f "$dir/stamp" ] && [ "$(cat "$dir/stamp")" = "$stamp" ]; then
  exit 0
fi
# The source packages, downloaded once for these versions.
fetched="$flint_version $arb_version"
if [ "$(cat "$dir/src/fetched" 2>/dev/null)" != "$fetched" ]; then
  rm -rf "${dir:?}/src"
  mkdir -p "$dir/src"
  fetch_debian_sources "$dir/src" "flint=$flint_version" "flint-arb=$arb_version"
  echo "$fetched" >"$dir/src/fetched"
fi
if $fetch_only; then
  exit 0
fi
rm -rf "${dir:?}/include" "${dir:?}/lib" "${dir:?}/stamp" "$dir"/src/{flint,arb,flint-obj,arb-obj}
mkdir -p "$dir/include/flint" "$dir/lib"
(cd "$dir/src" && dpkg-source -q --no-check -x flint_*.dsc flint &&
  dpkg-source -q --no-check -x flint-arb_*.dsc arb)

# The lists of files to compile: the chosen ones, or with --all every
# library file (no tests, programs, templates included by other files, or
# quilt's copies of the unpatched files).
flint_list=$here/flint-sources.txt
arb_list=$here/arb-sources.txt
cflags=(-O2)
if $all; then
  flint_list=$dir/lib/flint-files.txt
  arb_list=$dir/lib/arb-files.txt
  # Unoptimised code references every function optimised code does, and
  # compiles faster; a file that does not compile alone is left out.
  cflags=(-O0)
  library_files() {
    (cd "$1" && find . -name '*.c' -not -path './.pc/*' -not -path './debian/*' \
      -not -path './doc/*' -not -path './examples/*' -not -path './build/*' \
      -not -path './interfaces/*' -not -path './flintxx/*' -not -path '*/test/*' \
      -not -path '*/profile/*' -not -path '*/tune/*' -not -path '*/link/*' \
      -not -path '*_templates/*' | sed 's|^\./||' | sort)
  }
  library_files "$dir/src/flint" >"$flint_list"
  library_files "$dir/src/arb" >"$arb_list"
else
  # FLINT's portable count of leading zeros reads a table; the link maps,
  # made on x86-64, where FLINT counts with assembly, never list it.
  flint_list=$dir/src/flint-list.txt
  { cat "$here/flint-sources.txt"; echo clz_tab.c; } >"$flint_list"
fi

# compile_list SRC_DIR LIST OBJ_DIR INCLUDE_FLAGS...: one object per listed
# file, named as FLINT's own build names it (fmpz_poly/gcd.c: fmpz_poly_gcd.o).
compile_list() {
  local src=$1 list=$2 obj=$3 tolerate=
  shift 3
  if $all; then
    tolerate=' 2>/dev/null || true'
  fi
  mkdir -p "$obj"
  # shellcheck disable=SC2016 # $1 belongs to the generated script.
  printf '#!/bin/sh\n%s %s -w -ffunction-sections -fdata-sections %s %s -c "$1" -o "%s/$(echo "${1%%.c}.o" | tr / _)"%s\n' \
    "$cc" "${cflags[*]}" "$target_cflags" "$*" "$obj" "$tolerate" >"$obj/cc"
  chmod +x "$obj/cc"
  (cd "$src" && sed 's/#.*//;/^$/d' "$list" | xargs -P "$jobs" -n 1 "$obj/cc")
  rm "$obj/cc"
}

# configure only writes FLINT's generated headers (flint-config.h,
# fmpz-conversions.h, fft_tuning.h); its Makefile is not used.
(cd "$dir/src/flint" && CC=$cc CFLAGS=$target_cflags ./configure --disable-shared --without-ntl \
  --without-blas --with-gmp="$gmp_dir" --with-mpfr="$gmp_dir" >/dev/null)
# For another target configure cannot run its probe of thread-local storage,
# and so leaves it out; Debian's C library has it on every target.
if [ "$("$cc" -dumpmachine)" != "$(gcc -dumpmachine)" ]; then
  sed -i 's/^#define FLINT_USES_TLS 0$/#define FLINT_USES_TLS 1/' "$dir/src/flint/flint-config.h"
fi
cp "$dir"/src/flint/*.h "$dir/include/flint/"
compile_list "$dir/src/flint" "$flint_list" "$dir/src/flint-obj" -I. -Ibuild
"$ar" rcs "$dir/lib/libflint.a" "$dir"/src/flint-obj/*.o

cp "$dir"/src/arb/*.h "$dir/include/flint/"
compile_list "$dir/src/arb" "$arb_list" "$dir/src/arb-obj" -I. -I"$dir/include"
"$ar" rcs "$dir/lib/libflint-arb.a" "$dir"/src/arb-obj/*.o

rm -rf "$dir/src"
echo "$stamp" >"$dir/stamp"
