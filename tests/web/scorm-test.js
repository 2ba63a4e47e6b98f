'use strict';
// The program's SCORM 1.2 package as a school's platform takes it: the zip's
// manifest read by a real XML parser, naming SCORM 1.2, one organisation and
// one SCO whose files are all in the zip and are all the page loads; then the
// page unpacked from it, in the platform's frame, plays the README's road with
// each picture the headless front end's.
//
// Inside a platform, with a real SCORM 1.2 run-time (scorm-again's, with its
// data model's checks) standing in for it: the platform's pupil names the log,
// each check is an interaction equal to the log's line, the score, status,
// time and suspend data are as README states; a reload with the run-time's
// saved data has the log again; a run-time that refuses every call leaves the
// program working and says so once.
//
// node scorm-test.js --zip FILE --program HEADLESS_PROGRAM --work DIR

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { option } = require('./options');
const { serveFolders } = require('./serve');
const { launchChromium, isolatedPage } = require('./browser');
const { readmeSteps, browserKey } = require('./road');
const { headlessRoad } = require('./reference');
const { arrowTipColumn } = require('./picture');
const { firstFrameShown, playRoad, pictureFaults } = require('./play');

const zip = option('--zip');
const program = option('--program');
const work = path.join(option('--work'), 'scorm');
const unpacked = path.join(work, 'unpacked');
const platform = path.join(work, 'platform');

const viewport = { width: 1440, height: 1100 };
let server;
let browser;

