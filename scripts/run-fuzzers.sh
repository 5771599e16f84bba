#!/usr/bin/env bash
# Runs every fuzzer of a fuzzing build, several at once, and fails when any finds a fault.
# Usage: scripts/run-fuzzers.sh BUILD_DIR SECONDS     each fuzzer for SECONDS (the test command)
#        scripts/run-fuzzers.sh BUILD_DIR --runs N    each fuzzer for N inputs (the soak)
# MX_FUZZ_JOBS fuzzers run at once (default: the number of processors); MX_FUZZ_KEEP=DIR keeps
# each fuzzer's log and grown corpus in DIR. The seeds are the checked-in ones, the matching
# files of the built resources and what a fuzzer makes of this build's games (MX_FUZZ_SEED_DIR).
set -euo pipefail

if [ $# -eq 2 ]; then
  limit=(-max_total_time="$2")
  what="${2}s"
elif [ $# -eq 3 ] && [ "$2" = --runs ]; then
  limit=(-runs="$3")
  what="$3 inputs"
else
  echo "usage: $0 BUILD_DIR SECONDS | $0 BUILD_DIR --runs N" >&2
  exit 2
fi
build_dir=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fuzz_dir="$build_dir/tests/fuzz"
jobs=${MX_FUZZ_JOBS:-$(nproc)}
resources=$(sed -n 's/^MX_RESOURCE_ROOT:PATH=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)
resources=${resources:+$resources/res}

shopt -s nullglob globstar
fuzzers=()
for f in "$fuzz_dir"/fuzz_*; do
  [ -f "$f" ] && [ -x "$f" ] && fuzzers+=("$f")
done
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "no fuzzers in $fuzz_dir (configure with CC=clang CXX=clang++ -DMX_FUZZ=ON)" >&2
  exit 1
fi

work=${MX_FUZZ_KEEP:-$(mktemp -d /tmp/mx-fuzzers-XXXXXX)}
[ -n "${MX_FUZZ_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"

# Files of the built resources that a fuzzer reads, as its first inputs.
resource_seeds() {
  [ -n "$resources" ] && [ -d "$resources" ] || return 0
  case $1 in
    fuzz_layout) printf '%s\n' "$resources"/scene/*.csb ;;
    fuzz_obj_model) printf '%s\n' "$resources"/**/*.obj ;;
    fuzz_gltf_model) printf '%s\n' "$resources"/**/*.c3b "$resources"/**/*.c3t ;;
    fuzz_particles) printf '%s\n' "$resources"/Particles/*.plist ;;
    fuzz_roulette_lists) printf '%s\n' "$resources"/data/roulette_motion.xml ;;
    fuzz_string_table | fuzz_table_txt) printf '%s\n' "$resources"/data/string_table.txt ;;
    fuzz_online) printf '%s\n' "$resources"/data/online_defaults.json ;;
    fuzz_plist) printf '%s\n' "$resources"/animations/*.plist ;;
  esac
}

run_one() {
  local fuzzer=$1 name corpus artifacts
  name=$(basename "$fuzzer")
  corpus="$work/$name/corpus"
  artifacts="$work/$name/artifacts"
  mkdir -p "$corpus" "$artifacts"
  if [ -d "$source_dir/tests/fuzz/corpus/$name" ]; then
    cp -r "$source_dir/tests/fuzz/corpus/$name/." "$corpus/"
  fi
  local seed
  while IFS= read -r seed; do
    [ -f "$seed" ] && cp "$seed" "$corpus/seed_$(basename "$seed")"
  done < <(resource_seeds "$name")
  if LSAN_OPTIONS="suppressions=$source_dir/tests/fuzz/leak-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
      UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}" MX_FUZZ_SEED_DIR="$corpus" "$fuzzer" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$corpus" >"$work/$name/log" 2>&1; then
    echo 0 >"$work/$name/status"
  else
    echo $? >"$work/$name/status"
  fi
}

echo "== ${#fuzzers[@]} fuzzers, $what each, $jobs at a time"
for fuzzer in "${fuzzers[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  run_one "$fuzzer" &
done
wait

status=0
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  if [ "$(cat "$work/$name/status" 2>/dev/null)" = 0 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log" | tail -n 1)
    echo "   $name: ${runs:-?} inputs, no fault"
  else
    status=1
    echo "!! $name found a fault; last lines of its log:" >&2
    tail -n 40 "$work/$name/log" >&2
    for crash in "$work/$name/artifacts"/*; do
      mkdir -p "$build_dir/fuzz-artifacts"
      cp "$crash" "$build_dir/fuzz-artifacts/"
      echo "   input kept in $build_dir/fuzz-artifacts/$(basename "$crash")" >&2
    done
  fi
done
exit $status
