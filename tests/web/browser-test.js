'use strict';
// The browser front end in headless Chromium, on a plain static server: the
// site's size and first frame, then the road of the program's overview played
// with real key events, its pictures compared pixel for pixel with the
// headless front end's for the same states (the page set to whole pixels),
// with F9, F10, the page's keys and the real-clock pace; and the sharp
// picture, the default, against the headless picture scaled by area.
//
// node browser-test.js --site DIR --program HEADLESS_PROGRAM --work DIR

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { option } = require('./options');
const { serveFolders } = require('./serve');
const { launchChromium, isolatedPage } = require('./browser');
const { steps, browserKey, firstTipColumn } = require('./road');
const { headlessRoad, headlessState } = require('./reference');
const {
  shownPicture, compareWithHeadless, arrowTipColumn, canvasBox, textColours, width, height,
} = require('./picture');
const { sharpPicture, cursorCellTouches, compareSharp } = require('./sharp');
const { decodePng } = require('./png');

const site = option('--site');
const program = option('--program');
const work = option('--work');

const viewport = { width: 1440, height: 1100 };
const icons = ['zeltoraquimbavest.svg',
  ...[16, 32, 48, 64, 128, 192, 256, 512, 'maskable-512'].map((s) => `zeltoraquimbavest-${s}.png`)];
// The lesson page's copies of the single-file pages and the SCORM manifest:
// the teacher's, fetched when asked for, left out of the site's figures.
const teachersFiles = ['imsmanifest.xml', 'zeltoraquimbavest.html', 'zeltoraquimbavest-informe.html'];
const siteFiles = ['index.html', 'manifest.webmanifest', 'register-sw.js', 'sw.js', 'zeltoraquimbavest.js', 'zeltoraquimbavest.wasm',
  'zeltoraquimbavest-asyncify.js', 'zeltoraquimbavest-asyncify.wasm',
  'zeltoraquimbavest-informe.js', 'zeltoraquimbavest-informe.wasm',
  // The page's scripts run once its first picture is on screen.
  'page-late.js',
  // The teacher's page, and the code the page loads inside a school's platform.
  'informe.html', 'informe.css', 'informe.js', 'files.js', 'plataforma.js',
  // The page's and the program's words in Spanish and English, fetched when
  // chosen (and by the offline worker).
  'texts-es.json', 'texts-en.json', 'texts-program-es.bin', 'texts-program-en.bin',
  // The lesson page, and what it copies into a page or a SCORM package with a set.
  'classe.html', 'classe.css', 'classe.js', 'conjunt.js', 'zip-writer.js', 'teacher-words.js',
  ...teachersFiles,
  ...icons.map((f) => `icons/${f}`)].sort();
const report = {};
let server;
let browser;

const firstFrameShown = () => window.Module && Module.status && Module.status.firstFrameAt > 0;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

before(async () => {
  fs.mkdirSync(work, { recursive: true });
  server = await serveFolders({ '/': site, '/yardstick/': __dirname });
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  fs.writeFileSync(path.join(work, 'report.json'), JSON.stringify(report, null, 2) + '\n');
  console.log(`# browser report: ${JSON.stringify(report)}`);
});

