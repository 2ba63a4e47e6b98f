// The on-screen keys: every key any screen acts on has one button, always
// in the same place, so that a second tap lands on the key it aims at even
// when the first has changed the screen; the keys the current screen does not
// take are shown disabled where they stand. A tap or a click is exactly that
// key pressed; a held arrow repeats as a held key does. Each is a
// <button data-key="TOKEN">, TOKEN the key's name in the program's key
// scripts, with a name in the page's language (texts.js), renamed when it
// changes. F9 and F10, which leave the case or the program, are the page's
// own buttons, apart from these, and ask first.
var ZqKeys = (function () {
  'use strict';

  // As a keyboard's typematic: the first repeat after half a second, then
  // about thirty a second.
  var repeatDelay = 500;
  var repeatInterval = 33;

  // By key-script token: what the button shows (label, and a caption in
  // smaller type), its name where the label is a symbol, the page's name of
  // the key it presses, and whether holding it repeats. A word is named by
  // its catalogue id (#id); anything else is shown as it is.
  var named = {
    space: { label: '#page.key.space', key: ' ' },
    enter: { label: '#page.key.enter', key: 'Enter' },
    backspace: { label: '#page.key.backspace', key: 'Backspace' },
    left: { label: '←', name: '#page.key.left', key: 'ArrowLeft', repeats: true },
    right: { label: '→', name: '#page.key.right', key: 'ArrowRight', repeats: true },
    home: { label: '#page.key.home', key: 'Home' },
    f9: { caption: 'F9', label: '#page.key.f9', key: 'F9' },
    f10: { caption: 'F10', label: '#page.key.f10', key: 'F10' },
  };
  var characters = {
    '.': { name: '#page.key.point' },
    '-': { name: '#page.key.minus' },
  };
  // The two answers of a question, in their places (the style sheet's .yes
  // and .no), whatever letters the program's language answers with: the
  // Catalan S and N until a question asks for others (English Y and N).
  var answers = [{ letter: 'S', caption: '#page.key.yes', place: 'yes' },
    { letter: 'N', caption: '#page.key.no', place: 'no' }];
  var words = function (shown) {
    return shown && shown.charAt(0) === '#' ? ZqTexts.text(shown.slice(1)) : shown;
  };
  // Every key a screen of the program acts on, in the order a keyboard's
  // Tab goes through them: the digits as on a phone, the point, the minus,
  // the keys that end a number, the answers, the arrow's keys, the space bar.
  // The style sheet gives each its place by its token.
  var all = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '.', '-', 'backspace', 'enter',
    'S', 'N', 'left', 'right', 'home', 'space'];
  // The space bar's button where any key goes on.
  var anyLabel = '#page.key.any';

  // The button of a token; one letter stands for both of its cases, and
  // "any" is the space bar's.
  function keyOf(token) {
    if (Array.from(token).length === 1) {
      var character = token.toUpperCase();
      var extra = characters[character] || {};
      answers.forEach(function (answer) {
        if (answer.letter === character) extra = answer;
      });
      return { token: character, label: character, key: character, name: extra.name,
        caption: extra.caption, place: extra.place };
    }
    var lower = token.toLowerCase();
    if (lower === 'any') lower = 'space';
    var spec = named[lower];
    if (!spec) return null;
    return { token: lower, label: spec.label, key: spec.key, name: spec.name,
      caption: spec.caption, repeats: spec.repeats };
  }

  // The tokens of the buttons a screen's keys enable, and whether any key goes on.
  function enabledBy(tokens) {
    var on = {};
    (tokens || []).forEach(function (token) {
      var key = keyOf(token);
      if (key) on[key.token] = true;
    });
    return on;
  }

  // Makes a button act: at once when a pointer goes down on it (and, for a
  // repeating key, again and again while it stays down), or when it is
  // clicked by its own keys or a screen reader. A pointer's click that
  // follows is no second act. A disabled button does nothing. After a press
  // by pointer, the picture has the keyboard.
  function wire(button, act, repeats, afterPointer) {
    var timer = 0;
    var stop = function () {
      clearTimeout(timer);
      timer = 0;
      button.classList.remove('held');
    };
    var again = function () {
      // A key that the screen no longer takes is let go.
      if (button.disabled || !button.isConnected) return stop();
      act(true);
      timer = setTimeout(again, repeatInterval);
    };
    button.addEventListener('pointerdown', function (event) {
      if (event.button !== 0) return;
      // No focus move, no text selection, no mouse events after a touch.
      event.preventDefault();
      stop();
      if (button.disabled) return;
      button.classList.add('held');
      act(false);
      if (repeats) {
        button.setPointerCapture(event.pointerId);
        timer = setTimeout(again, repeatDelay);
      }
      if (afterPointer) afterPointer();
    });
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) {
      button.addEventListener(type, stop);
    });
    button.addEventListener('click', function (event) {
      // A click by a pointer counts one or more; by keys or a screen reader, none.
      if (event.detail === 0 && !button.disabled) act(false);
    });
    // A long press is a held key, never a menu.
    button.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  }

  // A button's words, in the page's language of now.
  function name(button, key) {
    if (key.caption) button.querySelector('.caption').textContent = words(key.caption);
    if (key.name) button.setAttribute('aria-label', words(key.name));
  }

  function makeButton(key) {
    var button = document.createElement('button');
    button.type = 'button';
    button.className = key.place ? 'key ' + key.place : 'key';
    button.dataset.key = key.token;
    if (key.caption) {
      var caption = document.createElement('span');
      caption.className = 'caption';
      button.append(caption, ' ');
    }
    var label = document.createElement('span');
    label.className = 'label';
    label.textContent = words(key.label);
    button.append(label);
    name(button, key);
    return button;
  }

  // Fills the box with every key's button, all disabled until a screen
  // takes them; returns what sets them for a screen's tokens.
  function build(box, press, afterPointer) {
    var buttons = all.map(function (token) {
      var key = keyOf(token);
      var button = makeButton(key);
      button.disabled = true;
      // The key of the button as it stands: an answer's letter may change.
      wire(button, function (repeat) { press(keyOf(button.dataset.key).key, repeat); }, key.repeats,
        afterPointer);
      return button;
    });
    box.replaceChildren.apply(box, buttons);
    var answerButtons = answers.map(function (answer) { return box.querySelector('.' + answer.place); });
    // A question's two letters, as the screen takes them (yes, then no), are
    // its answers' buttons' from then on.
    var answerWith = function (tokens) {
      var letters = (tokens || []).filter(function (t) { return /^[A-Za-z]$/.test(t); });
      if (letters.length !== 2 || letters.length !== tokens.length) return;
      letters.forEach(function (letter, i) {
        answers[i].letter = letter.toUpperCase();
        answerButtons[i].dataset.key = answers[i].letter;
        answerButtons[i].querySelector('.label').textContent = answers[i].letter;
      });
    };
    var spaceLabel = box.querySelector('[data-key="space"] .label');
    var shownTokens = null;
    ZqTexts.onChange(function () {
      buttons.forEach(function (button) {
        var key = keyOf(button.dataset.key);
        button.querySelector('.label').textContent = words(key.label);
        name(button, key);
      });
      show(shownTokens);
    });
    function show(tokens) {
      shownTokens = tokens;
      answerWith(tokens);
      var on = enabledBy(tokens);
      var leaving = null;
      buttons.forEach(function (button) {
        var disabled = !on[button.dataset.key];
        if (disabled && !button.disabled && document.activeElement === button) leaving = button;
        button.disabled = disabled;
      });
      var any = (tokens || []).some(function (t) { return t.toLowerCase() === 'any'; });
      spaceLabel.textContent = words(any ? anyLabel : named.space.label);
      return leaving;
    }
    return show;
  }

  // Wires the page's F9 and F10: a pointer, Enter on the button or a screen
  // reader asks first (ask(key) is given the page's name of the key).
  function wireAsking(buttons, ask) {
    Array.prototype.forEach.call(buttons, function (button) {
      var key = keyOf(button.dataset.key);
      button.addEventListener('pointerdown', function (event) {
        // The focus stays where it was, to come back to when the question closes.
        if (event.button === 0) event.preventDefault();
      });
      button.addEventListener('click', function () { ask(key.key); });
    });
  }

  // The token the picture stands for when tapped: the screen's one obvious
  // key, where any key or only the space bar goes on; null elsewhere.
  function pictureKey(tokens) {
    if (!tokens || tokens.length !== 1) return null;
    var token = tokens[0].toLowerCase();
    return token === 'any' || token === 'space' ? named.space.key : null;
  }

  return { all: all, build: build, wireAsking: wireAsking, pictureKey: pictureKey,
    repeatDelay: repeatDelay, repeatInterval: repeatInterval };
})();
