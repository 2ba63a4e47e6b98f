'use strict';
// The report of a generated class of 28 pupils printed on A4 by headless
// Chromium: who needs help fits on two pages and the whole report on twelve
// (who needs help in a class of 30 on one); on the screen it meets WCAG 2.2 AA.
// Usage: node tests/web/report-print-test.js --program BINARY --work FOLDER [--site S]
//   (--site is taken for the shared command line and not used.)

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { axeViolations } = require('./axe');
const { launchChromium } = require('./browser');
const { option } = require('./options');
const { writeSchool } = require('../../bench/school-logs');

// Pages in a PDF: its page objects, not the tree's /Pages nodes.
function pageCount(pdf) {
  return (pdf.toString('latin1').match(/\/Type\s*\/Page(?![a-zA-Z])/g) || []).length;
}

// A generated class's report, from its logs written into the work folder.
function classReport(program, work, pupils) {
  const folder = path.join(work, `classe-${pupils}`);
  const logs = writeSchool({ folder: path.join(folder, 'logs'), pupils, sessions: 2, seed: pupils });
  const report = path.join(folder, 'informe.html');
  execFileSync(program, ['report', '-o', report, ...logs], { stdio: ['ignore', 'ignore', 'inherit'] });
  return report;
}

// The pages of who needs help alone: the page as printed up to the class's figures.
async function summaryPages(page) {
  await page.evaluate(() => {
    for (const id of ['classe', 'progres', 'alumnes', 'descartades']) document.getElementById(id)?.remove();
  });
  return pageCount(await page.pdf({ format: 'A4', preferCSSPageSize: true }));
}

async function main() {
  const program = option('--program');
  const work = path.join(option('--work'), 'report-print');
  fs.rmSync(work, { recursive: true, force: true });

  const browser = await launchChromium();
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    await page.goto(pathToFileURL(classReport(program, work, 28)).href);
    assert.equal(await page.locator('table.ajuda tbody tr').count(), 28);
    assert.equal(await page.locator('script').count(), 0);
    // Those who need help first, the rest from the farthest first estimate down.
    const rows = await page.$$eval('table.ajuda tbody tr', (trs) => trs.map((tr) => ({
      marked: tr.classList.contains('cal'),
      farthest: Math.max(...[...tr.querySelectorAll('td.dist')]
        .map((td) => Number(td.textContent.trim().split(' ')[0].replace(',', '.')))
        .filter(Number.isFinite), -1),
    })));
    const marked = rows.filter((r) => r.marked).length;
    assert.ok(marked > 0 && marked < rows.length, `${marked} of ${rows.length} marked`);
    assert.ok(rows.slice(0, marked).every((r) => r.marked));
    const rest = rows.slice(marked).map((r) => r.farthest);
    assert.deepEqual(rest, [...rest].sort((a, b) => b - a));
    for (const id of ['ses-dist', 'ses-compr']) {
      assert.equal(await page.locator(`svg[aria-labelledby="${id}-t ${id}-d"] polyline`).count(), 2);
    }
    await page.screenshot({ path: path.join(work, 'pantalla.png') });
    // WCAG 2.2 AA on the screen, before the test changes the page.
    const violations = await axeViolations(page);
    assert.deepEqual(violations, [], JSON.stringify(violations, null, 2));

    const whole = pageCount(await page.pdf({ format: 'A4', preferCSSPageSize: true }));
    console.log(`report of 28 pupils: ${whole} A4 pages`);
    assert.ok(whole >= 3 && whole <= 12, `the whole report takes ${whole} pages`);
    const summary = await summaryPages(page);
    console.log(`who needs help, 28 pupils: ${summary} A4 pages`);
    assert.ok(summary >= 1 && summary <= 2, `the summary takes ${summary} pages`);

    // A class of 30: who needs help on one sheet.
    await page.goto(pathToFileURL(classReport(program, work, 30)).href);
    assert.equal(await page.locator('table.ajuda tbody tr').count(), 30);
    const thirty = await summaryPages(page);
    console.log(`who needs help, 30 pupils: ${thirty} A4 page(s)`);
    assert.equal(thirty, 1);
  } finally {
    await browser.close();
  }
  console.log('report-print-test: ok');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
