#!/usr/bin/env bash
# Builds the program and runs every test: the normal build, the program built
# optimised with GCC and with Clang, the same tests built with AddressSanitizer
# and UndefinedBehaviorSanitizer, then the fuzzer and the browser test.
#   --quick  only the normal build and its tests but the window's: the loop to
#            run while working on the code
# Warnings are errors in every build made here.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
"") ;;
--quick) quick=true ;;
*) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

scripts/packages.sh test
# The program follows the locale's language where no option names one: every
# test starts from a plain locale, whatever the machine's.
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE
jobs=$(nproc 2>/dev/null || echo 2)
strict=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$strict" >/dev/null
cmake --build build -j"$jobs"
if $quick; then
    ctest --test-dir build -j"$jobs" --output-on-failure --timeout 600 -LE window
    exit 0
fi
ctest --test-dir build -j"$jobs" --output-on-failure --timeout 600

# The optimiser's data-flow warnings appear only in optimised builds, and the
# two compilers warn about different things: the program alone, each way.
for compiler in gcc:g++ clang:clang++; do
    name=${compiler%%:*}
    echo "== the program, Release, $name"
    CXX=${compiler#*:} cmake -S . -B "build-release-$name" -DCMAKE_BUILD_TYPE=Release "$strict" \
        -DZQ_TESTS=OFF -DZQ_BENCHMARKS=OFF >/dev/null
    cmake --build "build-release-$name" -j"$jobs" --target zeltoraquimbavest
done

echo "== sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON "$strict" >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan -j"$jobs" --output-on-failure --timeout 900

# Further stages, each in a script of its own.
for stage in scripts/test-fuzz.sh scripts/test-web.sh scripts/test-package.sh; do
    if [ -x "$stage" ]; then
        echo "== $stage"
        "$stage"
    fi
done
