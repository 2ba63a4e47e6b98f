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

module.exports = { watchPolicy, injectedScriptRuns };
