#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs every test.
# The sanitizer suite (scripts/asan.sh) and the fuzz targets (scripts/fuzz.sh) run separately.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DSCV_WERROR=ON
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300
