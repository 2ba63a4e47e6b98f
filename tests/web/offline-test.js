'use strict';
// The served site as a web app: a manifest Chromium takes for an installable
// app; a worker that keeps the site at the first visit, so that with the
// server gone a reload still shows the title; on a network that takes the
// connection and never answers (a captive portal, a dead proxy) the page
// starts from the cache within a few seconds, every file of it from there; once
// a changed build is on the server, the next visit runs it and it is what is
// kept from then on; and two copies of the site in two folders of one server
// keep a cache each, which the other's updates leave alone.
//
// node offline-test.js --site DIR --program HEADLESS_PROGRAM --work DIR

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { option } = require('./options');
const { serveFolders } = require('./serve');
const { launchProfile } = require('./browser');
const { decodePng } = require('./png');
const { titleSteps } = require('./road');
const { headlessRoad } = require('./reference');
const { firstFrameShown, playRoad, pictureFaults } = require('./play');
const { watchPolicy } = require('./policy');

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

// The files the lesson page copies into a SCORM package or a page with a
// set are the teacher's, fetched when asked for: no pupil's visit keeps them.
const teachersFiles = ['imsmanifest.xml', 'zeltoraquimbavest.html', 'zeltoraquimbavest-informe.html'];

function siteFiles(folder, under = '') {
  return fs.readdirSync(path.join(folder, under), { withFileTypes: true }).flatMap((entry) => {
    const name = path.posix.join(under, entry.name);
    return entry.isDirectory() ? siteFiles(folder, name) : [name];
  }).filter((name) => !teachersFiles.includes(name)).sort();
}

