'use strict';
// Makes the site's page from the page's sources: index.html with its style
// sheet and the scripts it runs as it is read inside it, and everything
// without comments and indentation. The page then comes in one request, and
// the program's first picture, which the page draws itself, waits for no
// other file.
// A script the page starts later (defer: the offline worker's registration)
// stays a file of its own, and so do the scripts it runs once its first
// picture is on screen (data-late), as one file, page-late.js. The page's
// content security policy, written last, lets run only those scripts and the
// site's own files.
//
// node site-page.js SOURCE_DIR JS_MINIFIER REPORT_SOURCE OUTPUT_FILE
//
// JS_MINIFIER is the compiler's acorn-optimizer.js, which takes out the
// whitespace and comments of a script and changes nothing else;
// REPORT_SOURCE, the report's ReportStyle.cpp, holds the report's style sheet,
// which the page's policy must let apply in the report it opens.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { failer, pageFiles, attributesOf, checkedInline, withContentPolicy, reportStyleHash } = require('./page-files');

const fail = failer('site-page');

const [source, minifier, reportSource, output] = process.argv.slice(2);
if (!source || !minifier || !reportSource || !output) {
  fail('usage: site-page.js SOURCE_DIR JS_MINIFIER REPORT_SOURCE OUTPUT_FILE');
}

const sourceBytes = pageFiles(source, "the page's sources", fail);
const sourceFile = (reference) => sourceBytes(reference).toString('utf8');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zq-site-page-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));

function minifiedScript(text, name) {
  const file = path.join(scratch, 'script.js');
  fs.writeFileSync(file, text);
  try {
    // Debian's compiler tools find their JavaScript modules there.
    const env = { ...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs' };
    return execFileSync(process.execPath, [minifier, file, 'minifyWhitespace'],
      { encoding: 'utf8', env, stdio: ['ignore', 'pipe', 'pipe'] }).trim();
  } catch (error) {
    return fail(`cannot minify ${name}: ${(error.stderr || error.message).trim().split('\n')[0]}`);
  }
}

// Comments out and whitespace runs made one; a comment's marks inside a
// string would be taken for one, so such a sheet is refused.
function minifiedStyle(text, name) {
  if (/(["'])[^"'\n]*\/\*[^"'\n]*\1/.test(text)) fail(`${name} has "/*" inside a string`);
  return text.replace(/\/\*[\s\S]*?\*\//g, '')
    .replace(/\s+/g, ' ')
    .replace(/\s*([{};])\s*/g, '$1')
    .trim();
}

let html = sourceFile('index.html')
  .replace(/<!--[\s\S]*?-->\n?/g, '')
  .replace(/^[ \t]+/gm, '');

// The scripts marked data-late run once the first picture is on screen
// (late-scripts.js): they become one file beside the page, in their order,
// named by one data block where the first of them stood.
const lateName = 'page-late.js';
const late = [];
html = html.replace(/<script\b([^>]*)>([\s\S]*?)<\/script>\n?/g, (element, tag, body) => {
  const a = attributesOf(tag);
  if (!('data-late' in a) || a.type === 'application/octet-stream') return element;
  if (!('src' in a) || body.trim() !== '' || 'type' in a || 'defer' in a || 'async' in a) {
    fail(`<script${tag}> marked data-late must be a plain <script src="..."></script>`);
  }
  late.push(minifiedScript(sourceFile(a.src), a.src).replace(/;?$/, ';'));
  return late.length === 1
    ? `<script type="application/octet-stream" data-late data-src="${lateName}"></script>\n` : '';
});

html = html.replace(/<script\b([^>]*)>([\s\S]*?)<\/script>/g, (element, tag, body) => {
  const a = attributesOf(tag);
  if ('type' in a && a.type !== 'text/javascript') return element;
  if ('src' in a) {
    if ('defer' in a) return element;
    if (body.trim() !== '') fail(`<script src="${a.src}"> has a body`);
    const kept = tag.replace(/\ssrc\s*=\s*"[^"]*"/, '').replace(/\sasync\b/, '');
    return `<script${kept}>${checkedInline(minifiedScript(sourceFile(a.src), a.src), a.src, 'script', fail)}</script>`;
  }
  return `<script${tag}>${minifiedScript(body, 'an inline script')}</script>`;
});

html = html.replace(/<link\b([^>]*)>/g, (element, tag) => {
  const a = attributesOf(tag);
  if (a.rel !== 'stylesheet') return element;
  return `<style>${checkedInline(minifiedStyle(sourceFile(a.href), a.href), a.href, 'style', fail)}</style>`;
});

// The program's files and the worker are the site's own ('self'); the
// program is compiled from the page ('wasm-unsafe-eval'), and the report's
// code runs from the bytes the page fetched (blob:). Nothing else runs,
// whatever a log holds; the page may show a picture it makes itself.
html = withContentPolicy(html, {
  'default-src': ["'self'"],
  'script-src': ["'self'", "'wasm-unsafe-eval'", 'blob:'],
  'style-src': [reportStyleHash(reportSource, fail)],
  'img-src': ["'self'", 'data:', 'blob:'],
  'object-src': ["'none'"],
  'base-uri': ["'none'"],
  'form-action': ["'none'"],
}, fail);

const written = [[output, html]];
if (late.length > 0) written.push([path.join(path.dirname(output), lateName), `${late.join('\n')}\n`]);
for (const [file, text] of written) {
  fs.writeFileSync(`${file}.tmp`, text);
  fs.renameSync(`${file}.tmp`, file);
}
