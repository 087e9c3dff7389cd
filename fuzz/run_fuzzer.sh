#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time on a copy of its seed corpus
# (the seeds in the tree stay as they are; every seed, including each former
# finding, is run first). Any crash, sanitizer report, leak, broken invariant,
# slow input or reproducer written fails the run.
#
# run_fuzzer.sh FUZZER SEEDS DICTIONARY WORK_DIR ARTIFACT_DIR SECONDS MAX_LEN TIMEOUT
set -euo pipefail
fuzzer="$1" seeds="$2" dictionary="$3" work="$4" artifacts="$5"
seconds="$6" max_len="$7" timeout="$8"

rm -rf "$work" "$artifacts"
mkdir -p "$work" "$artifacts"
cp "$seeds"/* "$work/"

echo "fuzz: running $(basename "$fuzzer") for $seconds s"
status=0
"$fuzzer" "$work" \
  -dict="$dictionary" \
  -max_total_time="$seconds" \
  -max_len="$max_len" \
  -timeout="$timeout" \
  -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/" \
  -print_final_stats=1 || status=$?
if [ -n "$(ls -A "$artifacts")" ]; then
  echo "fuzz: reproducers in $artifacts:" >&2
  ls "$artifacts" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "fuzz: $(basename "$fuzzer") exited with $status" >&2
  exit "$status"
fi
echo "fuzz: no findings"
