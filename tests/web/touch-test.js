'use strict';
// The program on a tablet with no keyboard: the README's road played by taps
// on the page's own keys alone, from the title to "Aproximació correcta!" and
// on to the closing menu, the left arrow held down to run the arrow to the
// end. At every state the picture is the headless front end's, the keys on
// show are exactly the screen's, and the live region says what the headless
// state's description says, the examples screen's figures in a table of the
// page's own; axe-core finds nothing on the title, a menu, the examples and
// the chart.
//
// node touch-test.js --site DIR --program HEADLESS_PROGRAM --work DIR

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { option } = require('./options');
const { servedSite } = require('./served-site');
const { isolatedPage } = require('./browser');
const { touchSteps } = require('./road');
const { headlessRoad } = require('./reference');
const { shownPicture, arrowTipColumn } = require('./picture');
const { firstFrameShown, pictureFaults } = require('./play');
const { axeViolations } = require('./axe');

const site = option('--site');
const program = option('--program');
const work = path.join(option('--work'), 'touch');

const tablet = { width: 768, height: 1024 };
const served = servedSite(site, work);

// The buttons a screen's keys call for: one a key, a letter in capitals,
// "any" as the space bar's "Continua"; F9 and F10 are always there.
function expectedButtons(keys) {
  const tokens = (keys || []).map((k) => (k === 'any' ? 'space' : k.length === 1 ? k.toUpperCase() : k));
  return [...new Set(tokens)].sort();
}

// The program has taken every key pressed so far and polled again after, or
// has ended.
const settle = (page) => page.waitForFunction(() => Module.status.ended ||
  (Module.status.keysTaken >= Module.status.keysPressed && Module.status.quietPolls >= 1));

