// The page's words in the pupil's language. Catalan is built into the page
// (zqPageTexts, made from the catalogue texts/page.json), so the first picture
// waits for nothing; Spanish and English are files of the site (texts-es.json,
// texts-en.json), fetched only once one is chosen and the first picture is on
// screen; the single-file page holds them in its data blocks.
//
// The language: ?lang=ca|es|en in the address, else the one a school's
// platform holds for its pupil, else the one chosen in the page's settings
// (kept in the browser for this copy of the site, as the log is), else the
// first of the browser's languages that the page has, else Catalan.
//
// The program carries its own words in Catalan only; another language's table
// (texts-program-es.bin, texts-program-en.bin) is fetched once that language
// is wanted, and the program reads it at its start or its next case
// (programTable).
//
// The markup names its words by catalogue id: data-text (the element's
// content), data-text-label (its aria-label), data-text-placeholder. A text
// may hold <kbd>, <a> and <span> marks, which become the element's own
// children of that kind (their attributes kept: a link's address, a span's
// class); nothing in a text is ever read as markup otherwise.
var ZqTexts = (function () {
  'use strict';
  var languages = ['ca', 'es', 'en'];
  var builtIn = window.zqPageTexts || {};
  var loaded = { ca: builtIn };
  var loading = {};
  var shown = 'ca';
  var listeners = [];

  // A language code as a browser, an address or a platform gives it
  // ("es-ES", "en_GB", "ca-ES-valencia", "EN"): one of the page's, or null.
  function codeOf(given) {
    if (typeof given !== 'string') return null;
    var primary = given.trim().toLowerCase().split(/[-_.@]/)[0];
    return languages.indexOf(primary) >= 0 ? primary : null;
  }

  // This copy of the site's setting, beside its log (registre.js).
  var settingKey = 'zeltoraquimbavest:' + location.pathname.replace(/\/index\.html$/, '/') + ':llengua';
  function setting() {
    try {
      return codeOf(window.localStorage.getItem(settingKey));
    } catch (error) {
      return null;
    }
  }

  function browserLanguage() {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (var i = 0; i < list.length; i++) {
      var code = codeOf(list[i]);
      if (code) return code;
    }
    return null;
  }

  var address = codeOf(new URL(location.href).searchParams.get('lang'));
  var platform = null;
  var chosen = null;

  // The language the page and the program are to speak now.
  function wanted() {
    return address || platform || chosen || setting() || browserLanguage() || 'ca';
  }

  function entry(id) {
    var own = loaded[shown] && loaded[shown][id];
    return own !== undefined ? own : builtIn[id];
  }

  // Replaces each {name} with its value.
  function fill(text, values) {
    return String(text).replace(/\{([a-z]+)\}/g, function (whole, name) {
      return values && Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : whole;
    });
  }

  // The text of an id in the language shown, its placeholders filled in; an
  // id the catalogue lacks is shown as itself, to be noticed.
  function text(id, values) {
    var found = entry(id);
    if (found === undefined) return id;
    return fill(Array.isArray(found) ? found[1] : found, values);
  }

  // A number as the language writes it: a decimal comma in Catalan and
  // Spanish, a point in English.
  function number(n) {
    return Number(n).toLocaleString(shown, { maximumFractionDigits: 2, useGrouping: false });
  }

  // A plural entry's form for n ([one, other], as gettext's n != 1), n written in.
  function count(id, n) {
    var found = entry(id);
    if (found === undefined) return id;
    var form = Array.isArray(found) ? found[n === 1 ? 0 : 1] : found;
    return fill(form, { n: number(n) });
  }

  // The element's children of each kind, as they were in the markup: the
  // marks of its texts become copies of them.
  function kinds(element) {
    if (!element.zqKinds) {
      element.zqKinds = {};
      Array.prototype.forEach.call(element.children, function (child) {
        var kind = child.tagName.toLowerCase();
        if (!element.zqKinds[kind]) element.zqKinds[kind] = child.cloneNode(false);
      });
      // A word the markup sets apart from a sign before it keeps its blank.
      element.zqLead = element.children.length === 0 && /^ /.test(element.textContent) ? ' ' : '';
    }
    return element.zqKinds;
  }

  function put(element, words) {
    var own = kinds(element);
    var parts = element.zqLead ? [document.createTextNode(element.zqLead)] : [];
    var open = null;
    words.split(/(<\/?(?:kbd|a|span)>)/).forEach(function (piece) {
      var mark = /^<(\/?)(kbd|a|span)>$/.exec(piece);
      if (mark && !mark[1] && !open) {
        open = own[mark[2]] ? own[mark[2]].cloneNode(false) : document.createElement(mark[2]);
        parts.push(open);
      } else if (mark && mark[1] && open) {
        open = null;
      } else if (piece) {
        var node = document.createTextNode(piece);
        if (open) open.appendChild(node); else parts.push(node);
      }
    });
    element.replaceChildren.apply(element, parts);
  }

  var attributes = { textLabel: 'aria-label', textPlaceholder: 'placeholder' };
  // Every marked element in the root, in the language shown; a link to
  // another page of the site (data-lang-link) asks it for the same language.
  function apply(root) {
    Array.prototype.forEach.call((root || document).querySelectorAll(
      '[data-text], [data-text-label], [data-text-placeholder]'), function (element) {
      if (element.dataset.text) put(element, text(element.dataset.text));
      Object.keys(attributes).forEach(function (name) {
        if (element.dataset[name]) element.setAttribute(attributes[name], text(element.dataset[name]));
      });
    });
    Array.prototype.forEach.call((root || document).querySelectorAll('a[data-lang-link]'), function (link) {
      var page = link.getAttribute('href').split('?')[0];
      link.setAttribute('href', shown === 'ca' ? page : page + '?lang=' + shown);
    });
  }

  // Shows the page in the language wanted, once its words are here.
  function show(code) {
    if (code === shown) return;
    shown = code;
    document.documentElement.lang = code;
    apply(document);
    listeners.forEach(function (listener) { listener(code); });
  }

  // The words of a language: fetched once, after the first picture; a
  // failed fetch leaves the page as it is, to be tried at the next choice.
  function load(code) {
    if (loaded[code]) return Promise.resolve(loaded[code]);
    if (!loading[code]) {
      var first = window.ZqFirstPicture ? ZqFirstPicture.shown : Promise.resolve();
      loading[code] = first.then(function () {
        return zqFiles.blockBytes('zq-texts-' + code);
      }).then(function (bytes) {
        loaded[code] = JSON.parse(new TextDecoder().decode(bytes));
        return loaded[code];
      });
      loading[code].catch(function (error) {
        delete loading[code];
        console.warn('zeltoraquimbavest: no words in ' + code + ': ' + error.message);
      });
    }
    return loading[code];
  }

  // The program's table of a language other than Catalan, as bytes: fetched
  // once, after the first picture; a failed fetch is tried again at the next
  // choice, and the program speaks on as it did meanwhile.
  var programTables = {};
  var programLoading = {};
  function loadProgramTable(code) {
    if (code === 'ca' || programTables[code]) return Promise.resolve();
    if (!programLoading[code]) {
      var first = window.ZqFirstPicture ? ZqFirstPicture.shown : Promise.resolve();
      programLoading[code] = first.then(function () {
        return zqFiles.blockBytes('zq-program-texts-' + code);
      }).then(function (bytes) {
        programTables[code] = new Uint8Array(bytes);
      });
      programLoading[code].catch(function (error) {
        delete programLoading[code];
        console.warn('zeltoraquimbavest: no program words in ' + code + ': ' + error.message);
      });
    }
    return programLoading[code].catch(function () {});
  }

  function update() {
    var code = wanted();
    // The program speaks it once its words are here: a screen that waits
    // for any key is woken to take it at once.
    loadProgramTable(code).then(function () {
      if (window.Module && Module.wakeForLanguage && wanted() === code) Module.wakeForLanguage();
    });
    return load(code).then(function () {
      // Another choice may have come meanwhile.
      if (wanted() === code) show(code);
    }, function () {});
  }

  // The pupil's choice in the settings: kept for this copy of the site, and
  // in the address where the address had named one.
  function choose(code) {
    code = codeOf(code);
    if (!code) return update();
    chosen = code;
    try {
      window.localStorage.setItem(settingKey, code);
    } catch (error) {
      // A browser that keeps nothing keeps the choice for this visit.
    }
    if (address) {
      address = code;
      var url = new URL(location.href);
      url.searchParams.set('lang', code);
      try {
        history.replaceState(null, '', url);
      } catch (error) {
        // A page opened from the disk may not be given another address.
      }
    }
    if (platform) platform = code;
    return update();
  }

  // The language a school's platform holds for its pupil, if it is one of
  // the page's: it comes once the platform has answered.
  function fromPlatform(given) {
    var code = codeOf(given);
    if (!code || address) return update();
    platform = code;
    chosen = null;
    return update();
  }

  return {
    text: text, count: count, number: number, fill: fill, apply: apply,
    // The language the program is to speak: the one wanted, even while the
    // page still waits for its words.
    wanted: wanted, shown: function () { return shown; }, codeOf: codeOf,
    choose: choose, fromPlatform: fromPlatform, update: update,
    // The program's table of the language wanted once it is here (null for
    // Catalan, which it carries, and while it is fetched), and a promise of
    // it, which never fails.
    programTable: function (code) { return programTables[code] || null; },
    programTableLoaded: function () { return loadProgramTable(wanted()); },
    onChange: function (listener) { listeners.push(listener); },
  };
})();
