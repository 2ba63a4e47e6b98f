'use strict';
// The build's site tools on small sites of their own: the single-file page
// (everything inline, what only a served site has left out, and a clear
// refusal of what it cannot put in one file), the site's page, the content
// security policy both carry (the hashes of what is inline as it finally
// stands), and the offline worker (a new version for any change of a file,
// the same for the same files).
//
// node tools-test.js

const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const crypto = require('node:crypto');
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
<script type="application/octet-stream" data-late data-src="page-late.js"></script>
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
    'page-late.js': 'var late = 3;',
    ...files,
  };
  for (const [name, data] of Object.entries(all)) {
    fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    fs.writeFileSync(path.join(folder, name), data);
  }
  return folder;
}

// The report's source as the page tools read it: its one style sheet.
const reportStyle = '\nbody { color: #1b1b1b; }\n';
const reportSource = path.join(root, 'ReportHtml.cpp');
fs.writeFileSync(reportSource, `const char* const pageStyle = R"css(${reportStyle})css";\n`);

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
  const result = run('single-page.js', folder, reportSource, out);
  assert.equal(result.status, 0, result.stderr);
  const html = fs.readFileSync(out, 'utf8');
  const wasm = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]).toString('base64');
  const expectedParts = [
    `<link rel="icon" href="data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}" ` +
      'type="image/svg+xml">',
    '<style>body { color: red; }</style>',
    `<script id="zq-program" type="application/octet-stream">${wasm}</script>\n<script>\n  var zqCompiled`,
    '<script>var keys = 1;</script>',
    // The scripts run after the first picture in their data blocks, the
    // program's last, after the page's own.
    `<script type="application/octet-stream" data-late>${Buffer.from('var late = 3;').toString('base64')}</script>\n` +
      '<script type="application/octet-stream" data-late>' +
      `${Buffer.from('var Module = window.Module; Module.ran = true;\n').toString('base64')}</script>\n</body>`,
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
      const result = run('single-page.js', folder, reportSource, out);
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
  <script src="page.js" data-late></script>
  <script src="files.js" data-late></script>
</body>
</html>
`,
    'page.css': '/* the page */\n:root {\n  --a: calc(1px + 2px);\n}\na:hover, b { color: red; }\n',
    'keys.js': "'use strict';\n// The keys.\nvar keys = { url: 'http://x/*y*/' }; /* more */\n",
    'registre.js': 'var registre = `a\n  b`;\n',
    'page.js': '// The page.\nvar page = "p" + keys.url',
    'files.js': 'var files = [page, 1];\n',
  });
  const out = path.join(folder, 'page.html');
  const result = run('site-page.js', folder, minifier, reportSource, out);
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
  // Those run after the first picture: one file beside the page, in their
  // order, named by one data block where the first stood.
  assert.equal((html.match(/data-late/g) || []).length, 1);
  assert.ok(html.includes('<script type="application/octet-stream" data-late data-src="page-late.js"></script>'), html);
  const late = fs.readFileSync(path.join(folder, 'page-late.js'), 'utf8');
  assert.doesNotMatch(late, /The page/);
  const lateValues = new Function(`${scripts.join(';\n')};\n${late}; return [page, files];`)();
  assert.deepEqual(lateValues, ['phttp://x/*y*/', ['phttp://x/*y*/', 1]]);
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
    // What the page's policy would refuse to run or apply.
    ['a script in an attribute', {}, '<body onload="go()">', /<body onload.*holds script/],
    ['a script address', {}, '<a href="javascript:go()">', /holds script/],
    ['a style attribute', {}, '<p style="color: red">', /<p style.*style attribute/],
  ];
  for (const [name, files, element, message] of cases) {
    await t.test(name, () => {
      const folder = site({ ...files, 'index.html': `<!doctype html><html><head>${element}</head></html>\n` });
      const out = path.join(folder, 'page.html');
      const result = run('site-page.js', folder, minifier, reportSource, out);
      assert.notEqual(result.status, 0);
      assert.match(result.stderr, message);
      assert.equal(fs.existsSync(out), false);
    });
  }
});

// The policy of a page: its one <meta> as the head's first rule after the
// character set, as a map of directive to sources.
function policyOf(html) {
  const metas = [...html.matchAll(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/g)];
  assert.equal(metas.length, 1, html.slice(0, 2000));
  const before = html.slice(0, metas[0].index);
  assert.doesNotMatch(before, /<(script|style|link|body)\b/);
  return Object.fromEntries(metas[0][1].split(';').map((d) => d.trim().split(/\s+/))
    .map(([name, ...sources]) => [name, sources]));
}
const sha = (text) => `'sha256-${crypto.createHash('sha256').update(text).digest('base64')}'`;
// What the page runs and applies inline, hashed anew: scripts but data blocks.
const inlineHashes = (html) => ({
  scripts: [...html.matchAll(/<script(?![^>]*\ssrc=)(?![^>]*type="application\/octet-stream")[^>]*>([\s\S]*?)<\/script>/g)]
    .map((m) => sha(m[1])).sort(),
  styles: [...html.matchAll(/<style>([\s\S]*?)<\/style>/g)].map((m) => sha(m[1])).sort(),
});
const hashesIn = (sources) => sources.filter((s) => s.startsWith("'sha256-")).sort();

test('both pages\' policies: the hashes of what is inline as it finally stands, and nothing else runs', () => {
  const folder = site({
    'index.html': `<!doctype html>
<html lang="ca">
<head>
<meta charset="utf-8">
<script src="register-sw.js" defer data-site-only></script>
<script>
  var zqCompiled = document.getElementById('zq-program');
</script>
<link rel="stylesheet" href="page.css">
</head>
<body>
<script type="application/octet-stream" id="later" data-src="later.js"></script>
<script src="keys.js"></script>
<script src="late.js" data-late></script>
</body>
</html>
`,
    'page.css': 'a { color: red; }\n',
    'late.js': 'var late = 3;\n',
    'keys.js': 'var keys = 1;\n',
    'later.js': 'var later = 2;',
    'register-sw.js': '',
  });
  // The site's page is made from the sources, the single page from the site.
  const sitePage = path.join(folder, 'site.html');
  const made = run('site-page.js', folder, minifier, reportSource, sitePage);
  assert.equal(made.status, 0, made.stderr);
  fs.copyFileSync(sitePage, path.join(folder, 'index.html'));
  const singlePage = path.join(folder, 'single.html');
  const single = run('single-page.js', folder, reportSource, singlePage);
  assert.equal(single.status, 0, single.stderr);

  const table = [
    // [page, its default, the sources beside the hashes of its scripts]
    [sitePage, ["'self'"], ["'self'", "'wasm-unsafe-eval'", 'blob:']],
    [singlePage, ["'none'"], ["'wasm-unsafe-eval'", 'blob:']],
  ];
  for (const [file, fallback, scriptSources] of table) {
    const html = fs.readFileSync(file, 'utf8');
    const policy = policyOf(html);
    const inline = inlineHashes(html);
    assert.ok(inline.scripts.length >= 2, file);
    assert.deepEqual(policy['default-src'], fallback, file);
    assert.deepEqual(policy['script-src'].filter((s) => !s.startsWith("'sha256-")), scriptSources, file);
    assert.deepEqual(hashesIn(policy['script-src']), inline.scripts, file);
    // The page's style sheet, and the report's, which keeps the policy of
    // the page that opens it.
    assert.deepEqual(policy['style-src'], hashesIn([...inline.styles, sha(reportStyle)]), file);
    assert.deepEqual([policy['base-uri'], policy['form-action']], [["'none'"], ["'none'"]], file);
  }
});

test('the pages refuse a report source without its one style sheet', async (t) => {
  const folder = site({ 'index.html': page('') });
  const cases = [['none', 'const char* s = "";\n'], ['two', 'R"css(a{})css" R"css(b{})css"\n']];
  for (const [name, text] of cases) {
    await t.test(name, () => {
      const source = path.join(folder, `${name}.cpp`);
      fs.writeFileSync(source, text);
      for (const args of [['site-page.js', folder, minifier, source], ['single-page.js', folder, source]]) {
        const out = path.join(folder, 'out.html');
        const result = run(...args, out);
        assert.notEqual(result.status, 0);
        assert.match(result.stderr, /must hold the report's style sheet as one R"css\(\.\.\.\)css" string/);
        assert.equal(fs.existsSync(out), false);
      }
    });
  }
});
