'use strict';
// The browser's figures, in Debian's headless Chromium on a plain static
// server (the browser test's own, without its request checks):
//
//   node bench/web-figures.js SITE_DIR [ROUNDS]
//
// - the first frame (the first drawing call on a canvas, shown at the
//   browser's next frame) of the site, against its floor, the same page with
//   its scripts replaced by one drawing call on its canvas, and against a
//   blank page with one canvas (tests/web/blank.html), the three loaded by
//   turns, medians of ROUNDS (7); and where the site's time goes until the
//   program's own first picture, step by step (medians of the same loads),
//   the page's scripts it runs after its first frame (page-late.js) among them;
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
const rounds = Number(process.argv[3] || 7);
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

// The files the page started to fetch before its first drawing call.
async function loadedFiles(page, before) {
  const loaded = await page.evaluate((at) => performance.getEntriesByType('resource')
    .filter((e) => e.startTime < at).map((e) => new URL(e.name).pathname.slice(1)), before);
  return ['index.html', ...new Set(loaded)].filter((name) => !notCounted.test(name));
}

// The floor page, written into `folder`, which is served beside the site,
// whose files (its style, its icons) it links to: the site's page with its
// scripts replaced by the blank page's one drawing call, at the same place
// as the page's last script.
const blankPage = path.join(__dirname, '../tests/web/blank.html');
function writeFloor(folder) {
  const script = /<script\b[^>]*>[\s\S]*?<\/script>/g;
  const blank = fs.readFileSync(blankPage, 'utf8');
  const [put] = blank.match(script);
  const sitePage = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  // The page's content security policy names its own scripts by their hashes;
  // the floor runs another one, and a policy costs nothing to measure.
  const floor = sitePage.replace(script, '')
    .replace(/<meta\s+http-equiv="Content-Security-Policy"[^>]*>\n?/i, '')
    .replace('<head>', '<head>\n<base href="../">')
    .replace('</body>', `${put}\n</body>`);
  if (!floor.includes('putImageData')) throw new Error('floor page not made');
  fs.writeFileSync(path.join(folder, 'page.html'), floor);
}

// Notes, on every page alike, when the page first draws on a canvas (any 2D
// drawing call) and when the browser next starts a frame, which shows it;
// and, for the breakdown, when the program's WebAssembly is compiled and
// instantiated, when its main is called and when it draws its own first
// picture (its first drawing call after main).
function noteFrames() {
  const noted = { draws: [], frameAt: null };
  window.zqFigures = noted;
  const now = () => performance.now();
  const drawing = ['putImageData', 'drawImage', 'fillRect', 'fill', 'stroke', 'fillText', 'strokeText'];
  for (const name of drawing) {
    const original = CanvasRenderingContext2D.prototype[name];
    CanvasRenderingContext2D.prototype[name] = function (...args) {
      const at = now();
      if (noted.draws.length === 0) requestAnimationFrame(() => { noted.frameAt = now(); });
      if (noted.draws.length < 4) noted.draws.push(at);
      if (noted.mainAt !== undefined && noted.programDrawAt === undefined) {
        noted.programDrawAt = at;
        requestAnimationFrame(() => { noted.programFrameAt = now(); });
      }
      return original.apply(this, args);
    };
  }
  const settled = (promise, name) => promise.then((value) => {
    if (noted[name] === undefined) noted[name] = now();
    return value;
  });
  for (const name of ['compile', 'compileStreaming']) {
    const original = WebAssembly[name];
    if (original) WebAssembly[name] = (...args) => settled(original(...args), 'compiledAt');
  }
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = (...args) => settled(instantiate(...args), 'instantiatedAt');
  const promising = WebAssembly.promising;
  if (promising) {
    WebAssembly.promising = (f) => {
      const wrapped = promising(f);
      return (...args) => {
        if (noted.mainAt === undefined) noted.mainAt = now();
        return wrapped(...args);
      };
    };
  }
}
const frameShown = () => window.zqFigures && zqFigures.frameAt !== null;

async function firstFrames(browser, origin) {
  const urls = {
    blank: `${origin}/yardstick/blank.html`,
    floor: `${origin}/floor/page.html`,
    site: `${origin}/`,
  };
  const times = Object.fromEntries(Object.keys(urls).map((kind) => [kind, []]));
  const steps = {};
  const step = (name, value) => {
    if (typeof value === 'number') (steps[name] = steps[name] || []).push(value);
  };
  let loaded = null;
  for (let i = 0; i < rounds; i++) {
    for (const kind of Object.keys(urls)) {
      const { context, page } = await freshPage(browser);
      await page.addInitScript(noteFrames);
      await page.goto(urls[kind]);
      await page.waitForFunction(frameShown, null, { timeout: 20000 });
      times[kind].push(await page.evaluate(() => zqFigures.frameAt));
      if (kind === 'site') {
        await page.waitForFunction(() => zqFigures.programFrameAt !== undefined, null, { timeout: 20000 });
        const noted = await page.evaluate(() => {
          const entry = (name) => performance.getEntriesByType('resource')
            .find((e) => new URL(e.name).pathname.endsWith(name));
          const wasm = entry('zeltoraquimbavest.wasm');
          const script = entry('zeltoraquimbavest.js');
          const late = entry('page-late.js');
          const [navigation] = performance.getEntriesByType('navigation');
          return {
            ...zqFigures,
            pageEnd: navigation.responseEnd,
            parseEnd: navigation.domInteractive,
            wasmStart: wasm && wasm.startTime,
            wasmEnd: wasm && wasm.responseEnd,
            scriptEnd: script && script.responseEnd,
            lateStart: late && late.startTime,
            lateEnd: late && late.responseEnd,
          };
        });
        step('page fetched', noted.pageEnd);
        step('page read (DOM interactive)', noted.parseEnd);
        step('first drawing call', noted.draws[0]);
        step('first frame', noted.frameAt);
        step('WebAssembly fetch started', noted.wasmStart);
        step('WebAssembly fetched', noted.wasmEnd);
        step("page's late scripts' fetch started", noted.lateStart);
        step("page's late scripts fetched", noted.lateEnd);
        step("program's script fetched", noted.scriptEnd);
        step('WebAssembly compiled', noted.compiledAt);
        step('WebAssembly instantiated', noted.instantiatedAt);
        step('main called', noted.mainAt);
        step("program's first drawing call", noted.programDrawAt);
        step("program's first frame", noted.programFrameAt);
        if (!loaded) loaded = await loadedFiles(page, noted.draws[0]);
      }
      await context.close();
    }
  }
  const ms = (kind) => round(median(times[kind]), 1);
  const breakdown = Object.fromEntries(Object.entries(steps)
    .map(([name, values]) => [name, round(median(values), 1)]));
  return {
    siteMs: ms('site'), floorMs: ms('floor'), blankMs: ms('blank'),
    ratio: round(median(times.site) / median(times.floor), 2),
    floorOverBlank: round(median(times.floor) / median(times.blank), 2),
    loaded, breakdown,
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
  const floor = fs.mkdtempSync(path.join(os.tmpdir(), 'zq-floor-'));
  writeFloor(floor);
  const server = await serveFolders({
    '/': site, '/yardstick/': path.join(__dirname, '../tests/web'), '/floor/': floor,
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
    fs.rmSync(floor, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
