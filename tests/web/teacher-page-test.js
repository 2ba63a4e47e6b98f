'use strict';
// The teacher's page of the site, informe.html: a platform's zip of three
// pupils' logs in per-pupil folders, and the same logs as a chosen folder,
// each make the very report, CSV and workbook the report command makes of the same
// files; a zip bomb is named and skipped; the page passes axe; in English
// (?lang=en) it speaks English and makes the English report and workbook of a
// class that played in Catalan and in Spanish.
//
// node teacher-page-test.js --site DIR --program HEADLESS_PROGRAM --work DIR

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const { option } = require('./options');
const { servedSite } = require('./served-site');
const { axeViolations } = require('./axe');
const { watchPolicy } = require('./policy');

const site = option('--site');
const program = path.resolve(option('--program'));
const work = path.join(option('--work'), 'teacher-page');
const fixture = path.join(__dirname, '..', 'report', 'fixture');
const served = servedSite(site, work);

// Three pupils' submissions as a platform keeps them: Anna's log names her,
// Pere's and Núria's do not (Pere's is older than start lines), so their folders do.
function submissions(folder) {
  const put = (sub, from) => {
    fs.mkdirSync(path.join(folder, sub), { recursive: true });
    fs.copyFileSync(path.join(fixture, from), path.join(folder, sub, 'registre.jsonl'));
  };
  put('Anna Puig_101_assignsubmission_file_', 'anna.jsonl');
  put('Pere Soler_102_assignsubmission_file_', 'pere.log');
  const unnamed = path.join(folder, 'Núria Vidal_103_assignsubmission_file_');
  fs.mkdirSync(unnamed, { recursive: true });
  fs.writeFileSync(path.join(unnamed, 'registre.jsonl'), fs.readFileSync(path.join(fixture, 'anna-tarda.jsonl'), 'utf8')
    .replace(/"pupil":"[^"]*"/, '"pupil":null'));
  fs.mkdirSync(path.join(folder, '__MACOSX'), { recursive: true });
  fs.writeFileSync(path.join(folder, '__MACOSX', '._registre.jsonl'), 'not a log');
}

// What the report command makes of the same files, named as the page names them.
function commandOutputs(cwd, name, language = 'ca') {
  const names = [].concat(name);
  const csv = path.join(work, `${names[0]}-command.csv`);
  const xlsx = path.join(work, `${names[0]}-command.xlsx`);
  const html = execFileSync(program, ['report', '--language', language, '--csv', csv, '--xlsx', xlsx, ...names],
    { cwd, encoding: 'utf8' });
  return { html, csv: fs.readFileSync(csv, 'utf8'), xlsx: fs.readFileSync(xlsx) };
}

async function saved(page, button, encoding = 'utf8', named = () => {}) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  named(download.suggestedFilename());
  const file = path.join(work, download.suggestedFilename());
  await download.saveAs(file);
  return encoding ? fs.readFileSync(file, encoding) : fs.readFileSync(file);
}

async function teacherPage(address = `${served.server.origin}/informe.html`) {
  const context = await served.browser.newContext({ acceptDownloads: true });
  const violations = await watchPolicy(context);
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  const page = await context.newPage();
  const messages = violations;
  page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => messages.push(`page error: ${error.message}`));
  await page.goto(address);
  return { context, page, messages, requests };
}

