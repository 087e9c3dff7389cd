#!/bin/sh
# polyvista-exact beside MPSolve, a certified multiprecision root solver used
# only as a speed reference: installs Debian's mpsolve when it is missing,
# then prints the table of bench/compare_mpsolve.py.
# Usage: bench/compare_mpsolve.sh [polyvista-exact] [options of compare_mpsolve.py]
#        (default: build/bin/polyvista-exact; e.g. --runs 1 --only Chebyshev)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exact=${1:-$here/../build/bin/polyvista-exact}
[ $# -gt 0 ] && shift
if ! command -v mpsolve >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get install -y mpsolve >/dev/null
  else
    sudo apt-get install -y mpsolve >/dev/null
  fi
fi
[ -x "$exact" ] || { echo "no polyvista-exact at $exact: build it first" >&2; exit 2; }
exec python3 "$here/compare_mpsolve.py" --exact "$exact" "$@"
