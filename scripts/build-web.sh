#!/usr/bin/env bash
# Builds the browser version: build-web/site/, a folder of static files that any
# web server can serve (index.html, the program as zeltoraquimbavest.js and
# .wasm, and as zeltoraquimbavest-asyncify.js and .wasm for browsers that cannot
# hold a WebAssembly program's stack while it waits, the web app's manifest and
# icons, and its offline worker sw.js), and
# build-web/zeltoraquimbavest.html, the same page as one file that runs from the
# disk. The text font, the icons and the page's first picture come from the
# native build (build/, or $ZQ_NATIVE_BUILD).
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

# The native build converts the console font and draws the icons, and its
# program draws the page's first picture; the browser build takes their files.
if [ ! -f "$native/generated/TextFontData.cpp" ] || [ ! -d "$native/generated/icons" ] ||
    [ ! -x "$native/zeltoraquimbavest" ]; then
    scripts/packages.sh run
    cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$strict" >/dev/null
    cmake --build "$native" -j"$jobs" --target zeltora_platform zq_icon_files zeltoraquimbavest
fi

# Debian's emscripten tools look for their JavaScript modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DZQ_FONT_CPP_PREBUILT="$PWD/$native/generated/TextFontData.cpp" \
    -DZQ_ICONS_DIR="$PWD/$native/generated/icons" \
    -DZQ_NATIVE_PROGRAM="$PWD/$native/zeltoraquimbavest" "$strict" >/dev/null
cmake --build "$out" -j"$jobs"
echo "site: $out/site/"
echo "single page: $out/zeltoraquimbavest.html"
