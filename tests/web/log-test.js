'use strict';
// The page's log and its report in headless Chromium. A pupil's name typed in
// the page's field (its keys the field's, none the program's), the README's
// road by keys; "Desa el registre" saves the very lines the headless program
// logs for the same keys with --pupil (the times apart), in a file named with
// the date and the name, once in the middle of the road and once at its end;
// "Informe" opens the report of that log in a tab of its own, self-contained,
// the very page the report command makes of the saved file. Where the browser
// opens no tab, a tap saves the report instead.
//
// node log-test.js --site DIR --program HEADLESS_PROGRAM --work DIR

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { option } = require('./options');
const { servedSite } = require('./served-site');
const { isolatedPage } = require('./browser');
const { readmeSteps, titleSteps } = require('./road');
const { headlessRoad } = require('./reference');
const { arrowTipColumn } = require('./picture');
const { firstFrameShown, playRoad } = require('./play');

const site = option('--site');
const program = option('--program');
const work = path.join(option('--work'), 'log');

const viewport = { width: 1440, height: 1100 };
// The README's road to the result menu, then the median on the same chart
// (pass 2, its value 7.428571 unrounded), stopped anywhere, its two vessels'
// stages passed, and left by F9.
const toResult = readmeSteps.findIndex((s) => s.snap === 'result') + 1;
const road = [
  ...readmeSteps.slice(0, toResult),
  { keys: ['1'] },
  { sweep: 'stop', snap: 'medianStopped' },
  { keys: ['space', 'space'], snap: 'medianChecked' },
  { keys: ['f9'], snap: 'abandoned' },
  { keys: ['f10'] },
];
// Markup and an entity in the name: the report must show them as text.
const pupil = 'Núria <i>&amp; Co';
const pupilInFileName = 'Núria-i-amp-Co';
const served = servedSite(site, work);

// The page's local date, as the file names carry it.
const pageDate = (page) => page.evaluate(() => {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
});

// A download the action starts: its suggested name and its text.
async function downloaded(page, action) {
  const [download] = await Promise.all([page.waitForEvent('download'), action()]);
  const file = path.join(work, download.suggestedFilename());
  await download.saveAs(file);
  return { name: download.suggestedFilename(), file, text: fs.readFileSync(file, 'utf8') };
}

// A log's lines with the start's wall-clock time and every "t" left out: the
// rest of each line must be the same in the browser and headless.
const withoutTimes = (text) => text.trim().split('\n').map((line) =>
  line.replace(/"time":"[^"]*"/, '"time":"…"').replace(/"session":"[0-9a-f]{16}"/, '"session":"…"')
    .replace(/"t":[0-9.]+\}$/, '"t":…}'));

const focused = (page) => page.evaluate(() => document.activeElement.id);

