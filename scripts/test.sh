#!/usr/bin/env bash
# Sets up and runs the whole test suite, one stage after another. Each
# stage is a script of its own with a build directory of its own, and can
# be run alone (docs/testing.md). Any failure or sanitizer report fails the
# run. The log names each stage with its duration in seconds, and ends with
# a summary of all of them.
set -euo pipefail
cd "$(dirname "$0")/.."

summary=()
# stage NAME COMMAND...: runs COMMAND as the stage NAME and records how
# long it took; a failed stage ends the run.
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "== stage $name: $*"
  if ! "$@"; then
    echo "== stage $name FAILED after $((SECONDS - start)) s"
    exit 1
  fi
  summary+=("$(printf '%-10s %5d s' "$name" $((SECONDS - start)))")
  echo "== stage $name passed in $((SECONDS - start)) s"
}

stage setup scripts/setup.sh
stage flint scripts/build-flint.sh
stage release scripts/test-release.sh
stage sanitizers scripts/test-sanitizers.sh
stage verify scripts/verify.sh
stage soft scripts/test-soft-extended.sh
stage fuzz scripts/fuzz.sh
stage windows scripts/test-windows.sh
stage arm64 scripts/test-arm64.sh
stage web scripts/test-web.sh

echo "== All tests passed"
printf '%s\n' "${summary[@]}"
