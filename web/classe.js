// The teacher's lesson page: the class's own distributions, typed, pasted or
// opened as a set file, checked by the program's own reader (the report's
// code, which holds it) and shown as small bar charts with their mean and
// median as the program works them out; then handed out as a link to the
// program with the set in its fragment, as the set file, as the program's
// single-file page with the set inside, or as the SCORM package of that page.
// Nothing leaves the browser.
(function () {
  'use strict';

  // A link longer than this may be cut by e-mail programs, chats and
  // platforms' text fields.
  var longestLink = 2000;

  var byId = function (id) { return document.getElementById(id); };
  var titleField = byId('titol');
  var linesField = byId('distribucions');
  var fileField = byId('fitxer');
  var errorNote = byId('error');
  var emptyNote = byId('buit');
  var preview = byId('vista');
  var share = byId('comparteix');
  var siteRow = byId('lloc-camp');
  var siteField = byId('lloc');
  var linkField = byId('enllac');
  var pageRow = byId('pagina-camp');
  var pageField = byId('pagina');
  var status = byId('estat');

  var language = zqTeacherWords.language;
  var t = zqTeacherWords.t;
  zqTeacherWords.showPage('teacher.classe.title');
  // Numbers as the language writes them: a decimal comma in Catalan and Spanish.
  // One formatter for them all: a set of 99 charts writes some 2,000 numbers.
  var numberFormat = new Intl.NumberFormat(language, { maximumFractionDigits: 2, useGrouping: false });
  function number(n) { return numberFormat.format(Number(n)); }

  function say(text) { status.textContent = text; }

  // The site's address for the link: this page's folder where it is served;
  // from the disk, the one the teacher types.
  var served = /^https?:$/.test(location.protocol);
  siteRow.hidden = served;
  function siteAddress() {
    if (served) return new URL('./', location.href).href;
    var typed = siteField.value.trim();
    if (!/^https?:\/\/[^\s/]+/i.test(typed)) return null;
    try {
      return new URL(typed.replace(/[^/]*\.html?$/i, '').replace(/([^/])$/, '$1/')).href;
    } catch (e) {
      return null;
    }
  }

  // A set file's text: the title line (quoted as CSV quotes it where it
  // holds a separator) and then the distributions as typed.
  function quotedField(text) {
    return /[;,\t"]|^\s*#/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
  }
  function setText() {
    return quotedField(titleField.value.trim()) + '\n' + linesField.value.replace(/\r\n?/g, '\n') + '\n';
  }

  // An opened set file into the two fields: its title line's first field,
  // then every line after it.
  function firstField(line) {
    var quoted = /^\s*"((?:[^"]|"")*)"/.exec(line);
    if (quoted) return quoted[1].replace(/""/g, '"');
    return line.split(/[;,\t]/)[0].trim();
  }
  function openSet(text) {
    var lines = text.replace(/^\ufeff/, '').split(/\r\n|\r|\n/);
    var at = lines.findIndex(function (line) { return !/^\s*(#|$)/.test(line) && !/^[\s;,\t]*$/.test(line); });
    titleField.value = at < 0 ? '' : firstField(lines[at]);
    linesField.value = at < 0 ? '' : lines.slice(at + 1).join('\n').replace(/\n+$/, '');
    changed();
  }

  // The program's verdict through the report's code.
  function checkSet(code, text) {
    var size = code.lengthBytesUTF8(text) + 1;
    var at = code._malloc(size);
    var sizeAt = code._malloc(4);
    var answer = 0;
    try {
      if (!at || !sizeAt) throw new Error('no memory');
      code.stringToUTF8(text, at, size);
      answer = code._zq_set_check(at, sizeAt);
      if (!answer) throw new Error('no memory');
      var bytes = code.HEAPU8.slice(answer, answer + code.HEAP32[sizeAt >> 2]);
      return JSON.parse(new TextDecoder('utf-8').decode(bytes));
    } finally {
      [at, sizeAt, answer].forEach(function (p) { if (p) code._free(p); });
    }
  }

  var svgSpace = 'http://www.w3.org/2000/svg';
  function svg(name, attributes, parent) {
    var element = document.createElementNS(svgSpace, name);
    Object.keys(attributes).forEach(function (key) { element.setAttribute(key, attributes[key]); });
    if (parent) parent.appendChild(element);
    return element;
  }
  // A distribution as the program's chart shows it: bars for X = 1 to 10 on
  // a scale of 0 to 14, the mean and the median marked on the axis.
  function chart(example) {
    var width = 230;
    var height = 120;
    var base = 100;
    var column = function (x) { return 10 + (x - 0.5) * 21; };
    var picture = svg('svg', { viewBox: '0 0 ' + width + ' ' + height, role: 'img',
      'aria-label': t('teacher.classe.chartLabel', { frequencies: example.frequencies.map(number).join('; ') }) });
    example.frequencies.forEach(function (f, i) {
      var tall = (f / 14) * 90;
      svg('rect', { class: 'barra', x: column(i + 1) + 2, y: base - tall, width: 17, height: tall }, picture);
      svg('text', { class: 'xifra', x: column(i + 1) + 10.5, y: base + 11 }, picture).textContent = String(i + 1);
    });
    svg('line', { class: 'eix', x1: 10, y1: base, x2: column(11), y2: base }, picture);
    svg('line', { class: 'mitjana', x1: column(example.mean + 0.5), y1: 4, x2: column(example.mean + 0.5), y2: base }, picture);
    svg('line', { class: 'mediana', x1: column(example.median + 0.5), y1: 4, x2: column(example.median + 0.5), y2: base }, picture);
    return picture;
  }

  function showExamples(examples) {
    preview.textContent = '';
    emptyNote.hidden = examples.length > 0;
    examples.forEach(function (example) {
      var item = document.createElement('li');
      var name = document.createElement('h3');
      name.textContent = example.name;
      item.appendChild(name);
      item.appendChild(chart(example));
      var values = document.createElement('p');
      var mean = document.createElement('span');
      mean.className = 'clau-mitjana';
      mean.textContent = t('teacher.classe.mean', { value: number(example.mean) });
      var median = document.createElement('span');
      median.className = 'clau-mediana';
      median.textContent = t('teacher.classe.median', { value: number(example.median) });
      values.append(mean, ' \u00b7 ', median, ' \u00b7 ', t('teacher.classe.total', { value: number(example.total) }));
      item.appendChild(values);
      preview.appendChild(item);
    });
  }

  // The reader's reason is in English words, as the program writes them for
  // the command line: it is marked so, inside the page's own sentence.
  function showRefusal(verdict) {
    errorNote.textContent = '';
    var id = verdict.line === 1 ? 'teacher.classe.badTitle' : verdict.line > 1 ? 'teacher.classe.badLine'
      : 'teacher.classe.badSet';
    var parts = t(id, { line: verdict.line - 1, reason: '\u0000' }).split('\u0000');
    var reason = document.createElement('span');
    reason.lang = 'en';
    reason.textContent = verdict.reason;
    errorNote.append(parts[0], reason, parts.slice(1).join(''));
  }

  // The set now in the fields, checked: its verdict, its text and its coded form.
  var current = null;
  var checking = 0;
  function changed() {
    var mine = ++checking;
    current = null;
    share.hidden = true;
    say('');
    var text = setText();
    if (!titleField.value.trim()) {
      errorNote.textContent = t('teacher.classe.noTitle');
      showExamples([]);
      return;
    }
    zqFiles.report().then(function (code) {
      if (mine !== checking) return null;
      var verdict = checkSet(code, text);
      if (!verdict.ok) {
        showRefusal(verdict);
        showExamples([]);
        return null;
      }
      errorNote.textContent = '';
      showExamples(verdict.examples);
      return ZqSet.encode(text).then(function (coded) {
        if (mine !== checking) return;
        current = { verdict: verdict, text: text, coded: coded };
        share.hidden = false;
        makeLink();
      });
    }).catch(function (error) {
      if (mine === checking) errorNote.textContent = t('teacher.classe.failed', { error: String(error) });
    });
  }

  function makeLink() {
    linkField.value = '';
    if (!current) return;
    var site = siteAddress();
    if (!site) {
      linkField.value = '';
      say(siteField.value.trim() ? t('teacher.classe.badAddress') : '');
      return;
    }
    var link = ZqSet.link(site, current.coded);
    if (link.length > longestLink) {
      say(t('teacher.classe.tooLong', { n: link.length, most: number(longestLink) }));
      return;
    }
    linkField.value = link;
    say('');
  }

  // A file name from the set's title: letters, digits and dashes.
  function fileName(prefix, extension) {
    var stem = current.verdict.title.normalize('NFD').replace(/[\u0300-\u036f]/g, '')
      .replace(/[^A-Za-z0-9]+/g, '-').replace(/^-+|-+$/g, '').slice(0, 40) || 'conjunt';
    return prefix + stem + extension;
  }

  // The program's single-file page with the set in its data block.
  // (The closing tag is written in two parts so that this script may be put
  // inline.)
  var blockOpen = '<script type="text/plain" id="zq-conjunt">';
  var blockMark = blockOpen + '<\/script>';
  function pageWithSet(page) {
    if (page.indexOf(blockMark) < 0 || page.indexOf('id="zq-program"') < 0) {
      throw new Error(t('teacher.classe.notProgramPage'));
    }
    return page.replace(blockMark, function () {
      return blockOpen + current.coded + '<\/script>';
    });
  }
  function savePage(page) {
    var name = fileName('zeltoraquimbavest-', '.html');
    zqFiles.save(new Blob([pageWithSet(page)], { type: 'text/html' }), name);
    pageRow.hidden = true;
    say(t('teacher.classe.saved', { name: name }));
  }

  // The SCORM package: the site's manifest and single-file pages, the
  // program's with the set inside. Only a served lesson page has them at hand.
  var scormButton = byId('desa-scorm');
  scormButton.hidden = !served;
  scormButton.addEventListener('click', function () {
    if (!current) return;
    var fetched = function (name) {
      return fetch(name).then(function (response) {
        if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
        return response.text();
      });
    };
    var encoder = new TextEncoder();
    Promise.all(['imsmanifest.xml', 'zeltoraquimbavest.html', 'zeltoraquimbavest-informe.html'].map(fetched))
      .then(function (texts) {
        return zqZip.zip([
          { name: 'imsmanifest.xml', bytes: encoder.encode(texts[0]) },
          { name: 'zeltoraquimbavest.html', bytes: encoder.encode(pageWithSet(texts[1])) },
          { name: 'zeltoraquimbavest-informe.html', bytes: encoder.encode(texts[2]) },
        ]);
      })
      .then(function (blob) {
        var name = fileName('zeltoraquimbavest-scorm12-', '.zip');
        zqFiles.save(blob, name);
        say(t('teacher.classe.saved', { name: name }));
      })
      .catch(function (error) { say(t('teacher.classe.failed', { error: error.message || String(error) })); });
  });

  titleField.addEventListener('input', changed);
  linesField.addEventListener('input', changed);
  siteField.addEventListener('input', makeLink);
  fileField.addEventListener('change', function () {
    var file = fileField.files[0];
    if (!file) return;
    file.text().then(openSet, function (error) { say(String(error)); });
    fileField.value = '';
  });

  byId('copia').addEventListener('click', function () {
    if (!linkField.value) return;
    linkField.select();
    var done = function () { say(t('teacher.classe.copied')); };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(linkField.value).then(done, function () {
        say(t('teacher.classe.copyByHand'));
      });
    } else {
      say(t('teacher.classe.copyByHand'));
    }
  });

  byId('desa-conjunt').addEventListener('click', function () {
    if (!current) return;
    var name = fileName('', '.csv');
    zqFiles.save(new Blob([current.text], { type: 'text/csv' }), name);
    say(t('teacher.classe.saved', { name: name }));
  });

  // Served, the single-file page lies beside this one; from the disk the
  // browser reads no file unasked: the teacher chooses it.
  byId('desa-pagina').addEventListener('click', function () {
    if (!current) return;
    var asking = function () {
      pageRow.hidden = false;
      say(t('teacher.classe.pageMissing'));
      pageField.focus();
    };
    if (!served) {
      asking();
      return;
    }
    fetch('zeltoraquimbavest.html').then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.text();
    }).then(savePage, asking);
  });
  pageField.addEventListener('change', function () {
    var file = pageField.files[0];
    if (!file) return;
    pageField.value = '';
    file.text().then(savePage).catch(function (error) { say(error.message || String(error)); });
  });

  changed();
})();