test('the site is a folder of its own files, nothing fetched from elsewhere', (t) => {
  const files = fs.readdirSync(site, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => path.relative(site, path.join(entry.parentPath ?? entry.path, entry.name)));
  assert.deepEqual(files.sort(), siteFiles);
  let bytes = 0;
  let gzip = 0;
  for (const name of siteFiles.filter((f) => !teachersFiles.includes(f))) {
    const data = fs.readFileSync(path.join(site, name));
    bytes += data.length;
    gzip += zlib.gzipSync(data, { level: 9 }).length;
  }
  report.siteBytes = bytes;
  report.siteGzipBytes = gzip;
  t.diagnostic(`site: ${bytes} bytes, ${gzip} bytes gzip-compressed`);
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  assert.doesNotMatch(html, /(src|href)\s*=\s*["']?(https?:)?\/\//i);
  // It starts one of the program's two builds (which one, asyncify-test.js).
  assert.match(html, /["']zeltoraquimbavest["']/);
  assert.match(html, /["']zeltoraquimbavest-asyncify["']/);
  const manifest = fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8');
  assert.doesNotMatch(manifest, /:\/\//);
});

test('first frame of the title screen, against a blank page with one canvas', async (t) => {
  const times = { site: [], blank: [] };
  const urls = { blank: `${server.origin}/yardstick/blank.html`, site: `${server.origin}/` };
  for (let round = 0; round < 5; round++) {
    for (const kind of ['blank', 'site']) {
      const { context, page, outside, failures } = await isolatedPage(browser, server.origin, viewport);
      await page.goto(urls[kind]);
      await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
      const status = await page.evaluate(() => ({ ...Module.status }));
      // Only the title has been drawn: its frame is the first one.
      assert.equal(status.frames, 1);
      times[kind].push(status.firstFrameAt);
      assert.deepEqual([outside, failures], [[], []]);
      await context.close();
    }
  }
  const site = median(times.site);
  const blank = median(times.blank);
  report.firstFrameMs = Math.round(site * 10) / 10;
  report.blankPageFirstFrameMs = Math.round(blank * 10) / 10;
  report.firstFrameRatio = Math.round((site / blank) * 100) / 100;
  t.diagnostic(`first frame: ${report.firstFrameMs} ms; blank page ` +
    `${report.blankPageFirstFrameMs} ms; ratio ${report.firstFrameRatio}`);
  // A broken load shows here; the aims (0.3 s, 1.5 times) are reported.
  assert.ok(site < 3000, `first frame after ${site} ms`);
});

test('the sharp picture at the canvas\'s size, and the page\'s setting for whole pixels', async (t) => {
  // The first instruction page waits for the space bar as long as it takes.
  const reference = headlessState(program, 'space', path.join(work, 'headless-sharp'), 'instructions1');
  const { context, page, outside, failures } =
    await isolatedPage(browser, server.origin, { width: 1366, height: 768 });
  const start = async (address) => {
    await page.goto(address);
    await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
    await page.keyboard.press('Space');
    await page.waitForFunction(() => Module.status.keysTaken >= 1 && Module.status.quietPolls >= 1);
  };
  const canvasSize = () => page.evaluate(() => ({ width: Module.canvas.width, height: Module.canvas.height }));
  // The canvas holds the picture at its size in the screen's pixels, each
  // pixel within a colour value and a half of the plain area average.
  const expectSharp = async (what) => {
    const size = await canvasSize();
    const box = await canvasBox(page.mainFrame());
    assert.deepEqual(size, { width: box.width, height: box.height }, `${what}: the canvas's box`);
    const png = await page.screenshot({ animations: 'allow' });
    const shot = decodePng(png);
    const expected = sharpPicture(reference.picture, size.width, size.height);
    const skip = cursorCellTouches(reference.state, expected);
    const r = compareSharp(shot, box.x, box.y, expected, size.width, size.height, skip, 1.5);
    if (r.differing > 0) fs.writeFileSync(path.join(work, `browser-sharp-${what}.png`), png);
    assert.equal(r.differing, 0, `${what}: ${JSON.stringify(r)}`);
    return size;
  };

  await start(`${server.origin}/`);
  await t.test('sharp by default: each canvas pixel the average of the picture over it', async () => {
    const size = await expectSharp('1366x768');
    report.sharpCanvas = `${size.width}x${size.height}`;
    assert.equal(await page.inputValue('#scaling'), 'sharp');
  });

  await t.test('a new size of the page draws the picture anew at the canvas\'s new size', async () => {
    const before = await canvasSize();
    await page.setViewportSize({ width: 1001, height: 700 });
    await page.waitForFunction((w) => Module.canvas.width !== w, before.width);
    await expectSharp('1001x700');
  });

  await t.test('the setting gives whole pixels, kept in the address, the keys still the program\'s', async () => {
    const frames = await page.evaluate(() => Module.status.frames);
    await page.click('#settings-button');
    await page.selectOption('#scaling', 'nearest');
    await page.click('#settings-close');
    await page.waitForFunction((f) => Module.status.frames > f, frames);
    assert.match(page.url(), /[?&]scaling=nearest(&|$)/);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    const nearest = () => shownPicture(page).then((shown) =>
      compareWithHeadless(shown, reference.picture, reference.state).faults);
    assert.deepEqual(await nearest(), []);
    await start(page.url());
    assert.equal(await page.inputValue('#scaling'), 'nearest');
    assert.deepEqual(await nearest(), []);
    const framesNearest = await page.evaluate(() => Module.status.frames);
    await page.click('#settings-button');
    await page.selectOption('#scaling', 'sharp');
    await page.click('#settings-close');
    await page.waitForFunction((f) => Module.status.frames > f, framesNearest);
    await expectSharp('back to sharp');
  });

  await context.close();
  assert.deepEqual([outside, failures], [[], []]);
});

test('the overview road in the browser', async (t) => {
  const { context, page, outside, failures } = await isolatedPage(browser, server.origin, viewport);
  // Notes every tone the page starts, and every audio context it makes with
  // the states it goes through and the one it is in when a tone starts.
  await page.addInitScript(() => {
    window.tones = [];
    window.audio = { contexts: [], states: [], atTone: [] };
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...args) {
      tones.push({ type: this.type, frequency: this.frequency.value });
      audio.atTone.push(this.context.state);
      return start.apply(this, args);
    };
    const Context = window.AudioContext;
    window.AudioContext = class extends Context {
      constructor(...args) {
        super(...args);
        const states = [this.state];
        audio.contexts.push(this);
        audio.states.push(states);
        this.addEventListener('statechange', () => states.push(this.state));
      }
    };
  });
  // Whole pixels, to be read back and compared pixel for pixel.
  await page.goto(`${server.origin}/?scaling=nearest`);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });

  // The canvas has the focus at once: the pupil types without a click.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  // The picture at the old screen's 4:3, centred across the page.
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const r = canvas.getBoundingClientRect();
    const edge = 2 * parseFloat(getComputedStyle(canvas).borderLeftWidth);
    return { width: r.width - edge, height: r.height - edge, centre: r.left + r.width / 2 };
  });
  assert.ok(Math.abs(layout.width / layout.height - 4 / 3) < 0.01, JSON.stringify(layout));
  assert.ok(Math.abs(layout.centre - viewport.width / 2) < 1, JSON.stringify(layout));
  // Notes every key as it reaches the page, after the program's handler; and
  // makes the page taller than the window, so that a key left to the browser
  // would scroll it.
  await page.evaluate(() => {
    window.road = { keys: [] };
    addEventListener('keydown', (e) =>
      road.keys.push({ key: e.key, prevented: e.defaultPrevented, at: performance.now() }));
    const spacer = document.createElement('div');
    spacer.style.cssText = 'position:absolute;top:0;left:0;width:1px;height:5000px';
    document.body.appendChild(spacer);
  });
  assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > innerHeight));

  let sent = 0;
  const press = async (token) => {
    await page.keyboard.press(browserKey(token));
    sent++;
  };
  // The program has taken every key and polled again without finding one.
  const settle = () =>
    page.waitForFunction((n) => Module.status.keysTaken >= n && Module.status.quietPolls >= 1, sent);

  const shown = {};
  const blinks = [];
  for (const step of steps) {
    for (const token of step.keys || []) await press(token);
    if (step.sweep) {
      await page.waitForTimeout(step.sweep === 'stop' ? 1500 : 400);
      await press(step.sweep === 'stop' ? 'space' : 'f9');
    }
    if (!step.snap) continue;
    await settle();
    shown[step.snap] = await shownPicture(page);
    if (step.snap === 'example12') {
      // The entry's cursor blinks: pictures over three seconds catch it lit and
      // dark, even on a machine so loaded that a frame comes late.
      for (let i = 0; i < 24; i++) {
        await page.waitForTimeout(130);
        blinks.push(await shownPicture(page));
      }
    }
    if (step.snap === 'source') {
      // F11 stays the browser's; the cursor block is keys of the PC, which
      // scroll nothing, and this menu passes over. (F5 reloads, as on any page.)
      await page.keyboard.press('F11');
      for (const token of ['down', 'pgdn', 'end', 'up']) await press(token);
      await settle();
      shown.sourceAfterOtherKeys = await shownPicture(page);
    }
  }
  await page.waitForFunction(() => Module.status.ended);
  const keyLog = await page.evaluate(() => road.keys);
  const tones = await page.evaluate(() => tones);
  // The beep was long before the end: its tone has ended and the audio rests.
  const audioRests = await page.waitForFunction(
    () => audio.contexts.every((c) => c.state === 'suspended'), null, { timeout: 5000 },
  ).then(() => true, () => false);
  const audioSeen = await page.evaluate(() => ({
    contexts: audio.contexts.length, states: audio.states, atTone: audio.atTone,
  }));

  await t.test('F10 ends the program: "Programa acabat" and a button to start again', async () => {
    assert.match(await page.textContent('#ended'), /^\s*Programa acabat\s/);
    assert.equal(await page.isVisible('#ended'), true);
    assert.equal(await page.isVisible('#keys'), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
    // The empty black screen, its cursor at the top left lit or not.
    const last = await shownPicture(page);
    const lit = [];
    for (let i = 0; i < width * height; i++) {
      if (last.rgb[i] !== 0) lit.push(i);
    }
    const underline = lit.every((i) => {
      const [x, y] = [i % width, Math.floor(i / width)];
      return x < 8 && y >= 6 && y < 8 && last.rgb[i] === textColours[7];
    });
    assert.ok(underline && (lit.length === 0 || lit.length === 16),
      `${lit.length} lit pixels on the last screen`);
  });

  await t.test('the page never scrolled nor reloaded, and the keys were the program\'s', async () => {
    const seen = await page.evaluate(() => ({
      x: scrollX, y: scrollY, navigations: performance.getEntriesByType('navigation').length,
      // A reload would have replaced this page's window and its notes.
      notes: typeof road === 'object',
    }));
    assert.deepEqual(seen, { x: 0, y: 0, navigations: 1, notes: true });
    const names = [' ', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', 'PageDown',
      'F9', 'F10', 'Enter', '1', 'N'];
    for (const name of names) {
      const keys = keyLog.filter((k) => k.key === name);
      assert.ok(keys.length > 0, `"${name}" was pressed`);
      assert.ok(keys.every((k) => k.prevented), `"${name}" was left to the browser`);
    }
    const f11 = keyLog.filter((k) => k.key === 'F11');
    assert.ok(f11.length === 1 && !f11[0].prevented, 'F11 was taken from the browser');
    // Once the program has ended, the keys are the page's again: the same
    // page scrolls, so the checks above could have seen it.
    await page.keyboard.press('PageDown');
    await page.waitForFunction(() => scrollY > 0);
    // The browser scrolls smoothly: back to the top once it has come to rest.
    await page.evaluate(() => new Promise((resolve) => {
      let last = -1;
      const rest = () => {
        if (scrollY !== last) {
          last = scrollY;
          setTimeout(rest, 150);
          return;
        }
        scrollTo({ top: 0, behavior: 'instant' });
        resolve();
      };
      rest();
    }));
    await page.waitForFunction(() => scrollY === 0);
  });

  await t.test('no request beyond the site\'s own files', () => {
    assert.deepEqual(outside, []);
    assert.deepEqual(failures, []);
    const paths = new Set(server.requests.map((r) => r.path));
    const own = ['/', '/yardstick/blank.html', ...siteFiles.map((f) => `/${f}`)];
    for (const p of paths) assert.ok(own.includes(p), p);
    assert.ok(server.requests.every((r) => r.status === 200));
  });

  // The button starts the program again; the title then gives way by itself
  // after its 10000 polls, about 10 seconds on the real clock.
  await page.evaluate(() => document.getElementById('restart').addEventListener('click', () => {
    road.restartAt = performance.now();
  }));
  const framesBefore = await page.evaluate(() => Module.status.frames);
  await page.click('#restart');
  await page.waitForFunction((f) => !Module.status.ended && Module.status.frames > f, framesBefore);
  shown.titleAgain = await shownPicture(page);
  await t.test('the button starts the program again, the canvas taking the keys', async () => {
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  });
  const titleMs = await page.evaluate(() => new Promise((resolve) => {
    const frames = Module.status.frames;
    const tick = () => {
      if (Module.status.frames > frames) resolve(performance.now() - road.restartAt);
      else requestAnimationFrame(tick);
    };
    tick();
  }));
  await page.waitForFunction(() => Module.status.quietPolls >= 1);
  shown.instructionsAgain = await shownPicture(page);
  report.titleWaitMs = Math.round(titleMs);
  await context.close();

  // The headless front end plays the same road, its arrow stopped at the
  // column where the browser's stopped.
  const stops = steps.filter((s) => s.sweep === 'stop').map((s) => arrowTipColumn(shown[s.snap]));
  assert.ok(stops.every((c) => c >= firstTipColumn), `stopped at ${stops}`);
  const headless = headlessRoad(program, stops, path.join(work, 'headless'));
  const stop = stops[0];
  report.stopColumns = stops;

  await t.test('every state of the road shows the headless front end\'s picture', async (t) => {
    const also = { sourceAfterOtherKeys: 'source', titleAgain: 'title', instructionsAgain: 'instructions1' };
    for (const name of Object.keys(shown)) {
      const reference = headless.states[also[name] || name];
      await t.test(name, () => {
        const { faults } = compareWithHeadless(shown[name], reference.picture, reference.state);
        // What the browser showed, to look at beside the headless picture.
        if (faults.length > 0) fs.writeFileSync(path.join(work, `browser-${name}.png`), shown[name].png);
        assert.deepEqual(faults, []);
      });
    }
  });

  await t.test('the text cursor blinks', () => {
    const reference = headless.states.example12;
    const results = blinks.map((b) => compareWithHeadless(b, reference.picture, reference.state));
    assert.deepEqual(results.flatMap((r) => r.faults), []);
    const lit = results.map((r) => r.cursorLit);
    assert.ok(lit.includes(true) && lit.includes(false), `cursor lit: ${lit.join(' ')}`);
  });

  // The last case's check is logged as it is judged, though F10 comes while
  // the balance shows it.
  await t.test('the road as the headless log tells it: 190 rejected, 196 (the mean, 7) accepted', () => {
    const events = headless.log.filter((e) => e.event !== 'start').map((e) =>
      (e.event === 'estimate' ? [e.arrowColumn, e.accepted] : e.event));
    assert.deepEqual(events, [
      'case', [stop, stop === 196], [190, false], [196, true], 'case', 'abandon', 'case',
      [stops[1], stops[1] === 196], 'quit',
    ]);
  });

  await t.test('the page\'s audio runs only while its tone sounds', () => {
    // One context, made at the first key; it sounded the tone, then rested.
    assert.equal(audioSeen.contexts, 1, JSON.stringify(audioSeen));
    assert.deepEqual(audioSeen.atTone, ['running'], JSON.stringify(audioSeen));
    assert.ok(audioRests, `audio left ${JSON.stringify(audioSeen.states)}`);
    assert.ok(audioSeen.states[0].includes('suspended'), JSON.stringify(audioSeen.states));
  });

  await t.test('the beep of the out-of-range example number, as a square-wave tone', () => {
    const beeps = headless.states.medianShown.state.beeps;
    assert.equal(beeps, 1);
    assert.deepEqual(tones, Array.from({ length: beeps }, () => ({ type: 'square', frequency: 800 })));
  });

  await t.test('the real-clock pace: the sweep about 25 ms a step, the title about 10 s', () => {
    const start = keyLog.findIndex((k) => k.key === 'N');
    const stopKey = keyLog.slice(start).find((k) => k.key === ' ');
    const msPerStep = (stopKey.at - keyLog[start].at) / (stop - firstTipColumn);
    report.sweepMsPerStep = Math.round(msPerStep * 10) / 10;
    t.diagnostic(`sweep ${report.sweepMsPerStep} ms a step; title ${report.titleWaitMs} ms`);
    assert.ok(msPerStep > 22 && msPerStep < 32, `${msPerStep} ms a step`);
    assert.ok(titleMs > 8500 && titleMs < 12500, `title gave way after ${titleMs} ms`);
  });
});
