#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs
# every test; then the same tests built with the sanitizers (scripts/asan.sh)
# and each fuzz target for a few seconds (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DSCV_WERROR=ON
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300)
bash scripts/asan.sh
bash scripts/fuzz.sh
