'use strict';
// The page in Catalan, Spanish and English: chosen by ?lang=, by the
// browser's languages, or in the settings (remembered, and beaten by ?lang=).
// In each, every word the markup names shows the catalogue's text (in
// Catalan, the very words built into the page), the buttons, the help, the
// live region, the log and its report speak it, <html lang> follows, the
// longer words fit, and axe-core finds nothing on the page, its help, its
// settings or a question; the program in the page speaks it as the headless
// program does with --language, and its answers' buttons take its letters.
//
// node language-test.js --site DIR --program HEADLESS_PROGRAM --work DIR

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { option } = require('./options');
const { servedSite } = require('./served-site');
const { isolatedPage } = require('./browser');
const { firstFrameShown } = require('./play');
const { axeViolations } = require('./axe');

const site = option('--site');
const program = option('--program');
const work = path.join(option('--work'), 'language');
const served = servedSite(site, work);
const viewport = { width: 1366, height: 768 };

// The title's pages, then example 12 from the list: the options of its case.
const toCase = [' ', ' ', ' ', ' ', ' ', '3', '1', '2', 'Enter'];
const toCaseScript = 'space space space space space 3 type:12 enter';

// What the headless program describes after the keys, in the language.
function headlessDescription(keys, language, name) {
  fs.mkdirSync(work, { recursive: true });
  const state = path.join(work, `${name}.json`);
  execFileSync(program, ['--headless', '--language', language, '--keys', `${keys} state:${state} f10`],
    { stdio: ['ignore', 'inherit', 'inherit'] });
  return JSON.parse(fs.readFileSync(state, 'utf8')).description;
}

async function openPage(address, contextOptions = {}) {
  const opened = await isolatedPage(served.browser, served.server.origin, viewport, contextOptions);
  await opened.page.goto(`${served.server.origin}${address}`);
  await opened.page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
  return opened;
}

const shownIn = (page, language) => page.waitForFunction(
  (l) => document.documentElement.lang === l && ZqTexts.shown() === l, language);
const settle = (page) => page.waitForFunction(
  () => Module.status.keysTaken >= Module.status.keysPressed && Module.status.quietPolls >= 1);

// Every element whose words the markup names, against the catalogue's text
// of the language (its marks taken out), blanks made one: what differs.
const unlikeCatalogue = (page, language) => page.evaluate(async (l) => {
  const texts = l === 'ca' ? zqPageTexts : await fetch(`texts-${l}.json`).then((r) => r.json());
  const plain = (s) => String(s).replace(/<\/?(kbd|a|span)>/g, '').replace(/\s+/g, ' ').trim();
  const unlike = [];
  const compare = (element, id, shown) => {
    if (!(id in texts)) unlike.push(`${id}: not in the catalogue`);
    else if (plain(shown) !== plain(texts[id])) unlike.push(`${id}: "${plain(shown)}" ≠ "${plain(texts[id])}"`);
  };
  document.querySelectorAll('[data-text]').forEach((e) => compare(e, e.dataset.text, e.textContent));
  document.querySelectorAll('[data-text-label]').forEach((e) =>
    compare(e, e.dataset.textLabel, e.getAttribute('aria-label')));
  document.querySelectorAll('[data-text-placeholder]').forEach((e) =>
    compare(e, e.dataset.textPlaceholder, e.getAttribute('placeholder')));
  return unlike;
}, language);

const languages = [
  {
    name: 'Spanish, by ?lang=es', address: '/?lang=es', context: {}, lang: 'es',
    words: { turn: /^Gira el teléfono/, f9: 'F9 Caso nuevo', help: 'Ayuda', report: 'Informe',
      name: 'Nombre del alumno', any: 'Continuar', helpTitle: 'Cómo se usa', helpHome: /Comprueba la estimación/,
      question: '¿Quieres dejar este caso?', empty: /^El registro está vacío/, reportTitle: /^Informe de la clase/ },
  },
  {
    name: 'English, by a browser in British English', address: '/', context: { locale: 'en-GB' }, lang: 'en',
    words: { turn: /^Turn the phone/, f9: 'F9 New case', help: 'Help', report: 'Report',
      name: 'Name of the pupil', any: 'Continue', helpTitle: 'How to use it', helpHome: /Checks the estimate/,
      question: 'Do you want to leave this case?', empty: /^The log is empty/, reportTitle: /^Class report/ },
  },
  {
    name: 'Catalan, by a browser in Catalan', address: '/', context: {}, lang: 'ca',
    words: { turn: /^Gireu el telèfon/, f9: 'F9 Cas nou', help: 'Ajuda', report: 'Informe',
      name: 'Nom de l\'alumne', any: 'Continua', helpTitle: 'Com es fa servir', helpHome: /Comprova l'estimació/,
      question: 'Voleu deixar aquest cas?', empty: /^El registre és buit/, reportTitle: /^Informe de la classe/ },
  },
];

