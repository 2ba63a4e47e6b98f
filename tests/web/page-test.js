'use strict';
// The page around the picture, on a laptop's screen and a tablet's: where the
// keys stand; which keys the page keeps for the program and which it leaves to
// the browser (F5 and Ctrl+R reload, Tab moves the focus out of the picture
// and back, with a ring to show it); the cue over a picture without the
// keyboard; the help on F1 and "?"; the frame flashing with each beep, at
// most three times a second, and gently where motion is to be reduced.
//
// node page-test.js --site DIR --program HEADLESS_PROGRAM --work DIR

const { test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { option } = require('./options');
const { servedSite } = require('./served-site');
const { isolatedPage } = require('./browser');
const { firstFrameShown } = require('./play');
const { axeViolations } = require('./axe');
const { startDisplay, launchOnDisplay } = require('./xdisplay');

const site = option('--site');
const work = path.join(option('--work'), 'page');

const laptop = { width: 1366, height: 768 };
const tablet = { width: 768, height: 1024 };
const served = servedSite(site, work, { '/yardstick/': __dirname });

async function openSite(viewport, contextOptions = {}) {
  const opened = await isolatedPage(served.browser, served.server.origin, viewport, contextOptions);
  await opened.page.goto(`${served.server.origin}/`);
  await opened.page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  return opened;
}

const settle = (page) => page.waitForFunction(
  () => Module.status.keysTaken >= Module.status.keysPressed && Module.status.quietPolls >= 1);
const active = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.dataset.key);
// Every keydown as the page's handlers left it.
const noteKeys = (page) => page.evaluate(() => {
  window.keyLog = [];
  addEventListener('keydown', (e) => keyLog.push({ key: e.key, prevented: e.defaultPrevented }));
});

test('the keys beside the picture on a laptop, below it on a tablet, all on the screen', async () => {
  const cases = [
    { viewport: laptop, beside: true, options: {} },
    { viewport: tablet, beside: false, options: { hasTouch: true, isMobile: true } },
  ];
  for (const c of cases) {
    const { context, page } = await openSite(c.viewport, c.options);
    // The title, then the example list with its number pad.
    for (const keys of [[], [' ', ' ', ' ', ' ', ' ', '3']]) {
      for (const key of keys) await page.keyboard.press(key);
      await settle(page);
      const layout = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        const keys = [...document.querySelectorAll('#controls button, #controls select')].map((b) => b.getBoundingClientRect());
        return {
          frame: box('frame').toJSON(), controls: box('controls').toJSON(),
          smallest: Math.min(...keys.map((k) => Math.min(k.width, k.height))),
          outside: keys.filter((k) => k.left < 0 || k.top < 0 || k.right > innerWidth ||
            k.bottom > innerHeight).length,
          scrolls: document.documentElement.scrollHeight > innerHeight ||
            document.documentElement.scrollWidth > innerWidth,
        };
      });
      const where = `${c.viewport.width}x${c.viewport.height} after "${keys.join('')}"`;
      if (c.beside) {
        assert.ok(layout.controls.left >= layout.frame.right, `${where}: ${JSON.stringify(layout)}`);
      } else {
        assert.ok(layout.controls.top >= layout.frame.bottom, `${where}: ${JSON.stringify(layout)}`);
      }
      // Targets a finger can hit, every one on the screen, nothing to scroll.
      assert.ok(layout.smallest >= 44, `${where}: a key of ${layout.smallest} pixels`);
      assert.deepEqual([layout.outside, layout.scrolls], [0, false], where);
    }
    await context.close();
  }
});

test('a phone held upright is asked to be turned; on its side, or on a tablet, it is not', async () => {
  const touch = { hasTouch: true, isMobile: true };
  const cases = [
    { viewport: { width: 390, height: 844 }, asked: true },
    { viewport: { width: 844, height: 390 }, asked: false },
    { viewport: tablet, asked: false },
  ];
  for (const c of cases) {
    const { context, page } = await openSite(c.viewport, touch);
    const where = `${c.viewport.width}x${c.viewport.height}`;
    assert.equal(await page.isVisible('#turn'), c.asked, where);
    if (c.asked) assert.match(await page.textContent('#turn'), /^Gireu el telèfon/);
    // Turned or not, every key is there to be tapped.
    assert.deepEqual(await page.$$eval('#controls button, #controls select', (list) => list.filter((b) => {
      const r = b.getBoundingClientRect();
      return r.width === 0 || r.right > innerWidth || r.bottom > innerHeight;
    }).length), 0, where);
    await context.close();
  }
});

