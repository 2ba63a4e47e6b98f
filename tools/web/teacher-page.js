'use strict';
// Makes the site's teacher's page, informe.html, with its content security
// policy: only the site's own scripts (informe.js, and the report's code from
// the bytes it fetched) and style sheet run, the report's code compiles its
// WebAssembly, and the report
// it opens from a blob: address, which keeps this page's policy beside its
// own, has its style sheet named by its hash.
//
// node teacher-page.js SOURCE_HTML REPORT_SOURCE OUTPUT_FILE

const fs = require('node:fs');
const { failer, withContentPolicy, reportStyleHash } = require('./page-files');

const fail = failer('teacher-page');

const [source, reportSource, output] = process.argv.slice(2);
if (!source || !reportSource || !output) fail('usage: teacher-page.js SOURCE_HTML REPORT_SOURCE OUTPUT_FILE');

let html;
try {
  html = fs.readFileSync(source, 'utf8');
} catch (error) {
  fail(`cannot read ${source}: ${error.message}`);
}
html = withContentPolicy(html, {
  'default-src': ["'none'"],
  'script-src': ["'self'", "'wasm-unsafe-eval'", 'blob:'],
  'style-src': ["'self'", reportStyleHash(reportSource, fail)],
  'img-src': ["'self'", 'data:'],
  'connect-src': ["'self'"],
  'base-uri': ["'none'"],
  'form-action': ["'none'"],
}, fail);

fs.writeFileSync(`${output}.tmp`, html);
fs.renameSync(`${output}.tmp`, output);
