'use strict';
// The page around the picture, on a laptop's screen and a tablet's: where the
// keys stand; which keys the page keeps for the program and which it leaves to
// the browser (F5 and Ctrl+R reload, Tab moves the focus out of the picture
// and back, with a ring to show it); the cue over a picture without the
// keyboard; a click on the picture; F9 and F10's buttons, which ask first;
// keys typed while the page is still loading kept for the program; the
// settings and every control used by the mouse giving the keys back to
// the picture; the help on F1 and "?", opened at its top; the frame flashing
// with each beep, at most three times a second, and gently where motion is
// to be reduced; the web app's icons.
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
const { decodePng } = require('./png');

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
// The next close event of a dialog, once the page has acted on it (a
// listener added now runs after the page's).
const nextClose = (page, id) => page.evaluate((i) => {
  window.closed = new Promise((resolve) => {
    document.getElementById(i).addEventListener('close', () => setTimeout(resolve), { once: true });
  });
}, id);
const closedNow = (page) => page.evaluate(() => closed);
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

test('keys typed while the page\'s own scripts and the program are still loading reach the program', async () => {
  const { context, page, failures } = await isolatedPage(served.browser, served.server.origin, laptop);
  // The page's scripts after its first picture held back until the keys are in.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/page-late.js', (route) => held.then(() => route.continue()));
  // (Its load event waits for those scripts.)
  await page.goto(`${served.server.origin}/`, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.ZqFirstPicture && ZqFirstPicture.shown.then(() => true));
  assert.equal(await page.evaluate(() => typeof window.Module), 'undefined');
  // The title's key, and one the program has no use for.
  await page.keyboard.press(' ');
  await page.keyboard.press('F2');
  release();
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  await settle(page);
  assert.deepEqual(await page.evaluate(() => [Module.status.keysPressed, Module.status.keysTaken]), [1, 1]);
  // The title has given way to the next screen.
  await page.waitForFunction(() => Module.status.frames > 1, null, { timeout: 5000 });
  assert.deepEqual(failures, []);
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
  // The keyboard's F9 acts at once: nothing asks.
  assert.equal(await page.isVisible('#leave'), false);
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

// From the title by keys to the chart with the arrow stopped and ready to be
// moved.
async function toArrow(page) {
  const keysAre = (keys) => page.waitForFunction((k) => JSON.stringify(Module.status.notes.keys) === k,
    JSON.stringify(keys));
  for (const key of [' ', ' ', ' ', ' ', ' ', '3', '1', '2', 'Enter', '1', 'N']) await page.keyboard.press(key);
  await keysAre(['space']);
  await page.waitForTimeout(300);
  await page.keyboard.press(' ');
  await settle(page);
  await page.keyboard.press(' ');
  await keysAre(['left', 'right', 'home']);
  await settle(page);
}

// → from the keyboard, and whether it reached the program and moved the arrow.
async function arrowMoves(page) {
  const before = await page.evaluate(() => [Module.status.keysTaken, Module.status.notes.description]);
  await page.keyboard.press('ArrowRight');
  await settle(page);
  const after = await page.evaluate(() => [Module.status.keysTaken, Module.status.notes.description]);
  return after[0] === before[0] + 1 && after[1] !== before[1];
}

test('every control used by the mouse leaves the keys to the picture: → still moves the arrow', async () => {
  const { context, page } = await openSite(laptop);
  await toArrow(page);
  const pressed = () => page.evaluate(() => Module.status.keysPressed);
  // Each control clicked, and what closes what it opened.
  const uses = [
    { name: 'a key', clicks: ['#keys [data-key="left"]'] },
    { name: 'a key out of use', clicks: ['#keys [data-key="5"]'], force: true },
    { name: 'the picture setting', clicks: ['#settings-button', '#scaling'], choose: 'nearest',
      then: ['#settings-close'] },
    { name: 'the picture setting, dismissed', clicks: ['#settings-button'], then: ['Escape'] },
    { name: 'the picture setting, back', clicks: ['#settings-button', '#scaling'], choose: 'sharp',
      then: ['#settings-close'] },
    { name: 'the help', clicks: ['#help-button'], then: ['#help-close'] },
    { name: 'F9, answered no', clicks: ['#always [data-key="f9"]'], then: ['#leave-no'] },
    { name: 'F10, dismissed', clicks: ['#always [data-key="f10"]'], then: ['Escape'] },
    { name: 'the picture with the keys', clicks: ['#screen'] },
  ];
  for (const use of uses) {
    const count = await pressed();
    for (const selector of use.clicks) await page.click(selector, { force: use.force });
    if (use.choose) await page.selectOption('#scaling', use.choose);
    const dialog = await page.evaluate(() => (document.querySelector('dialog[open]') || {}).id);
    if (dialog) await nextClose(page, dialog);
    for (const step of use.then || []) {
      if (step === 'Escape') await page.keyboard.press(step);
      else await page.click(step);
    }
    if (dialog) await closedNow(page);
    await settle(page);
    // Nothing but a key's own button pressed a key.
    assert.equal(await pressed(), count + (use.name === 'a key' ? 1 : 0), use.name);
    assert.equal(await active(page), 'screen', use.name);
    assert.ok(await arrowMoves(page), use.name);
  }
  assert.match(page.url(), /[?&]scaling=sharp(&|$)/);
  await context.close();
});

test('F9 and F10 by their buttons from the keyboard ask first, "no" the default; the settings', async () => {
  const { context, page } = await openSite(laptop);
  await toArrow(page);
  const pressed = () => page.evaluate(() => Module.status.keysPressed);
  const cases = [
    { key: 'f9', question: 'Voleu deixar aquest cas?', yes: 'Sí, deixa el cas' },
    { key: 'f10', question: 'Voleu sortir del programa?', yes: 'Sí, surt' },
  ];
  for (const c of cases) {
    await page.focus(`#always [data-key="${c.key}"]`);
    const count = await pressed();
    // Enter on the button asks; Enter again is the dialog's default, no.
    await page.keyboard.press('Enter');
    await page.waitForSelector('#leave[open]');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('leave-question').textContent,
      document.getElementById('leave-yes').textContent, document.activeElement.id]),
    [c.question, c.yes, 'leave-no']);
    if (c.key === 'f9') assert.deepEqual(await axeViolations(page), []);
    await nextClose(page, 'leave');
    await page.keyboard.press('Enter');
    await closedNow(page);
    assert.equal(await active(page), c.key);
    assert.equal(await pressed(), count, c.key);
  }
  // Answered yes, F9 leaves the case: its keys are the source menu's.
  await page.focus('#always [data-key="f9"]');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Tab');
  assert.equal(await active(page), 'leave-yes');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => JSON.stringify(Module.status.notes.keys) === '["1","2","3","4"]');
  // The settings, from the keyboard too: their first, the language, in the focus.
  await page.focus('#settings-button');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#settings[open]');
  assert.equal(await active(page), 'language');
  assert.deepEqual(await axeViolations(page), []);
  await nextClose(page, 'settings');
  await page.keyboard.press('Escape');
  await closedNow(page);
  assert.equal(await active(page), 'settings-button');
  await context.close();
});

