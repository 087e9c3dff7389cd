#!/bin/sh
# Checks the include graph of the sources: no circle between modules (a
# module is a file pair x.h and x.cpp), no circle between the subsystem
# folders, and each folder includes only from the folders it may depend on.
# Prints what is wrong and fails; prints the number of edges otherwise.
# Usage: scripts/check_includes.sh [source directory]   (default: src)
set -eu
cd "$(dirname "$0")/.."
src=${1:-src}
modules=$(mktemp)
folders=$(mktemp)
trap 'rm -f "$modules" "$folders"' EXIT

# The folders each folder may include from; app may include from all.
allowed() {
  case "$1" in
    platform) echo "" ;;
    eval) echo "platform" ;;
    analysis) echo "platform" ;;
    exact) echo "analysis platform" ;;
    plot) echo "analysis eval platform" ;;
    app) echo "*" ;;
    *) echo "unknown" ;;
  esac
}

# One line "includer included" per quoted include of ours.
find "$src" -name '*.h' -o -name '*.cpp' | sort | while read -r file; do
  from=${file#"$src"/}
  from=${from%.*}
  sed -n 's/^#include "\([a-z_]*\/[a-z0-9_]*\)\.h".*/\1/p' "$file" | while read -r to; do
    [ "$from" = "$to" ] && continue
    echo "$from $to" >>"$modules"
    [ "${from%%/*}" = "${to%%/*}" ] || echo "${from%%/*} ${to%%/*} $file" >>"$folders"
  done
done

status=0
if ! tsort "$modules" >/dev/null 2>&1; then
  echo "include circle between modules:" >&2
  tsort "$modules" 2>&1 >/dev/null | grep -v 'input contains a loop' | sed 's/^tsort: /  /' >&2
  status=1
fi
while read -r from to file; do
  permitted=$(allowed "$from")
  case " $permitted " in
    *" $to "* | " * ") ;;
    *)
      echo "$file: $from may not include from $to" >&2
      status=1
      ;;
  esac
done <"$folders"
# The allowed folders above are themselves one-way, so no folder circle can
# pass the check.
[ "$status" -eq 0 ] && echo "include graph: $(sort -u "$modules" | wc -l) module edges, no circle"
exit "$status"
