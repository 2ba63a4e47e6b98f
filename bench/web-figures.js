'use strict';
// The browser's figures, in Debian's headless Chromium on a plain static
// server (the browser test's own, without its request checks):
//
//   node bench/web-figures.js SITE_DIR [ROUNDS]
//
// - the first frame of the title against a blank page with one canvas
//   (tests/web/blank.html), the two loaded by turns, medians of ROUNDS (15);
//   beside them, by the same turns, two floors of that figure, each putting
//   the blank page's picture into its canvas once the program's WebAssembly
//   is fetched and compiled, before any of it runs: on the blank page, and on
//   the site's page without its scripts (its style and its text laid out);
// - the main thread's busy time (the DevTools protocol's TaskDuration) over
//   10 s in the source menu, its cursor blinking, and over the title's wait.
// Prints one JSON object.

const path = require('node:path');
const fs = require('node:fs');
const os = require('node:os');
const { execFileSync } = require('node:child_process');
const { serveFolders } = require('../tests/web/serve');
const { launchChromium } = require('../tests/web/browser');

const site = path.resolve(process.argv[2] || 'build-web/site');
const rounds = Number(process.argv[3] || 15);
// A school laptop's screen.
const viewport = { width: 1366, height: 768 };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const firstFrameShown = () => window.Module && Module.status && Module.status.firstFrameAt > 0;
const round = (value, places) => Math.round(value * 10 ** places) / 10 ** places;

async function freshPage(browser) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  return { context, page: await context.newPage() };
}

// The program's own files as the page loads them (its page, scripts and
// WebAssembly; not the icons, the manifest nor the offline worker and its
// registration), each compressed with gzip -9; and the same for the build
// the page takes in a browser without the promise integration.
const notCounted = /^(icons\/|manifest\.webmanifest$|sw\.js$|register-sw\.js$)/;
function gzipSizes(names) {
  const files = {};
  for (const name of names) {
    // GNU gzip's own deflate, which packs a little tighter than zlib's.
    files[name] = execFileSync('gzip', ['-9c', path.join(site, name)], { maxBuffer: 1 << 26 }).length;
  }
  const bytes = Object.values(files).reduce((a, b) => a + b, 0);
  return { bytes, kib: round(bytes / 1024, 1), files };
}

async function loadedFiles(page) {
  const loaded = await page.evaluate(() =>
    performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1)));
  return ['index.html', ...new Set(loaded)].filter((name) => !notCounted.test(name));
}

// The floors' two pages, written into `folder`, which is served beside the
// site, whose program they fetch and whose files the page floor links to.
const blankPage = path.join(__dirname, '../tests/web/blank.html');
function writeFloors(folder) {
  const script = /<script\b[^>]*>[\s\S]*?<\/script>/g;
  const blank = fs.readFileSync(blankPage, 'utf8');
  const [put] = blank.match(script);
  const putWhenCompiled = put.replace(/^<script>/, `<script>
WebAssembly.compileStreaming(fetch('/zeltoraquimbavest.wasm')).then(function () {`)
    .replace(/<\/script>$/, '});\n</script>');
  const sitePage = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const pages = {
    'compile.html': blank.replace(put, putWhenCompiled),
    'page.html': sitePage.replace(script, '').replace('<head>', '<head>\n<base href="../">')
      .replace('</body>', `${putWhenCompiled}\n</body>`),
  };
  for (const [name, text] of Object.entries(pages)) {
    if (!text.includes('compileStreaming')) throw new Error(`floor page ${name} not made`);
    fs.writeFileSync(path.join(folder, name), text);
  }
}

async function firstFrames(browser, origin) {
  const urls = {
    blank: `${origin}/yardstick/blank.html`,
    site: `${origin}/`,
    compileFloor: `${origin}/floors/compile.html`,
    pageFloor: `${origin}/floors/page.html`,
  };
  const times = Object.fromEntries(Object.keys(urls).map((kind) => [kind, []]));
  let loaded = null;
  for (let i = 0; i < rounds; i++) {
    for (const kind of Object.keys(urls)) {
      const { context, page } = await freshPage(browser);
      await page.goto(urls[kind]);
      await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
      times[kind].push(await page.evaluate(() => Module.status.firstFrameAt));
      if (kind === 'site' && !loaded) loaded = await loadedFiles(page);
      await context.close();
    }
  }
  const site = median(times.site);
  const blank = median(times.blank);
  const floor = (kind) => ({ ms: round(median(times[kind]), 1), ratio: round(median(times[kind]) / blank, 2) });
  return {
    siteMs: round(site, 1), blankMs: round(blank, 1), ratio: round(site / blank, 2), loaded,
    floors: { compile: floor('compileFloor'), page: floor('pageFloor') },
  };
}

// The main thread's busy share over the given time, from the moment `ready`
// resolves on a fresh page of the site.
async function busyShare(browser, origin, ready, seconds) {
  const { context, page } = await freshPage(browser);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(`${origin}/`);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  await ready(page);
  const taskSeconds = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const before = await taskSeconds();
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const busy = (await taskSeconds()) - before;
  const elapsed = (Date.now() - start) / 1000;
  await context.close();
  return { percent: round((100 * busy) / elapsed, 3), busyMs: round(busy * 1000, 1), seconds: round(elapsed, 2) };
}

async function main() {
  const floors = fs.mkdtempSync(path.join(os.tmpdir(), 'zq-floors-'));
  writeFloors(floors);
  const server = await serveFolders({
    '/': site, '/yardstick/': path.join(__dirname, '../tests/web'), '/floors/': floors,
  });
  const browser = await launchChromium();
  try {
    const firstFrame = await firstFrames(browser, server.origin);
    // The title gives way 10 s after it is drawn: its first 9.5 s.
    const title = await busyShare(browser, server.origin, (page) => page.waitForTimeout(200), 9.5);
    const menu = await busyShare(browser, server.origin, async (page) => {
      for (let i = 0; i < 5; i++) {
        await page.keyboard.press(' ');
        await page.waitForTimeout(200);
      }
      await page.waitForTimeout(1500);
    }, 10);
    const size = gzipSizes(firstFrame.loaded);
    const fallback = gzipSizes(firstFrame.loaded.map((name) => name.replace(/^zeltoraquimbavest\./, 'zeltoraquimbavest-asyncify.')));
    console.log(JSON.stringify({ viewport, rounds, firstFrame, title, menu, size, fallback }));
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(floors, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
