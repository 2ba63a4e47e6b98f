#!/usr/bin/env bash
# Measures the figures of the README's Figures section in one run, under a
# virtual X server of its own, and prints them as a Markdown table.
#
#   bench/measure-figures.sh [BUILD_DIR]       (default: build-bench)
#
# Needs the build's zeltoraquimbavest and bench/ tools (cmake --build BUILD_DIR),
# Xvfb, xdotool and awk; for the browser's figures also the site
# (scripts/build-web.sh: build-web/site, or $ZQ_WEB_SITE) and the browser
# test's Chromium and node modules (scripts/test-web.sh sets them up).
# ZQ_FIGURE_RUNS (15) is the window's runs of each figure, ZQ_WEB_ROUNDS (7)
# the browser's loads of each page.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
program=$build/zeltoraquimbavest
tools=$build/bench
runs=${ZQ_FIGURE_RUNS:-15}
for tool in "$program" "$tools/minimal_window" "$tools/first_frame_probe" "$tools/run_measured" \
    "$tools/bench_hot_paths" "$tools/scaling_spread" "$tools/drawing_intervals"; do
    [ -x "$tool" ] || { echo "missing $tool: build $build first" >&2; exit 1; }
done

road="space space space space space 3 type:12 enter 1 N idle:137 space space \
right right right right right right home space space 3 f10"

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# A display of our own: the server writes its number once it accepts clients.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$scratch/display")
unset WAYLAND_DISPLAY

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# Processor time in nanoseconds of every thread of a process so far.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%.0f\n", s}'; }
# How often the process's main thread has gone to sleep so far: its wake-ups.
sleeps() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/"$1"/task/"$1"/status; }
# By its class: the title names the current screen's keys after the program's
# name, with a dash xdotool does not read in every locale.
program_window() { timeout 10 xdotool search --sync --onlyvisible --class '^zeltoraquimbavest$' | tail -1; }

# --- start-up: the first frame, against the minimal SDL program ---------------
for _ in $(seq "$runs"); do
    "$tools/first_frame_probe" -- "$tools/minimal_window" | awk '{print $2}' >>"$scratch/minimal"
    "$tools/first_frame_probe" -- "$program" | awk '{print $2}' >>"$scratch/program"
done
first_minimal=$(median <"$scratch/minimal")
first_program=$(median <"$scratch/program")
first_ratio=$(awk -v a="$first_program" -v b="$first_minimal" 'BEGIN {printf "%.2f", a / b}')

# --- waiting in the source menu, its cursor blinking ---------------------------
"$program" >/dev/null 2>&1 &
pid=$!
window=$(program_window)
xdotool windowfocus --sync "$window"
xdotool key --delay 200 space space space space space
sleep 1.5
cpu0=$(cpu_ns "$pid")
server0=$(cpu_ns "$xvfb_pid")
wake0=$(sleeps "$pid")
t0=$(date +%s%N)
sleep 10
cpu1=$(cpu_ns "$pid")
server1=$(cpu_ns "$xvfb_pid")
wake1=$(sleeps "$pid")
t1=$(date +%s%N)
xdotool key F10
wait "$pid" && menu_status=0 || menu_status=$?
idle_percent=$(awk -v c=$((cpu1 - cpu0)) -v t=$((t1 - t0)) 'BEGIN {printf "%.3f", 100 * c / t}')
idle_server=$(awk -v c=$((server1 - server0)) -v t=$((t1 - t0)) 'BEGIN {printf "%.2f", 100 * c / t}')
idle_wakes=$((wake1 - wake0))

# --- the title screen, whose 10000 polls of 1 ms are one wait of 10 s -----------
# Measured from just after the window shows to just before the title gives way.
"$program" >/dev/null 2>&1 &
pid=$!
program_window >/dev/null
sleep 0.3
cpu0=$(cpu_ns "$pid")
wake0=$(sleeps "$pid")
t0=$(date +%s%N)
sleep 9
cpu1=$(cpu_ns "$pid")
wake1=$(sleeps "$pid")
t1=$(date +%s%N)
kill -TERM "$pid"
wait "$pid" || true
title_percent=$(awk -v c=$((cpu1 - cpu0)) -v t=$((t1 - t0)) 'BEGIN {printf "%.3f", 100 * c / t}')
title_seconds=$(awk -v t=$((t1 - t0)) 'BEGIN {printf "%.1f", t / 1e9}')
title_wakes=$((wake1 - wake0))

