#!/usr/bin/env bash
# Rewrites scripts/flint-sources.txt and scripts/arb-sources.txt, the FLINT
# and Arb files that scripts/build-flint.sh compiles, from the link maps of
# every program, test and benchmark linked against the whole of both
# libraries. Run it after the code starts to use a FLINT or Arb function it
# did not use before (the Release build then fails to link polyvista-exact
# or a test with "undefined reference"), and commit the two lists.
# The whole libraries are built once into build-flint-all/ (slow, cached;
# FLINT_ALL_DIR=DIR uses those of another checkout of the same Debian
# versions instead); the programs are linked in build-flint-map/.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# FLINT_ALL_DIR may name the whole libraries built by another checkout.
all_dir=${FLINT_ALL_DIR:-$root/build-flint-all}
map_build=$root/build-flint-map
maps=$map_build/maps

"$root/scripts/build-flint.sh" --all "$all_dir"
rm -rf "$maps"
mkdir -p "$maps"
# The linker writes one map per program into $maps, named after it.
configure_without_flint "$map_build" -DCMAKE_BUILD_TYPE=Release -DPOLYVISTA_FLINT_DIR="$all_dir" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-Map=$maps/"
cmake --build "$map_build" -j"$jobs"

# used_files LIBRARY FILES: those of the library's source files FILES whose
# objects some map includes (object fmpz_poly_gcd.o is file fmpz_poly/gcd.c).
used_files() {
  local library=$1 files=$2
  grep -ho "/$library(\([^)]*\)\.o)" "$maps"/*.map | sed 's/.*(\(.*\)\.o)/\1/' | sort -u >"$maps/$library.objects"
  while read -r file; do
    object=$(echo "${file%.c}" | tr / _)
    if grep -qxF "$object" "$maps/$library.objects"; then
      echo "$file"
    fi
  done <"$files" | LC_ALL=C sort
}

write_list() {
  local name=$1 library=$2 files=$3 list=$4
  {
    echo "# The $name source files that polyvista's programs and tests link,"
    echo "# written by scripts/update-flint-sources.sh from the link maps."
    used_files "$library" "$files"
  } >"$list"
  echo "$list: $(grep -vc '^#' "$list") files"
}
write_list "FLINT $(dpkg-query -W -f='${Version}' libflint-dev | cut -d- -f1)" libflint.a \
  "$all_dir/lib/flint-files.txt" "$root/scripts/flint-sources.txt"
write_list "Arb $(dpkg-query -W -f='${Version}' libflint-arb-dev | sed 's/^[0-9]*://; s/-.*//')" libflint-arb.a \
  "$all_dir/lib/arb-files.txt" "$root/scripts/arb-sources.txt"
