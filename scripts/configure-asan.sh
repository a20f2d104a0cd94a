#!/usr/bin/env bash
# Configures build-asan/: the whole program and its tests built with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, and beside them the fuzz
# targets of tests/fuzz as libFuzzer programs (one tree for both, so the
# engine is compiled once). Of the window tests only the tournament days are
# built here: they walk the windows through the menus, and the other window
# tests would double the build for little the sanitizers could add. The
# benchmarks are left out (timings under the sanitizers mean nothing).
# Debug information is line tables only, as in build/ (the sanitizers'
# reports keep their files and lines). Used by scripts/asan.sh and scripts/fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DSCV_WERROR=ON \
    -DSCV_SANITIZE=address,undefined -DSCV_FUZZ=ON -DSCV_WINDOW_TEST_MODULES=endtoend \
    -DSCV_BUILD_BENCHMARKS=OFF >/dev/null