// What the worker keeps: each cache's files, as paths on the server (but the
// worker's notes of the pages that its cache answered).
const keptFiles = () => caches.keys().then((names) => Promise.all(names.filter((name) => !name.endsWith(' pages')).map((name) =>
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
// script and its program (a build changed again, the last mark of each).
const builtAs = () => zqCompiled.then((compiled) => {
  const section = WebAssembly.Module.customSections(compiled, 'zq-build').at(-1);
  const meta = document.querySelector('meta[name="zq-build"]');
  return {
    page: meta ? meta.content : null,
    script: Module.build || null,
    program: section ? new TextDecoder().decode(section) : null,
  };
});

// A visit: a new tab, the site's title on it (the site in the given folder of
// the server).
async function visit(folder = '/', origin = server.origin) {
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
  // Whole pixels, to be compared with the headless pictures.
  await page.goto(`${origin}${folder}?scaling=nearest`);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  return page;
}

// A server on the given port that takes every connection and reads every
// request but answers only those whose path `answers` accepts, from
// `folder`; the others wait for ever. Notes every request.
function stallingServer(port, folder, answers = () => false) {
  const requests = [];
  const types = { '.js': 'text/javascript', '.wasm': 'application/wasm', '.html': 'text/html' };
  const stalling = http.createServer((request, response) => {
    const pathname = new URL(request.url, 'http://127.0.0.1').pathname;
    requests.push(pathname);
    if (!answers(pathname)) return;
    fs.readFile(path.join(folder, pathname), (error, body) => {
      response.writeHead(error ? 404 : 200, { 'Content-Type': types[path.extname(pathname)] || 'text/plain' });
      response.end(error ? 'not found' : body);
    });
  });
  return new Promise((resolve) => stalling.listen(port, '127.0.0.1', () => resolve({
    requests,
    close: () => new Promise((done) => {
      stalling.close(done);
      stalling.closeAllConnections();
    }),
  })));
}

// How long a visit takes to show its first frame, from the start of its
// navigation.
async function timedVisit() {
  const started = Date.now();
  const page = await visit();
  return { page, took: Date.now() - started };
}

async function showsTitle(page) {
  const shown = await playRoad(page, page.mainFrame(), titleSteps.slice(0, 1));
  assert.deepEqual(pictureFaults(shown, headless, work, 'offline'), {});
}

// A changed build: the page, the script and the program each marked (the
// program by a custom section, which changes no code), and the worker written
// again for them as the build writes it.
function changeBuild(mark, folder = site) {
  const edit = (name, change) => {
    const file = path.join(folder, name);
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
    path.join(repository, 'web/sw.js'), folder, ...siteFiles(folder).filter((f) => f !== 'sw.js')]);
}

before(async () => {
  fs.rmSync(work, { recursive: true, force: true });
  fs.cpSync(builtSite, site, { recursive: true });
  headless = headlessRoad(program, [], path.join(work, 'headless'), titleSteps);
  server = await serveFolders({ '/': site });
  context = await launchProfile(path.join(work, 'profile'), viewport);
  await watchPolicy(context, errors);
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

// The kept build as it was first visited: nothing marked.
const keptBuild = { page: null, script: null, program: null };

test('a network that takes the connection and never answers: the kept build starts within a few seconds', async (t) => {
  // Everything waits but the program's files, which a changed build answers
  // at once: the page that the cache gave takes them from the cache all the
  // same, never a program of another build.
  const changed = path.join(work, 'stalled-changed');
  fs.cpSync(site, changed, { recursive: true });
  changeBuild('stalled', changed);
  const program = (p) => /\.(?:js|wasm)$/.test(p) && p !== '/sw.js';
  const stalled = await stallingServer(server.port, changed, program);
  try {
    const { page, took } = await timedVisit();
    t.diagnostic(`first frame after ${took} ms`);
    // The worker waits 3 s for the network, then loading from the cache is
    // quick.
    assert.ok(took >= 2900 && took < 8000, `first frame after ${took} ms`);
    assert.deepEqual(await page.evaluate(builtAs), keptBuild);
    await showsTitle(page);
    assert.deepEqual(stalled.requests.filter(program), []);
    await page.close();
  } finally {
    await stalled.close();
  }
});

test('a browser that knows it is offline: the kept build starts at once', async (t) => {
  const stalled = await stallingServer(server.port, site);
  await context.setOffline(true);
  try {
    const { page, took } = await timedVisit();
    t.diagnostic(`first frame after ${took} ms`);
    assert.ok(took < 2900, `first frame after ${took} ms`);
    assert.deepEqual(await page.evaluate(builtAs), keptBuild);
    await page.close();
  } finally {
    await context.setOffline(false);
    await stalled.close();
  }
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

test('two copies of the site in two folders of one server: each keeps its own, and its updates leave the other', async () => {
  // Two builds, in /a/ and /b/ of a server of their own (an origin the tests
  // before have left nothing in).
  const copies = { a: path.join(work, 'a'), b: path.join(work, 'b') };
  fs.cpSync(builtSite, copies.a, { recursive: true });
  fs.cpSync(builtSite, copies.b, { recursive: true });
  changeBuild('b', copies.b);
  const mounts = { '/a/': copies.a, '/b/': copies.b };
  let both = await serveFolders(mounts);
  const scopeCaches = (kept, folder) =>
    Object.keys(kept).filter((name) => name.startsWith(`zeltoraquimbavest ${both.origin}${folder} `));
  const builds = { a: keptBuild, b: { page: 'b', script: 'b', program: 'b' } };
  const visitBoth = async () => {
    for (const name of ['a', 'b']) {
      const page = await visit(`/${name}/`, both.origin);
      assert.deepEqual(await page.evaluate(builtAs), builds[name], name);
      await showsTitle(page);
      await page.close();
    }
  };
  try {
    const page = await visit('/a/', both.origin);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.close();
    const second = await visit('/b/', both.origin);
    await second.waitForFunction(() => navigator.serviceWorker.controller !== null);
    // A cache of each folder, holding that folder's files.
    let kept = await waitForKept(second, (k) => scopeCaches(k, '/a/').length === 1 && scopeCaches(k, '/b/').length === 1);
    for (const name of ['a', 'b']) {
      const files = siteFiles(copies[name]).filter((f) => f !== 'sw.js').map((f) => `/${name}/${f}`);
      assert.deepEqual(kept[scopeCaches(kept, `/${name}/`)[0]], files, name);
    }
    const keptA = scopeCaches(kept, '/a/')[0];
    // A cache of an older worker, named without its folder, goes with the
    // folder's update if it holds that folder's page, and stays if not.
    await second.evaluate(async (origin) => {
      for (const name of ['a', 'b']) {
        const cache = await caches.open(`zeltoraquimbavest-old-${name}`);
        await cache.put(`${origin}/${name}/index.html`, new Response('old'));
      }
    }, both.origin);
    await second.close();

    await both.close();
    await visitBoth();

    // /b/ updated: its new cache replaces its old one; /a/'s stays.
    changeBuild('b2', copies.b);
    builds.b = { page: 'b2', script: 'b2', program: 'b2' };
    both = await serveFolders(mounts, both.port);
    const updated = await visit('/b/', both.origin);
    assert.deepEqual(await updated.evaluate(builtAs), builds.b);
    kept = await waitForKept(updated, (k) =>
      scopeCaches(k, '/b/').length === 1 && !('zeltoraquimbavest-old-b' in k));
    assert.deepEqual(scopeCaches(kept, '/a/'), [keptA]);
    assert.ok('zeltoraquimbavest-old-a' in kept, Object.keys(kept).join(', '));
    await updated.close();

    await both.close();
    await visitBoth();
    assert.deepEqual(errors, []);
  } finally {
    await both.close();
  }
});
