#!/usr/bin/env bash
# Configures and builds Scorvane (program, tests, tools and benchmarks) in build/.
# Extra arguments go to CMake's configure step. Debug information is line
# tables only (-g1): backtraces keep their files and lines, and the seventy test
# programs, each linking the engine, stay a fraction of the size and link time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "$@" >/dev/null
cmake --build build