for (const c of languages) {
  test(`the page in ${c.name}`, async (t) => {
    const { context, page, failures } = await openPage(c.address, c.context);
    await shownIn(page, c.lang);
    const w = c.words;

    await t.test('every word the markup names is the catalogue\'s', async () => {
      assert.deepEqual(await unlikeCatalogue(page, c.lang), []);
      assert.match(await page.textContent('#turn'), w.turn);
    });

    await t.test('the buttons, by their names in the language', async () => {
      for (const name of [w.f9, w.help, w.report, w.any]) {
        assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
      }
      assert.equal(await page.getByRole('textbox', { name: w.name, exact: true }).count(), 1, w.name);
      assert.equal(await page.inputValue('#language'), c.lang);
    });

    await t.test('its longer words fit: every control on the screen, nothing to scroll', async () => {
      for (const size of [viewport, { width: 844, height: 390 }, { width: 768, height: 1024 }]) {
        await page.setViewportSize(size);
        const fit = await page.evaluate(() => {
          const controls = [...document.querySelectorAll('#side button:not([hidden]), #side input, #side label')]
            .map((b) => b.getBoundingClientRect()).filter((r) => r.width > 0);
          const page = document.documentElement;
          return {
            outside: controls.filter((r) => r.left < 0 || r.top < 0 || r.right > innerWidth ||
              r.bottom > innerHeight).length,
            scrolls: page.scrollWidth > innerWidth || page.scrollHeight > innerHeight,
          };
        });
        assert.deepEqual(fit, { outside: 0, scrolls: false }, `${size.width}x${size.height}`);
      }
      await page.setViewportSize(viewport);
    });

    await t.test('axe-core finds nothing on the page, in its help, in its settings, in a question', async () => {
      assert.deepEqual(await axeViolations(page), []);
      await page.keyboard.press('F1');
      await page.waitForSelector('#help[open]');
      assert.equal(await page.textContent('#help-title'), w.helpTitle);
      assert.match(await page.textContent('#help'), w.helpHome);
      // The teacher's page it links to is asked for the same language.
      assert.equal(await page.getAttribute('#help a', 'href'),
        c.lang === 'ca' ? 'informe.html' : `informe.html?lang=${c.lang}`);
      assert.deepEqual(await axeViolations(page), []);
      await page.keyboard.press('Escape');
      await page.click('#settings-button');
      await page.waitForSelector('#settings[open]');
      assert.deepEqual(await axeViolations(page), []);
      await page.keyboard.press('Escape');
      await page.click('#always [data-key="f9"]');
      await page.waitForSelector('#leave[open]');
      assert.equal(await page.textContent('#leave-question'), w.question);
      assert.deepEqual(await axeViolations(page), []);
      await page.click('#leave-no');
    });

    await t.test('the log says what it says in the language', async () => {
      await page.click('#registre-informe');
      assert.match(await page.textContent('#registre-estat'), w.empty);
    });

    await t.test('the program speaks the language: its live region, and its log', async () => {
      for (const key of toCase) await page.keyboard.press(key);
      await settle(page);
      const description = headlessDescription(toCaseScript, c.lang, `case-${c.lang}`);
      assert.equal(await page.textContent('#description'), description);
      // A screen reader reads the program's words in its language.
      assert.equal(await page.getAttribute('#description', 'lang'), c.lang);
      const start = JSON.parse((await page.evaluate(() => Module.sessionLog())).split('\n')[0]);
      assert.equal(start.language, c.lang);
    });

    await t.test('the question\'s answers are on their buttons with the letters the language answers with', async () => {
      await page.keyboard.press('1');
      await settle(page);
      const letters = await page.evaluate(() => Module.status.notes.keys);
      assert.equal(letters.length, 2);
      const answers = await page.$$eval('#keys .yes, #keys .no', (list) => list.map((b) =>
        [b.dataset.key, b.querySelector('.label').textContent, b.disabled]));
      assert.deepEqual(answers, letters.map((l) => [l, l, false]));
      // Tapped, the answer for "no" is the program's: the chart's sweep follows.
      await page.click('#keys .no');
      await page.waitForFunction(() => JSON.stringify(Module.status.notes.keys) === '["space"]');
    });

    await t.test('"Informe" opens the log\'s report in the language', async () => {
      const [tab] = await Promise.all([context.waitForEvent('page'), page.click('#registre-informe')]);
      await tab.waitForURL(/^blob:/);
      await tab.waitForLoadState('load');
      assert.equal(await tab.getAttribute('html', 'lang'), c.lang);
      assert.match(await tab.title(), w.reportTitle);
      await tab.close();
    });
    assert.deepEqual(failures, []);
    await context.close();
  });
}

