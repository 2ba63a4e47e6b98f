// The page around the program's picture: the on-screen keys of the current
// screen and its legend, the live description for screen readers, the flash
// of the frame with every beep, the cue to click when the picture does not
// have the keyboard, the help, the picture's scaling, and the new start after
// the end. The program
// (zeltoraquimbavest.js) reads Module, made here.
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
  var scaling = byId('scaling');
  var programEnded = false;
  var shownKeys = null;
  var focusBeforeHelp = null;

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

  var openHelp = function () {
    if (help.open) return;
    focusBeforeHelp = document.activeElement;
    help.showModal();
    byId('help-close').focus();
  };
  help.addEventListener('close', function () {
    var back = focusBeforeHelp;
    focusBeforeHelp = null;
    var usable = back && back.isConnected && back !== document.body && !back.closest('[hidden]');
    (usable ? back : canvas).focus({ preventScroll: true });
  });
  helpButton.addEventListener('click', openHelp);
  // Like the keys, a tap or a click leaves the focus where it was, to come
  // back to when the help closes; from the keyboard it comes back here.
  helpButton.addEventListener('pointerdown', function (event) {
    if (event.button === 0) event.preventDefault();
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
    canvas.focus();
  });

  ZqKeys.wireStatic(controls.querySelectorAll('#always [data-key]'), press, focusPicture);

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
    onScreenNotes: function (notes) {
      legend.textContent = notes.legend;
      var tokens = notes.keys ? notes.keys.join(' ') : '';
      if (tokens !== shownKeys) {
        ZqKeys.render(keys, notes.keys || [], press, focusPicture);
        shownKeys = tokens;
      }
      describe(notes.description);
    },
    onBell: function (lit) {
      frame.classList.toggle('bell', lit);
    },
    onHelpKey: openHelp,
    onProgramEnded: function () {
      programEnded = true;
      controls.hidden = true;
      ended.hidden = false;
      updateCue();
      restart.focus();
    },
    canvasSize: function () { return ZqFirstPicture.measure(canvas); },
    instantiateWasm: function (imports, receive) {
      Promise.all([zqCompiled, ZqFirstPicture.shown]).then(function (ready) {
        var module = ready[0];
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receive(instance, module);
        });
      }).catch(function (error) {
        legend.textContent = 'No s\'ha pogut carregar el programa (' + error + ').';
      });
      return {};
    },
    printErr: function (text) { console.error(text); }
  };
})();

// The chosen build's script (index.html), which reads Module, once the first
// picture is on screen; the single-file page has its own inline after this one.
if (zqScript) {
  ZqFirstPicture.shown.then(function () {
    var script = document.createElement('script');
    script.src = zqScript;
    script.async = true;
    document.body.appendChild(script);
  });
}
