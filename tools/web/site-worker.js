'use strict';
// Writes the site's offline worker (sw.js) from its template: the list of the
// site's files and a hash of their names and contents go in its place, so any
// change to a file makes a new worker, which browsers take up at their next
// visit.
//
// node site-worker.js TEMPLATE SITE_DIR FILE...   (FILE relative to SITE_DIR)

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

function fail(message) {
  console.error(`site-worker: ${message}`);
  process.exit(1);
}

const [template, site, ...given] = process.argv.slice(2);
if (!template || !site || given.length === 0) {
  fail('usage: site-worker.js TEMPLATE SITE_DIR FILE...');
}
const files = [...new Set(given.map((f) => f.split(path.sep).join('/')))].sort();
const hash = crypto.createHash('sha256');
for (const name of files) {
  if (name === 'sw.js' || path.isAbsolute(name) || name.split('/').includes('..')) {
    fail(`${name} is not a file of the site beside the worker`);
  }
  let data;
  try {
    data = fs.readFileSync(path.join(site, name));
  } catch (error) {
    fail(`cannot read ${name}: ${error.message}`);
  }
  hash.update(`${name}\0${data.length}\0`);
  hash.update(data);
}

const marker = "'@SITE@'";
const text = fs.readFileSync(template, 'utf8');
if (text.split(marker).length !== 2) fail(`${template} must hold ${marker} once`);
const version = hash.digest('hex').slice(0, 16);
const out = path.join(site, 'sw.js');
fs.writeFileSync(`${out}.tmp`, text.replace(marker, JSON.stringify({ version, files })));
fs.renameSync(`${out}.tmp`, out);
