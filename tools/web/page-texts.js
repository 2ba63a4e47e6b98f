'use strict';
// Writes the page's Catalan words as a script the page runs as it is read
// (zqPageTexts, id → text, read by web/texts.js): the page's own entries of the
// catalogue's texts-ca.json, so the first picture waits for no other file.
//
// node page-texts.js TEXTS_JSON OUTPUT_FILE

const fs = require('node:fs');
const { failer } = require('./page-files');

const fail = failer('page-texts');
const [input, output] = process.argv.slice(2);
if (!input || !output) fail('usage: page-texts.js TEXTS_JSON OUTPUT_FILE');

let texts;
try {
  texts = JSON.parse(fs.readFileSync(input, 'utf8'));
} catch (error) {
  fail(`cannot read ${input}: ${error.message}`);
}
const own = Object.fromEntries(Object.entries(texts).filter(([id]) => id.startsWith('page.')));
if (Object.keys(own).length === 0) fail(`${input} holds no words of the page (page.*)`);
// Put inline, a text must not end the script element early nor open a comment.
const json = JSON.stringify(own).replace(/</g, '\\u003c');
fs.writeFileSync(`${output}.tmp`, `var zqPageTexts = ${json};\n`);
fs.renameSync(`${output}.tmp`, output);
