#!/usr/bin/env bash
# Checks what the program installs and its Debian package: the tree that
# `cmake --install` lays out, the desktop entry, AppStream file, icons and man
# page with their validators, lintian on the package, and the package's own
# binary playing the pupil's road. Installs nothing on the system: the tree
# goes into a temporary folder, the package is only unpacked there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh package

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

deb=$(scripts/package.sh build-package | tail -n 1)
build=build-package
# shellcheck source=/dev/null
. "$build/package.env"
id=$ZQ_APP_ID
sizes=(16 32 48 64 128 256)

# The install tree, into a staging folder under the default prefix.
tree="$tmp/tree"
DESTDIR="$tree" cmake --install "$build" >/dev/null
prefix="$tree$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")"
expected=(bin/zeltoraquimbavest
          "share/applications/$id.desktop"
          "share/metainfo/$id.metainfo.xml"
          share/man/man1/zeltoraquimbavest.1
          share/man/es/man1/zeltoraquimbavest.1
          "share/icons/hicolor/scalable/apps/$id.svg")
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
missing=0
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || { fail "install tree lacks $file"; missing=1; }
done
[ -x "$prefix/bin/zeltoraquimbavest" ] || fail "the installed program is not executable"
extra=$(cd "$prefix" && find . -type f | sed 's#^\./##' | sort |
    comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$extra" ] || fail "install tree has files nobody asked for: $extra"
[ "$missing" -eq 0 ] && pass "install tree"

desktop="$prefix/share/applications/$id.desktop"
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] &&
    pass "desktop-file-validate" || fail "desktop-file-validate: $out"
for line in "Categories=Education;Math;" "Exec=zeltoraquimbavest" "Icon=$id" \
    "Name=ZELTORAQUIMBAVEST" "Name[ca]=ZELTORAQUIMBAVEST" "Name[es]=ZELTORAQUIMBAVEST" \
    "Name[en]=ZELTORAQUIMBAVEST"; do
    grep -qxF "$line" "$desktop" || fail "desktop entry lacks the line $line"
done
for key in Comment GenericName Keywords; do
    for language in "" ca es en; do
        grep -qE "^$key${language:+\\[$language\\]}=.+" "$desktop" ||
            fail "desktop entry lacks $key${language:+[$language]}"
    done
done

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if out=$(appstreamcli validate --no-net "$metainfo" 2>&1) && ! grep -qE '^[EW]:' <<<"$out"; then
    pass "appstreamcli validate"
else
    fail "appstreamcli validate: $out"
fi
grep -qF "<id>$id</id>" "$metainfo" && grep -qF ">$id.desktop</launchable>" "$metainfo" ||
    fail "the AppStream file does not name $id and its desktop entry"
grep -qF "<release version=\"$ZQ_VERSION\"" "$metainfo" ||
    fail "the AppStream file has no release $ZQ_VERSION"
# A software centre in each of the program's languages shows its own words.
for language in ca es en; do
    for element in name summary p; do
        grep -qE "<$element xml:lang=\"$language\">" "$metainfo" ||
            fail "the AppStream file has no $element in $language"
    done
done

tests/package/check-icons.py "$prefix/share/icons/hicolor" "$id" "${sizes[@]}" &&
    pass "icons" || fail "icons"

# A size that no drawing's grid divides would be blurred: the tool refuses it.
if out=$("$build/zq_icons" "$tmp/icons" "$id" 16 20 2>&1); then
    fail "zq_icons drew an icon of 20 pixels"
else
    grep -q "20 pixels" <<<"$out" && pass "zq_icons refuses a size off its grids" ||
        fail "zq_icons: $out"
fi

# Each man page, English and Spanish, documents every option the program's
# help lists, and man reads it without a warning.
for man in "$prefix"/share/man/man1/zeltoraquimbavest.1 "$prefix"/share/man/es/man1/zeltoraquimbavest.1; do
    name=${man#"$prefix"/share/man/}
    out=$(groff -k -man -ww -z "$man" 2>&1) && [ -z "$out" ] &&
        pass "groff -k -man -ww -z $name" || fail "groff $name: $out"
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man" 2>&1 >/dev/null) && [ -z "$out" ] &&
        pass "man --warnings $name" || fail "man --warnings $name: $out"
    for option in $("$prefix/bin/zeltoraquimbavest" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "${option//-/\\-}" "$man" || fail "$name does not document $option"
    done
done

# The package.
case "$deb" in
/*/zeltoraquimbavest_"${ZQ_VERSION}"_amd64.deb) pass "package $deb" ;;
*) fail "package.sh's last line is not the package's absolute path: $deb" ;;
esac
# Errors and warnings both fail: the package has none, and a new one is either
# a fault or deserves an override with its reason.
out=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
if grep -qE '^[EW]:' <<<"$out"; then fail "lintian: $out"; else pass "lintian ${out:+($out)}"; fi
# Every protection the compiler and linker can give the program is in it. The
# marks of control flow protection reach a program only when every object it
# is linked from has them, the C library's start files too; Debian 12's have
# none, so there the program's own objects are checked for them instead.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/zeltoraquimbavest >"$tmp/hardened"
cet=()
if ! readelf -n "$(gcc -print-file-name=Scrt1.o)" | grep -q IBT; then
    cet=(--nocfprotection)
    objects=("$build"/CMakeFiles/zeltoraquimbavest.dir/src/app/Main.cpp.o)
    for library in "$(cd "$build" && pwd)"/libzeltora*.a; do
        mkdir -p "$tmp/objects/${library##*/}"
        (cd "$tmp/objects/${library##*/}" && ar x "$library")
        objects+=("$tmp/objects/${library##*/}"/*.o)
    done
    for object in "${objects[@]}"; do
        readelf -n "$object" | grep -q 'x86 feature: IBT, SHSTK' ||
            fail "${object##*/} is built without control flow protection"
    done
fi
out=$(hardening-check "${cet[@]}" "$tmp/hardened" 2>&1) &&
    pass "hardening-check ${cet[*]}" || fail "hardening-check: $out"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libpng16-16; do
    grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in usr/share/doc/zeltoraquimbavest/copyright usr/share/man/man1/zeltoraquimbavest.1.gz \
    usr/share/man/es/man1/zeltoraquimbavest.1.gz \
    "usr/share/applications/$id.desktop" "usr/share/icons/hicolor/scalable/apps/$id.svg"; do
    grep -qE " \./$file$" <<<"$contents" || fail "the package lacks $file"
done

unpacked="$tmp/unpacked"
dpkg-deb -x "$deb" "$unpacked"
program="$unpacked/usr/bin/zeltoraquimbavest"
[ "$("$program" --version)" = "zeltoraquimbavest $ZQ_VERSION" ] &&
    pass "--version of the unpacked program" || fail "--version: $("$program" --version)"
road="space space space space space 3 type:12 enter 1 N idle:137 space space right right right \
right right right home space space 3 f10"
if "$program" --headless --keys "$road" --log "$tmp/road.jsonl"; then
    grep -q '"accepted":true' "$tmp/road.jsonl" && pass "the road on the unpacked program" ||
        fail "the road on the unpacked program accepted no estimate"
else
    fail "the road on the unpacked program ended with status $?"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures package check(s) failed" >&2
    exit 1
fi
echo "package checks: all passed"
