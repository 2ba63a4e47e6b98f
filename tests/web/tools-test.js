'use strict';
// The build's two site tools on small sites of their own: the single-file
// page (everything inline, what only a served site has left out, and a clear
// refusal of what it cannot put in one file) and the offline worker (a new
// version for any change of a file, the same for the same files).
//
// node tools-test.js

const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const tools = path.join(__dirname, '..', '..', 'tools', 'web');
const template = path.join(__dirname, '..', '..', 'web', 'sw.js');

const loader = `<script>
  var zqCompiled = document.getElementById('zq-program');
</script>`;
const page = (head, body = '') => `<!doctype html>
<html lang="ca">
<head>
<meta charset="utf-8">
<title>t</title>
${head}
${loader}
</head>
<body>
<a href="https://example.org/">lloc</a>
${body}
</body>
</html>
`;

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'zq-site-tools-'));
after(() => fs.rmSync(root, { recursive: true, force: true }));

// A site folder with the given files (name: text or bytes).
function site(files) {
  const folder = fs.mkdtempSync(path.join(root, 'site-'));
  const all = {
    // The build that runs in every browser is the one the page carries.
    'zeltoraquimbavest-asyncify.js': 'var Module = window.Module; Module.ran = true;\n',
    'zeltoraquimbavest-asyncify.wasm': Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]),
    ...files,
  };
  for (const [name, data] of Object.entries(all)) {
    fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    fs.writeFileSync(path.join(folder, name), data);
  }
  return folder;
}

const run = (tool, ...args) =>
  spawnSync(process.execPath, [path.join(tools, tool), ...args], { encoding: 'utf8' });

test('the single page: program, scripts, style and icons inside; no served site\'s parts', () => {
  const svg = '<svg xmlns="http://www.w3.org/2000/svg"/>';
  const folder = site({
    'index.html': page(`<link rel="manifest" href="manifest.webmanifest" data-site-only>
<link rel="icon" href="icons/a.svg" type="image/svg+xml">
<link rel="stylesheet" href="page.css">
<script src="register-sw.js" defer data-site-only></script>`, '<script src="keys.js"></script>\n' +
      '<script type="application/octet-stream" id="later" data-src="later.js"></script>'),
    'icons/a.svg': svg,
    'page.css': 'body { color: red; }',
    'keys.js': 'var keys = 1;',
    'later.js': 'var later = 2;',
  });
  const out = path.join(folder, 'out.html');
  const result = run('single-page.js', folder, out);
  assert.equal(result.status, 0, result.stderr);
  const html = fs.readFileSync(out, 'utf8');
  const wasm = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]).toString('base64');
  const expectedParts = [
    `<link rel="icon" href="data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}" ` +
      'type="image/svg+xml">',
    '<style>body { color: red; }</style>',
    `<script id="zq-program" type="application/octet-stream">${wasm}</script>\n<script>\n  var zqCompiled`,
    '<script>var keys = 1;</script>',
    // The program's script last, after the page's own.
    '<script>var Module = window.Module; Module.ran = true;\n</script>\n</body>',
    '<a href="https://example.org/">lloc</a>',
    // The file loaded only when asked for, in its data block.
    `<script type="application/octet-stream" id="later">${Buffer.from('var later = 2;').toString('base64')}</script>`,
  ];
  for (const part of expectedParts) assert.ok(html.includes(part), `no ${part} in\n${html}`);
  assert.doesNotMatch(html, /manifest|register-sw|data-site-only|src="/);
});

test('the single page refuses what it cannot put in one file, and says why', async (t) => {
  const cases = [
    ['a deferred script', { 'index.html': page('<script src="keys.js" defer></script>'), 'keys.js': '' },
      /keys\.js.*deferred/],
    ['a picture it does not take in', { 'index.html': page('', '<img src="p.png" alt="">') },
      /still loads p\.png/],
    ['a script that would end its element', { 'index.html': page('<script src="k.js"></script>'),
      'k.js': 'document.write("</script>");' }, /k\.js cannot be put inline/],
    ['a file of somewhere else', { 'index.html': page('<link rel="icon" href="/icon.png">') },
      /\/icon\.png, which is not a file of the site/],
    ['a file loaded when asked for, in a block that would run it',
      { 'index.html': page('', '<script data-src="later.js"></script>'), 'later.js': '' },
      /data-src="later\.js"> must be a data block/],
    ['a missing file loaded when asked for',
      { 'index.html': page('', '<script type="application/octet-stream" data-src="none.js"></script>') },
      /cannot read none\.js/],
    ['a missing file', { 'index.html': page('<link rel="icon" href="icons/none.png">') },
      /cannot read icons\/none\.png/],
    ['no script to take the embedded program', { 'index.html': page('').replace(loader, '') },
      /no script that looks for the embedded program/],
  ];
  for (const [name, files, message] of cases) {
    await t.test(name, () => {
      const folder = site(files);
      const out = path.join(folder, 'out.html');
      const result = run('single-page.js', folder, out);
      assert.notEqual(result.status, 0);
      assert.match(result.stderr, message);
      assert.equal(fs.existsSync(out), false);
    });
  }
});

