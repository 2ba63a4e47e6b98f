#!/usr/bin/env bash
# Installs the Debian packages one set-up needs, or says how to.
# Usage: scripts/packages.sh run|test
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config ccache libsdl2-dev libcli11-dev nlohmann-json3-dev
            libpng-dev zlib1g-dev console-setup-linux)
test_pkgs=(googletest libgtest-dev libbenchmark-dev xvfb x11-apps xdotool clang libclang-rt-14-dev)

want=("${build_pkgs[@]}")
[ "${1:-run}" = test ] && want+=("${test_pkgs[@]}")

missing=()
for p in "${want[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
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
