'use strict';
// axe-core in a page: every rule of WCAG 2.0, 2.1 and 2.2 at levels A and AA
// and the best practices. Returns the violations, each as its rule and the
// elements it found, to be read in a failing assertion.

const fs = require('node:fs');

const axeScript = require.resolve('axe-core/axe.min.js');
const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa', 'best-practice'];

async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
    // Run through the devtools protocol: the page's policy rightly refuses
    // a script element that is none of its own.
    await page.evaluate(`${fs.readFileSync(axeScript, 'utf8')}\n;undefined`);
  }
  const violations = await page.evaluate((runOnly) =>
    axe.run(document, { runOnly: { type: 'tag', values: runOnly }, resultTypes: ['violations'] })
      .then((results) => results.violations.map((v) => ({
        rule: v.id,
        impact: v.impact,
        nodes: v.nodes.map((n) => `${n.target.join(' ')}: ${n.failureSummary}`),
      }))), tags);
  return violations;
}

module.exports = { axeViolations };
