#!/usr/bin/env bash
# Runs every fuzzer of a fuzzing build for a bounded time; fails on the first crash.
# Usage: scripts/run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build_dir=$1
seconds=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fuzz_dir="$build_dir/tests/fuzz"

shopt -s nullglob
fuzzers=()
for f in "$fuzz_dir"/fuzz_*; do
  [ -f "$f" ] && [ -x "$f" ] && fuzzers+=("$f")
done
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "no fuzzers in $fuzz_dir (configure with CC=clang CXX=clang++ -DMX_FUZZ=ON)" >&2
  exit 1
fi

work=$(mktemp -d /tmp/mx-fuzzers-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  corpus="$work/$name/corpus"
  artifacts="$work/$name/artifacts"
  mkdir -p "$corpus" "$artifacts"
  # The checked-in seeds start the corpus; what the run adds stays in the temporary folder.
  if [ -d "$source_dir/tests/fuzz/corpus/$name" ]; then
    cp -r "$source_dir/tests/fuzz/corpus/$name/." "$corpus/"
  fi
  echo "== $name for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/" "$corpus" >"$work/$name/log" 2>&1; then
    echo "!! $name failed; last lines of its log:" >&2
    tail -n 40 "$work/$name/log" >&2
    for crash in "$artifacts"/*; do
      mkdir -p "$build_dir/fuzz-artifacts"
      cp "$crash" "$build_dir/fuzz-artifacts/"
      echo "   input kept in $build_dir/fuzz-artifacts/$(basename "$crash")" >&2
    done
    status=1
  else
    grep -E '^Done|#[0-9]+.*DONE' "$work/$name/log" | tail -n 1 || true
  fi
done
exit $status
