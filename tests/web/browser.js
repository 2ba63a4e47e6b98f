'use strict';
// Debian's Chromium, headless, driven by playwright-core: never a downloaded
// browser. A fresh empty profile each launch; the sandbox is left off only
// when running as root, where Chromium refuses it.

const { chromium } = require('playwright-core');

const executablePath = process.env.ZQ_CHROMIUM || '/usr/bin/chromium';

function launchChromium() {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({
    executablePath,
    headless: true,
    chromiumSandbox: !root,
    args: [
      '--headless',
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      // The screenshots are compared with the program's own colours.
      '--force-color-profile=srgb',
    ],
  });
}

// A page on its own browser context (so nothing cached from another), which
// may fetch only from the given origin: any other request is refused and
// noted in `outside`.
async function isolatedPage(browser, origin, viewport) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const outside = [];
  const failures = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (new URL(url).origin === origin) return route.continue();
    outside.push(url);
    return route.abort();
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  page.on('response', (response) => {
    if (response.status() >= 400) failures.push(`HTTP ${response.status()} for ${response.url()}`);
  });
  return { context, page, outside, failures };
}

module.exports = { launchChromium, isolatedPage };
