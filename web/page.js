// The page around the program's picture: the on-screen keys, the current
// screen's enabled, and its legend; a tap on the picture as the screen's one
// obvious key; F9 and F10's buttons, which ask first; the live description
// for screen readers, the flash of the frame with every beep, the cue to
// click when the picture does not have the keyboard, the help, the settings
// (the language, texts.js, and the picture's scaling), the keyboard given
// back to the picture after any use of a control by pointer, and the new
// start after the end. The program (zeltoraquimbavest.js) reads Module, made
// here.
var Module = (function () {
  'use strict';
  var byId = function (id) { return document.getElementById(id); };
  var canvas = byId('screen');
  var frame = byId('frame');
  var cue = byId('cue');
  var controls = byId('controls');
  var legend = byId('legend');
  var keys = byId('keys');
  var description = byId('description');
  var ended = byId('ended');
  var restart = byId('restart');
  var help = byId('help');
  var helpButton = byId('help-button');
  var settings = byId('settings');
  var scaling = byId('scaling');
  var language = byId('language');
  var leave = byId('leave');
  var programEnded = false;
  var screenKeys = null;

  var press = function (key, repeat) {
    if (Module.pressKey) Module.pressKey(key, repeat);
  };
  // A key pressed by a tap or a click leaves the keyboard with the picture.
  var focusPicture = function () {
    if (document.activeElement !== canvas) canvas.focus({ preventScroll: true });
  };

  // The cue shows while the keys typed would not reach the program: the page
  // (in a platform's frame, say) or another of its elements has the focus.
  var updateCue = function () {
    var active = document.activeElement;
    var here = active === canvas || active === document.body || active === null;
    cue.hidden = programEnded || (document.hasFocus() && here);
  };
  ['focus', 'blur'].forEach(function (type) {
    window.addEventListener(type, updateCue);
    canvas.addEventListener(type, updateCue);
  });
  document.addEventListener('focusin', updateCue);

  // The live region says only what changed: the words the new description
  // shares with the old at its start and end stay as they were, and the rest
  // is added anew, which is what a screen reader reads out. Its whole text is
  // always the description.
  var describe = function (text) {
    var words = text.split(/(\s+)/).filter(function (w) { return w !== ''; });
    var shown = Array.prototype.slice.call(description.childNodes);
    var same = function (node, word) { return node.textContent === word; };
    var head = 0;
    while (head < shown.length && head < words.length && same(shown[head], words[head])) head++;
    var tail = 0;
    while (tail < shown.length - head && tail < words.length - head &&
           same(shown[shown.length - 1 - tail], words[words.length - 1 - tail])) tail++;
    shown.slice(head, shown.length - tail).forEach(function (node) { node.remove(); });
    var next = shown[shown.length - tail] || null;
    words.slice(head, words.length - tail).forEach(function (word) {
      var span = document.createElement('span');
      span.textContent = word;
      description.insertBefore(span, next);
    });
  };

  // A table the screen shows, as the program gives it: the live region says
  // the screen's title and prompt, and the canvas points to the table.
  var screenTable = byId('screen-table');
  var showTable = function (table) {
    screenTable.replaceChildren();
    screenTable.hidden = !table;
    if (!table) {
      canvas.removeAttribute('aria-details');
      return;
    }
    var cell = function (tag, text, scope) {
      var node = document.createElement(tag);
      node.textContent = text;
      if (scope) node.scope = scope;
      return node;
    };
    screenTable.createCaption().textContent = table.caption;
    var head = screenTable.createTHead().insertRow();
    table.columns.forEach(function (text) { head.append(cell('th', text, 'col')); });
    var body = screenTable.createTBody();
    table.rows.forEach(function (cells) {
      var row = body.insertRow();
      row.append(cell('th', cells[0], 'row'));
      cells.slice(1).forEach(function (text) { row.append(cell('td', text)); });
    });
    canvas.setAttribute('aria-details', 'screen-table');
  };

  // The page's dialogs give the focus back where it was when they opened:
  // to the picture after a tap or a click (the buttons that open them never
  // take the focus from a pointer), to the button from the keyboard.
  var openDialog = function (dialog, first) {
    if (document.querySelector('dialog[open]')) return false;
    var before = document.activeElement;
    dialog.addEventListener('close', function () {
      var usable = before && before.isConnected && before !== document.body &&
        !before.disabled && !before.closest('[hidden]');
      (usable ? before : canvas).focus({ preventScroll: true });
    }, { once: true });
    dialog.showModal();
    first.focus({ preventScroll: true });
    // A long dialog opens at its top, whichever of its controls has the focus.
    dialog.scrollTop = 0;
    return true;
  };
  var openHelp = function () { openDialog(help, byId('help-close')); };
  helpButton.addEventListener('click', openHelp);
  byId('settings-button').addEventListener('click', function () {
    openDialog(settings, language);
  });

  // The buttons F9 and F10 ask first, the harmless answer the default; the
  // keyboard's F9 and F10 act at once.
  var questions = {
    F9: { question: 'page.leave.f9.question', yes: 'page.leave.f9.yes' },
    F10: { question: 'page.leave.f10.question', yes: 'page.leave.f10.yes' },
  };
  var asked = null;
  var askWords = function (key) {
    byId('leave-question').textContent = ZqTexts.text(questions[key].question);
    byId('leave-yes').textContent = ZqTexts.text(questions[key].yes);
  };
  var ask = function (key) {
    askWords(key);
    leave.returnValue = '';
    if (openDialog(leave, byId('leave-no'))) asked = key;
  };
  leave.addEventListener('close', function () {
    // A close event comes as a task of its own: one of an earlier question
    // may arrive once the next is open, and is not this one's answer.
    if (leave.open) return;
    var key = asked;
    asked = null;
    if (key && leave.returnValue === 'yes') press(key, false);
  });
  ZqKeys.wireAsking(controls.querySelectorAll('#always [data-key]'), ask);

  // A tap on the picture, or a click on it once it has the keyboard, is the
  // screen's one obvious key where it has one; the click that gives it the
  // keyboard is none.
  canvas.addEventListener('pointerdown', function (event) {
    if (event.button !== 0 || !event.isPrimary) return;
    var focused = document.activeElement === canvas && document.hasFocus();
    if (event.pointerType !== 'touch' && !focused) return;
    var key = ZqKeys.pictureKey(screenKeys);
    if (key) press(key, false);
    if (event.pointerType === 'touch') focusPicture();
  });

  // A control used by a pointer leaves the keyboard with the picture: its
  // buttons never take the focus, and what a click has moved it to gives it
  // back, so that the arrows, the space bar and the digits always reach the
  // program; a text field keeps it to be typed in, and an open dialog keeps
  // its own.
  var notTyped = /^(button|checkbox|radio|range|reset|submit|color|file|image)$/;
  var typedIn = function (element) {
    if (!element) return false;
    if (element.tagName === 'INPUT') return !notTyped.test(element.type);
    return element.isContentEditable || element.tagName === 'TEXTAREA' || element.tagName === 'SELECT';
  };
  var pagePointer = function (event) {
    return event.button === 0 && !event.target.closest('dialog') &&
      event.target.closest('button, label, summary, a, [role="button"]') &&
      !document.querySelector('dialog[open]');
  };
  document.addEventListener('pointerdown', function (event) {
    if (pagePointer(event) && !typedIn(event.target)) event.preventDefault();
  });
  document.addEventListener('click', function (event) {
    if (event.detail === 0 || !pagePointer(event)) return;
    if (!typedIn(document.activeElement) && !programEnded) focusPicture();
  });

  // Sharp by default; ?scaling=nearest for whole pixels, each 2 or 3 rows of
  // the screen tall by turns, as the browser enlarges them.
  var address = new URL(location.href);
  scaling.value = address.searchParams.get('scaling') === 'nearest' ? 'nearest' : 'sharp';
  scaling.addEventListener('change', function () {
    address.searchParams.set('scaling', scaling.value);
    try {
      history.replaceState(null, '', address);
    } catch (e) {
      // A page opened from the disk may not be given another address.
    }
    Module.scaling = scaling.value;
    if (Module.setScaling) Module.setScaling(scaling.value);
  });

  // The language: the settings show the one wanted, and a choice there is
  // the page's at once and the program's at its next case.
  language.value = ZqTexts.wanted();
  language.addEventListener('change', function () { ZqTexts.choose(language.value); });
  var loadFailure = null;
  ZqTexts.onChange(function () {
    language.value = ZqTexts.wanted();
    if (leave.open && asked) askWords(asked);
    if (loadFailure) legend.textContent = ZqTexts.text('page.loadFailed', { error: loadFailure });
  });
  ZqTexts.update();

  var showKeys = ZqKeys.build(keys, press, focusPicture);

  restart.addEventListener('click', function () {
    programEnded = false;
    ended.hidden = true;
    controls.hidden = false;
    canvas.focus();
    updateCue();
    Module.restartProgram();
  });

  // The picture takes the keys at once, unless the page is in another's
  // frame, whose keys it would take from under the pupil: there the cue asks
  // for a click.
  if (window.top === window.self) canvas.focus({ preventScroll: true });
  updateCue();

  return {
    canvas: canvas,
    scaling: scaling.value,
    keysTypedEarly: window.zqKeysTypedEarly || [],
    onScreenNotes: function (notes) {
      legend.textContent = notes.legend;
      screenKeys = notes.keys || null;
      // A key button with the focus that the new screen does not take gives
      // the keyboard to the picture.
      if (showKeys(screenKeys)) focusPicture();
      describe(notes.description);
    },
    onScreenTable: showTable,
    // The program's words (the legend, the live description, the screen's
    // table) are in its language, which follows the page's only from the
    // next case: a screen reader reads them in their own.
    onProgramLanguage: function (code) {
      [legend, description, screenTable].forEach(function (element) { element.lang = code; });
    },
    onBell: function (lit) {
      frame.classList.toggle('bell', lit);
    },
    onHelpKey: openHelp,
    // The language the program is to speak ("ca", "es" or "en"), read at its
    // start and at each new case.
    language: function () { return ZqTexts.wanted(); },
    languageTable: function (code) { return ZqTexts.programTable(code); },
    onProgramEnded: function () {
      programEnded = true;
      controls.hidden = true;
      ended.hidden = false;
      updateCue();
      restart.focus();
    },
    canvasSize: function () { return ZqFirstPicture.measure(canvas); },
    instantiateWasm: function (imports, receive) {
      // The program starts in the language wanted: its table first, where
      // the program lacks it.
      Promise.all([zqCompiled, ZqFirstPicture.shown, ZqTexts.programTableLoaded()]).then(function (ready) {
        var module = ready[0];
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receive(instance, module);
        });
      }).catch(function (error) {
        loadFailure = String(error);
        legend.textContent = ZqTexts.text('page.loadFailed', { error: loadFailure });
      });
      return {};
    },
    printErr: function (text) { console.error(text); }
  };
})();
