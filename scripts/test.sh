#!/usr/bin/env bash
# Builds Brambleton and runs every test.
#   scripts/test.sh              optimised build in build/ (the benchmarks are built too)
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/,
#                                unoptimised with line tables (quick to build, readable reports)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-asan
  options=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" -DBRAMBLETON_SANITIZE=ON
           -DBRAMBLETON_BUILD_BENCH=OFF)
fi
if [ "${CI:-}" = "true" ]; then
  options+=(-DBRAMBLETON_WERROR=ON)
fi

scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B "$build_dir" -G Ninja "${options[@]}"
cmake --build "$build_dir" --parallel "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --timeout 300
