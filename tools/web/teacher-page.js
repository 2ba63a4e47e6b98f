'use strict';
// Makes the site's teacher's pages, informe.html (the class's report) and
// classe.html (the lesson page, whose set is checked by the report's code),
// each with its content security
// policy: only the site's own scripts (informe.js, and the report's code from
// the bytes it fetched) and style sheet run, the report's code compiles its
// WebAssembly, and the report
// it opens from a blob: address, which keeps this page's policy beside its
// own, has its style sheet named by its hash. The page's words in every
// language (the teacher.* texts of TEXTS_DIR/texts-LANG.json) go inside it as
// a data block, so that the page and its single-file copy show them without
// fetching anything.
//
// node teacher-page.js SOURCE_HTML REPORT_SOURCE OUTPUT_FILE TEXTS_DIR

const fs = require('node:fs');
const path = require('node:path');
const { failer, withContentPolicy, reportStyleHash, checkedInline } = require('./page-files');

const fail = failer('teacher-page');

const [source, reportSource, output, textsDir] = process.argv.slice(2);
if (!source || !reportSource || !output || !textsDir) {
  fail('usage: teacher-page.js SOURCE_HTML REPORT_SOURCE OUTPUT_FILE TEXTS_DIR');
}
const languages = ['ca', 'es', 'en'];

let html;
try {
  html = fs.readFileSync(source, 'utf8');
} catch (error) {
  fail(`cannot read ${source}: ${error.message}`);
}
// { ca: { 'teacher.title': …, … }, es: …, en: … }; a text that shows a count
// is [one, other].
const words = {};
for (const language of languages) {
  const file = path.join(textsDir, `texts-${language}.json`);
  let all;
  try {
    all = JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (error) {
    fail(`cannot read ${file}: ${error.message}`);
  }
  words[language] = Object.fromEntries(Object.entries(all).filter(([id]) => id.startsWith('teacher.')));
}
// A data block, never run; "<" written out so that no text can end it.
const block = checkedInline(JSON.stringify(words).replace(/</g, '\\u003c'), 'the teacher\'s texts', 'script', fail);
const marker = '<script src="files.js"></script>';
if (!html.includes(marker)) fail(`${source} has no ${marker}, before which its texts go`);
html = html.replace(marker, () => `<script type="application/json" id="zq-textos">${block}</script>\n${marker}`);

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