test('the page\'s log: the headless program\'s lines, its file named, its report', async (t) => {
  const { context, page, outside, failures } = await isolatedPage(served.browser, served.server.origin, viewport);
  await page.goto(`${served.server.origin}/`);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });

  await t.test('the field and the buttons, by their Catalan names', async () => {
    for (const [role, name] of [['textbox', 'Nom de l\'alumne'], ['button', 'Desa el registre'],
      ['button', 'Informe']]) {
      assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, name);
    }
  });

  await page.click('#registre-nom');
  await page.keyboard.type(pupil);
  // The title goes on at any key: had one reached the program, it would have.
  await page.waitForTimeout(300);
  await t.test('the keys typed in the field are the field\'s, not the program\'s', async () => {
    assert.equal(await page.inputValue('#registre-nom'), pupil);
    assert.equal(await page.evaluate(() => Module.status.keysTaken), 0);
    // Enter hands the keys back to the program, and is not one for it.
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), 'screen');
    await page.waitForTimeout(100);
    assert.equal(await page.evaluate(() => Module.status.keysTaken), 0);
  });

  // The road up to the result menu, a save by a click, then the rest of it
  // by keys, which still reach the program, and a save by keyboard.
  const shown = await playRoad(page, page.mainFrame(), road.slice(0, toResult));
  const early = await downloaded(page, () => page.click('#registre-desa'));
  const afterSave = await focused(page);
  Object.assign(shown, await playRoad(page, page.mainFrame(), road.slice(toResult)));
  await page.waitForFunction(() => Module.status.ended);
  await page.focus('#registre-desa');
  const saved = await downloaded(page, () => page.keyboard.press('Enter'));
  const date = await pageDate(page);

  const stops = road.filter((s) => s.sweep === 'stop').map((s) => arrowTipColumn(shown[s.snap]));
  const headless = headlessRoad(program, stops, path.join(work, 'headless'), road,
    ['--pupil', pupil]);
  const checks = headless.log.filter((e) => e.event === 'estimate');
  const mean = checks.filter((c) => c.target === 'MITJANA');
  const median = checks.filter((c) => c.target === 'MEDIANA');

  await t.test('the saved log is the headless program\'s, line for line, apart from the times', () => {
    assert.deepEqual(withoutTimes(saved.text), withoutTimes(headless.logLines.join('\n')));
    const lines = saved.text.trim().split('\n').map((line) => JSON.parse(line));
    assert.equal(lines[0].pupil, pupil);
    assert.match(lines[0].time, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$/);
    assert.equal(lines[0].time.slice(0, 10), date);
    // Seconds on the page's clock since the start, never going back.
    const times = lines.map((line) => line.t);
    assert.ok(times.every((time, i) => i === 0 ? time === 0 : time >= times[i - 1]), times.join(' '));
    assert.ok(times[times.length - 1] > 1, `the road took ${times[times.length - 1]} s`);
    assert.ok(saved.text.endsWith('\n'));
    // The road as the headless log tells it: the mean accepted at 196, then
    // one check of the median on the same chart, and F9.
    assert.deepEqual(mean.slice(-1).map((c) => [c.pass, c.arrowColumn, c.accepted]), [[1, 196, true]]);
    assert.deepEqual(median.map((c) => [c.pass, c.value]), [[2, 7.428571]]);
    assert.deepEqual(headless.log.slice(-2).map((e) => e.event), ['abandon', 'quit']);
  });

  await t.test('a save in the middle holds the lines so far; the keys went back to the program', () => {
    assert.equal(afterSave, 'screen');
    const so = withoutTimes(early.text);
    assert.deepEqual(so, withoutTimes(saved.text).slice(0, so.length));
    assert.ok(so.length >= 3 && so.length < withoutTimes(saved.text).length, so.join('\n'));
    assert.equal(early.name, saved.name);
  });

  await t.test('the file is named with the date and the name', async () => {
    assert.equal(saved.name, `registre-${date}-${pupilInFileName}.jsonl`);
    assert.equal(await focused(page), 'screen');
    assert.match(await page.textContent('#registre-estat'), new RegExp(`Registre desat: ${saved.name}`));
  });

  const [tab] = await Promise.all([context.waitForEvent('page'), page.click('#registre-informe')]);
  const tabRequests = [];
  tab.on('request', (request) => tabRequests.push(request.url()));
  await tab.waitForURL(/^blob:/);
  await tab.waitForLoadState('load');
  const html = await tab.evaluate(() => fetch(location.href).then((r) => r.text()));

  await t.test('the report opens in a tab of its own: the report of this session', async () => {
    assert.equal(await focused(page), 'screen');
    assert.equal(await tab.title(), 'Informe de la classe · ZELTORAQUIMBAVEST');
    const figures = await tab.evaluate(() => [...document.querySelectorAll('table.xifres tr')]
      .map((row) => [row.cells[0].textContent, row.cells[1].textContent]));
    assert.deepEqual(figures, [['Alumnes', '1'], ['Sessions', '1'], ['Casos', '1'], ['Estimacions', '2']]);
    // One estimation of each: the mean's checks until accepted, the median's
    // one check, then F9 (unless that check was already right).
    const byTarget = await tab.evaluate(() => Object.fromEntries(
      [...document.querySelectorAll('table.objectius tbody tr')]
        .map((row) => [row.cells[0].textContent, [row.cells[1].textContent, row.cells[2].textContent]])));
    const distances = byTarget['Distància mitjana de la primera estimació al valor']
      .map((text) => Number(text.replace(',', '.')));
    [mean, median].forEach((c, i) => {
      assert.ok(Math.abs(distances[i] - Math.abs(c[0].estimate - c[0].value)) <= 0.005, `${distances}`);
    });
    const medianRight = median[0].accepted;
    assert.deepEqual(byTarget['Estimacions'], ['1', '1']);
    assert.deepEqual(byTarget['Acceptades a la primera comprovació'],
      [`${mean[0].accepted ? 100 : 0}\u00a0% (${mean[0].accepted ? 1 : 0} de 1)`,
        `${medianRight ? 100 : 0}\u00a0% (${medianRight ? 1 : 0} de 1)`]);
    assert.deepEqual(byTarget['Comprovacions fins a l\'acceptació (mediana)'],
      [String(mean.length), medianRight ? '1' : '\u2014']);
    assert.deepEqual(byTarget['Abandonades amb F9'], ['0', medianRight ? '0' : '1']);
  });

  await t.test('the pupil\'s name in the report is text, not markup', async () => {
    const headings = await tab.evaluate(() => [...document.querySelectorAll('h3')].map((h) => h.textContent));
    assert.ok(headings.includes(pupil), headings.join(' | '));
    assert.equal(await tab.evaluate(() => document.querySelectorAll('main i').length), 0);
    assert.ok(html.includes('Núria &lt;i&gt;&amp;amp; Co'));
  });

  await t.test('the report is self-contained: nothing to load from anywhere', async () => {
    const references = await tab.evaluate(() => [...document.querySelectorAll('[src], [href]')]
      .map((e) => e.getAttribute('src') ?? e.getAttribute('href')));
    assert.deepEqual(references.filter((r) => !r.startsWith('#')), []);
    assert.equal(await tab.evaluate(() => document.querySelectorAll('script, link, iframe, object').length), 0);
    assert.deepEqual(tabRequests.filter((url) => url !== tab.url()), []);
  });

  await t.test('it is the page the report command makes of the saved log', () => {
    const made = path.join(work, 'report-command.html');
    execFileSync(program, ['report', '-o', made, saved.name], { cwd: work });
    assert.equal(html, fs.readFileSync(made, 'utf8'));
  });

  await t.test('the page fetched the report\'s code from its own site, and nothing else', () => {
    assert.deepEqual([outside, failures], [[], []]);
    const fetched = served.server.requests.map((r) => r.path);
    assert.ok(fetched.includes('/zeltoraquimbavest-informe.js'));
    assert.ok(fetched.includes('/zeltoraquimbavest-informe.wasm'));
  });
  await context.close();
});

