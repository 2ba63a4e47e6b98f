'use strict';
// Debian's Chromium, headless, driven by playwright-core: never a downloaded
// browser. A fresh empty profile each launch (or a profile folder the test
// gives), in Catalan; the sandbox is left off only when running as root,
// where Chromium refuses it.

const { chromium } = require('playwright-core');
const { watchPolicy } = require('./policy');

const executablePath = process.env.ZQ_CHROMIUM || '/usr/bin/chromium';

function launchOptions() {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return {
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
      // A Catalan pupil's browser, whatever the machine's locale: the page
      // speaks the browser's language. A test's context may name another
      // (its locale).
      '--lang=ca',
      '--accept-lang=ca',
    ],
    env: { ...process.env, LANGUAGE: 'ca' },
  };
}

function launchChromium() {
  return chromium.launch(launchOptions());
}

// Chromium on a profile of its own in the given folder, as a user's browser
// is: not the private window of a plain launch, in which Chromium offers to
// install no web app. Resolves to the profile's one browser context.
function launchProfile(folder, viewport) {
  return chromium.launchPersistentContext(folder, { ...launchOptions(), viewport, deviceScaleFactor: 1 });
}

// A page on its own browser context (so nothing cached from another), which
// may fetch only from the given origin (or origins): any other request is
// refused and noted in `outside`; page errors, failed requests and any
// refusal of a page's content security policy (its tabs' too) are noted in
// `failures`. The context may be given more options (a touch screen's
// hasTouch and isMobile).
async function isolatedPage(browser, origin, viewport, contextOptions = {}) {
  const origins = [origin].flat();
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1, ...contextOptions });
  const outside = [];
  const failures = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (origins.includes(new URL(url).origin)) return route.continue();
    outside.push(url);
    return route.abort();
  });
  await watchPolicy(context, failures);
  const page = await context.newPage();
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  page.on('response', (response) => {
    if (response.status() >= 400) failures.push(`HTTP ${response.status()} for ${response.url()}`);
  });
  return { context, page, outside, failures };
}

module.exports = { launchOptions, launchChromium, launchProfile, isolatedPage };
