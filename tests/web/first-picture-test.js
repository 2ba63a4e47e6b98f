'use strict';
// The page's first picture, drawn as soon as the page is read while the
// program is still loading: pixel for pixel the program's own first picture
// at the same size and scaling, which then replaces it unchanged, on screens
// of several sizes and densities, sharp and in whole pixels, on the site and
// in the single-file page from the disk.
//
// node first-picture-test.js --site DIR --page FILE --work DIR

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { pathToFileURL } = require('node:url');
const { option } = require('./options');
const { serveFolders } = require('./serve');
const { launchChromium } = require('./browser');
const { firstFrameShown } = require('./play');

const site = option('--site');
const pageFile = option('--page');

let server;
let browser;

before(async () => {
  server = await serveFolders({ '/': site });
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// Keeps the canvas's pixels and its border colour after each of the first
// two pictures put into it: the page's, then the program's first.
function notePictures() {
  window.zqPictures = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const result = put.apply(this, args);
    const canvas = this.canvas;
    if (canvas.id === 'screen' && zqPictures.length < 2) {
      zqPictures.push({
        programLoaded: Boolean(window.Module && Module.status),
        width: canvas.width,
        height: canvas.height,
        pixels: this.getImageData(0, 0, canvas.width, canvas.height).data,
        border: getComputedStyle(canvas).borderTopColor,
      });
    }
    return result;
  };
}

const cases = [
  { name: 'a laptop, sharp', viewport: { width: 1366, height: 768 }, scale: 1, query: '' },
  { name: 'a phone held upright, three pixels a point', viewport: { width: 390, height: 844 }, scale: 3, query: '' },
  { name: 'a tablet sideways, two pixels a point', viewport: { width: 1024, height: 768 }, scale: 2, query: '' },
  { name: 'a small window, whole pixels', viewport: { width: 1001, height: 700 }, scale: 1, query: '?scaling=nearest' },
  { name: 'the single-file page from the disk', viewport: { width: 1366, height: 768 }, scale: 1, query: '', file: true },
];

for (const c of cases) {
  test(`the first picture is the program's own: ${c.name}`, async () => {
    const context = await browser.newContext({ viewport: c.viewport, deviceScaleFactor: c.scale });
    try {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.addInitScript(notePictures);
      const address = c.file ? pathToFileURL(pageFile).href : `${server.origin}/`;
      await page.goto(address + c.query);
      await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
      await page.waitForFunction(() => zqPictures.length === 2);
      const seen = await page.evaluate(() => {
        const [first, program] = zqPictures;
        let differing = 0;
        for (let i = 0; i < first.pixels.length && first.pixels.length === program.pixels.length; i += 4) {
          if (first.pixels[i] !== program.pixels[i] || first.pixels[i + 1] !== program.pixels[i + 1] ||
              first.pixels[i + 2] !== program.pixels[i + 2] || first.pixels[i + 3] !== program.pixels[i + 3]) {
            differing++;
          }
        }
        const size = (p) => ({ width: p.width, height: p.height });
        const canvas = document.getElementById('screen');
        return {
          loaded: [first.programLoaded, program.programLoaded],
          sizes: [size(first), size(program)],
          borders: [first.border, program.border],
          differing,
          // Its content box, a whole number of points.
          box: {
            width: Math.round(canvas.clientWidth * devicePixelRatio),
            height: Math.round(canvas.clientHeight * devicePixelRatio),
          },
        };
      });
      assert.deepEqual(errors, []);
      // The first was the page's, before the program had loaded.
      assert.deepEqual(seen.loaded, [false, true]);
      // Both at the canvas's size in the screen's pixels.
      assert.deepEqual(seen.sizes, [seen.box, seen.box]);
      assert.equal(seen.differing, 0, `${seen.differing} pixels differ at ${JSON.stringify(seen.sizes[0])}`);
      assert.equal(seen.borders[0], seen.borders[1]);
    } finally {
      await context.close();
    }
  });
}
