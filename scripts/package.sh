#!/usr/bin/env bash
# Makes the Debian package of the program and prints its absolute path as the
# last line. The files are those `cmake --install` puts in place under /usr
# (stripped, the man page compressed), with the copyright file, the changelog
# (changelog.gz: the package is native, its version has no Debian revision)
# and a control file whose Depends dpkg-shlibdeps works out from the binary.
# Usage: scripts/package.sh [BUILD_FOLDER]
#   The program is built in BUILD_FOLDER (build-package/ unless given) as
#   Debian builds its packages: the compiler and linker flags of
#   dpkg-buildflags with every hardening option and stack clash and control
#   flow protection, the program's target alone.
#   ZQ_MAINTAINER overrides the package's Maintainer field.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh package

build=${1:-build-package}
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# What Debian 12's flags leave out: probes of each page of a large stack frame,
# so that no jump over the guard page goes unseen, and the processor's checks
# of indirect branches and returns (x86's CET; arm64's branch protection).
CXXFLAGS="$CXXFLAGS -fstack-clash-protection"
case "$(dpkg --print-architecture)" in
amd64 | i386) CXXFLAGS="$CXXFLAGS -fcf-protection" ;;
arm64) CXXFLAGS="$CXXFLAGS -mbranch-protection=standard" ;;
esac
# GCC 12 takes some string concatenations at -O2 for overlapping copies
# (-Wrestrict); that warning must not stop a package build.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DZQ_TESTS=OFF -DZQ_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS -Wno-error=restrict" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target zeltoraquimbavest zq_icon_files \
    >/dev/null
build=$(cd "$build" && pwd)
# shellcheck source=/dev/null
. "$build/package.env"

package=zeltoraquimbavest
arch=$(dpkg --print-architecture)
maintainer=${ZQ_MAINTAINER:-"ZELTORAQUIMBAVEST project team <zeltoraquimbavest@example.org>"}
deb="$build/${package}_${ZQ_VERSION}_${arch}.deb"
# Every file of the package bears the release's time, so the same sources
# give the same package.
epoch=$(date -u -d "$ZQ_RELEASE_DATE 12:00" +%s)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps looks for the package's tree at debian/PACKAGE, with its
# DEBIAN folder, beside a debian/control.
root="$work/debian/$package"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
strip --remove-section=.comment --remove-section=.note "$root/usr/bin/$package"

docs="$root/usr/share/doc/$package"
mkdir -p "$docs"
cp packaging/debian/copyright "$docs/copyright"
cat >"$work/changelog" <<EOF
$package ($ZQ_VERSION) unstable; urgency=medium

  * Release $ZQ_VERSION.

 -- $maintainer  $(date -u -R -d "@$epoch")
EOF
gzip -9n -c "$work/changelog" >"$docs/changelog.gz"
gzip -9n "$root/usr/share/man/man1/$package.1" "$root/usr/share/man/es/man1/$package.1"

mkdir -p "$root/DEBIAN"
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/bin/$package"

printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$package" "$package" \
    >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e"debian/$package/usr/bin/$package" |
    sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) \
    >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<EOF
Package: $package
Version: $ZQ_VERSION
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Section: education
Priority: optional
Description: estimate the mean and the median on a bar chart
 A teaching program for school statistics. A pupil sees a frequency
 distribution of a variable X with the values 1 to 10 as a bar chart and
 stops a sweeping arrow where they think the mean or the median lies; a
 balance or two filling vessels show whether the estimate is right, and the
 pupil moves the arrow and checks again until it is.
 .
 The menus and texts are in Catalan, on an emulated PC colour display. A
 headless mode plays key scripts for tests, and a log of each pupil's work
 can be turned into a report for the teacher.
EOF
chmod 0644 "$root/DEBIAN/control"
find "$root" -exec touch -h -d "@$epoch" {} +

rm -f "$deb"
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
