'use strict';
// What the two page tools (site-page.js, single-page.js) share: stopping with
// one line, reading the files a page names (only those inside its folder),
// the attributes of a tag, and the check that a text can stand inside an
// element.

const fs = require('node:fs');
const path = require('node:path');

// A tool's way to stop: one line on standard error, status 1.
function failer(tool) {
  return (message) => {
    console.error(`${tool}: ${message}`);
    process.exit(1);
  };
}

// A reader of the files the page loads from the folder, as bytes; `what`
// names the folder in the messages.
function pageFiles(folder, what, fail) {
  return (reference) => {
    const name = decodeURI(reference.split(/[?#]/)[0]);
    if (/^[a-z][a-z0-9+.-]*:|^\/|(^|\/)\.\.(\/|$)/i.test(name)) {
      fail(`index.html loads ${reference}, which is not a file of ${what}`);
    }
    try {
      return fs.readFileSync(path.join(folder, name));
    } catch (error) {
      return fail(`cannot read ${name}: ${error.message}`);
    }
  };
}

const attributesOf = (tag) => Object.fromEntries(
  [...tag.matchAll(/\s([\w-]+)(?:\s*=\s*"([^"]*)")?/g)].map((m) => [m[1], m[2] ?? '']));

// The text of an inline element, which must not end it early nor start an
// HTML comment inside it.
function checkedInline(text, name, closing, fail) {
  if (text.toLowerCase().includes(`</${closing}`) || text.includes('<!--')) {
    fail(`${name} cannot be put inline: it holds "</${closing}" or "<!--"`);
  }
  return text;
}

module.exports = { failer, pageFiles, attributesOf, checkedInline };