before(async () => {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(unpacked, { recursive: true });
  fs.mkdirSync(platform, { recursive: true });
  execFileSync('unzip', ['-q', zip, '-d', unpacked]);
  // The platform's page shows the SCO in a frame of its own origin, as a
  // platform serves a package's files.
  fs.writeFileSync(path.join(platform, 'index.html'), `<!doctype html>
<html lang="ca"><head><meta charset="utf-8"><title>Plataforma</title><link rel="icon" href="data:,"></head>
<body><h1>Estadística</h1>
<iframe src="/sco/zeltoraquimbavest.html?scaling=nearest" title="ZELTORAQUIMBAVEST" width="960" height="800"></iframe>
</body></html>
`);
  // The run-time's page: the SCO in a frame; the pupil as the platform knows
  // them, and the saved data of an earlier visit (given in the address).
  fs.writeFileSync(path.join(platform, 'lms.html'), `<!doctype html>
<html lang="ca"><head><meta charset="utf-8"><title>Plataforma</title><link rel="icon" href="data:,">
<script src="/runtime/scorm12.js"></script>
<script>
  var saved = new URLSearchParams(location.search).get('saved');
  window.API = new Scorm12API({ logLevel: 5 });
  API.loadFromJSON(saved ? JSON.parse(saved) : { core: { student_id: 'alu-7', student_name: 'Puig Soler, Anna' } });
  if (saved) API.cmi.core.entry = 'resume';
</script></head>
<body><iframe src="/sco/zeltoraquimbavest.html?scaling=nearest" title="ZELTORAQUIMBAVEST" width="960" height="800"></iframe>
</body></html>
`);
  // A platform whose run-time refuses every call.
  fs.writeFileSync(path.join(platform, 'refusing.html'), `<!doctype html>
<html lang="ca"><head><meta charset="utf-8"><title>Plataforma</title><link rel="icon" href="data:,">
<script>
  var refuse = function () { return 'false'; };
  window.API = { LMSInitialize: refuse, LMSFinish: refuse, LMSGetValue: function () { return ''; },
    LMSSetValue: refuse, LMSCommit: refuse, LMSGetLastError: function () { return '101'; },
    LMSGetErrorString: function () { return 'General exception'; }, LMSGetDiagnostic: function () { return ''; } };
</script></head>
<body><iframe src="/sco/zeltoraquimbavest.html?scaling=nearest" title="ZELTORAQUIMBAVEST" width="960" height="800"></iframe>
</body></html>
`);
  const runtime = path.join(__dirname, 'node_modules', 'scorm-again', 'dist');
  server = await serveFolders({ '/': platform, '/sco/': unpacked, '/runtime/': runtime });
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

test('the zip: a SCORM 1.2 manifest at its root, one SCO, every file it names and the page loads inside', async () => {
  const entries = execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).trim().split('\n');
  assert.ok(entries.includes('imsmanifest.xml'), 'no imsmanifest.xml at the root');
  const manifestText = fs.readFileSync(path.join(unpacked, 'imsmanifest.xml'), 'utf8');

  const context = await browser.newContext();
  const page = await context.newPage();
  const manifest = await page.evaluate((text) => {
    const doc = new DOMParser().parseFromString(text, 'application/xml');
    if (doc.getElementsByTagName('parsererror').length > 0) return { error: doc.documentElement.textContent };
    const adlcp = 'http://www.adlnet.org/xsd/adlcp_rootv1p2';
    const all = (name) => [...doc.getElementsByTagNameNS('*', name)];
    const root = doc.documentElement;
    const organizations = all('organizations')[0];
    return {
      root: [root.localName, root.namespaceURI, root.getAttribute('identifier')],
      schema: all('schema').map((e) => e.textContent.trim()),
      schemaversion: all('schemaversion').map((e) => e.textContent.trim()),
      defaultOrganization: organizations.getAttribute('default'),
      organizations: all('organization').map((e) => e.getAttribute('identifier')),
      title: all('organization')[0].getElementsByTagNameNS('*', 'title')[0].textContent,
      items: all('item').map((e) => e.getAttribute('identifierref')),
      resources: all('resource').map((e) => ({
        identifier: e.getAttribute('identifier'),
        type: e.getAttributeNS(adlcp, 'scormtype'),
        href: e.getAttribute('href'),
        files: [...e.getElementsByTagNameNS('*', 'file')].map((f) => f.getAttribute('href')),
      })),
    };
  }, manifestText);
  await context.close();

  assert.equal(manifest.error, undefined);
  // The identifiers a platform keeps its pupils' attempts by, from build to build.
  assert.deepEqual(manifest.root,
    ['manifest', 'http://www.imsproject.org/xsd/imscp_rootv1p1p2', 'zeltoraquimbavest-scorm12']);
  assert.deepEqual([manifest.schema, manifest.schemaversion], [['ADL SCORM'], ['1.2']]);
  assert.deepEqual(manifest.organizations, [manifest.defaultOrganization]);
  assert.match(manifest.title, /ZELTORAQUIMBAVEST: la mitjana i la mediana/);
  assert.equal(manifest.resources.length, 1);
  const [sco] = manifest.resources;
  assert.deepEqual(manifest.items, [sco.identifier]);
  assert.equal(sco.type, 'sco');
  assert.ok(sco.files.includes(sco.href));
  for (const file of sco.files) assert.ok(entries.includes(file), `${file} is not in the zip`);

  // All the page loads is in itself or in the zip, and it registers no worker.
  const html = fs.readFileSync(path.join(unpacked, sco.href), 'utf8');
  const loads = [...html.matchAll(/\s(?:src|href)\s*=\s*["']?([^"'\s>]*)/gi)].map((m) => m[1])
    .filter((reference) => !reference.startsWith('data:') && !reference.startsWith('#'));
  for (const file of loads) assert.ok(entries.includes(file), `the page loads ${file}, not in the zip`);
  assert.doesNotMatch(html, /serviceWorker|rel\s*=\s*"?manifest/i);
});

test('the page from the zip, in the platform\'s frame: the README\'s road, each picture the headless one', async () => {
  const { context, page, outside, failures } = await isolatedPage(browser, [server.origin], viewport);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(`${server.origin}/`);
  const frame = await (await page.waitForSelector('iframe')).contentFrame();
  await frame.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  const canvas = await (await frame.$('canvas')).boundingBox();
  await page.mouse.click(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);

  const shown = await playRoad(page, frame, readmeSteps);
  await frame.waitForFunction(() => Module.status.ended);
  const stops = readmeSteps.filter((s) => s.sweep === 'stop').map((s) => arrowTipColumn(shown[s.snap]));
  const headless = headlessRoad(program, stops, path.join(work, 'headless'), readmeSteps);
  assert.deepEqual(pictureFaults(shown, headless, work, 'scorm'), {});
  assert.deepEqual(context.serviceWorkers(), []);
  assert.deepEqual([outside, failures, errors], [[], [], []]);
  await context.close();
});

// The README's road, then one more case: example 12's median, the arrow
// stopped where the real clock lets it (one check), and F10 during the vessels.
const lessonSteps = [
  ...readmeSteps.filter((step) => !(step.keys && step.keys.includes('f10'))),
  { keys: ['3', '1', '2', 'enter', '2', 'N'] },
  { sweep: 'stop', snap: 'medianChecked' },
  { keys: ['f10'] },
];

async function platformFrame(page, address) {
  await page.goto(address);
  const frame = await (await page.waitForSelector('iframe')).contentFrame();
  await frame.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  const canvas = await (await frame.$('canvas')).boundingBox();
  await page.mouse.click(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
  return frame;
}

const logEvents = (text) => text.trim().split('\n').map((line) => JSON.parse(line));

test('in a platform: the pupil, one interaction a check, the score, status, time and suspend data', async () => {
  const { context, page } = await isolatedPage(browser, [server.origin], viewport);
  const frame = await platformFrame(page, `${server.origin}/lms.html`);
  assert.equal(await frame.inputValue('#registre-nom'), 'Anna Puig Soler');
  assert.equal(await frame.$eval('#registre-nom', (field) => field.readOnly), true);

  await playRoad(page, frame, lessonSteps);
  await frame.waitForFunction(() => Module.status.ended);
  const log = logEvents(await frame.evaluate(() => Module.sessionLog()));
  const start = log.find((e) => e.event === 'start');
  assert.deepEqual([start.pupil, start.pupilId], ['Anna Puig Soler', 'alu-7']);
  const checks = log.filter((e) => e.event === 'estimate');
  assert.ok(checks.length >= 3, `${checks.length} checks`);

  // Leaving the page ends the attempt.
  await frame.goto('about:blank');
  await page.waitForFunction(() => API.isTerminated());
  const cmi = await page.evaluate(() => JSON.parse(JSON.stringify(API.cmi.toJSON())));
  const interactions = Object.values(cmi.interactions);
  assert.equal(interactions.length, checks.length);
  const ids = new Set(interactions.map((i) => i.id));
  assert.equal(ids.size, interactions.length, 'interaction ids repeat');
  let previous = log.find((e) => e.event === 'case').t;
  interactions.forEach((interaction, n) => {
    const check = checks[n];
    const caseStart = log.slice(0, log.indexOf(check)).reverse().find((e) => e.event === 'case' || e.event === 'estimate');
    previous = caseStart.t;
    assert.equal(interaction.type, 'numeric');
    assert.equal(interaction.student_response, String(check.estimate));
    assert.equal(interaction.correct_responses[0].pattern, String(check.value));
    assert.equal(interaction.result, check.accepted ? 'correct' : 'wrong');
    assert.equal(interaction.objectives[0].id, check.target === 'MITJANA' ? 'mitjana' : 'mediana');
    assert.match(interaction.time, /^\d\d:\d\d:\d\d$/);
    const [h, m, sec] = interaction.latency.split(':').map(Number);
    assert.ok(Math.abs(h * 3600 + m * 60 + sec - (check.t - previous)) < 0.011, `latency ${interaction.latency}`);
  });

  // The score by README's rule, over the estimations' first checks.
  const firsts = new Map();
  let caseNumber = 0;
  for (const e of log) {
    if (e.event === 'case') caseNumber++;
    if (e.event === 'estimate' && !firsts.has(`${caseNumber}-${e.pass}`)) firsts.set(`${caseNumber}-${e.pass}`, e.estimate - e.value);
  }
  const expected = Math.round(100 * [...firsts.values()].reduce((sum, error) => sum + Math.max(0, 1 - Math.abs(error) / 2), 0) / firsts.size);
  assert.deepEqual([cmi.core.score.raw, cmi.core.score.min, cmi.core.score.max], [String(expected), '0', '100']);
  const both = ['MITJANA', 'MEDIANA'].every((target) => checks.some((c) => c.target === target && c.accepted));
  assert.equal(cmi.core.lesson_status, both ? 'completed' : 'incomplete');
  assert.match(cmi.core.session_time, /^\d{2,4}:\d\d:\d\d(\.\d{1,2})?$/);
  assert.equal(cmi.core.exit, '');
  const suspended = JSON.parse(cmi.suspend_data);
  assert.ok(cmi.suspend_data.length <= 4096);
  assert.deepEqual(logEvents(suspended.log).map((e) => e.event), log.map((e) => e.event));
  fs.writeFileSync(path.join(work, 'attempt.json'), JSON.stringify(cmi));
  await context.close();

  // Another visit, on a browser with nothing stored: the run-time's saved data
  // gives the log again.
  const again = await isolatedPage(browser, [server.origin], viewport);
  const saved = encodeURIComponent(JSON.stringify({ ...cmi, interactions: {} }));
  const frameAgain = await platformFrame(again.page, `${server.origin}/lms.html?saved=${saved}`);
  // The page keeps the log for the platform's pupil, apart from any other's.
  await frameAgain.waitForFunction(() => document.getElementById('registre-nom').readOnly);
  const kept = await frameAgain.evaluate(() => Object.keys(localStorage)
    .filter((key) => key.endsWith(':registre')).map((key) => [key, localStorage.getItem(key)]));
  assert.equal(kept.length, 1);
  assert.match(kept[0][0], /:alumne:alu-7:registre$/);
  assert.deepEqual(logEvents(kept[0][1]).map((e) => e.event), log.map((e) => e.event));
  await again.context.close();
});

test('a platform that refuses every call: the program plays on, and the page says so once', async () => {
  const { context, page } = await isolatedPage(browser, [server.origin], viewport);
  const frame = await platformFrame(page, `${server.origin}/refusing.html`);
  await page.keyboard.press(browserKey('space'));
  await frame.waitForFunction(() => Module.status.keysTaken >= 1 && Module.status.quietPolls >= 1);
  const said = await frame.textContent('#registre-estat');
  assert.match(said, /Els resultats no s'estan desant a la plataforma/);
  assert.equal(await frame.$eval('#registre-nom', (field) => field.readOnly), false);
  await context.close();
});

test('the platform\'s language for its pupil is the page\'s and the program\'s; one chosen in the page is the platform\'s', async () => {
  const { context, page, failures } = await isolatedPage(browser, [server.origin], viewport);
  const saved = encodeURIComponent(JSON.stringify({
    core: { student_id: 'alu-8', student_name: 'Vidal, Pau' }, student_preference: { language: 'es-ES' },
  }));
  const frame = await platformFrame(page, `${server.origin}/lms.html?saved=${saved}`);
  // The single-file page carries the Spanish words inside.
  await frame.waitForFunction(() => document.documentElement.lang === 'es');
  assert.equal(await frame.textContent('#help-title'), 'Cómo se usa');
  // The program's Spanish table, which it reads at its first case.
  await frame.waitForFunction(() => ZqTexts.programTable('es') !== null);
  for (const key of ['space', 'space', 'space', 'space', 'space', '3', '1', '2', 'enter']) {
    await page.keyboard.press(browserKey(key));
  }
  // The case's options (asking for the log before would write its start then).
  await frame.waitForFunction(() => JSON.stringify(Module.status.notes.keys) === '["1","2"]');
  const start = logEvents(await frame.evaluate(() => Module.sessionLog()))[0];
  assert.deepEqual([start.event, start.language], ['start', 'es']);
  await frame.click('#settings-button');
  await frame.selectOption('#language', 'en');
  await frame.waitForFunction(() => document.documentElement.lang === 'en');
  assert.equal(await page.evaluate(() => API.cmi.student_preference.language), 'en');
  assert.deepEqual(failures, []);
  await context.close();
});
