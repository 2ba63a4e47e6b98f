#!/usr/bin/env bash
# The report of a generated school: 1,000 pupils × 10 sessions, one log a
# session (10,000 files), then the same in one log; its time and peak memory
# against the logs' size, the page's size and elements, and Chromium's time to
# open it; then 1,000 and 4,000 files, for how the time grows with the count.
#
#   bench/measure-school.sh [BUILD_DIR]       (default: build)
#
# Needs node, the browser test's node modules (cd tests/web && npm ci) and
# Chromium, and GNU time (/usr/bin/time).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/zeltoraquimbavest
[ -x "$program" ] || { echo "missing $program: build $build first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Seconds and peak KiB of one report of the logs in FOLDER.
report() {
    local folder=$1 page=$2
    /usr/bin/time -f '%e %M' -o "$scratch/time" \
        "$program" report -o "$page" "$folder"/*.jsonl 2>"$scratch/err" >/dev/null
    cat "$scratch/time"
}

echo "| Logs | Size of the logs | Time | Peak memory | Limit (4 × logs + 64 MiB) | Page | Elements | Chromium's load |"
echo "|---|---|---|---|---|---|---|---|"
for mode in per-session one; do
    node bench/school-logs.js "$scratch/$mode" 1000 10 "$mode" >/dev/null
    bytes=$(cat "$scratch/$mode"/*.jsonl | wc -c)
    files=$(ls "$scratch/$mode" | wc -l)
    read -r seconds kib < <(report "$scratch/$mode" "$scratch/$mode.html")
    load=$(node bench/school-page-load.js "$scratch/$mode.html")
    page=$(wc -c <"$scratch/$mode.html")
    elements=$(sed -E 's/.* ([0-9]+) elements.*/\1/' <<<"$load")
    awk -v f="$files" -v b="$bytes" -v s="$seconds" -v k="$kib" -v p="$page" -v e="$elements" \
        -v l="$(sed -E 's/load ([0-9.]+) s.*/\1/' <<<"$load")" 'BEGIN {
        printf "| %d | %.1f MB | %.2f s | %.1f MiB | %.1f MiB | %.2f MB | %d | %.2f s |\n",
            f, b / 1e6, s, k / 1024, (4 * b + 64 * 1048576) / 1048576, p / 1e6, e, l }'
    rm -rf "${scratch:?}/$mode"
done

echo
echo "| Files | Time | Ratio to 1,000 |"
echo "|---|---|---|"
base=
for pupils in 100 400; do
    node bench/school-logs.js "$scratch/n$pupils" "$pupils" 10 per-session >/dev/null
    best=
    for _ in 1 2 3; do
        read -r seconds _ < <(report "$scratch/n$pupils" "$scratch/n.html")
        best=$(awk -v a="${best:-$seconds}" -v b="$seconds" 'BEGIN { print (b < a ? b : a) }')
    done
    base=${base:-$best}
    awk -v n=$((pupils * 10)) -v s="$best" -v b="$base" \
        'BEGIN { printf "| %d | %.2f s | %.1f |\n", n, s, s / b }'
    rm -rf "${scratch:?}/n$pupils"
done
