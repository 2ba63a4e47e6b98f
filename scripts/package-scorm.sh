#!/usr/bin/env bash
# Makes the program's SCORM 1.2 package for a school's learning platform
# (Moodle, Canvas, Chamilo...): build-web/zeltoraquimbavest-scorm12.zip, with
# imsmanifest.xml at its root and the single-file page as its one SCO (with
# the single-file teacher's page its help links to), and
# prints its absolute path as the last line. The page is the one that runs from
# the disk: everything inline, no offline worker.
# The manifest's identifiers never change from build to build, so that a
# platform keeps its pupils' attempts when the package is updated; every file
# bears the release's date, so the same sources give the same zip.
# With --examples FILE, a teacher's set of examples goes inside the page, as
# the lesson page (classe.html) puts it there, and the package is
# build-web/zeltoraquimbavest-scorm12-NAME.zip, NAME the set file's name
# without its extension; a bad set is refused, as the program refuses it.
# Usage: scripts/package-scorm.sh [--examples FILE]
#        (builds the browser version first if needed)
set -euo pipefail
cd "$(dirname "$0")/.."

examples=
case "${1:-}" in
"") ;;
--examples)
    [ $# -eq 2 ] || { echo "usage: $0 [--examples FILE]" >&2; exit 2; }
    examples=$(realpath -- "$2") ;;
*) echo "usage: $0 [--examples FILE]" >&2; exit 2 ;;
esac

out=build-web
page=$out/zeltoraquimbavest.html
if [ ! -f "$page" ] || [ ! -f "$out/zeltoraquimbavest-informe.html" ]; then
    scripts/build-web.sh >/dev/null
fi
scripts/packages.sh scorm
native=${ZQ_NATIVE_BUILD:-build}
if [ -n "$examples" ]; then
    # The program's own reader judges the set (status 2 and its line when bad).
    "$native/zeltoraquimbavest" --headless --examples "$examples" --keys f10 >/dev/null
fi

version=$(sed -n 's/^project([^)]*VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
release_date=$(sed -n 's/^set(ZQ_RELEASE_DATE \([0-9-]*\))/\1/p' cmake/Install.cmake)
[ -n "$version" ] && [ -n "$release_date" ] || { echo "cannot read the version" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$examples" ]; then
    node tools/web/page-with-set.js "$page" "$examples" "$work/zeltoraquimbavest.html"
else
    cp "$page" "$work/zeltoraquimbavest.html"
fi
# The teacher's page, which the program's help links to.
cp "$out/zeltoraquimbavest-informe.html" "$work/zeltoraquimbavest-informe.html"
# The manifest, which the lesson page's package shares (the site's imsmanifest.xml).
sed "s/@ZQ_VERSION@/$version/g" packaging/scorm/imsmanifest.xml.in >"$work/imsmanifest.xml"

name=zeltoraquimbavest-scorm12
if [ -n "$examples" ]; then
    stem=$(basename -- "$examples")
    stem=${stem%.*}
    name=$name-$(printf '%s' "$stem" | tr -c 'A-Za-z0-9_-' '-')
fi
zip_file=$PWD/$out/$name.zip
rm -f "$zip_file"
touch -d "$release_date 12:00:00 UTC" "$work/imsmanifest.xml" "$work/zeltoraquimbavest.html" \
    "$work/zeltoraquimbavest-informe.html"
# -X: no extra attributes (owner, times of the machine), -D: no folder entries.
(cd "$work" && TZ=UTC zip -q -X -D -9 "$zip_file" imsmanifest.xml zeltoraquimbavest.html \
    zeltoraquimbavest-informe.html)
echo "$zip_file"
