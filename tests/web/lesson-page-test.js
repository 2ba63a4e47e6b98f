'use strict';
// The lesson page of the site, classe.html: a set typed there is checked by
// the program's own reader and shown with each distribution's mean and
// median; its link opens the program with the set, whose list screen is the
// headless program's with --examples of the set file the page saves; the
// single page saved with the set plays it from the disk, and the SCORM
// package holds that page, as package-scorm.sh --examples makes it; a set too large for
// a link says so, a bad line is named, a bad set in a link leaves the
// prepared examples and says why; the single-file lesson page, from the
// disk, asks for the site's address and for the program's page; the page
// passes axe and speaks English by ?lang=en.
//
// node lesson-page-test.js --site DIR --lesson-page FILE --program HEADLESS_PROGRAM --work DIR

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync, spawnSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const { option } = require('./options');
const { servedSite } = require('./served-site');
const { axeViolations } = require('./axe');
const { watchPolicy } = require('./policy');
const { headlessRoad } = require('./reference');
const { firstFrameShown, playRoad, pictureFaults } = require('./play');

const site = option('--site');
const singleLessonPage = option('--lesson-page');
const program = path.resolve(option('--program'));
const work = path.join(option('--work'), 'lesson-page');
const served = servedSite(site, work);

const title = 'Famílies de 2n B';
const distributions = [
  'Germans;0;8;9;4;2;1;0;0;0;0',
  '"Hores d\'esport, setmana";0;1;2;3;4;5;4;3;2,5;1',
  'Sabates;0;0;0;0;0;0;3;7;9;5',
].join('\n');

// The title, the instructions, the source menu, the list of examples and the
// second one chosen from it.
const listRoad = [
  { snap: 'title' },
  { keys: ['space', 'space', 'space', 'space', 'space'], snap: 'source' },
  { keys: ['3'], snap: 'examples' },
  { keys: ['2', 'enter'], snap: 'chosen' },
  { keys: ['f10'] },
];

async function lessonPage(query = '') {
  const context = await served.browser.newContext({ acceptDownloads: true });
  const messages = await watchPolicy(context);
  const page = await context.newPage();
  page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => messages.push(`page error: ${error.message}`));
  await page.goto(`${served.server.origin}/classe.html${query}`);
  return { context, page, messages };
}

async function typed(page, setTitle, lines) {
  await page.fill('#titol', setTitle);
  await page.fill('#distribucions', lines);
}

// A long text put in at once, as a paste does (fill takes seconds for it).
async function pasted(page, setTitle, lines) {
  await page.fill('#titol', setTitle);
  await page.$eval('#distribucions', (area, text) => {
    area.value = text;
    area.dispatchEvent(new Event('input', { bubbles: true }));
  }, lines);
}

// The set's data block in a single-file page.
const blockPattern = /<script type="text\/plain" id="zq-conjunt">([A-Za-z0-9_-]+)<\/script>/;

// A zip's files by name, as text, read by another zip reader (Python's).
function zipEntries(file) {
  return JSON.parse(execFileSync('python3', ['-c', `
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    print(json.dumps({i.filename: z.read(i).decode('utf-8') for i in z.infolist()}))`, file],
  { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 }));
}

async function saved(page, button) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  const file = path.join(work, download.suggestedFilename());
  await download.saveAs(file);
  return file;
}

// The program's pictures of the list road in a page opened at the address,
// against the headless program's with the set file.
async function listShown(context, address, setFile, name) {
  const page = await context.newPage();
  const messages = [];
  page.on('pageerror', (error) => messages.push(`page error: ${error.message}`));
  await page.goto(address);
  await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  const shown = await playRoad(page, page.mainFrame(), listRoad);
  const headless = headlessRoad(program, [], path.join(work, `${name}-headless`), listRoad, ['--examples', setFile]);
  assert.deepEqual(pictureFaults(shown, headless, work, name), {});
  assert.deepEqual(messages, []);
  return page;
}