# --- the program itself sweeping in its window: processor time a step ------------
"$program" >/dev/null 2>&1 &
pid=$!
window=$(program_window)
xdotool windowfocus --sync "$window"
xdotool key --delay 100 space space space space space 3 1 2 Return 1 n
sleep 0.5
cpu0=$(cpu_ns "$pid")
t0=$(date +%s%N)
# The arrow's steps as the X server sees them drawn, for 3.5 s of the 5.4 s pass.
"$tools/drawing_intervals" "$window" 3.5 >"$scratch/sweep"
cpu1=$(cpu_ns "$pid")
t1=$(date +%s%N)
xdotool key F10
wait "$pid" || true
# One step each 25 ms of the sweep.
sweep_cpu=$(awk -v c=$((cpu1 - cpu0)) -v t=$((t1 - t0)) 'BEGIN {printf "%.1f", c / 1000 / (t / 25e6)}')
sweep_steps=$(awk '{print $2}' "$scratch/sweep")
sweep_median=$(awk '{printf "%.2f", $4 / 1000}' "$scratch/sweep")
sweep_p99=$(awk '{printf "%.2f", $6 / 1000}' "$scratch/sweep")

# --- the hot paths, the window's sweep step among them --------------------------
"$tools/bench_hot_paths" --benchmark_format=csv --benchmark_min_time=1 2>/dev/null |
    awk -F, '/^"/ {gsub(/"/, "", $1); print $1, $3, $4, $5}' >"$scratch/bench"
bench() { awk -v n="$1" '$1 == n {print $2}' "$scratch/bench"; }
bench_cpu() { awk -v n="$1" '$1 == n {print $3}' "$scratch/bench"; }
per_step() { awk -v t="$1" 'BEGIN {printf "%.1f", t / 215}'; }
step_headless=$(per_step "$(bench sweepStep)")
step_window=$(per_step "$(bench windowSweepStep)")
step_window_cpu=$(per_step "$(bench_cpu windowSweepStep)")

# --- the README's road, headless ----------------------------------------------
"$tools/run_measured" --repeat "$runs" -- "$program" --headless --keys "$road" >"$scratch/road"
road_ms=$(awk '{print $4 / 1000}' "$scratch/road" | median)
road_rss=$(awk 'BEGIN {m = 0} {if ($8 > m) m = $8} END {printf "%.1f", m / 1024}' "$scratch/road")
road_status=$(awk '$2 != 0 {bad = $2} END {print bad + 0}' "$scratch/road")

# --- the same road in the window, for its peak memory ---------------------------
"$tools/run_measured" -- "$program" >"$scratch/window-road" &
runner=$!
window=$(program_window)
xdotool windowfocus --sync "$window"
xdotool key --delay 100 space space space space space 3 1 2 Return 1 n
sleep 1
xdotool key space
sleep 0.5
xdotool key space
xdotool key --delay 5 --repeat 216 Left
xdotool key --delay 5 --repeat 144 Right
xdotool key --delay 300 Home space space 3
sleep 0.5
xdotool key F10
wait "$runner"
window_rss=$(awk '{printf "%.1f", $8 / 1024}' "$scratch/window-road")
window_status=$(awk '{print $2}' "$scratch/window-road")

# --- the browser: first frame, and the main thread's busy time while waiting ----
site=${ZQ_WEB_SITE:-build-web/site}
web=
if [ -f "$site/index.html" ] && [ -d tests/web/node_modules/playwright-core ]; then
    web=$(node bench/web-figures.js "$site" "${ZQ_WEB_ROUNDS:-7}")
fi
web_field() {
    node -e 'const o = JSON.parse(process.argv[1]);
             const v = process.argv[2].split(".").reduce((v, k) => v[k], o);
             console.log(Array.isArray(v) ? v.join(", ") : v)' "$web" "$1"
}

verdict() { awk -v v="$1" -v limit="$2" 'BEGIN {print (v < limit) ? "met" : "MISSED"}'; }
within() { awk -v v="$1" -v low="$2" -v high="$3" 'BEGIN {print (v >= low && v <= high) ? "met" : "MISSED"}'; }
model=$(lscpu | awk -F: '/^Model name/ {gsub(/^ +/, "", $2); print $2; exit}')
cores=$(nproc)
cat <<EOF
Machine: $model, $cores cores ($(uname -r)); SDL $(sdl2-config --version 2>/dev/null || echo "2"), Xvfb 1280x1024x24.

