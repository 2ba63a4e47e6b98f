// The on-screen keys: for the keys the current screen acts on, one button a
// key (a pad of digits with Retrocés and Retorn where a number is typed, one
// "Continua" where any key goes on), and F9 and F10 always. A tap or a click
// is exactly that key pressed; a held arrow repeats as a held key does. Each
// is a <button data-key="TOKEN">, TOKEN the key's name in the program's key
// scripts, with a Catalan name.
var ZqKeys = (function () {
  'use strict';

  // As a keyboard's typematic: the first repeat after half a second, then
  // about thirty a second.
  var repeatDelay = 500;
  var repeatInterval = 33;

  // By key-script token: what the button shows (label, and a caption in
  // smaller type), its name where the label is a symbol, the page's name of
  // the key it presses, and whether holding it repeats.
  var named = {
    any: { token: 'space', label: 'Continua', key: ' ' },
    space: { label: 'Espai', key: ' ', wide: true },
    enter: { label: 'Retorn', key: 'Enter', wide: true },
    backspace: { label: 'Retrocés', key: 'Backspace', wide: true },
    left: { label: '←', name: 'Fletxa esquerra', key: 'ArrowLeft', repeats: true },
    right: { label: '→', name: 'Fletxa dreta', key: 'ArrowRight', repeats: true },
    up: { label: '↑', name: 'Fletxa amunt', key: 'ArrowUp', repeats: true },
    down: { label: '↓', name: 'Fletxa avall', key: 'ArrowDown', repeats: true },
    home: { label: 'Inici', key: 'Home' },
    end: { label: 'Fi', key: 'End' },
    pgup: { label: 'RePàg', key: 'PageUp' },
    pgdn: { label: 'AvPàg', key: 'PageDown' },
    ins: { label: 'Insert', key: 'Insert' },
    del: { label: 'Supr', key: 'Delete' },
    esc: { label: 'Esc', key: 'Escape' },
    f9: { caption: 'F9', label: 'Cas nou', key: 'F9', wide: true },
    f10: { caption: 'F10', label: 'Surt', key: 'F10', wide: true },
  };
  var characters = {
    '.': { name: 'Punt' },
    '-': { name: 'Menys' },
    S: { caption: 'sí' },
    N: { caption: 'no' },
  };

  // The button of a token; one letter stands for both of its cases.
  function keyOf(token) {
    if (Array.from(token).length === 1) {
      var character = token.toUpperCase();
      var extra = characters[character] || {};
      return { token: character, label: character, key: character, name: extra.name,
        caption: extra.caption };
    }
    var spec = named[token.toLowerCase()];
    if (!spec) return null;
    return { token: spec.token || token.toLowerCase(), label: spec.label, key: spec.key,
      name: spec.name, caption: spec.caption, repeats: spec.repeats, wide: spec.wide };
  }

  // The groups of buttons for the screen's tokens, in their order, without
  // repeats: a pad where all ten digits and Enter are among them, then a row
  // of the others.
  function layout(tokens) {
    var keys = [];
    var seen = {};
    tokens.forEach(function (token) {
      var key = keyOf(token);
      if (key && !seen[key.token]) {
        seen[key.token] = true;
        keys.push(key);
      }
    });
    var digits = '0123456789'.split('');
    var typed = digits.every(function (d) { return seen[d]; }) && seen.enter;
    if (!typed) return [{ kind: 'row', keys: keys }];
    var inPad = function (k) { return k.token.length === 1 && '0123456789.-'.indexOf(k.token) >= 0; };
    var byToken = {};
    keys.forEach(function (k) { byToken[k.token] = k; });
    // The digits as on a calculator, the point and the minus beside the 0.
    var pad = ['7', '8', '9', '4', '5', '6', '1', '2', '3', '-', '0', '.'].map(function (t) {
      return byToken[t] || null;
    });
    pad.push(byToken.backspace || null, byToken.enter);
    return [
      { kind: 'pad', keys: pad },
      { kind: 'row', keys: keys.filter(function (k) {
        return !inPad(k) && k.token !== 'backspace' && k.token !== 'enter';
      }) },
    ];
  }

  // Makes a button press its key: at once when a pointer goes down on it
  // (and, for a repeating key, again and again while it stays down), or when
  // it is clicked by its own keys or a screen reader. A pointer's click that
  // follows is no key: where a tap has changed the screen, it falls on the
  // next screen's button. After a press by pointer, the picture has the
  // keyboard.
  function wire(button, key, press, afterPointer) {
    var timer = 0;
    var stop = function () {
      clearTimeout(timer);
      timer = 0;
      button.classList.remove('held');
    };
    var again = function () {
      // A key that the screen no longer has is let go.
      if (!button.isConnected) return stop();
      press(key.key, true);
      timer = setTimeout(again, repeatInterval);
    };
    button.addEventListener('pointerdown', function (event) {
      if (event.button !== 0) return;
      // No focus move, no text selection, no mouse events after a touch.
      event.preventDefault();
      stop();
      button.classList.add('held');
      press(key.key, false);
      if (key.repeats) {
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
      if (event.detail === 0) press(key.key, false);
    });
    // A long press is a held key, never a menu.
    button.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  }

  function makeButton(key, press, afterPointer) {
    var button = document.createElement('button');
    button.type = 'button';
    button.className = 'key' + (key.wide ? ' wide' : '');
    button.dataset.key = key.token;
    if (key.caption) {
      var caption = document.createElement('span');
      caption.className = 'caption';
      caption.textContent = key.caption;
      button.append(caption, ' ');
    }
    button.append(key.label);
    if (key.name) button.setAttribute('aria-label', key.name);
    wire(button, key, press, afterPointer);
    return button;
  }

  // Puts the buttons of the tokens into the box, in place of what it held.
  function render(box, tokens, press, afterPointer) {
    var groups = layout(tokens).map(function (group) {
      var element = document.createElement('div');
      element.className = group.kind;
      group.keys.forEach(function (key) {
        if (key) {
          element.append(makeButton(key, press, afterPointer));
        } else {
          var gap = document.createElement('span');
          gap.className = 'gap';
          element.append(gap);
        }
      });
      return element;
    }).filter(function (element) { return element.childNodes.length > 0; });
    box.replaceChildren.apply(box, groups);
  }

  // Wires the buttons the page has of its own (F9 and F10) by their data-key.
  function wireStatic(buttons, press, afterPointer) {
    Array.prototype.forEach.call(buttons, function (button) {
      wire(button, keyOf(button.dataset.key), press, afterPointer);
    });
  }

  return { layout: layout, render: render, wireStatic: wireStatic, repeatDelay: repeatDelay,
    repeatInterval: repeatInterval };
})();