test('a tablet: the README\'s road by taps on the page\'s keys alone', async (t) => {
  const { context, page, outside, failures } = await isolatedPage(
    served.browser, served.server.origin, tablet, { hasTouch: true, isMobile: true });
  // Counts every keyboard event the page ever sees.
  await page.addInitScript(() => {
    window.keyboardEvents = 0;
    for (const type of ['keydown', 'keypress', 'keyup']) {
      addEventListener(type, () => { keyboardEvents++; }, true);
    }
  });
  // Whole pixels, to be read back and compared pixel for pixel.
  await page.goto(`${served.server.origin}/?scaling=nearest`);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  const cdp = await context.newCDPSession(page);

  const tap = (token) => page.tap(`#controls button[data-key="${token}"]`);
  // A finger held on the key until the arrow has reached the left end.
  const holdUntilLeftEnd = async (token) => {
    const box = await page.locator(`#controls button[data-key="${token}"]`).boundingBox();
    const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    const deadline = Date.now() + 20000;
    let column = null;
    while (column !== 52 && Date.now() < deadline) {
      await page.waitForTimeout(300);
      column = arrowTipColumn(await shownPicture(page));
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    return column;
  };

  const shown = {};
  const words = {};
  const buttons = {};
  const tables = {};
  const axe = {};
  let heldTo = null;
  let heldPresses = 0;
  for (const step of touchSteps) {
    if (step.hold) {
      const before = await page.evaluate(() => Module.status.keysPressed);
      heldTo = await holdUntilLeftEnd(step.hold);
      heldPresses = (await page.evaluate(() => Module.status.keysPressed)) - before;
    } else {
      for (const token of step.keys || []) await tap(token);
    }
    if (step.sweep) {
      await settle(page);
      await page.waitForTimeout(1500);
      await tap('space');
    }
    await settle(page);
    if (!step.snap) continue;
    shown[step.snap] = await shownPicture(page);
    words[step.snap] = await page.textContent('#description');
    buttons[step.snap] = await page.$$eval('#keys button', (list) => list.map((b) => b.dataset.key));
    tables[step.snap] = await page.evaluate(() => {
      const table = document.getElementById('screen-table');
      if (table.hidden) return null;
      const texts = (row) => Array.from(row.cells, (c) => [c.tagName, c.scope, c.textContent]);
      return {
        caption: table.caption.textContent,
        rows: Array.from(table.rows, texts),
        details: document.getElementById('screen').getAttribute('aria-details'),
      };
    });
    if (['title', 'source', 'examples', 'stopped'].includes(step.snap)) axe[step.snap] = await axeViolations(page);
  }
  await page.waitForFunction(() => Module.status.ended);
  const keyboardEvents = await page.evaluate(() => keyboardEvents);
  const always = await page.$$eval('#always button', (list) => list.map((b) => b.dataset.key));
  await context.close();

  const stops = touchSteps.filter((s) => s.sweep === 'stop').map((s) => arrowTipColumn(shown[s.snap]));
  const headless = headlessRoad(program, stops, path.join(work, 'headless'), touchSteps);

  await t.test('no keyboard event at all; holding the arrow repeated it', () => {
    assert.equal(keyboardEvents, 0);
    assert.equal(heldTo, 52);
    assert.ok(heldPresses >= stops[0] - 52, `${heldPresses} presses from column ${stops[0]}`);
    assert.deepEqual(always, ['f9', 'f10']);
  });

  await t.test('every state shows the headless front end\'s picture', () => {
    assert.deepEqual(pictureFaults(shown, headless, work, 'touch'), {});
  });

  await t.test('the live region says the headless description at every state', () => {
    for (const [name, said] of Object.entries(words)) {
      assert.equal(said, headless.states[name].state.description, name);
    }
    assert.match(words.accepted, /Aproximació correcta!/);
  });

  await t.test('the examples\' figures are a table with headers, as the screen shows them', () => {
    // The headless state's rows: example n's figures in columns 5n+4 and
    // 5n+5, the values of X in 3 and 4, from row 12.
    const rows = headless.states.examples.state.text;
    const at = (row, column) => rows[row - 1].slice(column - 1, column + 1).trim();
    const examples = Array.from({ length: 14 }, (_, i) => i + 1);
    const expected = [
      [['TH', 'col', 'X'], ...examples.map((n) => ['TH', 'col', `Exemple ${at(7, 5 * n + 4)}`])],
      ...Array.from({ length: 10 }, (_, j) => [
        ['TH', 'row', at(j + 12, 3)],
        ...examples.map((n) => ['TD', '', at(j + 12, 5 * n + 4)]),
      ]),
    ];
    assert.deepEqual(tables.examples, {
      caption: 'Numeració dels exemples: la freqüència F de cada valor de X',
      rows: expected,
      details: 'screen-table',
    });
    assert.equal(words.examples,
      'ZELTORAQUIMBAVEST NUMERACIÓ DELS EXEMPLES Entreu el nombre de l\'exemple triat (1-14)?');
    for (const [name, table] of Object.entries(tables)) {
      if (name !== 'examples' && name !== 'example12') assert.equal(table, null, name);
    }
    assert.equal(tables.target, null, 'the table goes with its screen');
  });

  await t.test('the keys on show are exactly the screen\'s', () => {
    for (const [name, keys] of Object.entries(buttons)) {
      assert.deepEqual([...keys].sort(), expectedButtons(headless.states[name].state.keys), name);
    }
  });

  await t.test('axe-core finds nothing on the title, a menu, the examples and the chart', () => {
    assert.deepEqual(axe, { title: [], source: [], examples: [], stopped: [] });
  });

  await t.test('the road as the headless log tells it: 190 rejected, 196 accepted', () => {
    const estimates = headless.log.filter((e) => e.event === 'estimate')
      .map((e) => [e.arrowColumn, e.accepted]);
    assert.deepEqual(estimates, [[stops[0], stops[0] === 196], [190, false], [196, true]]);
  });

  assert.deepEqual([outside, failures], [[], []]);
});
