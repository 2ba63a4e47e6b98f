'use strict';
// The pages' content security policies seen at work: every page of a browser
// context (tabs it opens among them) reports each refusal of its policy, from
// the document's securitypolicyviolation events and from the console's own
// messages about the policy, into one list, which a clean page leaves empty.

// Put in every document before its own scripts, past its policy (the
// browser's devtools protocol runs it).
function reportViolations() {
  document.addEventListener('securitypolicyviolation', (event) => {
    console.error(
      `Content Security Policy: ${event.effectiveDirective} refused ${event.blockedURI || 'inline'}` +
        ` (${event.sourceFile || location.href}:${event.lineNumber})`,
    );
  });
}

const aboutPolicy = /Content[- ]Security[- ]Policy/i;

// Resolves to the list the context's pages fill (`violations`, if given),
// each entry the page's address and the message.
async function watchPolicy(context, violations = []) {
  const watch = (page) =>
    page.on('console', (message) => {
      if (aboutPolicy.test(message.text())) violations.push(`${page.url()}: ${message.text()}`);
    });
  context.pages().forEach(watch);
  context.on('page', watch);
  await context.addInitScript(reportViolations);
  return violations;
}

// A script put into the page as a log's text could put it (as markup in the
// document): the page's policy must refuse to run it, and say so.
async function injectedScriptRuns(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        window.zqInjected = false;
        const script = document.createElement('script');
        script.textContent = 'window.zqInjected = true;';
        document.addEventListener('securitypolicyviolation', () => setTimeout(() => resolve(window.zqInjected)), {
          once: true,
        });
        document.body.append(script);
        setTimeout(() => resolve(window.zqInjected), 2000);
      }),
  );
}

// The bytes of a page's document as the browser received them, read through
// the devtools protocol: a page whose policy lets it fetch nothing cannot
// fetch its own address.
async function documentText(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    await cdp.send('Page.enable');
    const { frameTree } = await cdp.send('Page.getFrameTree');
    const { content, base64Encoded } = await cdp.send('Page.getResourceContent',
      { frameId: frameTree.frame.id, url: frameTree.frame.url });
    return base64Encoded ? Buffer.from(content, 'base64').toString('utf8') : content;
  } finally {
    await cdp.detach();
  }
}

module.exports = { watchPolicy, injectedScriptRuns, documentText };
