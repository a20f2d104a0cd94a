#!/usr/bin/env bash
# Runs each fuzz target of tests/fuzz (built with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-asan/) for a few seconds
# (SCV_FUZZ_SECONDS, default 5) from its seed corpus, SCV_FUZZ_JOBS at once
# (default: as many as there are processors). New inputs go to a scratch folder; an input that fails is
# kept in build-asan/findings/ (add it to the target's corpus folder once the
# fault is fixed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/configure-asan.sh
cmake --build build-asan --target scv_fuzz
seconds="${SCV_FUZZ_SECONDS:-5}"
jobs="${SCV_FUZZ_JOBS:-$(nproc)}"
findings=build-asan/findings
mkdir -p "$findings"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="scv.*=false"

# Runs one target; its log stays in the findings folder, with a line "failed" at its end on a finding.
fuzz_one() {
    local target="$1" name="${1##*/fuzz_}" scratch
    scratch="$(mktemp -d)"
    if ! "$target" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/$name-" "$scratch" "tests/fuzz/corpus/$name" >"$findings/$name.log" 2>&1; then
        echo failed >>"$findings/$name.log"
    fi
    rm -rf "$scratch"
}

targets=(build-asan/fuzz/fuzz_*)
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n
    done
    fuzz_one "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
    name="${target##*/fuzz_}"
    log="$findings/$name.log"
    if [ "$(tail -1 "$log")" = failed ]; then
        failed+=("$name")
        tail -40 "$log"
    fi
    echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz targets with findings: ${failed[*]}"
    exit 1
fi
echo "every fuzz target ran clean"
