'use strict';
// The program's SCORM 1.2 package as a school's platform takes it: the zip's
// manifest read by a real XML parser, naming SCORM 1.2, one organisation and
// one SCO whose files are all in the zip and are all the page loads; then the
// page unpacked from it, in the platform's frame, plays the README's road with
// each picture the headless front end's.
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
const { readmeSteps } = require('./road');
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
  server = await serveFolders({ '/': platform, '/sco/': unpacked });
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
