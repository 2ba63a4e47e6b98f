// The words of the teacher's pages (the class's report, informe.html, and the
// lesson page, classe.html): the page's language, ?lang=ca|es|en in its
// address (the pupil's page asks in its own), else Catalan, the language the
// pages are written in; their words in every language are the data block the
// site's build puts inside each (id zq-textos).
var zqTeacherWords = (function () {
  'use strict';

  var languages = ['ca', 'es', 'en'];
  var asked = new URLSearchParams(window.location.search).get('lang');
  var language = languages.indexOf(asked) >= 0 ? asked : 'ca';
  var textBlock = document.getElementById('zq-textos');
  var words = (textBlock ? JSON.parse(textBlock.textContent) : {})[language] || {};

  // The text with each {name} filled in; a count's form by values.n.
  function t(id, values) {
    var text = words[id];
    if (Array.isArray(text)) text = values && values.n === 1 ? text[0] : text[1];
    if (typeof text !== 'string') return id;
    return text.replace(/\{([a-z]+)\}/g, function (whole, name) {
      return values && Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : whole;
    });
  }

  // A text whose <code>…</code> become code elements, all else plain text:
  // nothing of it is read as markup.
  function showText(element, text) {
    element.textContent = '';
    text.split(/(<code>[^<]*<\/code>)/).forEach(function (part) {
      var code = /^<code>([^<]*)<\/code>$/.exec(part);
      if (code) {
        var item = document.createElement('code');
        item.textContent = code[1];
        element.appendChild(item);
      } else if (part) {
        element.appendChild(document.createTextNode(part));
      }
    });
  }

  // The page is written in Catalan; in another language its words are set,
  // its title from the text titleId.
  function showPage(titleId) {
    if (language === 'ca') return;
    document.documentElement.lang = language;
    document.title = t(titleId) + ' \u00b7 ZELTORAQUIMBAVEST';
    Array.prototype.forEach.call(document.querySelectorAll('[data-text]'), function (element) {
      showText(element, t(element.getAttribute('data-text')));
    });
  }

  return { language: language, t: t, showPage: showPage };
})();
