'use strict';
// What most browser tests start from: an empty work folder of their own, the
// built site served on 127.0.0.1 and one headless Chromium, made before the
// file's tests and closed after them. Their `server` and `browser` are there
// once the tests run.

const { before, after } = require('node:test');
const fs = require('node:fs');
const { serveFolders } = require('./serve');
const { launchChromium } = require('./browser');

// `mounts`: other folders served beside the site, as serveFolders takes them.
function servedSite(site, work, mounts = {}) {
  const served = { server: null, browser: null };
  before(async () => {
    fs.rmSync(work, { recursive: true, force: true });
    fs.mkdirSync(work, { recursive: true });
    served.server = await serveFolders({ '/': site, ...mounts });
    served.browser = await launchChromium();
  });
  after(async () => {
    if (served.browser) await served.browser.close();
    if (served.server) await served.server.close();
  });
  return served;
}

module.exports = { servedSite };
