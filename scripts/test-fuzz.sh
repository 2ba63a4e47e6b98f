#!/usr/bin/env bash
# Builds the key-stream fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for about a minute over a copy of the
# seed corpus. Fails when an input crashes the program, trips a sanitizer, lets
# an exception escape or gets a verdict that disagrees with the independent one.
#   FUZZ_SECONDS=N  how long to fuzz (60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
jobs=$(nproc 2>/dev/null || echo 2)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZQ_FUZZ=ON -DZQ_TESTS=OFF -DZQ_BENCHMARKS=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_keys fuzz_seeds

work=$(mktemp -d /tmp/zq-fuzz-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/roads"
# The committed seeds, and the roads written afresh from their key scripts
# (which also checks that each road decodes to its own keys).
cp fuzz/corpus/* "$work/corpus/"
build-fuzz/fuzz/fuzz_seeds "$work/roads"
cp "$work/roads/"* "$work/corpus/"

# A slow input is not a finding: an input may spend its whole poll budget in the
# sweep, each step of which scans the screen under the sanitizers.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    build-fuzz/fuzz/fuzz_keys -max_total_time="$seconds" -timeout=300 -report_slow_units=600 \
    -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" 2>"$work/log" || {
    tail -n 60 "$work/log"
    mkdir -p build-fuzz/findings
    cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* build-fuzz/findings/ \
        2>/dev/null || true
    echo "fuzz_keys found a failing input; kept in build-fuzz/findings" >&2
    exit 1
}
grep -E '^(#[0-9]+\s+DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log" || true
echo "fuzz_keys: no finding in ${seconds} s"
