#!/usr/bin/env bash
# The long run: builds the fuzzers (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for at least a million inputs, all processors busy; fails on any fault.
# Usage: scripts/soak-fuzzers.sh [INPUTS]   (default 1000000; logs and corpora in build-fuzz/soak)
set -euo pipefail
cd "$(dirname "$0")/.."
inputs=${1:-1000000}
[ -d build/res ] || { echo "build the program first (build/res holds the resources the seeds come from)" >&2; exit 1; }
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMX_FUZZ=ON -DMX_TESTS=OFF -DMX_BENCH=OFF -DMX_BUILD_RESOURCES=OFF -DMX_RESOURCE_ROOT="$PWD/build" >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzzers
rm -rf build-fuzz/soak
MX_FUZZ_KEEP="$PWD/build-fuzz/soak" scripts/run-fuzzers.sh build-fuzz --runs "$inputs"
