'use strict';
// The program on a tablet with no keyboard: the README's road played by taps
// on the page's own keys and its picture alone, from the title to
// "Aproximació correcta!" and on to the closing menu, the left arrow held down
// to run the arrow to the end, Inici tapped twice for each check, F9 and F10
// tapped and answered no. At every state the picture is the headless front
// end's, the keys enabled are exactly the screen's, every button stays where
// it was, and the live region says what the headless state's description
// says, the examples screen's figures in a table of the page's own; axe-core
// finds nothing on the title, a menu, the examples and the chart. Then
// phones and tablets held either way: keys a finger can hit, nothing to
// scroll on a screen held sideways, and a double tap on Inici that checks and
// stays in the case.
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

// The buttons a screen's keys enable: one a key, a letter in capitals,
// "any" as the space bar's "Continua"; F9 and F10 are always there.
function expectedButtons(keys) {
  const tokens = (keys || []).map((k) => (k === 'any' ? 'space' : k.length === 1 ? k.toUpperCase() : k));
  return [...new Set(tokens)].sort();
}

// The program has taken every key pressed so far and polled again after, or
// has ended.
const settle = (page) => page.waitForFunction(() => Module.status.ended ||
  (Module.status.keysTaken >= Module.status.keysPressed && Module.status.quietPolls >= 1));

// Notes every key the page gives the program, by the page's name for it.
const notePresses = (page) => page.evaluate(() => {
  window.pressed = [];
  const press = Module.pressKey;
  Module.pressKey = (key, repeat) => {
    pressed.push(key);
    press(key, repeat);
  };
});

// Every button of the page's keys, tools and log, with its box.
const buttonBoxes = (page) => page.$$eval('#controls button, #registre button', (list) =>
  Object.fromEntries(list.map((b) => {
    const r = b.getBoundingClientRect();
    return [b.dataset.key || b.id, { x: r.x, y: r.y, width: r.width, height: r.height }];
  })));

