'use strict';
// The site in a browser without WebAssembly's promise integration (as some
// tablets' browsers are): the page takes the build rewritten to wait without
// it, and plays the whole overview road, the sweep left by F9 among it, with
// the headless front end's pictures, from its files alone.
//
// node --test asyncify-test.js --site SITE_DIR --program NATIVE_PROGRAM --work DIR

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { option } = require('./options');
const { servedSite } = require('./served-site');
const { isolatedPage } = require('./browser');
const { steps } = require('./road');
const { headlessRoad } = require('./reference');
const { arrowTipColumn } = require('./picture');
const { firstFrameShown, playRoad, pictureFaults } = require('./play');

const site = option('--site');
const program = option('--program');
const work = path.join(option('--work'), 'asyncify');

const viewport = { width: 1440, height: 1100 };
const served = servedSite(site, work);

test('without promise integration: the asyncify build, the overview road as the headless one', async () => {
  const { context, page, outside, failures } = await isolatedPage(served.browser, served.server.origin, viewport);
  await page.addInitScript(() => {
    delete WebAssembly.Suspending;
    delete WebAssembly.promising;
  });
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(`${served.server.origin}/?scaling=nearest`);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  const shown = await playRoad(page, page.mainFrame(), steps);
  await page.waitForFunction(() => Module.status.ended);

  const stops = steps.filter((s) => s.sweep === 'stop').map((s) => arrowTipColumn(shown[s.snap]));
  const headless = headlessRoad(program, stops, path.join(work, 'headless'), steps);
  assert.deepEqual(pictureFaults(shown, headless, work, 'asyncify'), {});
  // F9 left the sweep through the rewritten waits: the page's log tells the
  // road as the headless one does.
  const pageLog = (await page.evaluate(() => Module.sessionLog())).trim().split('\n')
    .map((line) => JSON.parse(line).event);
  assert.deepEqual(pageLog, headless.log.map((e) => e.event));
  assert.ok(pageLog.includes('abandon'), pageLog.join(' '));

  // The page's own loads: the rewritten build's, never the other's (the
  // offline worker, which keeps every file of the site, aside).
  const loaded = await page.evaluate(() =>
    performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname));
  assert.ok(loaded.includes('/zeltoraquimbavest-asyncify.js'), loaded.join(' '));
  assert.ok(loaded.includes('/zeltoraquimbavest-asyncify.wasm'), loaded.join(' '));
  assert.ok(!loaded.includes('/zeltoraquimbavest.js') && !loaded.includes('/zeltoraquimbavest.wasm'),
    loaded.join(' '));
  assert.deepEqual([outside, failures, errors], [[], [], []]);
  await context.close();
});

test('with promise integration: the program as it is, not the rewritten build', async () => {
  const { context, page } = await isolatedPage(served.browser, served.server.origin, viewport);
  await page.goto(`${served.server.origin}/`);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  const loaded = await page.evaluate(() =>
    performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname));
  assert.ok(loaded.includes('/zeltoraquimbavest.js') && loaded.includes('/zeltoraquimbavest.wasm'),
    loaded.join(' '));
  assert.ok(!loaded.some((p) => p.includes('asyncify')), loaded.join(' '));
  await context.close();
});