test('a typed set: its charts, its link opens the program with it, its single page plays it from the disk', async () => {
  const { context, page, messages } = await lessonPage();
  await typed(page, title, distributions);
  await page.waitForFunction(() => document.getElementById('enllac').value !== '');
  // The program's statistics, written as Catalan writes numbers.
  const items = await page.locator('#vista li').allTextContents();
  assert.equal(items.length, 3);
  assert.match(items[0], /^Germans.*Mitjana \(línia contínua\): 3,13 · Mediana \(línia discontínua\): 2,94 · Total: 24$/);
  assert.match(items[1], /^Hores d'esport, setmana/);
  assert.deepEqual(await axeViolations(page), []);

  const setFile = await saved(page, '#desa-conjunt');
  assert.equal(path.basename(setFile), 'Families-de-2n-B.csv');
  assert.equal(fs.readFileSync(setFile, 'utf8'), `${title}\n${distributions}\n`);

  const link = new URL(await page.inputValue('#enllac'));
  assert.equal(`${link.origin}${link.pathname}`, `${served.server.origin}/`);
  assert.match(link.hash, /^#conjunt=[A-Za-z0-9_-]+$/);
  // Whole pixels, to be compared with the headless pictures.
  link.search = '?scaling=nearest';
  const pupil = await listShown(context, link.href, setFile, 'link');
  assert.equal(await pupil.textContent('#conjunt'), `Conjunt d'exemples: ${title}`);
  // The page's log names the set and the case's distribution.
  const log = (await pupil.evaluate(() => Module.sessionLog())).trim().split('\n').map((line) => JSON.parse(line));
  assert.equal(log[0].exampleSet, title);
  assert.deepEqual(log.filter((e) => e.event === 'case').map((e) => e.exampleName), ["Hores d'esport, setmana"]);

  const single = await saved(page, '#desa-pagina');
  assert.equal(path.basename(single), 'zeltoraquimbavest-Families-de-2n-B.html');
  const fromDisk = await listShown(context, `${pathToFileURL(single).href}?scaling=nearest`, setFile, 'single');
  assert.equal(await fromDisk.textContent('#conjunt'), `Conjunt d'exemples: ${title}`);

  // The SCORM package: the site's manifest and teacher's page, and that
  // single page, each read back by another zip reader.
  const scorm = await saved(page, '#desa-scorm');
  assert.equal(path.basename(scorm), 'zeltoraquimbavest-scorm12-Families-de-2n-B.zip');
  const entries = zipEntries(scorm);
  assert.deepEqual(Object.keys(entries), ['imsmanifest.xml', 'zeltoraquimbavest.html', 'zeltoraquimbavest-informe.html']);
  assert.equal(entries['imsmanifest.xml'], fs.readFileSync(path.join(site, 'imsmanifest.xml'), 'utf8'));
  assert.equal(entries['zeltoraquimbavest-informe.html'],
    fs.readFileSync(path.join(site, 'zeltoraquimbavest-informe.html'), 'utf8'));
  assert.equal(entries['zeltoraquimbavest.html'], fs.readFileSync(single, 'utf8'));
  const coded = blockPattern.exec(entries['zeltoraquimbavest.html']);
  assert.equal(zlib.inflateRawSync(Buffer.from(coded[1], 'base64url')).toString('utf8'), `${title}\n${distributions}\n`);

  // The command line's package of the same set file: the same files, the
  // same set inside; a bad set refused as the program refuses it.
  const scormScript = path.join(__dirname, '..', '..', 'scripts', 'package-scorm.sh');
  const env = { ...process.env, ZQ_NATIVE_BUILD: path.dirname(program) };
  const made = execFileSync(scormScript, ['--examples', setFile], { encoding: 'utf8', env }).trim().split('\n').pop();
  assert.equal(path.basename(made), 'zeltoraquimbavest-scorm12-Families-de-2n-B.zip');
  const fromScript = zipEntries(made);
  const setOf = (page) => zlib.inflateRawSync(Buffer.from(blockPattern.exec(page)[1], 'base64url')).toString('utf8');
  assert.equal(setOf(fromScript['zeltoraquimbavest.html']), setOf(entries['zeltoraquimbavest.html']));
  const withoutSet = (page) => page.replace(blockPattern, '');
  assert.equal(withoutSet(fromScript['zeltoraquimbavest.html']), withoutSet(entries['zeltoraquimbavest.html']));
  assert.equal(fromScript['imsmanifest.xml'], entries['imsmanifest.xml']);
  assert.equal(fromScript['zeltoraquimbavest-informe.html'], entries['zeltoraquimbavest-informe.html']);
  const bad = path.join(work, 'dolenta.csv');
  fs.writeFileSync(bad, `${title}\nMal;1;2;3\n`);
  const refused = spawnSync(scormScript, ['--examples', bad], { encoding: 'utf8', env });
  assert.equal(refused.status, 2);
  assert.match(refused.stderr, /dolenta\.csv:2: too few numbers/);
  assert.deepEqual(messages, []);
  await context.close();
});

test('refusals: a bad line named, a set too large for a link, a bad set in a link', async () => {
  const { context, page, messages } = await lessonPage();
  await typed(page, title, 'Germans;0;8;9;4;2;1;0;0;0;0\nMal;1;2;3');
  await page.waitForFunction(() => document.getElementById('error').textContent !== '');
  assert.match(await page.textContent('#error'), /^La línia 2 de les distribucions no és vàlida: .+\.$/);
  assert.equal(await page.isHidden('#comparteix'), true);
  assert.deepEqual(await axeViolations(page), []);

  // 99 distributions with long names do not fit a link of about 2,000 characters.
  const random = (n) => Math.floor(Math.random() * n);
  const letters = 'abcdefghijklmnopqrstuvwxyz';
  const many = Array.from({ length: 99 }, () =>
    [Array.from({ length: 24 }, () => letters[random(26)]).join(''),
      ...Array.from({ length: 10 }, () => 1 + random(14))].join(';')).join('\n');
  await pasted(page, 'Moltes', many);
  await page.waitForFunction(() => !document.getElementById('comparteix').hidden);
  assert.match(await page.textContent('#estat'), /^El conjunt és massa gran per a un enllaç: l'enllaç faria \d+ caràcters, i n'admet uns 2000\./);
  assert.equal(await page.inputValue('#enllac'), '');
  assert.deepEqual(messages, []);

  // A set the reader refuses, in a link: the page says why, the program runs.
  const coded = zlib.deflateRawSync(Buffer.from('Títol\nA;1;2;3\n')).toString('base64url');
  const pupil = await context.newPage();
  await pupil.goto(`${served.server.origin}/#conjunt=${coded}`);
  await pupil.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  await pupil.waitForFunction(() => !document.getElementById('conjunt').hidden);
  assert.match(await pupil.textContent('#conjunt'),
    /^El conjunt d'exemples de l'enllaç no és vàlid \(línia 2: .+\): el programa fa servir els exemples preparats\.$/);
  assert.deepEqual(await axeViolations(pupil), []);
  await context.close();
});

test('the single-file lesson page from the disk: a set file opened, the site\'s address asked for the link, the program\'s page chosen', async () => {
  const context = await served.browser.newContext({ acceptDownloads: true });
  const messages = await watchPolicy(context);
  const page = await context.newPage();
  page.on('pageerror', (error) => messages.push(`page error: ${error.message}`));
  await page.goto(pathToFileURL(singleLessonPage).href);
  // A set file as a spreadsheet saves it: a byte order mark, CR LF, a quoted
  // title in a row of empty cells, a comment before it.
  const opened = path.join(work, 'opened.csv');
  fs.writeFileSync(opened, `\ufeff# 2n B\r\n"${title}";;;;\r\n${distributions.replace(/\n/g, '\r\n')}\r\n`);
  await page.setInputFiles('#fitxer', opened);
  await page.waitForFunction(() => document.getElementById('titol').value !== '');
  assert.equal(await page.inputValue('#titol'), title);
  assert.equal(await page.inputValue('#distribucions'), distributions);
  await page.waitForFunction(() => !document.getElementById('comparteix').hidden);
  assert.equal(await page.isVisible('#lloc'), true);
  assert.equal(await page.isVisible('#desa-scorm'), false);
  assert.equal(await page.inputValue('#enllac'), '');
  await page.fill('#lloc', 'https://escola.example/zeltoraquimbavest/index.html');
  const link = await page.inputValue('#enllac');
  assert.match(link, /^https:\/\/escola\.example\/zeltoraquimbavest\/#conjunt=[A-Za-z0-9_-]+$/);
  await page.click('#desa-pagina');
  assert.match(await page.textContent('#estat'), /zeltoraquimbavest\.html/);
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.setInputFiles('#pagina', path.join(site, 'zeltoraquimbavest.html'))]);
  assert.equal(download.suggestedFilename(), 'zeltoraquimbavest-Families-de-2n-B.html');
  const file = path.join(work, 'from-disk.html');
  await download.saveAs(file);
  const coded = blockPattern.exec(fs.readFileSync(file, 'utf8'));
  assert.equal(zlib.inflateRawSync(Buffer.from(coded[1], 'base64url')).toString('utf8'), `${title}\n${distributions}\n`);
  assert.equal(coded[1], new URL(link).hash.slice('#conjunt='.length));
  assert.deepEqual(messages, []);
  await context.close();
});

test('in English by ?lang=en', async () => {
  const { context, page } = await lessonPage('?lang=en');
  assert.equal(await page.getAttribute('html', 'lang'), 'en');
  assert.equal(await page.textContent('h1'), 'A lesson with the class\'s own data');
  await typed(page, title, distributions);
  await page.waitForFunction(() => document.querySelectorAll('#vista li').length === 3);
  assert.match(await page.locator('#vista li').first().textContent(), /Mean \(solid line\): 3\.13/);
  await context.close();
});