test('by touch, where the browser opens no tab: the report is saved instead', async () => {
  const context = await served.browser.newContext({ viewport, hasTouch: true, isMobile: false });
  const page = await context.newPage();
  const failures = [];
  page.on('pageerror', (error) => failures.push(error.message));
  await page.goto(`${served.server.origin}/`);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  await page.tap('#registre-nom');
  await page.keyboard.type('Pere');
  await page.tap('#screen');
  await playRoad(page, page.mainFrame(), titleSteps);
  await page.waitForFunction(() => Module.status.ended);
  await page.evaluate(() => { window.open = () => null; });
  const date = await pageDate(page);

  const saved = await downloaded(page, () => page.tap('#registre-desa'));
  assert.equal(saved.name, `registre-${date}-Pere.jsonl`);
  const lines = saved.text.trim().split('\n').map((line) => JSON.parse(line));
  assert.deepEqual(lines.map((line) => [line.event, line.pupil]), [['start', 'Pere'], ['quit', undefined]]);

  const report = await downloaded(page, () => page.tap('#registre-informe'));
  assert.equal(report.name, `informe-${date}-Pere.html`);
  assert.match(report.text, /^<!DOCTYPE html>/);
  assert.match(report.text, /<h3 id="alumne-1-t">Pere<\/h3>/);
  assert.match(await page.textContent('#registre-estat'), /no ha obert cap pestanya/);
  assert.equal(await focused(page), 'screen');
  assert.deepEqual(failures, []);
  await context.close();
});

// F9 while the balance shows a check, F10 while the vessels show one: each
// check is in the page's log from the moment it was made, at its own time.
test('a check is in the page\'s log as soon as it is made', async () => {
  const { context, page, failures } = await isolatedPage(served.browser, served.server.origin, viewport);
  await page.goto(`${served.server.origin}/`);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  await page.focus('#screen');
  const events = async () => (await page.evaluate(() => Module.sessionLog())).trim().split('\n')
    .map((line) => JSON.parse(line));
  const checkShown = async (target) => {
    await playRoad(page, page.mainFrame(), [
      { keys: ['3', '1', '2', 'enter', target, 'N'] },
      { sweep: 'stop', snap: 'check' },
    ]);
    await page.waitForTimeout(1000);
    return (await events()).slice(-1)[0];
  };
  await playRoad(page, page.mainFrame(), [{ keys: ['space', 'space', 'space', 'space', 'space'], snap: 'source' }]);
  const mean = await checkShown('1');
  await playRoad(page, page.mainFrame(), [{ keys: ['f9'], snap: 'abandoned' }]);
  const median = await checkShown('2');
  await playRoad(page, page.mainFrame(), [{ keys: ['space'], snap: 'vessels' }]);
  await page.waitForTimeout(300);
  await page.keyboard.press('F10');
  await page.waitForFunction(() => Module.status.ended);
  const log = await events();
  assert.deepEqual(log.map((e) => [e.event, e.target]), [['start', undefined], ['case', undefined],
    ['estimate', 'MITJANA'], ['abandon', undefined], ['case', undefined], ['estimate', 'MEDIANA'],
    ['quit', undefined]]);
  assert.deepEqual([log[2], log[5]], [mean, median]);
  for (const check of [mean, median]) assert.equal(typeof check.accepted, 'boolean');
  // Each check's time is when it was made, a second and more before the key.
  assert.ok(log[3].t - mean.t >= 0.9 && log[6].t - median.t >= 1.2, JSON.stringify(log));
  assert.equal(new Set(log.map((e) => e.session)).size, 1);
  assert.match(log[0].session, /^[0-9a-f]{16}$/);
  assert.deepEqual(failures, []);
  await context.close();
});
