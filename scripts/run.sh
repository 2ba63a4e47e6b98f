#!/usr/bin/env bash
# Builds the program and starts it in its window; arguments go to the program
# (e.g. --scale 2, or --headless --keys "...").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh run
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target zeltoraquimbavest
exec build/zeltoraquimbavest "$@"