test('a click on the picture: the one that gives it the keys is none, the next is the screen\'s key', async () => {
  const { context, page } = await openSite(laptop);
  const taken = () => page.evaluate(() => Module.status.keysTaken);
  await page.keyboard.press('Tab');
  assert.notEqual(await active(page), 'screen');
  await page.click('#screen');
  await page.waitForTimeout(200);
  assert.deepEqual([await active(page), await taken()], ['screen', 0]);
  await page.click('#screen');
  await page.waitForFunction(() => Module.status.keysTaken === 1);
  await context.close();
});

test('the help opens at its top and scrolls within itself, and tells of taps as well as keys', async () => {
  const cases = [
    { viewport: { width: 844, height: 390 }, options: { hasTouch: true, isMobile: true } },
    { viewport: tablet, options: { hasTouch: true, isMobile: true } },
    { viewport: laptop, options: {} },
  ];
  for (const c of cases) {
    const where = `${c.viewport.width}x${c.viewport.height}`;
    const { context, page } = await openSite(c.viewport, c.options);
    if (c.options.hasTouch) await page.tap('#help-button');
    else await page.keyboard.press('F1');
    await page.waitForSelector('#help[open]');
    const seen = await page.evaluate(() => {
      const help = document.getElementById('help');
      const box = help.getBoundingClientRect();
      const title = document.getElementById('help-title').getBoundingClientRect();
      return {
        top: help.scrollTop, focus: document.activeElement.id,
        inside: box.top >= 0 && box.bottom <= innerHeight && box.left >= 0 && box.right <= innerWidth,
        titleShown: title.top >= box.top && title.bottom <= box.bottom,
        pageScrolls: document.documentElement.scrollHeight > innerHeight,
        text: help.textContent,
      };
    });
    assert.deepEqual([seen.top, seen.focus, seen.inside, seen.titleShown, seen.pageScrolls],
      [0, 'help-close', true, true, false], where);
    for (const words of [/toqueu els botons/, /Un toc a la pantalla/, /Mantingueu el dit/, /pregunten/]) {
      assert.match(seen.text, words, where);
    }
    // Its end within reach by scrolling it.
    await page.evaluate(() => document.getElementById('help-close').scrollIntoView());
    const close = await page.locator('#help-close').boundingBox();
    assert.ok(close.y >= 0 && close.y + close.height <= c.viewport.height, where);
    await context.close();
  }
});

