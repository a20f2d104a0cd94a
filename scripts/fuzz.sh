#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs each for a few seconds
# (SCV_FUZZ_SECONDS, default 5) from its seed corpus. New inputs go to a
# scratch folder; an input that fails is kept in build-fuzz/findings/ (add it
# to the target's corpus folder once the fault is fixed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds="${SCV_FUZZ_SECONDS:-5}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCV_WERROR=ON \
    -DSCV_FUZZ=ON -DSCV_SANITIZE=address,undefined >/dev/null
cmake --build build-fuzz --target scv_fuzz
mkdir -p build-fuzz/findings
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="scv.*=false"
failed=()
for target in build-fuzz/fuzz/fuzz_*; do
    name="${target##*/fuzz_}"
    scratch="$(mktemp -d)"
    if ! "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$name-" "$scratch" "tests/fuzz/corpus/$name" \
        >"build-fuzz/findings/$name.log" 2>&1; then
        failed+=("$name")
        tail -40 "build-fuzz/findings/$name.log"
    fi
    echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "build-fuzz/findings/$name.log" | awk '{print $2}') runs"
    rm -rf "$scratch"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz targets with findings: ${failed[*]}"
    exit 1
fi
echo "every fuzz target ran clean"
