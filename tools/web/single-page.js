'use strict';
// Makes the single-file page from the built site: its index.html with the
// program's WebAssembly (as base64) and JavaScript inside, every file it
// loads as a data: URL or inline, those it loads only when asked for as base64
// in their data blocks, and without what only a served site has (the
// elements marked data-site-only: the web app manifest and the offline
// worker, which from the disk would only fill the console with errors, and on
// a school platform would register on the platform's address). It runs opened
// from the disk, from an e-mail or from a platform's file area. Its content
// security policy is made again for the scripts and styles now inside, and
// lets it load no file at all. The same is made of the site's teacher's page
// (PAGE informe.html), which holds no program but the report's; the two
// single files link to each other by their names beside each other.
//
// node single-page.js SITE_DIR REPORT_SOURCE OUTPUT_FILE [PAGE]
//
// REPORT_SOURCE is the report's ReportStyle.cpp, as for site-page.js.

const fs = require('node:fs');
const path = require('node:path');
const { failer, pageFiles, attributesOf, checkedInline, withContentPolicy, reportStyleHash } = require('./page-files');

const fail = failer('single-page');

const [site, reportSource, output, pageName = 'index.html'] = process.argv.slice(2);
if (!site || !reportSource || !output) fail('usage: single-page.js SITE_DIR REPORT_SOURCE OUTPUT_FILE [PAGE]');
const programPage = pageName === 'index.html';
// The single files' names, as the links between the pages give them.
const singleNames = {
  './': 'zeltoraquimbavest.html',
  'informe.html': 'zeltoraquimbavest-informe.html',
  'classe.html': 'zeltoraquimbavest-classe.html',
};

const siteFile = pageFiles(site, 'the site', fail);

const types = { '.svg': 'image/svg+xml', '.png': 'image/png', '.ico': 'image/x-icon' };
function dataUrl(reference) {
  const type = types[path.extname(reference.split(/[?#]/)[0]).toLowerCase()];
  if (!type) fail(`no data: URL type for ${reference}`);
  return `data:${type};base64,${siteFile(reference).toString('base64')}`;
}

const inline = (reference, closing) =>
  checkedInline(siteFile(reference).toString('utf8'), reference, closing, fail);

let html = siteFile(pageName).toString('utf8');
html = html.replace(/<a\b([^>]*)\shref="(\.\/|informe\.html|classe\.html)"/g,
  (element, before, reference) => `<a${before} href="${singleNames[reference]}"`);

html = html.replace(/<script\b([^>]*)>\s*<\/script>\n?/g, (element, tag) => {
  const a = attributesOf(tag);
  if ('data-site-only' in a) return '';
  if (!('src' in a)) return element;
  if ('defer' in a || a.type === 'module') {
    fail(`<script src="${a.src}"> is deferred; put inline it would run before the page is read`);
  }
  return `<script>${inline(a.src, 'script')}</script>\n`;
});

// A file the page loads only when asked for it (the report's code) is named
// by an empty data block, <script type="application/octet-stream"
// data-src="NAME">: the block gets the file inside, as base64.
html = html.replace(/<script\b([^>]*)>\s*<\/script>/g, (element, tag) => {
  const a = attributesOf(tag);
  if (!('data-src' in a)) return element;
  if (a.type !== 'application/octet-stream') {
    fail(`<script data-src="${a['data-src']}"> must be a data block, type="application/octet-stream"`);
  }
  const kept = tag.replace(/\sdata-src\s*=\s*"[^"]*"/, '');
  return `<script${kept}>${siteFile(a['data-src']).toString('base64')}</script>`;
});

html = html.replace(/<link\b([^>]*)>\n?/g, (element, tag) => {
  const a = attributesOf(tag);
  if ('data-site-only' in a) return '';
  if (!('href' in a) || a.href.startsWith('data:')) return element;
  if (a.rel === 'stylesheet') return `<style>${inline(a.href, 'style')}</style>\n`;
  return element.replace(`href="${a.href}"`, `href="${dataUrl(a.href)}"`);
});

// Whatever else the page would load from beside it cannot be found by a
// page that is one file.
const loading = /<(?:script|link|img|source|iframe|audio|video)\b[^>]*\s(?:src|href)\s*=\s*"(?!data:)([^"]*)"/g;
const loads = [...html.matchAll(loading)];
if (loads.length > 0) fail(`${pageName} still loads ${loads.map((m) => m[1]).join(', ')}`);

if (programPage) {
  // The program's build that runs in every browser (the served page starts the
  // one it chose itself): its WebAssembly before the page's first script, which
  // looks for it, and its script as the last of the data blocks the page runs
  // once its first picture is on screen (data-late), after the page's, which
  // make the Module it reads.
  const program = `<script id="zq-program" type="application/octet-stream">${siteFile(
    'zeltoraquimbavest-asyncify.wasm',
  ).toString('base64')}</script>\n`;
  const firstScript = html.search(/<script\b/);
  if (firstScript < 0 || !/getElementById\((["'])zq-program\1\)/.test(html.slice(firstScript))) {
    fail("index.html has no script that looks for the embedded program ('zq-program')");
  }
  html = html.slice(0, firstScript) + program + html.slice(firstScript);
  const bodyEnd = html.lastIndexOf('</body>');
  if (bodyEnd < 0) fail('index.html has no </body>');
  if (!/<script\b[^>]*\sdata-late\b/.test(html)) fail('index.html runs no scripts after its first picture (data-late)');
  const script = siteFile('zeltoraquimbavest-asyncify.js').toString('base64');
  html = `${html.slice(0, bodyEnd)}<script type="application/octet-stream" data-late>${script}</script>\n${html.slice(bodyEnd)}`;
}

html = withContentPolicy(html, {
  'default-src': ["'none'"],
  'script-src': ["'wasm-unsafe-eval'", 'blob:'],
  'style-src': [reportStyleHash(reportSource, fail)],
  'img-src': ['data:', 'blob:'],
  'base-uri': ["'none'"],
  'form-action': ["'none'"],
}, fail);

fs.writeFileSync(`${output}.tmp`, html);
fs.renameSync(`${output}.tmp`, output);