test('a platform\'s zip and a chosen folder: the same report, CSV and workbook as the report command', async () => {
  const folder = path.join(work, 'entregues');
  submissions(folder);
  // As platforms write them: names marked as UTF-8, and one of an old
  // program's, in the PC's code page with no mark.
  execFileSync('python3', ['-c', `import os, sys, zipfile
folder, target = sys.argv[1], sys.argv[2]
class OldName(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return self.filename.encode('cp437'), self.flag_bits
with zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as z:
    for root, dirs, files in sorted(os.walk(folder)):
        for name in files:
            full = os.path.join(root, name)
            z.write(full, os.path.relpath(full, folder))
    z.writestr(OldName('Joan Martí_104_assignsubmission_file_/registre.jsonl'),
               open(os.path.join(folder, 'Pere Soler_102_assignsubmission_file_', 'registre.jsonl'), 'rb').read())
`, folder, path.join(work, 'entregues.zip')]);

  const { context, page, messages } = await teacherPage();
  await page.setInputFiles('#fitxers', path.join(work, 'entregues.zip'));
  await page.waitForFunction(() => /S'han llegit 4 registres/.test(document.getElementById('estat').textContent));
  const fromZip = {
    html: await saved(page, '#desa-html'), csv: await saved(page, '#desa-csv'),
    xlsx: await saved(page, '#desa-full', null),
  };
  const zipCommand = commandOutputs(work, 'entregues.zip');
  assert.equal(fromZip.html, zipCommand.html);
  assert.equal(fromZip.csv, zipCommand.csv);
  assert.ok(fromZip.xlsx.equals(zipCommand.xlsx), 'the workbook is not the command\'s');
  const pupils = new Set(fromZip.csv.trim().split('\r\n').slice(1).map((row) => row.split(',')[0]));
  assert.deepEqual([...pupils].sort(), ['Anna', 'Joan Martí', 'Núria Vidal', 'Pere Soler']);

  await page.click('#torna');
  await page.setInputFiles('#carpeta', folder);
  await page.waitForFunction(() => /S'han llegit 3 registres/.test(document.getElementById('estat').textContent));
  const fromFolder = { html: await saved(page, '#desa-html'), csv: await saved(page, '#desa-csv') };
  const folderCommand = commandOutputs(work, 'entregues');
  assert.equal(fromFolder.html, folderCommand.html);
  assert.equal(fromFolder.csv, folderCommand.csv);

  // The report opens in a tab of its own.
  const [tab] = await Promise.all([context.waitForEvent('page'), page.click('#obre')]);
  await tab.waitForURL(/^blob:/);
  await tab.waitForLoadState('load');
  assert.equal(await tab.title(), 'Informe de la classe · ZELTORAQUIMBAVEST');
  assert.deepEqual(messages, []);
  await context.close();
});

test('a zip bomb is named and skipped, the other logs read', async () => {
  const bomb = path.join(work, 'bomba.zip');
  // One stored-size-small entry that inflates to 65 MiB, written by Python's zipfile.
  execFileSync('python3', ['-c', `import zipfile
z = zipfile.ZipFile(${JSON.stringify(bomb)}, 'w', zipfile.ZIP_DEFLATED)
z.writestr('a/registre.jsonl', b' ' * (65 << 20))
z.close()`]);
  assert.ok(fs.statSync(bomb).size < 200000);
  const { context, page } = await teacherPage();
  await page.setInputFiles('#fitxers', [bomb, path.join(fixture, 'anna.jsonl')]);
  await page.waitForFunction(() => /S'ha llegit 1 registre/.test(document.getElementById('estat').textContent));
  assert.match(await page.textContent('#avisos'), /bomba\.zip: no s'ha llegit \(passa de 64 MiB\)/);
  assert.deepEqual(await page.$$eval('#llista li', (items) => items.map((i) => i.textContent)), ['anna.jsonl']);
  await context.close();
});

test('the teacher\'s page passes axe, before and after logs are read', async () => {
  const { context, page } = await teacherPage();
  assert.deepEqual(await axeViolations(page), []);
  await page.setInputFiles('#fitxers', path.join(fixture, 'anna.jsonl'));
  await page.waitForSelector('#llegits:not([hidden])');
  assert.deepEqual(await axeViolations(page), []);
  await context.close();
});

test('the teacher\'s page as one file, opened from the disk: the same report, nothing fetched', async () => {
  const single = path.join(site, '..', 'zeltoraquimbavest-informe.html');
  const address = pathToFileURL(single).href;
  const { context, page, messages, requests } = await teacherPage(address);
  assert.equal(await page.getAttribute('a[href$=".html"]', 'href'), 'zeltoraquimbavest.html');
  await page.setInputFiles('#fitxers', path.join(work, 'entregues.zip'));
  await page.waitForFunction(() => /S'han llegit 4 registres/.test(document.getElementById('estat').textContent));
  assert.equal(await saved(page, '#desa-csv'), commandOutputs(work, 'entregues.zip').csv);
  assert.deepEqual(messages, []);
  assert.deepEqual(requests.filter((r) => r !== address && !/^(data|blob):/.test(r)), []);
  await context.close();
});

test('in English: the page\'s words, and the English report and workbook of pupils who played in Catalan and Spanish', async () => {
  const { page, context, messages } = await teacherPage(`${served.server.origin}/informe.html?lang=en`);
  assert.equal(await page.getAttribute('html', 'lang'), 'en');
  assert.equal(await page.title(), 'Report for teachers · ZELTORAQUIMBAVEST');
  assert.equal(await page.textContent('h1'), 'Class report');
  assert.equal(await page.textContent('label[for="fitxers"]'), 'Choose logs or zips');
  assert.equal(await page.textContent('#desa-full'), 'Save the spreadsheet');
  assert.deepEqual(await page.$$eval('main > p:first-of-type code', (codes) => codes.map((c) => c.textContent)),
    ['.jsonl', '.xlsx']);
  // Anna played in Catalan, Lucía in Spanish.
  await page.setInputFiles('#fitxers', [path.join(fixture, 'anna.jsonl'), path.join(fixture, 'lucia.jsonl')]);
  await page.waitForFunction(() => document.getElementById('estat').textContent === '2 logs read.');
  assert.deepEqual(await axeViolations(page), []);
  const names = [];
  const html = await saved(page, '#desa-html', 'utf8', (name) => names.push(name));
  const xlsx = await saved(page, '#desa-full', null, (name) => names.push(name));
  const command = commandOutputs(fixture, ['anna.jsonl', 'lucia.jsonl'], 'en');
  assert.equal(html, command.html);
  assert.ok(xlsx.equals(command.xlsx), 'the workbook is not the command\'s');
  assert.match(html, /<html lang="en">/);
  assert.match(html, /<h3 id="alumne-2-t">Lucía<\/h3>/);
  assert.match(names.join(' '), /^report-\d{4}-\d\d-\d\d\.html report-\d{4}-\d\d-\d\d\.xlsx$/);
  assert.match(await page.textContent('#estat'), /^Saved as report-/);
  assert.deepEqual(messages, []);
  await context.close();
});