test('the web app\'s icons: 192 and 512 pixels, and a maskable one kept within its safe circle', async () => {
  const { context, page } = await openSite(laptop);
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  const png = (purpose) => manifest.icons.filter((i) => i.type === 'image/png' &&
    (i.purpose || 'any') === purpose).map((i) => i.sizes);
  assert.ok(png('any').includes('192x192') && png('any').includes('512x512'), png('any').join(' '));
  const maskable = manifest.icons.filter((i) => i.purpose === 'maskable');
  assert.deepEqual(maskable.map((i) => [i.type, i.sizes]), [['image/png', '512x512']]);
  // Every pixel opaque; outside the circle of 80% of the width only the
  // background's colour, and the drawing inside it.
  const look = await page.evaluate(async (src) => {
    const image = new Image();
    image.src = src;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const { data, width, height } = g.getImageData(0, 0, canvas.width, canvas.height);
    const at = (x, y) => data.slice((y * width + x) * 4, (y * width + x) * 4 + 4).join(',');
    const background = at(0, 0);
    let translucent = 0;
    let outside = 0;
    let drawn = 0;
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const i = (y * width + x) * 4;
        if (data[i + 3] !== 255) translucent++;
        if (at(x, y) === background) continue;
        drawn++;
        if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > 0.4 * width) outside++;
      }
    }
    return { width, height, translucent, outside, drawn };
  }, maskable[0].src);
  assert.deepEqual([look.width, look.height, look.translucent, look.outside], [512, 512, 0, 0]);
  assert.ok(look.drawn > 0);
  // The PNG icons are the sizes they are named.
  for (const icon of manifest.icons.filter((i) => i.type === 'image/png')) {
    const data = Buffer.from(await page.evaluate((src) => fetch(src).then((r) => r.arrayBuffer())
      .then((b) => Array.from(new Uint8Array(b))), icon.src));
    const { width, height } = decodePng(data);
    assert.equal(`${width}x${height}`, icon.sizes, icon.src);
  }
  await context.close();
});
