#!/usr/bin/env bash
# The browser stage of the test command: builds the site (build-web/site/) and
# the single-file page, serves the site on 127.0.0.1 and plays the program's
# roads in Debian's headless Chromium, comparing the canvas with the headless
# program's pictures: on the site, on the page opened from the disk, on the
# site offline and after an update, and in another site's frame; then the
# road by taps alone on a tablet, and the page around the picture (its keys,
# the browser's keys on a real keyboard on an X display of its own, the help,
# the flash of the beep); and the platform's SCORM package.
# Needs the native build in build/ (or $ZQ_NATIVE_BUILD) with the program.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${ZQ_NATIVE_BUILD:-build}

# Node.js 20 or later with npm, Chromium, Emscripten, Xvfb and xdotool, from
# Debian's packages when missing.
scripts/packages.sh browser
node_major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$node_major" -lt 20 ]; then
    echo "The browser test needs Node.js 20 or later; this is $(node --version)" >&2
    exit 1
fi
if [ ! -x "$native/zeltoraquimbavest" ]; then
    echo "The browser test compares with $native/zeltoraquimbavest; build it first (scripts/test.sh does)" >&2
    exit 1
fi

scripts/build-web.sh --warnings-as-errors

# playwright-core drives the Debian Chromium; it never downloads a browser.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

# The build's site tools on small sites of their own.
node tests/web/tools-test.js
common=(--site build-web/site --program "$native/zeltoraquimbavest" --work build-web/test)
node tests/web/browser-test.js "${common[@]}"
# The page's log saved and its report opened.
node tests/web/log-test.js "${common[@]}"
# A class's report printed on A4.
node tests/web/report-print-test.js "${common[@]}"
# The single-file page from the disk; the site offline and updated; the site
# in another site's frame.
node tests/web/single-page-test.js --page build-web/zeltoraquimbavest.html "${common[@]}"
# The page's first picture, drawn before the program loads, against the
# program's own.
node tests/web/first-picture-test.js --site build-web/site --page build-web/zeltoraquimbavest.html \
    --work build-web/test
node tests/web/offline-test.js "${common[@]}"
node tests/web/embed-test.js "${common[@]}"
node tests/web/asyncify-test.js "${common[@]}"
node tests/web/touch-test.js "${common[@]}"
node tests/web/page-test.js "${common[@]}"
# The page in Catalan, Spanish and English.
node tests/web/language-test.js "${common[@]}"
# The teacher's page: a platform's zip and a folder of logs made into the report.
node tests/web/teacher-page-test.js "${common[@]}"
# The platform's SCORM 1.2 package, and the page from it in a platform's frame.
scorm_zip=$(scripts/package-scorm.sh | tail -n 1)
node tests/web/scorm-test.js --zip "$scorm_zip" --program "$native/zeltoraquimbavest" --work build-web/test
