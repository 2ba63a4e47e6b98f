'use strict';
// The site in a frame of another site's page, as a school platform shows it:
// the README's <iframe> snippet on a page of one site (127.0.0.1), the
// program's site on another (localhost). A cue over the picture asks for one
// click on it, which gives it the keys; Alt+Enter takes it to full screen and back; then the README's road
// plays by keys, each of its pictures the headless front end's.
//
// node embed-test.js --site DIR --program HEADLESS_PROGRAM --work DIR

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { option } = require('./options');
const { serveFolders } = require('./serve');
const { launchChromium, isolatedPage } = require('./browser');
const { readmeSteps } = require('./road');
const { headlessRoad } = require('./reference');
const { arrowTipColumn } = require('./picture');
const { firstFrameShown, playRoad, pictureFaults } = require('./play');

const site = option('--site');
const program = option('--program');
const work = path.join(option('--work'), 'embed');
const readme = path.join(__dirname, '..', '..', 'README.md');

const viewport = { width: 1440, height: 1100 };
let siteServer;
let hostServer;
let browser;

// The README's snippet, pointing at the given address.
function readmeFrame(src) {
  const snippets = [...fs.readFileSync(readme, 'utf8').matchAll(/<iframe\b[^>]*>\s*<\/iframe>/g)];
  assert.equal(snippets.length, 1, 'the README gives one <iframe> snippet');
  const snippet = snippets[0][0];
  assert.match(snippet, /\sallow="fullscreen"/);
  assert.match(snippet, /\stitle="[^"]+"/);
  return snippet.replace(/\ssrc="[^"]*"/, ` src="${src}"`);
}

before(async () => {
  fs.rmSync(work, { recursive: true, force: true });
  const host = path.join(work, 'host');
  fs.mkdirSync(host, { recursive: true });
  siteServer = await serveFolders({ '/': site });
  hostServer = await serveFolders({ '/': host });
  siteServer.origin = `http://localhost:${siteServer.port}`;
  fs.writeFileSync(path.join(host, 'index.html'), `<!doctype html>
<html lang="ca"><head><meta charset="utf-8"><title>Plataforma</title><link rel="icon" href="data:,"></head>
<body><h1>Estadística</h1>
${readmeFrame(`${siteServer.origin}/?scaling=nearest`)}
</body></html>
`);
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (siteServer) await siteServer.close();
  if (hostServer) await hostServer.close();
});

test('in another site\'s frame: one click, full screen by Alt+Enter, the README\'s road by keys', async () => {
  const { context, page, outside, failures } = await isolatedPage(
    browser, [hostServer.origin, siteServer.origin], viewport);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(`${hostServer.origin}/`);
  const frame = await (await page.waitForSelector('iframe')).contentFrame();
  assert.equal(new URL(frame.url()).origin, siteServer.origin);
  await frame.waitForFunction(firstFrameShown, null, { timeout: 20000 });

  // The platform's page has the keys until the pupil clicks the picture,
  // which says so over it; the click takes the cue away.
  assert.equal(await frame.evaluate(() => document.hasFocus()), false);
  assert.equal(await frame.isVisible('#cue'), true);
  assert.equal((await frame.textContent('#cue')).trim(), 'Feu clic aquí per començar');
  const canvas = await (await frame.$('canvas')).boundingBox();
  await page.mouse.click(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
  assert.equal(await frame.evaluate(() => document.hasFocus()), true);
  assert.equal(await frame.evaluate(() => document.activeElement.id), 'screen');
  await frame.waitForSelector('#cue', { state: 'hidden' });

  await page.keyboard.press('Alt+Enter');
  await frame.waitForFunction(() => document.fullscreenElement === document.documentElement);
  await page.keyboard.press('Alt+Enter');
  await frame.waitForFunction(() => document.fullscreenElement === null);
  await page.waitForFunction(() => document.fullscreenElement === null);

  const shown = await playRoad(page, frame, readmeSteps);
  await frame.waitForFunction(() => Module.status.ended);
  const stops = readmeSteps.filter((s) => s.sweep === 'stop').map((s) => arrowTipColumn(shown[s.snap]));
  const headless = headlessRoad(program, stops, path.join(work, 'headless'), readmeSteps);
  assert.deepEqual(pictureFaults(shown, headless, work, 'embed'), {});
  assert.equal(headless.log.filter((e) => e.event === 'estimate' && e.accepted).length, 1);
  assert.deepEqual([outside, failures, errors], [[], [], []]);
  await context.close();
});
