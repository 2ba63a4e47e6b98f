#!/usr/bin/env bash
# Installs the Debian packages one set-up needs, or says how to.
# Usage: scripts/packages.sh run|test|web|browser|package|scorm
#   web: what the browser build needs; browser: that and what its test needs;
#   package: what the Debian package and the checks of the installed files need;
#   scorm: what the platform's package is zipped with.
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config ccache libsdl2-dev libcli11-dev nlohmann-json3-dev python3 python3-polib gettext
            libpng-dev zlib1g-dev libzip-dev console-setup-linux)
test_pkgs=(googletest libgtest-dev libbenchmark-dev libxdamage-dev xvfb x11-apps xdotool clang
           libclang-rt-14-dev locales libreoffice-calc-nogui python3-openpyxl)
package_pkgs=(dpkg-dev desktop-file-utils appstream groff-base lintian file python3 devscripts)

case "${1:-run}" in
run) want=("${build_pkgs[@]}") ;;
test) want=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
web) want=(emscripten nlohmann-json3-dev python3 python3-polib) ;;
browser) want=(emscripten nlohmann-json3-dev python3 python3-polib chromium xvfb xdotool zip unzip) ;;
scorm) want=(zip) ;;
package) want=("${build_pkgs[@]}" "${package_pkgs[@]}") ;;
*) echo "usage: $0 run|test|web|browser|package|scorm" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ "${1:-run}" = browser ]; then
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages; install them as root with:" >&2
    echo "apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
