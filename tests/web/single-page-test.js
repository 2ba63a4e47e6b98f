'use strict';
// The single-file page opened from the disk, as after a double click on it or
// on an e-mail's attachment: one file holding the site's very program, which
// shows the title at once and takes keys, with nothing to fetch, no worker
// and nothing in the console; its log saved, and its report made by the
// report's code the page holds.
//
// node single-page-test.js --page FILE --site DIR --program HEADLESS_PROGRAM --work DIR

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { pathToFileURL } = require('node:url');
const { option } = require('./options');
const { launchChromium } = require('./browser');
const { watchPolicy } = require('./policy');
const { titleSteps } = require('./road');
const { headlessRoad } = require('./reference');
const { firstFrameShown, playRoad, pictureFaults } = require('./play');

const pageFile = option('--page');
const site = option('--site');
const program = option('--program');
const work = path.join(option('--work'), 'single-page');

const viewport = { width: 1440, height: 1100 };
let browser;

before(async () => {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
});

test('one file: the site\'s program inside, nothing to load beside it, nothing of a served site', (t) => {
  const html = fs.readFileSync(pageFile, 'utf8');
  const bytes = Buffer.byteLength(html);
  const gzip = zlib.gzipSync(html, { level: 9 }).length;
  t.diagnostic(`single page: ${bytes} bytes, ${gzip} bytes gzip-compressed`);
  fs.writeFileSync(path.join(work, 'report.json'), JSON.stringify({ bytes, gzip }) + '\n');

  const embedded = /<script id="zq-program" type="application\/octet-stream">([A-Za-z0-9+/=]*)<\/script>/
    .exec(html);
  assert.ok(embedded, 'no embedded program');
  // The build that runs in every browser.
  const wasm = fs.readFileSync(path.join(site, 'zeltoraquimbavest-asyncify.wasm'));
  assert.ok(Buffer.from(embedded[1], 'base64').equals(wasm), 'the embedded program is not the site\'s');
  // Its script, and the page's own that run after the first picture, in the
  // blocks the page runs then, in their order: the program's last.
  const late = [...html.matchAll(/<script type="application\/octet-stream" data-late>([A-Za-z0-9+/=]*)<\/script>/g)]
    .map((m) => Buffer.from(m[1], 'base64'));
  const scripts = ['page-late.js', 'zeltoraquimbavest-asyncify.js'].map((name) => fs.readFileSync(path.join(site, name)));
  assert.deepEqual(late, scripts, 'the late scripts are not the site\'s');

  const loads = [...html.matchAll(/\s(?:src|href)\s*=\s*["']?([^"'\s>]*)/gi)].map((m) => m[1]);
  assert.ok(loads.length > 0);
  // Its help links to the teacher's page beside it: a link, not a load.
  const links = [...html.matchAll(/<a\b[^>]*\shref="([^"]*)"/gi)].map((m) => m[1]);
  assert.deepEqual(links, ['zeltoraquimbavest-informe.html']);
  assert.deepEqual(loads.filter((reference) => !reference.startsWith('data:') && !links.includes(reference)), []);
  assert.doesNotMatch(html, /rel\s*=\s*"?manifest|serviceWorker|data-site-only/i);
});

// The page opened from the disk in a context of its own, noting every
// request and every message of its console, up to its first frame.
async function openFromDisk(url) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  const messages = [];
  // The report's tab among them.
  await watchPolicy(context, messages);
  const page = await context.newPage();
  page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => messages.push(`page error: ${error.message}`));
  await page.goto(url);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  return { context, page, requests, messages };
}

test('opened from the disk: the title\'s first frame, keys taken, a clean console, no worker', async () => {
  // Whole pixels, to be compared with the headless pictures.
  const url = `${pathToFileURL(pageFile).href}?scaling=nearest`;
  const { context, page, requests, messages } = await openFromDisk(url);
  assert.equal(await page.evaluate(() => Module.status.frames), 1);
  const shown = await playRoad(page, page.mainFrame(), titleSteps);
  await page.waitForFunction(() => Module.status.ended);

  const headless = headlessRoad(program, [], path.join(work, 'headless'), titleSteps);
  assert.deepEqual(pictureFaults(shown, headless, work, 'single-page'), {});
  assert.deepEqual(messages, []);
  // The late scripts run from the page's own bytes (blob:), nothing from beside it.
  assert.deepEqual(requests.filter((r) => r !== url && !/^(data|blob):/.test(r)), []);
  assert.equal(requests.filter((r) => r.startsWith('blob:')).length, 2);
  assert.deepEqual(context.serviceWorkers(), []);
  assert.equal(await page.evaluate(() => document.querySelector('link[rel="manifest"]')), null);
  await context.close();
});

test('from the disk: the log saved, and the report opened from the code inside the page', async () => {
  const url = pathToFileURL(pageFile).href;
  const { context, page, requests, messages } = await openFromDisk(url);
  await page.fill('#registre-nom', 'Anna');
  await page.press('#registre-nom', 'Enter');
  await playRoad(page, page.mainFrame(), titleSteps);
  await page.waitForFunction(() => Module.status.ended);

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#registre-desa')]);
  assert.match(download.suggestedFilename(), /^registre-\d{4}-\d\d-\d\d-Anna\.jsonl$/);
  const saved = path.join(work, download.suggestedFilename());
  await download.saveAs(saved);
  const events = fs.readFileSync(saved, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
  assert.deepEqual(events.map((e) => [e.event, e.pupil]), [['start', 'Anna'], ['quit', undefined]]);

  const [tab] = await Promise.all([context.waitForEvent('page'), page.click('#registre-informe')]);
  await tab.waitForURL(/^blob:/);
  await tab.waitForLoadState('load');
  assert.equal(await tab.title(), 'Informe de la classe · ZELTORAQUIMBAVEST');
  assert.equal(await tab.textContent('#alumne-1-t'), 'Anna');
  assert.deepEqual(messages, []);
  assert.deepEqual(requests.filter((r) => r !== url && !/^(data|blob):/.test(r)), []);
  await context.close();
});