test('on a real keyboard the browser\'s keys act on the page, the program\'s never scroll nor reload', async () => {
  const display = await startDisplay();
  const { browser: windowed, focusWindow } = await launchOnDisplay(display);
  try {
    const context = await windowed.newContext({ viewport: laptop, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await page.goto(`${served.server.origin}/yardstick/blank.html`);
    await page.goto(`${served.server.origin}/`);
    await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
    focusWindow();
    const seen = () => page.evaluate(() => ({
      kept: window.kept === true, path: location.pathname, scrolled: scrollY,
      navigation: performance.getEntriesByType('navigation')[0].type,
      focus: document.activeElement.id || document.activeElement.dataset.key,
      taken: window.Module ? Module.status.keysTaken : null,
    }));
    // A page taller than the window, which a key left to the browser would scroll.
    const mark = () => page.evaluate(() => {
      window.kept = true;
      const spacer = document.createElement('div');
      spacer.style.cssText = 'position:absolute;top:0;left:0;width:1px;height:5000px';
      document.body.appendChild(spacer);
    });
    await mark();
    // The title and the four pages go on at any key: these are the program's.
    display.xdotool('key', '--delay', '60', 'space', 'End', 'Next', 'Down', 'Home');
    await page.waitForFunction(() => Module.status.keysTaken === 5 && Module.status.quietPolls >= 1);
    assert.deepEqual(await seen(),
      { kept: true, path: '/', scrolled: 0, navigation: 'navigate', focus: 'screen', taken: 5 });
    assert.deepEqual(await page.evaluate(() => Module.status.notes.keys), ['1', '2', '3', '4']);
    // Tab out of the picture to the menu's first key, Shift+Tab back.
    display.xdotool('key', 'Tab');
    await page.waitForFunction(() => document.activeElement.dataset.key === '1');
    display.xdotool('key', 'shift+Tab');
    await page.waitForFunction(() => document.activeElement.id === 'screen');
    // F5, Ctrl+R and the keyboard's Refresh key reload; its Back key goes back.
    for (const key of ['F5', 'ctrl+r', 'XF86Reload']) {
      await mark();
      display.xdotool('key', key);
      await page.waitForFunction(() => window.kept === undefined && window.Module &&
        Module.status && Module.status.firstFrameAt > 0, null, { timeout: 20000 });
      const after = await seen();
      assert.deepEqual([after.navigation, after.path, after.taken], ['reload', '/', 0], key);
    }
    display.xdotool('key', 'XF86Back');
    await page.waitForFunction(() => location.pathname === '/yardstick/blank.html');
    await context.close();
  } finally {
    await windowed.close();
    await display.close();
  }
});

test('keys the program has no use for are left to the browser, untouched', async () => {
  const { context, page } = await openSite(laptop);
  await noteKeys(page);
  const left = ['Tab', 'F2', 'F3', 'F4', 'F6', 'F7', 'F8', 'F11', 'F12', 'AudioVolumeUp',
    'Meta+ArrowLeft', 'Control+Home', 'Alt+Home', 'Shift+Tab'];
  for (const key of left) {
    await page.evaluate(() => document.getElementById('screen').focus());
    await page.keyboard.press(key);
  }
  await page.waitForTimeout(200);
  const log = await page.evaluate(() => keyLog);
  assert.equal(log.filter((k) => !['Meta', 'Control', 'Alt', 'Shift'].includes(k.key)).length,
    left.length);
  assert.deepEqual(log.filter((k) => k.prevented), []);
  // The title would have gone on at any key of the program's.
  assert.deepEqual(await page.evaluate(() => [Module.status.keysPressed, Module.status.frames]), [0, 1]);
  await context.close();
});

test('Tab takes the focus out of the picture to its keys, Shift+Tab back, with a ring to show it', async () => {
  const { context, page } = await openSite(laptop);
  await noteKeys(page);
  assert.equal(await active(page), 'screen');
  await page.keyboard.press('Tab');
  // The first key of the screen: the title's "Continua".
  assert.equal(await active(page), 'space');
  // The picture without the keyboard says so.
  assert.equal(await page.isVisible('#cue'), true);
  await page.keyboard.press('Shift+Tab');
  assert.equal(await active(page), 'screen');
  await page.waitForSelector('#cue', { state: 'hidden' });
  const ring = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const s = getComputedStyle(canvas);
    return { visible: canvas.matches(':focus-visible'), style: s.outlineStyle, width: parseFloat(s.outlineWidth) };
  });
  assert.deepEqual([ring.visible, ring.style], [true, 'solid']);
  assert.ok(ring.width >= 2, `a ring of ${ring.width} pixels`);
  const log = await page.evaluate(() => keyLog);
  assert.deepEqual(log.filter((k) => k.key === 'Tab').map((k) => k.prevented), [false, false]);
  // Enter on a key button is that key: the title goes on.
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await settle(page);
  assert.deepEqual(await page.evaluate(() => [Module.status.keysTaken, Module.status.notes.keys]),
    [1, ['any']]);
  assert.equal(await active(page), 'space');
  await context.close();
});