// F9's or F10's button tapped asks first, its harmless answer in the focus;
// the answer is tapped. Returns what was asked.
async function tapLeave(page, token, answer) {
  await page.tap(`#always button[data-key="${token}"]`);
  await page.waitForSelector('#leave[open]');
  const asked = await page.evaluate(() => ({
    question: document.getElementById('leave-question').textContent,
    focus: document.activeElement.id,
  }));
  // The page acts on the answer as the dialog's close event comes, after it
  // has gone from the screen: this listener runs after the page's.
  await page.evaluate(() => {
    window.leaveClosed = false;
    document.getElementById('leave').addEventListener('close', () => { leaveClosed = true; },
      { once: true });
  });
  await page.tap(answer === 'yes' ? '#leave-yes' : '#leave-no');
  await page.waitForFunction(() => leaveClosed);
  return asked;
}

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
  await notePresses(page);

  const tap = (token) => page.tap(`#controls button[data-key="${token}"]`);
  // A finger's two quick taps at the middle of a button.
  const doubleTap = async (token) => {
    const box = await page.locator(`#controls button[data-key="${token}"]`).boundingBox();
    const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
    await page.touchscreen.tap(x, y);
    await page.touchscreen.tap(x, y);
  };
  const tapPicture = () => page.tap('#screen');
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
  const boxes = {};
  const asked = {};
  let heldTo = null;
  let heldPresses = 0;
  let pictureOnMenu = null;
  for (const step of touchSteps) {
    if (step.hold) {
      const before = await page.evaluate(() => Module.status.keysPressed);
      heldTo = await holdUntilLeftEnd(step.hold);
      heldPresses = (await page.evaluate(() => Module.status.keysPressed)) - before;
    } else if (step.snap === 'instructions1') {
      // The title goes on at any key: a tap on the picture is one.
      await tapPicture();
    } else {
      for (const token of step.keys || []) await (token === 'home' ? doubleTap(token) : tap(token));
    }
    if (step.sweep) {
      await settle(page);
      await page.waitForTimeout(1500);
      // The sweep stops at the space bar: a tap on the picture is it.
      await tapPicture();
    }
    await settle(page);
    if (!step.snap) continue;
    shown[step.snap] = await shownPicture(page);
    words[step.snap] = await page.textContent('#description');
    buttons[step.snap] = await page.$$eval('#keys button:enabled', (list) => list.map((b) => b.dataset.key));
    boxes[step.snap] = await buttonBoxes(page);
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
    if (step.snap === 'source') {
      // A menu has no one obvious key: a tap on its picture is none.
      const before = await page.evaluate(() => pressed.length);
      await tapPicture();
      await page.waitForTimeout(200);
      pictureOnMenu = (await page.evaluate(() => pressed.length)) - before;
    }
    if (step.snap === 'column52') {
      for (const token of ['f9', 'f10']) asked[token] = await tapLeave(page, token, 'no');
    }
  }
  await page.waitForFunction(() => Module.status.ended);
  const keyboardEvents = await page.evaluate(() => keyboardEvents);
  const presses = await page.evaluate(() => pressed);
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

  await t.test('the picture taps as the screen\'s one key, F9 and F10 ask and are never pressed', () => {
    assert.equal(pictureOnMenu, 0);
    assert.deepEqual(asked, {
      f9: { question: 'Voleu deixar aquest cas?', focus: 'leave-no' },
      f10: { question: 'Voleu sortir del programa?', focus: 'leave-no' },
    });
    assert.deepEqual(presses.filter((k) => k === 'F9' || k === 'F10'), []);
  });

  await t.test('every button keeps its place and size through the whole road', () => {
    const first = boxes.title;
    for (const button of ['1', '0', 'enter', 'S', 'left', 'home', 'space', 'f9', 'f10',
      'help-button', 'settings-button', 'registre-desa']) assert.ok(first[button], button);
    for (const [name, seen] of Object.entries(boxes)) assert.deepEqual(seen, first, name);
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

// Phones and tablets held either way, touch only: from the title (a tap on
// the picture) to the chart, the sweep stopped by a tap on the picture, the
// arrow checked by a double tap on Inici; F9 tapped is asked, and left at
// its "no"; then asked again and answered yes, it leaves the case.
test('phones and tablets either way: keys in place, big enough, nothing to scroll sideways', async () => {
  const screens = [
    { width: 768, height: 1024 }, { width: 1024, height: 768 },
    { width: 390, height: 844 }, { width: 844, height: 390 },
  ];
  for (const viewport of screens) {
    const where = `${viewport.width}x${viewport.height}`;
    const { context, page, outside, failures } = await isolatedPage(
      served.browser, served.server.origin, viewport, { hasTouch: true, isMobile: true });
    await page.goto(`${served.server.origin}/`);
    await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
    await notePresses(page);
    const keysAre = (keys) => page.waitForFunction((k) => JSON.stringify(Module.status.notes.keys) === k,
      JSON.stringify(keys));
    await page.tap('#screen');
    await keysAre(['any']);
    for (const token of ['space', 'space', 'space', 'space', '3', '1', '2', 'enter', '1', 'N']) {
      await page.tap(`#keys button[data-key="${token}"]`);
    }
    await keysAre(['space']);
    await page.waitForTimeout(300);
    await page.tap('#screen');
    await settle(page);
    await page.tap('#keys button[data-key="space"]');
    await keysAre(['left', 'right', 'home']);
    await settle(page);

    const before = await buttonBoxes(page);
    const layout = await page.evaluate(() => {
      // What shows: a button hidden until it is offered, or in a closed
      // dialog, takes no room.
      const boxes = [...document.querySelectorAll('#controls button, #registre button, #registre input')]
        .filter((b) => b.checkVisibility()).map((b) => b.getBoundingClientRect());
      const canvas = document.getElementById('screen').getBoundingClientRect();
      return {
        smallest: Math.min(...boxes.map((k) => Math.min(k.width, k.height))),
        outside: [...boxes, canvas].filter((k) => k.left < 0 || k.top < 0 || k.right > innerWidth ||
          k.bottom > innerHeight).length,
        scrolls: document.documentElement.scrollHeight > innerHeight ||
          document.documentElement.scrollWidth > innerWidth,
      };
    });
    assert.ok(layout.smallest >= 44, `${where}: a button of ${layout.smallest} pixels`);
    if (viewport.width > viewport.height) assert.deepEqual([layout.outside, layout.scrolls], [0, false], where);

    const box = await page.locator('#keys button[data-key="home"]').boundingBox();
    const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
    await page.touchscreen.tap(x, y);
    await page.touchscreen.tap(x, y);
    await settle(page);
    // Checked: the balance shown, the space bar awaited, still in the case.
    await keysAre(['space']);
    assert.deepEqual(await buttonBoxes(page), before, `${where}: after the check`);
    assert.deepEqual(await page.evaluate(() => pressed.filter((k) => k === 'F9' || k === 'F10')), [], where);

    assert.equal((await tapLeave(page, 'f9', 'no')).question, 'Voleu deixar aquest cas?', where);
    assert.deepEqual(await page.evaluate(() => pressed.filter((k) => k === 'F9')), [], where);
    await tapLeave(page, 'f9', 'yes');
    assert.deepEqual(await page.evaluate(() => pressed.filter((k) => k === 'F9')), ['F9'], where);
    await keysAre(['1', '2', '3', '4']);
    assert.deepEqual(await buttonBoxes(page), before, `${where}: after leaving the case`);
    await context.close();
    assert.deepEqual([outside, failures], [[], []], where);
  }
});
