'use strict';
// The served site as a web app: a manifest Chromium takes for an installable
// app; a worker that keeps the site at the first visit, so that with the
// server gone a reload still shows the title; and, once a changed build is on
// the server, the next visit runs it and it is what is kept from then on.
//
// node offline-test.js --site DIR --program HEADLESS_PROGRAM --work DIR

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { option } = require('./options');
const { serveFolders } = require('./serve');
const { launchProfile } = require('./browser');
const { decodePng } = require('./png');
const { titleSteps } = require('./road');
const { headlessRoad } = require('./reference');
const { firstFrameShown, playRoad, pictureFaults } = require('./play');

const builtSite = option('--site');
const program = option('--program');
const work = path.join(option('--work'), 'offline');
// A copy of the site, which the test changes as a new build would.
const site = path.join(work, 'site');
const repository = path.join(__dirname, '..', '..');

const viewport = { width: 1440, height: 1100 };
let server;
let context;
let headless;
const errors = [];

function siteFiles(folder, under = '') {
  return fs.readdirSync(path.join(folder, under), { withFileTypes: true }).flatMap((entry) => {
    const name = path.posix.join(under, entry.name);
    return entry.isDirectory() ? siteFiles(folder, name) : [name];
  }).sort();
}

// What the worker keeps: each cache's files, as paths on the server.
const keptFiles = () => caches.keys().then((names) => Promise.all(names.map((name) =>
  caches.open(name).then((cache) => cache.keys()).then((requests) =>
    [name, requests.map((r) => new URL(r.url).pathname).sort()]))).then(Object.fromEntries));

async function waitForKept(page, accept) {
  const deadline = Date.now() + 20000;
  for (;;) {
    const kept = await page.evaluate(keptFiles);
    if (accept(kept)) return kept;
    if (Date.now() > deadline) throw new Error(`kept files: ${JSON.stringify(kept)}`);
    await page.waitForTimeout(100);
  }
}

// Which build the page runs: what a changed build marks in its page, its
// script and its program.
const builtAs = () => zqCompiled.then((compiled) => {
  const section = WebAssembly.Module.customSections(compiled, 'zq-build')[0];
  const meta = document.querySelector('meta[name="zq-build"]');
  return {
    page: meta ? meta.content : null,
    script: Module.build || null,
    program: section ? new TextDecoder().decode(section) : null,
  };
});

// A visit: a new tab, the site's title on it.
async function visit() {
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
  // Whole pixels, to be compared with the headless pictures.
  await page.goto(`${server.origin}/?scaling=nearest`);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  return page;
}

async function showsTitle(page) {
  const shown = await playRoad(page, page.mainFrame(), titleSteps.slice(0, 1));
  assert.deepEqual(pictureFaults(shown, headless, work, 'offline'), {});
}

// A changed build: the page, the script and the program each marked (the
// program by a custom section, which changes no code), and the worker written
// again for them as the build writes it.
function changeBuild(mark) {
  const edit = (name, change) => {
    const file = path.join(site, name);
    fs.writeFileSync(file, change(fs.readFileSync(file)));
  };
  edit('index.html', (html) =>
    html.toString().replace('<head>', `<head>\n<meta name="zq-build" content="${mark}">`));
  edit('zeltoraquimbavest.js', (js) => `${js}\nModule.build = ${JSON.stringify(mark)};\n`);
  edit('zeltoraquimbavest.wasm', (wasm) => {
    const name = Buffer.from('zq-build');
    const body = Buffer.concat([Buffer.from([name.length]), name, Buffer.from(mark)]);
    return Buffer.concat([wasm, Buffer.from([0, body.length]), body]);
  });
  execFileSync(process.execPath, [path.join(repository, 'tools/web/site-worker.js'),
    path.join(repository, 'web/sw.js'), site, ...siteFiles(site).filter((f) => f !== 'sw.js')]);
}

before(async () => {
  fs.rmSync(work, { recursive: true, force: true });
  fs.cpSync(builtSite, site, { recursive: true });
  headless = headlessRoad(program, [], path.join(work, 'headless'), titleSteps);
  server = await serveFolders({ '/': site });
  context = await launchProfile(path.join(work, 'profile'), viewport);
});

after(async () => {
  if (context) await context.close();
  if (server) await server.close();
});

test('the manifest: a Catalan standalone app with its icons at their sizes', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  assert.deepEqual(
    [manifest.name, manifest.lang, manifest.display, manifest.start_url, manifest.scope],
    ['ZELTORAQUIMBAVEST', 'ca', 'standalone', './', './']);
  assert.ok(manifest.icons.length > 0);
  for (const icon of manifest.icons) {
    const data = fs.readFileSync(path.join(site, icon.src));
    if (icon.type === 'image/png') {
      const { width, height } = decodePng(data);
      assert.equal(icon.sizes, `${width}x${height}`, icon.src);
    } else {
      assert.deepEqual([icon.type, icon.sizes], ['image/svg+xml', 'any'], icon.src);
      assert.match(data.toString(), /<svg\b/);
    }
  }
});

let firstCache;

test('first visit: installable, and kept; server stopped, a reload shows the title', async () => {
  const page = await visit();
  // The worker keeps every file of the site (all but itself), both of the
  // program's builds among them, in one cache.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const expected = siteFiles(site).filter((f) => f !== 'sw.js').map((f) => `/${f}`);
  assert.ok(expected.includes('/zeltoraquimbavest-asyncify.wasm'), expected.join(' '));
  const kept = await waitForKept(page, (k) => Object.keys(k).length === 1);
  firstCache = Object.keys(kept)[0];
  assert.deepEqual(Object.values(kept), [expected]);

  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await cdp.detach();

  await server.close();
  await page.reload();
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  await showsTitle(page);
  await page.close();
});

test('offline, a browser that chooses the other build than it did online runs it from the cache', async () => {
  // As after an update of the browser made while offline: the page finds no
  // promise integration now and takes the asyncify build. The server, gone
  // since the test before, answers nothing.
  const answered = server.requests.length;
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  await page.addInitScript(() => {
    delete WebAssembly.Suspending;
    delete WebAssembly.promising;
  });
  await page.goto(`${server.origin}/?scaling=nearest`);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  const loaded = await page.evaluate(() =>
    performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname));
  assert.ok(loaded.includes('/zeltoraquimbavest-asyncify.wasm'), loaded.join(' '));
  assert.ok(!loaded.includes('/zeltoraquimbavest.wasm'), loaded.join(' '));
  await showsTitle(page);
  assert.equal(server.requests.length, answered);
  await page.close();
});

test('a changed build on the server: the next visit runs it, and it replaces the kept one', async () => {
  changeBuild('changed');
  server = await serveFolders({ '/': site }, server.port);
  const page = await visit();
  assert.deepEqual(await page.evaluate(builtAs), { page: 'changed', script: 'changed', program: 'changed' });
  await showsTitle(page);

  // The new worker has taken over: its cache alone, the old one gone.
  const kept = await waitForKept(page, (k) => Object.keys(k).length === 1 && !(firstCache in k));
  assert.notEqual(Object.keys(kept)[0], firstCache);
  await server.close();
  await page.reload();
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  assert.deepEqual(await page.evaluate(builtAs), { page: 'changed', script: 'changed', program: 'changed' });
  await showsTitle(page);
  assert.deepEqual(errors, []);
});
