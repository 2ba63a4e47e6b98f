'use strict';
// The page's log and its report in headless Chromium. A pupil's name typed in
// the page's field (its keys the field's, none the program's), the README's
// road by keys; "Desa el registre" saves the very lines the headless program
// logs for the same keys with --pupil (the times apart), in a file named with
// the date and the name, once in the middle of the road and once at its end;
// "Informe" opens the report of that log in a tab of its own, self-contained,
// the very page the report command makes of the saved file, and "Full de
// càlcul" saves the very workbook it makes. Where the browser opens no tab, a
// tap saves the report instead.
//
// The log is kept in the browser's storage as it is written: a reload and a
// closed and reopened tab lose no line and keep the name; leaving with lines
// no save holds asks first; another folder of the same host keeps a log of
// its own; storage refused or full is said once and the log is still saved
// from the page's memory. A name changed after a case begins a new session at
// the next case, and the field says so; a name the log cannot take is said
// why and not used. A save offers to clear the log, and "Esborra el registre"
// asks first; either starts afresh.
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
const { readmeSteps, titleSteps, browserKey } = require('./road');
const { headlessRoad } = require('./reference');
const { arrowTipColumn } = require('./picture');
const { firstFrameShown, playRoad } = require('./play');
const { injectedScriptRuns, documentText } = require('./policy');
const { axeViolations } = require('./axe');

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
// The same site in a second folder of the host, as a school might copy it.
const served = servedSite(site, work, { '/copia/': site });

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
      ['button', 'Informe'], ['button', 'Full de càlcul']]) {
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
  const html = await documentText(tab);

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

  await t.test('no script runs in the page nor in its report, not even one a log could put there', async () => {
    for (const shown of [page, tab]) {
      const before = failures.length;
      assert.equal(await injectedScriptRuns(shown), false, shown.url());
      const refused = failures.splice(before);
      assert.ok(refused.length > 0 && refused.every((m) => /script-src/.test(m)), refused.join('\n'));
    }
  });

  await t.test('it is the page the report command makes of the saved log', () => {
    const made = path.join(work, 'report-command.html');
    execFileSync(program, ['report', '-o', made, saved.name], { cwd: work });
    assert.equal(html, fs.readFileSync(made, 'utf8'));
  });

  await page.focus('#registre-full');
  const workbook = await downloaded(page, () => page.keyboard.press('Enter'));
  await t.test('"Full de càlcul" saves the workbook the report command makes of the saved log', async () => {
    assert.equal(workbook.name, `informe-${date}-${pupilInFileName}.xlsx`);
    assert.match(await page.textContent('#registre-estat'), new RegExp(`Full de càlcul desat: ${workbook.name}`));
    assert.equal(await focused(page), 'screen');
    const made = path.join(work, 'report-command.xlsx');
    execFileSync(program, ['report', '-o', path.join(work, 'unused.html'), '--xlsx', made, saved.name],
      { cwd: work });
    const bytes = fs.readFileSync(workbook.file);
    assert.equal(bytes.subarray(0, 4).toString('latin1'), 'PK\x03\x04');
    assert.ok(bytes.equals(fs.readFileSync(made)), 'the page\'s workbook differs from the command\'s');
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

// A case chosen (example 12, the mean) and left by F9 as its sweep begins: its
// start, case and abandon lines; and the same, then F10, for the headless run.
const repeat = (token, n) => Array.from({ length: n }, () => token);
const toCase = [...repeat('space', 5), '3', '1', '2', 'enter', '1', 'N'];
const aCase = [...toCase, 'f9'];
const nextCase = ['3', '1', '2', 'enter', '1', 'N', 'f9'];

// Presses the keys on the picture and waits until the program has taken them
// (after F9, which drops the keys typed ahead, before the next), or has ended.
async function press(page, tokens) {
  let taken = await page.evaluate(() => Module.status.keysTaken);
  for (const [i, token] of tokens.entries()) {
    await page.keyboard.press(browserKey(token));
    taken++;
    if (token === 'f10') {
      await page.waitForFunction(() => Module.status.ended);
    } else if (token === 'f9' || i === tokens.length - 1) {
      await page.waitForFunction((n) => Module.status.keysTaken >= n && Module.status.quietPolls >= 1,
        taken);
    }
  }
}

async function openPage(context, address) {
  const page = await context.newPage();
  const failures = [];
  page.on('pageerror', (error) => failures.push(error.message));
  await page.goto(address);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  return { page, failures };
}

async function typeName(page, name) {
  await page.fill('#registre-nom', name);
  await page.press('#registre-nom', 'Enter');
}

// The log the page keeps for its folder, as the browser's storage holds it.
const storedLog = (page) => page.evaluate(() =>
  localStorage.getItem(`zeltoraquimbavest:${location.pathname}:registre`));
const events = (text) => text.trim().split('\n').map((line) => JSON.parse(line))
  .map((line) => line.event === 'start' ? `start ${line.pupil}` : line.event);
// The dialogs a page opens, each answered as given.
function dialogs(page, answer = 'accept') {
  const types = [];
  page.on('dialog', (dialog) => {
    types.push(dialog.type());
    return dialog.type() === 'beforeunload' && answer === 'accept' ? dialog.accept() : dialog.dismiss();
  });
  return types;
}

test('the log survives a reload and a closed tab, under one name, and each copy of the site keeps its own', async (t) => {
  const context = await served.browser.newContext({ viewport, deviceScaleFactor: 1 });
  const name = 'Marta Vilà';
  const first = await openPage(context, `${served.server.origin}/`);
  const asked = dialogs(first.page);
  await typeName(first.page, name);
  await press(first.page, aCase);
  const beforeReload = await storedLog(first.page);
  await first.page.reload();
  await first.page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  const restoredName = await first.page.inputValue('#registre-nom');
  await press(first.page, [...aCase, 'f10']);
  await first.page.close({ runBeforeUnload: true });
  await first.page.waitForEvent('close');

  const again = await openPage(context, `${served.server.origin}/`);
  const askedAgain = dialogs(again.page);
  const saved = await downloaded(again.page, () => again.page.click('#registre-desa'));
  const date = await pageDate(again.page);
  const headless = headlessRoad(program, [], path.join(work, 'survives'), [{ keys: [...aCase, 'f10'] }],
    ['--pupil', name]);

  await t.test('each line is kept as it is written', () => {
    assert.deepEqual(events(beforeReload), [`start ${name}`, 'case', 'abandon']);
  });

  await t.test('leaving with lines no save holds asked first, at the reload and at the close', () => {
    assert.deepEqual(asked, ['beforeunload', 'beforeunload']);
  });

  await t.test('the save holds both sessions, the headless program\'s lines, under the name kept', async () => {
    assert.equal(restoredName, name);
    const session = withoutTimes(headless.logLines.join('\n'));
    assert.deepEqual(withoutTimes(saved.text), [...session.slice(0, -1), ...session]);
    assert.equal(saved.name, `registre-${date}-Marta-Vilà.jsonl`);
    assert.match(await again.page.textContent('#registre-estat'), /\(2 sessions\)/);
  });

  await t.test('once saved, leaving asks nothing', async () => {
    await again.page.reload();
    await again.page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
    assert.deepEqual(askedAgain, []);
  });

  await t.test('a copy of the site in another folder has a log and a name of its own', async () => {
    const copy = await openPage(context, `${served.server.origin}/copia/`);
    assert.equal(await copy.page.inputValue('#registre-nom'), '');
    await copy.page.click('#registre-desa');
    assert.match(await copy.page.textContent('#registre-estat'), /El registre és buit/);
    await press(copy.page, [...aCase, 'f10']);
    const copySaved = await downloaded(copy.page, () => copy.page.click('#registre-desa'));
    assert.deepEqual(events(copySaved.text), ['start null', 'case', 'abandon', 'quit']);
    // Saved without a name: the time keeps two pupils' files apart.
    assert.match(copySaved.name, new RegExp(`^registre-${date}-\\d\\d-\\d\\d-sense-nom\\.jsonl$`));
    assert.deepEqual(withoutTimes(await storedLog(again.page)), withoutTimes(saved.text));
    assert.deepEqual(copy.failures, []);
  });

  await t.test('the save offers to clear the log, which then starts afresh', async () => {
    const offer = again.page.getByRole('button', { name: 'Esborra el registre desat', exact: true });
    assert.ok(await offer.isHidden());
    await downloaded(again.page, () => again.page.click('#registre-desa'));
    assert.ok(await offer.isVisible());
    await offer.click();
    assert.equal(await storedLog(again.page), null);
    assert.equal(await again.page.inputValue('#registre-nom'), '');
    assert.equal(await focused(again.page), 'screen');
    assert.ok(await offer.isHidden());
    await again.page.click('#registre-desa');
    assert.match(await again.page.textContent('#registre-estat'), /El registre és buit/);
  });
  assert.deepEqual([first.failures, again.failures], [[], []]);
  await context.close();
});

test('a name changed after a case begins a new session at the next case; a name the log cannot take is said and not used', async (t) => {
  const context = await served.browser.newContext({ viewport, deviceScaleFactor: 1 });
  const { page, failures } = await openPage(context, `${served.server.origin}/`);
  const note = () => page.textContent('#registre-nom-avis');
  await typeName(page, 'Anna');
  await press(page, aCase);
  const unchanged = await note();
  await typeName(page, 'Pere');
  const changed = await note();
  // A second on, so that the new session's start shows its own time.
  await page.waitForTimeout(1100);
  await press(page, nextCase);
  const afterCase = await note();

  await t.test('the field says that the next case begins a new session, until it does', () => {
    assert.deepEqual([unchanged, afterCase], ['', '']);
    assert.match(changed, /El cas següent començarà una sessió nova amb aquest nom/);
  });

  await t.test('a name the log cannot take: why, next to the field', async () => {
    const refused = [
      ['\u200b', /no té cap lletra ni xifra visible/],
      ['\u200b\u200c\u200d\u2060\ufeff', /no té cap lletra ni xifra visible/],
      ['Anna\u202eareiR', /giren el sentit del text/],
      ['\u2067Anna\u2069', /giren el sentit del text/],
      ['Anna\tRiera', /caràcter de control/],
      ['a'.repeat(65), /més de 64 caràcters/],
    ];
    for (const [name, why] of refused) {
      await page.fill('#registre-nom', name);
      assert.match(await note(), why, JSON.stringify(name));
      assert.match(await note(), /^Aquest nom no s'anotarà al registre/);
      assert.equal(await page.getAttribute('#registre-nom', 'aria-invalid'), 'true');
    }
    assert.deepEqual(await axeViolations(page), []);
    await page.fill('#registre-nom', 'à'.repeat(64));
    assert.equal(await page.getAttribute('#registre-nom', 'aria-invalid'), null);
    assert.match(await note(), /sessió nova amb aquest nom/);
  });

  // The last refused name in the field when the next case begins.
  await typeName(page, 'Anna\u202eareiR');
  const unnamedNote = await note();
  await press(page, [...nextCase, 'f10']);
  const saved = await downloaded(page, () => page.click('#registre-desa'));

  await t.test('the refused name is not used: that session has none', () => {
    assert.match(unnamedNote, /sessió nova, sense nom/);
    assert.deepEqual(events(saved.text), ['start Anna', 'case', 'abandon', 'start Pere', 'case', 'abandon',
      'start null', 'case', 'abandon', 'quit']);
    // Each session's times run from its own start, its first case.
    const lines = saved.text.trim().split('\n').map((line) => JSON.parse(line));
    const cases = lines.filter((line) => line.event === 'case').map((line) => line.t);
    assert.ok(cases[0] > 0, cases.join(' '));
    // (within a few milliseconds: the start line is written as the case begins)
    assert.equal(cases.length, 3, cases.join(' '));
    assert.ok(cases.slice(1).every((t) => t >= 0 && t < 0.05), cases.join(' '));
    // Each start says when its session began: Pere's a second after Anna's.
    const starts = lines.filter((line) => line.event === 'start').map((line) => Date.parse(line.time));
    assert.ok(starts[1] >= starts[0] + 1000 && starts[2] >= starts[1], starts.join(' '));
  });
  assert.deepEqual(failures, []);
  await context.close();
});

test('"Esborra el registre" asks first; it starts afresh, even in the middle of a case', async (t) => {
  const context = await served.browser.newContext({ viewport, deviceScaleFactor: 1 });
  const { page, failures } = await openPage(context, `${served.server.origin}/`);
  await typeName(page, 'Joan');
  await press(page, toCase); // the arrow sweeps
  const button = page.getByRole('button', { name: 'Esborra el registre', exact: true });
  const dialog = page.getByRole('dialog', { name: 'Voleu esborrar el registre?' });

  await t.test('it asks, the harmless answer first; Escape keeps the log', async () => {
    await button.click();
    assert.ok(await dialog.isVisible());
    assert.match(await dialog.textContent(), /1 sessió i no s'ha desat tot/);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Cancel·la');
    assert.deepEqual(await axeViolations(page), []);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.activeElement.id === 'screen');
    assert.ok(await dialog.isHidden());
    assert.deepEqual(events(await storedLog(page)), ['start Joan', 'case']);
    assert.equal(await focused(page), 'screen');
  });

  await t.test('"Esborra" clears the log and the name; the case in course writes nothing more', async () => {
    await button.click();
    await dialog.getByRole('button', { name: 'Esborra', exact: true }).click();
    // The dialog gives the focus back as it closes, before its close event
    // clears the log: the page's word that it did is what to wait for.
    await page.waitForFunction(() => /Registre esborrat/.test(document.getElementById('registre-estat').textContent));
    await page.waitForFunction(() => document.activeElement.id === 'screen');
    assert.equal(await storedLog(page), null);
    assert.equal(await page.inputValue('#registre-nom'), '');
    assert.equal(await focused(page), 'screen');
    await press(page, ['f9']);
    assert.equal(await storedLog(page), null);
  });

  await t.test('the next case begins the new log, with the name then in the field', async () => {
    await typeName(page, 'Laia');
    await press(page, [...nextCase, 'f10']);
    const saved = await downloaded(page, () => page.click('#registre-desa'));
    assert.deepEqual(events(saved.text), ['start Laia', 'case', 'abandon', 'quit']);
  });
  assert.deepEqual(failures, []);
  await context.close();
});

test('storage refused or full: said once, and the log still saves from the page\'s memory', async (t) => {
  // Full: a session of an earlier visit is kept, and no more goes in.
  const ways = [
    ['refused', () => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
      });
    }, /no guarda el registre/, []],
    ['full', () => {
      localStorage.setItem('zeltoraquimbavest:/:registre',
        '{"event":"start","time":"2026-12-31T09:00:00+01:00","version":"1.0.0","pupil":"Ahir","t":0}\n');
      Storage.prototype.setItem = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    }, /és ple/, ['start Ahir']],
  ];
  for (const [way, script, said, before] of ways) {
    await t.test(way, async () => {
      const context = await served.browser.newContext({ viewport, deviceScaleFactor: 1 });
      await context.addInitScript(script);
      const { page, failures } = await openPage(context, `${served.server.origin}/`);
      await typeName(page, 'Pol');
      await press(page, [...aCase, ...nextCase]);
      const alerts = await page.getByRole('alert').allTextContents();
      assert.equal(alerts.length, 1);
      assert.match(alerts[0], said);
      if (way === 'full') assert.deepEqual(await axeViolations(page), []);
      await press(page, ['f10']);
      assert.deepEqual(await page.getByRole('alert').allTextContents(), alerts);
      const saved = await downloaded(page, () => page.click('#registre-desa'));
      assert.deepEqual(events(saved.text),
        [...before, 'start Pol', 'case', 'abandon', 'case', 'abandon', 'quit']);
      // A clear lets go of what the full storage held, too.
      await page.getByRole('button', { name: 'Esborra el registre desat', exact: true }).click();
      if (way === 'full') assert.equal(await storedLog(page), null);
      await page.click('#registre-desa');
      assert.match(await page.textContent('#registre-estat'), /El registre és buit/);
      assert.deepEqual(failures, []);
      await context.close();
    });
  }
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
