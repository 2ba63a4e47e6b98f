'use strict';
// What the two page tools (site-page.js, single-page.js) share: stopping with
// one line, reading the files a page names (only those inside its folder),
// the attributes of a tag, the check that a text can stand inside an
// element, and the page's content security policy.

const crypto = require('node:crypto');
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

// The types of a <script> that the browser runs; any other is a data block.
const scriptTypes = new Set(['', 'text/javascript', 'application/javascript', 'module']);

// The policy's source for an inline element's text, as the browser hashes it
// (the parser reads every line break as a line feed).
const hashSource = (text) =>
  `'sha256-${crypto.createHash('sha256').update(text.replace(/\r\n?/g, '\n'), 'utf8').digest('base64')}'`;

// The page with a content security policy of its own as its head's first
// rule (a policy in a <meta> covers only what comes after it): any earlier
// one goes, and the given directives (a map of name to sources) get the
// hashes of the page's inline scripts (script-src) and style sheets
// (style-src) as they now stand. Script in an attribute (onclick,
// javascript:) or a style attribute would be refused by the browser, so
// the page may hold none.
function withContentPolicy(html, directives, fail) {
  const page = html.replace(/<meta\s+http-equiv\s*=\s*"content-security-policy"[^>]*>\n?/gi, '');
  const markup = page.replace(/(<(script|style)\b[^>]*>)[\s\S]*?(<\/\2>)/gi, '$1$3');
  for (const [, tag] of markup.matchAll(/<([a-z][\w-]*\b[^>]*)>/gi)) {
    if (/\son[a-z]+\s*=/i.test(tag) || /\s(?:href|src|action)\s*=\s*"\s*javascript:/i.test(tag)) {
      fail(`<${tag.slice(0, 60)}> holds script, which the page's policy refuses`);
    }
    if (/\sstyle\s*=/i.test(tag)) fail(`<${tag.slice(0, 60)}> has a style attribute, which the page's policy refuses`);
  }
  const scripts = [...page.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/gi)]
    .filter(([, tag]) => {
      const a = attributesOf(tag);
      return !('src' in a) && scriptTypes.has((a.type ?? '').trim().toLowerCase());
    })
    .map(([, , body]) => hashSource(body));
  const styles = [...page.matchAll(/<style\b[^>]*>([\s\S]*?)<\/style>/gi)].map(([, body]) => hashSource(body));
  const all = { ...directives };
  all['script-src'] = [...new Set([...(all['script-src'] ?? []), ...scripts])];
  all['style-src'] = [...new Set([...(all['style-src'] ?? []), ...styles])];
  for (const name of ['script-src', 'style-src']) if (all[name].length === 0) all[name] = ["'none'"];
  const policy = Object.entries(all).map(([name, sources]) => [name, ...sources].join(' ')).join('; ');
  const meta = `<meta http-equiv="Content-Security-Policy" content="${policy}">\n`;
  const head = /<head\b[^>]*>\n?(?:<meta\s+charset\s*=[^>]*>\n?)?/i.exec(page);
  if (!head) fail('the page has no <head>');
  const at = head.index + head[0].length;
  return page.slice(0, at) + meta + page.slice(at);
}

// The teacher's report opens from the page as a blob: address, and such a
// document keeps its maker's policy beside its own: the page's policy must
// let the report's style sheet apply too. The sheet is the one raw string
// R"css(...)css" of the report's source; its hash, as the page's policy names it.
function reportStyleHash(source, fail) {
  let text;
  try {
    text = fs.readFileSync(source, 'utf8');
  } catch (error) {
    return fail(`cannot read ${source}: ${error.message}`);
  }
  const sheets = [...text.matchAll(/R"css\(([\s\S]*?)\)css"/g)];
  if (sheets.length !== 1) fail(`${source} must hold the report's style sheet as one R"css(...)css" string`);
  return hashSource(sheets[0][1]);
}

module.exports = { failer, pageFiles, attributesOf, checkedInline, withContentPolicy, reportStyleHash };