| Figure | Measured | Goal | |
|---|---|---|---|
| First frame in the window (median of $runs) | ${first_program} us; minimal SDL2 program ${first_minimal} us: ratio ${first_ratio} | ratio < 1.2 | $(verdict "$first_ratio" 1.2) |
| Processor use in the source menu (blinking cursor), 10 s | ${idle_percent} % of a core (X server ${idle_server} %), ${idle_wakes} wake-ups | < 0.1 % | $(verdict "$idle_percent" 0.1) |
| Processor use on the title screen (its 10000 polls one wait), ${title_seconds} s | ${title_percent} % of a core, ${title_wakes} wake-ups | < 0.2 % | $(verdict "$title_percent" 0.2) |
| The sweep's real period in the window, as the X server sees it drawn (${sweep_steps} steps) | median ${sweep_median} ms, 99th percentile ${sweep_p99} ms | 25 ± 1 ms, < 28 ms | $(within "$sweep_median" 24 26), $(verdict "$sweep_p99" 28) |
| Sweep step, headless (put, readout, poll, erase) | ${step_headless} us | < 250 us | $(verdict "$step_headless" 250) |
| Sweep step, window (with its present) | ${step_window} us (${step_window_cpu} us of processor) | < 250 us | $(verdict "$step_window" 250) |
| Sweep in the window, the program itself (waking from each 25 ms sleep included) | ${sweep_cpu} us of processor a step | for information | |
| Headless road, whole process (median of $runs) | ${road_ms} ms, exit ${road_status} | | |
| Peak resident memory, headless road | ${road_rss} MiB | < 16 MiB | $(verdict "$road_rss" 16) |
| Peak resident memory, window road | ${window_rss} MiB, exit ${window_status} | < 64 MiB | $(verdict "$window_rss" 64) |
| Menu left by F10 | exit ${menu_status} | 0 | |
EOF
if [ -n "$web" ]; then
    cat <<EOF
| Browser: first frame (the first drawing call on a canvas) ÷ the page's floor, the same page with its scripts replaced by one drawing call, medians of $(web_field rounds) by turns, $(web_field viewport.width)×$(web_field viewport.height) | $(web_field firstFrame.siteMs) ms ÷ $(web_field firstFrame.floorMs) ms = $(web_field firstFrame.ratio) | ≤ 1.3 | $(verdict "$(web_field firstFrame.ratio)" 1.305) |
| Browser: the floor ÷ a blank page with one canvas (tests/web/blank.html), the same turns | $(web_field firstFrame.floorMs) ms ÷ $(web_field firstFrame.blankMs) ms = $(web_field firstFrame.floorOverBlank) | for information | |
| Browser: main thread busy in the source menu (TaskDuration), $(web_field menu.seconds) s | $(web_field menu.percent) % ($(web_field menu.busyMs) ms) | < 0.3 % | $(verdict "$(web_field menu.percent)" 0.3) |
| Browser: main thread busy on the title screen, $(web_field title.seconds) s | $(web_field title.percent) % ($(web_field title.busyMs) ms) | < 0.3 % | $(verdict "$(web_field title.percent)" 0.3) |
| Browser: the files the page fetches before its first frame ($(web_field firstFrame.loaded)), gzip -9 | $(web_field size.kib) KiB ($(web_field size.bytes) bytes) | ≤ 74 KiB | $(verdict "$(web_field size.kib)" 74.05) |
| Browser without the promise integration: the same with its build (-asyncify) | $(web_field fallback.kib) KiB | for information | |
EOF
    echo
    echo "| The site's load, step by step (medians of the same loads) | ms from the start |"
    echo "|---|---|"
    node -e 'const o = JSON.parse(process.argv[1]);
             for (const [step, ms] of Object.entries(o.firstFrame.breakdown)) console.log(`| ${step} | ${ms} |`)' "$web"
fi
cat <<EOF

| Benchmark (bench_hot_paths) | Time | Processor |
|---|---|---|
EOF
# The sweeps run a whole pass of 215 steps an iteration: shown a step.
awk '{n = $1 ~ /[sS]weepStep$/ ? 215 : 1; unit = n > 1 ? " a step" : ""
      printf "| %s | %.1f us%s | %.1f us |\n", $1, $2 / n, unit, $3 / n}' "$scratch/bench"

# How evenly each scaling weighs a one-pixel line (strongest over weakest).
echo
"$tools/scaling_spread"
