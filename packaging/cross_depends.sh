#!/usr/bin/env bash
# Prints the Depends field of a cross build's Debian package, as
# dpkg-shlibdeps would give it on the target: every shared library the
# programs need, as the package that ships it, at the lowest version that
# has every symbol version the programs use. The libraries' packages are
# known by their control files (DEBIAN/symbols, DEBIAN/shlibs), unpacked
# into CONTROL_DIR/<package>/ by scripts/build-arm64.sh.
# Usage: packaging/cross_depends.sh CONTROL_DIR PROGRAM...
set -euo pipefail

control_dir=$1
shift

# needed_libraries PROGRAM: the sonames the program needs, one per line.
needed_libraries() {
  readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'
}

# used_versions PROGRAM SONAME: the symbol versions (GLIBC_2.34 ...) the
# program needs from the library, one per line.
used_versions() {
  readelf -V "$1" | awk -v soname="$2" '
    /File: / { inside = (index($0, "File: " soname " ") > 0) }
    inside && /Name: / { print $3 }'
}

# later VERSION VERSION: the later of two Debian versions ("" is earliest).
later() {
  if [ -z "$1" ] || { [ -n "$2" ] && dpkg --compare-versions "$2" gt "$1"; }; then
    echo "$2"
  else
    echo "$1"
  fi
}

# dependency PROGRAM SONAME: "package version" or "package (>= version)"
# from the symbols files, else the shlibs line's dependency.
dependency() {
  local program=$1 soname=$2 symbols package minimum="" tag version
  symbols=$(grep -lx "$soname [^ ]* #MINVER#" "$control_dir"/*/symbols 2>/dev/null | head -1) || true
  if [ -n "$symbols" ]; then
    package=$(sed -n "s/^$soname \([^ ]*\) #MINVER#\$/\1/p" "$symbols" | head -1)
    for tag in $(used_versions "$program" "$soname"); do
      version=$(awk -v entry="$tag@$tag" '$1 == entry { print $2; exit }' "$symbols")
      minimum=$(later "$minimum" "$version")
    done
    echo "$package $minimum"
    return
  fi
  # shlibs: "libpng16 16 libpng16-16 (>= 1.6.2-1)" for libpng16.so.16.
  local name=${soname%.so.*} number=${soname##*.so.}
  local line
  line=$(cat "$control_dir"/*/shlibs 2>/dev/null | awk -v n="$name" -v v="$number" '
    $1 == n && $2 == v { $1 = ""; $2 = ""; sub(/^ +/, ""); print; exit }')
  if [ -z "$line" ]; then
    echo "cross_depends.sh: no package is known to ship $soname" >&2
    exit 1
  fi
  package=${line%% *}
  version=$(echo "$line" | sed -n 's/.*(>= *\([^)]*\)).*/\1/p')
  echo "$package $version"
}

declare -A minimum_of=()
for program in "$@"; do
  for soname in $(needed_libraries "$program"); do
    found=$(dependency "$program" "$soname")
    read -r package version <<<"$found"
    minimum_of[$package]=$(later "${minimum_of[$package]:-}" "${version:-}")
  done
done

fields=()
for package in $(printf '%s\n' "${!minimum_of[@]}" | sort); do
  if [ -n "${minimum_of[$package]}" ]; then
    fields+=("$package (>= ${minimum_of[$package]})")
  else
    fields+=("$package")
  fi
done
(
  IFS=,
  echo "${fields[*]}" | sed 's/,/, /g'
)