test('a language chosen in the settings: the page\'s at once, the program\'s at once on a page that ' +
  'waits for any key and from its next case, kept, beaten by ?lang=', async (t) => {
  const { context, page, failures } = await openPage('/');
  await page.click('#settings-button');
  await page.selectOption('#language', 'en');
  await shownIn(page, 'en');
  await page.keyboard.press('Escape');

  await t.test('the page is English at once', async () => {
    assert.equal(await page.textContent('#help-title'), 'How to use it');
    assert.equal(await page.textContent('#keys [data-key="space"] .label'), 'Continue');
    assert.deepEqual(await unlikeCatalogue(page, 'en'), []);
  });

  // The program's words, once it speaks the language, against the headless program's.
  const describedIn = async (language, keys, name) => {
    const expected = headlessDescription(keys, language, name);
    const shown = () => page.evaluate(() => {
      const d = document.getElementById('description');
      return { lang: d.lang, text: d.textContent };
    });
    try {
      await page.waitForFunction(([l, text]) => {
        const d = document.getElementById('description');
        return d.lang === l && d.textContent === text;
      }, [language, expected], { timeout: 10000 });
    } catch (error) {
      assert.deepEqual(await shown(), { lang: language, text: expected });
    }
  };
  const choose = async (language) => {
    await page.click('#settings-button');
    await page.selectOption('#language', language);
    await shownIn(page, language);
    await page.keyboard.press('Escape');
  };

  await t.test('the title, which waits for any key, is drawn again in English at once', async () => {
    await describedIn('en', '', 'title-en');
  });

  await t.test('so is an instruction page, in Spanish and back in English', async () => {
    await page.keyboard.press(' ');
    await settle(page);
    await describedIn('en', 'space', 'page1-en');
    await choose('es');
    await describedIn('es', 'space', 'page1-es');
    await choose('en');
    await describedIn('en', 'space', 'page1-en');
  });

  await t.test('the program\'s next case is in English, as the headless program\'s', async () => {
    for (const key of toCase.slice(1)) await page.keyboard.press(key);
    await settle(page);
    const description = headlessDescription(toCaseScript, 'en', 'chosen-en');
    assert.equal(await page.textContent('#description'), description);
    assert.equal(await page.getAttribute('#description', 'lang'), 'en');
  });

  await t.test('a reload keeps the choice; ?lang= beats it', async () => {
    await page.reload();
    await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
    await shownIn(page, 'en');
    await page.goto(`${served.server.origin}/?lang=es`);
    await page.waitForFunction(firstFrameShown, null, { timeout: 20000 });
    await shownIn(page, 'es');
    // Chosen again where the address names one, the address follows.
    await page.click('#settings-button');
    await page.selectOption('#language', 'ca');
    await shownIn(page, 'ca');
    assert.match(page.url(), /[?&]lang=ca(&|$)/);
    assert.deepEqual(await unlikeCatalogue(page, 'ca'), []);
  });
  assert.deepEqual(failures, []);
  await context.close();
});