test('Chromebook keys: Search+← arrives as Home and is the program\'s, Search+top row as F keys', async () => {
  const { context, page } = await openSite(laptop);
  await noteKeys(page);
  // Chrome OS may leave the Search key (Meta) down with the key it stands for.
  for (const key of ['Meta+Home', 'Home', 'Meta+F9']) {
    const taken = await page.evaluate(() => Module.status.keysTaken);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => Module.status.keysTaken > n, taken);
  }
  const log = await page.evaluate(() => keyLog.filter((k) => k.key !== 'Meta'));
  assert.deepEqual(log, ['Home', 'Home', 'F9'].map((key) => ({ key, prevented: true })));
  await context.close();
});

test('help: F1 and "?" open it, its keys stay its own, Escape and Tanca give the picture back', async () => {
  const { context, page } = await openSite(laptop);
  const taken = () => page.evaluate(() => Module.status.keysTaken);
  await page.keyboard.press('F1');
  await page.waitForSelector('#help[open]');
  assert.equal(await active(page), 'help-close');
  const text = await page.textContent('#help');
  for (const words of [/Cerca\s*\+\s*←/, /Inici/, /F9/, /F10/, /novena tecla de la fila de dalt/,
    /desena tecla de la fila de dalt/, /Tab/]) {
    assert.match(text, words);
  }
  assert.deepEqual(await axeViolations(page), []);
  // Keys typed in the help are not the program's, and F1 again does no harm.
  await page.keyboard.press('1');
  await page.keyboard.press('F1');
  assert.equal(await page.isVisible('#help'), true);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#help', { state: 'hidden' });
  assert.equal(await active(page), 'screen');
  assert.equal(await taken(), 0);
  await page.click('#help-button');
  await page.waitForSelector('#help[open]');
  await page.click('#help-close');
  await page.waitForSelector('#help', { state: 'hidden' });
  assert.equal(await active(page), 'screen');
  assert.equal(await taken(), 0);
  await context.close();
});

// The frame's look at every change of its class, with the time.
const watchFrame = (page) => page.evaluate(() => {
  window.frameLooks = [];
  const frame = document.getElementById('frame');
  const canvas = document.getElementById('screen');
  new MutationObserver(() => {
    const look = { at: performance.now(), lit: frame.classList.contains('bell') };
    frameLooks.push(look);
    // As it shows once any change of it has run its course.
    setTimeout(() => {
      const f = getComputedStyle(frame);
      look.background = f.backgroundColor;
      look.shadow = f.boxShadow;
      look.border = getComputedStyle(canvas).borderTopColor;
    }, 100);
  }).observe(frame, { attributes: true, attributeFilter: ['class'] });
});

// Enter typed fast on the example list's empty entry: each one refused.
async function refusals(page, count) {
  for (const key of [' ', ' ', ' ', ' ', ' ', '3']) await page.keyboard.press(key);
  await settle(page);
  const border = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).borderTopColor);
  await watchFrame(page);
  for (let i = 0; i < count; i++) await page.keyboard.press('Enter', { delay: 10 });
  await settle(page);
  await page.waitForTimeout(800);
  return { looks: await page.evaluate(() => frameLooks), border };
}

test('each beep flashes the frame around the picture, at most three times a second', async () => {
  const { context, page } = await openSite(laptop);
  const { looks, border } = await refusals(page, 20);
  const flashes = [];
  for (const look of looks) {
    if (look.lit) flashes.push({ start: look.at, look });
    else if (flashes.length > 0) flashes[flashes.length - 1].end = look.at;
  }
  assert.ok(flashes.length >= 2, `${flashes.length} flashes`);
  for (const [i, f] of flashes.entries()) {
    assert.equal(f.look.background, 'rgb(255, 255, 85)');
    // The picture's own border keeps the adapter's colour.
    assert.equal(f.look.border, border);
    const length = f.end - f.start;
    assert.ok(length > 100 && length < 400, `flash ${i} lasted ${length} ms`);
    if (i > 0) {
      const gap = f.start - flashes[i - 1].start;
      assert.ok(gap > 300, `flash ${i} ${gap} ms after the one before`);
    }
  }
  // Twenty refusals in well under two seconds: far fewer flashes.
  const span = flashes[flashes.length - 1].start - flashes[0].start;
  assert.ok(flashes.length <= 1 + Math.floor(span / 330), `${flashes.length} flashes in ${span} ms`);
  assert.equal(looks[looks.length - 1].lit, false);
  await context.close();
});

test('where motion is to be reduced, a ring round the frame rather than the whole of it', async () => {
  const { context, page } = await openSite(laptop, { reducedMotion: 'reduce' });
  const { looks } = await refusals(page, 1);
  const lit = looks.filter((l) => l.lit);
  assert.ok(lit.length === 1, `${lit.length} flashes`);
  const dark = looks.find((l) => !l.lit);
  assert.equal(lit[0].background, dark.background);
  // The ring fades in: read while it does, it is already the bell's colour.
  assert.match(lit[0].shadow, /^rgba?\(255, 255, 85(, [\d.]+)?\) 0px 0px 0px [1-9]/);
  await context.close();
});