test('the worker: a new version for any change to the files, the same for the same files', () => {
  const version = (folder, ...files) => {
    const result = run('site-worker.js', template, folder, ...files);
    assert.equal(result.status, 0, result.stderr);
    const text = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
    const site = JSON.parse(/const site = (\{.*\});/.exec(text)[1]);
    return site;
  };
  const files = { 'index.html': 'a', 'icons/b.png': 'bb' };
  const first = version(site(files), 'index.html', 'icons/b.png');
  assert.deepEqual(first.files, ['icons/b.png', 'index.html']);
  assert.match(first.version, /^[0-9a-f]{16}$/);
  assert.equal(version(site(files), 'icons/b.png', 'index.html').version, first.version);
  const changes = [
    { 'index.html': 'A', 'icons/b.png': 'bb' },
    { 'index.html': 'a', 'icons/b.png': 'bbb' },
    // The same bytes, shifted from one file to the other.
    { 'index.html': 'ab', 'icons/b.png': 'b' },
  ];
  for (const changed of changes) {
    assert.notEqual(version(site(changed), 'index.html', 'icons/b.png').version, first.version);
  }
  const renamed = site({ 'index.html': 'a', 'icons/c.png': 'bb' });
  assert.notEqual(version(renamed, 'index.html', 'icons/c.png').version, first.version);
});

test('the worker refuses a file it cannot keep, and says why', async (t) => {
  const cases = [
    ['a missing file', ['index.html', 'none.js'], /cannot read none\.js/],
    ['the worker itself', ['index.html', 'sw.js'], /sw\.js is not a file of the site/],
    ['a file outside the site', ['index.html', '../x'], /\.\.\/x is not a file of the site/],
    ['no file at all', [], /usage/],
  ];
  for (const [name, files, message] of cases) {
    await t.test(name, () => {
      const result = run('site-worker.js', template, site({ 'index.html': 'a', 'sw.js': 'x' }), ...files);
      assert.notEqual(result.status, 0);
      assert.match(result.stderr, message);
    });
  }
  await t.test('a template without its place for the files', () => {
    const folder = site({ 'index.html': 'a' });
    fs.writeFileSync(path.join(folder, 'template.js'), 'const site = {};\n');
    const result = run('site-worker.js', path.join(folder, 'template.js'), folder, 'index.html');
    assert.notEqual(result.status, 0);
    assert.match(result.stderr, /must hold '@SITE@' once/);
  });
});

// The compiler's script minifier, where the Debian package puts it (the test
// command's browser stage installs it).
const minifier = process.env.ZQ_JS_MINIFIER || '/usr/share/emscripten/tools/acorn-optimizer.js';

test('the site\'s page: its style and scripts inside, without comments, the same code', () => {
  const folder = site({
    'index.html': `<!doctype html>
<html lang="ca">
<head>
<!-- a comment
     of two lines -->
<script src="register-sw.js" defer data-site-only></script>
<script>
  // What the page reads first.
  var first = 'a // b';
</script>
<link rel="icon" href="icons/a.svg">
<link rel="stylesheet" href="page.css">
</head>
<body>
  <p>Premeu <kbd>1</kbd> <kbd>2</kbd></p>
  <script type="application/octet-stream" id="later" data-src="later.js"></script>
  <script src="keys.js"></script>
  <script async src="registre.js"></script>
</body>
</html>
`,
    'page.css': '/* the page */\n:root {\n  --a: calc(1px + 2px);\n}\na:hover, b { color: red; }\n',
    'keys.js': "'use strict';\n// The keys.\nvar keys = { url: 'http://x/*y*/' }; /* more */\n",
    'registre.js': 'var registre = `a\n  b`;\n',
  });
  const out = path.join(folder, 'page.html');
  const result = run('site-page.js', folder, minifier, out);
  assert.equal(result.status, 0, result.stderr);
  const html = fs.readFileSync(out, 'utf8');
  assert.doesNotMatch(html, /comment|the page|The keys|What the page|more|<link rel="stylesheet"|src="keys|src="registre/);
  // Kept: the deferred script, the icon, the data block, the spaces of the text.
  for (const part of ['<script src="register-sw.js" defer data-site-only></script>',
    '<link rel="icon" href="icons/a.svg">', 'data-src="later.js"', '<kbd>1</kbd> <kbd>2</kbd>',
    '<style>:root{--a: calc(1px + 2px);}a:hover, b{color: red;}</style>']) {
    assert.ok(html.includes(part), `no ${part} in\n${html}`);
  }
  // The scripts run as they did: their strings and values unchanged.
  const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
  assert.equal(scripts.length, 3);
  const values = new Function(`${scripts.join(';\n')}; return [first, keys.url, registre];`)();
  assert.deepEqual(values, ['a // b', 'http://x/*y*/', 'a\n  b']);
});

test('the site\'s page refuses what it cannot put inside, and says why', async (t) => {
  const cases = [
    // (The script minifier writes "</script>" and "<!--" in a string escaped.)
    ['a style sheet that would end its element', { 's.css': 'a::after { content: "</style>"; }' },
      '<link rel="stylesheet" href="s.css">', /s\.css cannot be put inline/],
    ['a script that does not parse', { 'k.js': 'var = ;' }, '<script src="k.js"></script>', /cannot minify k\.js/],
    ['a missing script', {}, '<script src="none.js"></script>', /cannot read none\.js/],
    ['a style sheet with a comment mark in a string', { 's.css': 'a { content: "/*"; }' },
      '<link rel="stylesheet" href="s.css">', /s\.css has "\/\*" inside a string/],
    ['a file of somewhere else', {}, '<link rel="stylesheet" href="/s.css">', /not a file of the page's sources/],
  ];
  for (const [name, files, element, message] of cases) {
    await t.test(name, () => {
      const folder = site({ ...files, 'index.html': `<!doctype html><html><head>${element}</head></html>\n` });
      const out = path.join(folder, 'page.html');
      const result = run('site-page.js', folder, minifier, out);
      assert.notEqual(result.status, 0);
      assert.match(result.stderr, message);
      assert.equal(fs.existsSync(out), false);
    });
  }
});
