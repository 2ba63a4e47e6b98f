#!/usr/bin/env bash
# Builds the browser version into build-web/site/: index.html, zeltoraquimbavest.js
# and zeltoraquimbavest.wasm, a folder of static files that any web server can
# serve. The text font comes from the native build (build/, or $ZQ_NATIVE_BUILD).
#   --warnings-as-errors  stop at any compiler warning (the test command's way)
set -euo pipefail
cd "$(dirname "$0")/.."

warnings_as_errors=OFF
case "${1:-}" in
"") ;;
--warnings-as-errors) warnings_as_errors=ON ;;
*) echo "usage: $0 [--warnings-as-errors]" >&2; exit 2 ;;
esac
strict=-DCMAKE_COMPILE_WARNING_AS_ERROR=$warnings_as_errors

scripts/packages.sh web

jobs=$(nproc 2>/dev/null || echo 2)
native=${ZQ_NATIVE_BUILD:-build}
out=build-web

# The native build converts the console font; the browser build takes its file.
if [ ! -f "$native/generated/TextFontData.cpp" ]; then
    scripts/packages.sh run
    cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$strict" >/dev/null
    cmake --build "$native" -j"$jobs" --target zeltora_core
fi

# Debian's emscripten tools look for their JavaScript modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DZQ_FONT_CPP_PREBUILT="$PWD/$native/generated/TextFontData.cpp" "$strict" >/dev/null
cmake --build "$out" -j"$jobs"
echo "site: $out/site/"
