'use strict';
// Opens a report page from the disk in the browser test's headless Chromium
// and prints how long it takes to load and lay out, and how many elements it
// holds: node bench/school-page-load.js PAGE.html

const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { launchChromium } = require('../tests/web/browser');

async function main() {
  const page = path.resolve(process.argv[2] || '');
  const browser = await launchChromium();
  try {
    const tab = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    const started = Date.now();
    await tab.goto(pathToFileURL(page).href, { waitUntil: 'load', timeout: 600000 });
    // The layout of the whole page, as scrolling to its end needs.
    const height = await tab.evaluate(() => document.documentElement.scrollHeight);
    const seconds = (Date.now() - started) / 1000;
    const elements = await tab.evaluate(() => document.getElementsByTagName('*').length);
    console.log(`load ${seconds.toFixed(2)} s, ${elements} elements, ${height} px high`);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
