#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the same suite under
# AddressSanitizer + UndefinedBehaviorSanitizer, then each fuzzer for a short bounded time.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
mx_install_deps

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc)

# Line tables are all a failing test's backtrace needs; full debug info costs build time.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${MX_SKIP_SANITIZE:-0}" != 1 ]; then
  # clang: a second compiler's warnings, and it builds this round in about half gcc's time.
  CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMX_SANITIZE=ON -DMX_BENCH=OFF \
        -DMX_BUILD_RESOURCES=OFF -DMX_RESOURCE_ROOT="$PWD/build" >/dev/null
  cmake --build build-sanitize -j "$jobs"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
fi

if [ "${MX_SKIP_FUZZ:-0}" != 1 ] && [ -d tests/fuzz ] && ls tests/fuzz/*.cpp >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMX_FUZZ=ON -DMX_TESTS=OFF -DMX_BENCH=OFF -DMX_BUILD_RESOURCES=OFF -DMX_RESOURCE_ROOT="$PWD/build" >/dev/null
  # Only the fuzzers (and the libraries they link) are built here.
  cmake --build build-fuzz -j "$jobs" --target fuzzers
  scripts/run-fuzzers.sh build-fuzz "${MX_FUZZ_SECONDS:-4}"
fi
echo "All tests passed."
