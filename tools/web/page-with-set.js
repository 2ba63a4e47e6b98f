'use strict';
// Writes a copy of the program's single-file page with a teacher's set of
// examples inside, as the lesson page makes it: the set file's text, deflated
// (raw) and written in base64url, in the page's data block id="zq-conjunt",
// which the page hands to the program at its start (web/conjunt.js).
//
// node page-with-set.js PAGE SET_FILE OUTPUT_FILE

const fs = require('node:fs');
const zlib = require('node:zlib');
const { failer } = require('./page-files');

const fail = failer('page-with-set');
const [pageFile, setFile, output] = process.argv.slice(2);
if (!pageFile || !setFile || !output) fail('usage: page-with-set.js PAGE SET_FILE OUTPUT_FILE');

let page;
let set;
try {
  page = fs.readFileSync(pageFile, 'utf8');
  set = fs.readFileSync(setFile);
} catch (error) {
  fail(error.message);
}
const mark = '<script type="text/plain" id="zq-conjunt"></script>';
if (!page.includes(mark)) fail(`${pageFile} has no empty ${mark} for the set`);
const coded = zlib.deflateRawSync(set, { level: 9 }).toString('base64url');
page = page.replace(mark, () => `<script type="text/plain" id="zq-conjunt">${coded}</script>`);
fs.writeFileSync(`${output}.tmp`, page);
fs.renameSync(`${output}.tmp`, output);
