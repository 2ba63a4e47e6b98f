// The JavaScript side of the browser front end (an Emscripten library): the
// canvas and the cursor blinking over it, the keyboard queue, the sleeps that
// hand control to the browser, the beep and its flash, the screen's notes, the
// end of the program and its new start, and the page's log. The page
// (index.html) gives Module.canvas, whose parent also holds the cursor, and
// Module.canvasSize() (its picture area in the screen's pixels), and may
// set Module.onProgramEnded, Module.onScreenNotes(notes), Module.onBell(lit),
// Module.onHelpKey(), Module.keysTypedEarly (the keydown events the page
// kept before this script ran), Module.scaling ('sharp', the default, or
// 'nearest') and Module.pupilName (a function giving the name the pupil
// typed), Module.pupilId (one giving the school platform's id of the pupil,
// inside one), Module.language (a function giving the code of the language
// the program is to speak: "ca", "es" or "en"), Module.languageTable(code)
// (the bytes of the program's table of the language, or null while the page
// has none), Module.onProgramLanguage(code)
// (told the language the program speaks from then on),
// Module.onFirstFrame() (called once the first picture is shown) and
// Module.onLogLine(line) (each line of the log as it is written; lines
// written before it is set wait in Module.logLinesUnheard); it calls
// Module.pressKey(key, repeat) for its own keys, Module.restartProgram() to
// start the program again, Module.setScaling(name) to change the scaling,
// Module.sessionLog() for the log's text and Module.pupilNameFault() for what
// is wrong with the typed name ("" when nothing; both null while the program
// is still loading), and Module.clearLog() to start the log afresh.

mergeInto(LibraryManager.library, {
  $ZQ: {
    keys: [],
    context: null,
    cursor: null,
    blink: null,
    frame: null,
    border: null,
    audio: null,
    tones: 0, // tones sounding or waiting for the audio to resume
    resume: null,
    timer: 0,
    longestTimer: 2147483647,
    wakeOnKey: false,
    ended: false,
    restartRequested: false,
    channel: null,
    // 'sharp' or 'nearest': how the program scales the picture to the
    // canvas's size in the screen's pixels. The browser then puts each pixel
    // on one of the screen's: its own enlargement blends at most sizes.
    scaling: 'sharp',
    // The canvas's size in the screen's pixels, as last laid out.
    screenSize: null,
    // What the page and its test may read: frames painted, when the first one
    // was on screen, keys pressed (by the keyboard or the page's buttons) and
    // taken, polls that found nothing since the last key, flashes of the bell,
    // the screen's last notes and table, and the language the program speaks.
    status: {
      frames: 0, firstFrameAt: null, keysPressed: 0, keysTaken: 0, quietPolls: 0, bells: 0,
      notes: null, table: null, ended: false, language: null,
    },

    // The keys of the PC keyboard that the program reads, by the names the
    // page gets for them; every typed character is one too. The rest are the
    // browser's and the page's: Tab moves the focus, F5 reloads, F1 is the
    // page's help, F11 and F12 are the browser's, and so are the Back and
    // Refresh keys and whatever is pressed with Ctrl or Alt.
    pcKeys: ['Enter', 'Backspace', 'Escape', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown',
      'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'F9', 'F10'],
    // A Chromebook has no Home, End, PageUp, PageDown, Delete nor function
    // keys: Chrome OS sends Search with the arrows, Backspace and the top row
    // as those. Should the Search key (Meta) still be down as they arrive,
    // they are those keys all the same.
    searchKeys: ['Home', 'End', 'PageUp', 'PageDown', 'Delete', 'F1', 'F9', 'F10'],

    typedCharacter: function(key) {
      return typeof key === 'string' && key.length > 0 && Array.from(key).length === 1;
    },

    programKey: function(event) {
      // AltGr types characters; on some systems it arrives as Ctrl and Alt.
      var altGr = event.getModifierState && event.getModifierState('AltGraph');
      if (altGr) return ZQ.typedCharacter(event.key);
      if (event.ctrlKey || event.altKey) return false;
      if (event.metaKey && ZQ.searchKeys.indexOf(event.key) < 0) return false;
      return ZQ.pcKeys.indexOf(event.key) >= 0 || ZQ.typedCharacter(event.key);
    },

    // The program takes the keyboard while the picture has the focus (or
    // nothing has); a button, the help or a field keeps its own keys.
    takesKeys: function(event) {
      var target = event.target;
      return target === Module.canvas || target === document.body ||
        target === document.documentElement || target === document || target === window;
    },

    // The whole page, which keeps the picture at 4:3 on any screen.
    toggleFullscreen: function() {
      var page = document.documentElement;
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (page.requestFullscreen) {
        page.requestFullscreen().catch(function() {});
      }
    },

    onKeyDown: function(event) {
      if (event.isComposing) return;
      if (event.key === 'F1' && !event.ctrlKey && !event.altKey && !event.shiftKey) {
        // The page's help, on every Chromebook as Search with the top row's first key.
        event.preventDefault();
        if (!event.repeat && Module.onHelpKey) Module.onHelpKey();
        return;
      }
      if (ZQ.ended || !ZQ.takesKeys(event)) return;
      if (event.altKey && event.key === 'Enter') {
        // As in the window: Alt+Enter switches to full screen and back.
        event.preventDefault();
        if (!event.repeat) ZQ.toggleFullscreen();
        return;
      }
      if (!ZQ.programKey(event)) return;
      event.preventDefault();
      ZQ.press(event.key, event.repeat);
    },

    // A key for the program, by the page's name for it, from the keyboard or
    // one of the page's buttons.
    press: function(key, repeat) {
      if (ZQ.ended) return;
      ZQ.startAudio();
      ZQ.keys.push({ key: key, repeat: !!repeat });
      ZQ.status.keysPressed++;
      if (ZQ.wakeOnKey) ZQ.wake();
    },

    // Each canvas pixel on a pixel of the screen: the observer tells the
    // canvas's size in them whenever the page's layout or zoom changes it, and
    // the program, asleep or not, draws the picture anew at that size.
    observeSize: function(canvas) {
      if (!window.ResizeObserver) return;
      var observer = new ResizeObserver(function(entries) {
        var entry = entries[entries.length - 1];
        var size;
        if (entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0]) {
          size = { width: entry.devicePixelContentBoxSize[0].inlineSize,
                   height: entry.devicePixelContentBoxSize[0].blockSize };
        } else {
          size = Module.canvasSize();
        }
        var old = ZQ.screenSize;
        if (old && old.width === size.width && old.height === size.height) return;
        ZQ.screenSize = size;
        if (ZQ.resume) ZQ.wake();
      });
      try {
        observer.observe(canvas, { box: 'device-pixel-content-box' });
      } catch (e) {
        observer.observe(canvas);
      }
    },

    // The page's language changed: a screen that waits for any key, asleep
    // until one comes, is woken to look again at the language it speaks.
    wakeForLanguage: function() {
      if (ZQ.ended) return;
      ZQ.keys.push({ key: '', repeat: false, wake: true });
      if (ZQ.wakeOnKey) ZQ.wake();
    },

    setScaling: function(name) {
      ZQ.scaling = name === 'nearest' ? 'nearest' : 'sharp';
      if (ZQ.resume) ZQ.wake();
    },

    init: function() {
      if (ZQ.context) return;
      var canvas = Module.canvas;
      if (!canvas) throw new Error('the page has no Module.canvas');
      ZQ.context = canvas.getContext('2d', { alpha: false });
      ZQ.setScaling(Module.scaling);
      ZQ.observeSize(canvas);
      ZQ.makeCursor(canvas);
      // A sleep ends by a message rather than straight from its timer: timers
      // set from inside timers are held back to 4 ms or more by the browser,
      // and the title's polls step every millisecond.
      ZQ.channel = new MessageChannel();
      ZQ.channel.port1.onmessage = function() {
        var resume = ZQ.resume;
        ZQ.resume = null;
        if (resume) resume();
      };
      window.addEventListener('keydown', ZQ.onKeyDown);
      // The page kept the keys typed before this script ran.
      (Module.keysTypedEarly || []).splice(0).forEach(ZQ.onKeyDown);
      // A browser short of memory may drop the canvas's pixels; only the areas
      // that change are sent to it, so it gets the whole frame back.
      canvas.addEventListener('contextrestored', function() {
        if (ZQ.frame) ZQ.context.putImageData(ZQ.frameImage(), 0, 0);
      });
      Module.status = ZQ.status;
      Module.restartProgram = ZQ.restart;
      Module.pressKey = ZQ.press;
      Module.setScaling = ZQ.setScaling;
      Module.wakeForLanguage = ZQ.wakeForLanguage;
      Module.sessionLog = ZQ.sessionLog;
      Module.pupilNameFault = ZQ.pupilNameFault;
      Module.clearLog = ZQ.clearLog;
#if !ASYNCIFY
      ZQ.suspending();
#endif
    },

    // The log comes from the program, which is asleep between its polls: the
    // call runs beside it and never sleeps itself.
    sessionLog: function() {
      if (!runtimeInitialized || ABORT) return null;
      return UTF8ToString(Module['_zq_web_log_text']());
    },
    pupilNameFault: function() {
      if (!runtimeInitialized || ABORT) return null;
      return UTF8ToString(Module['_zq_web_pupil_name_fault']());
    },
    clearLog: function() {
      if (runtimeInitialized && !ABORT) Module['_zq_web_log_clear']();
    },

    // The text cursor: a small canvas of its own over the picture's, in the
    // canvas's parent (positioned for it), which blinks by an animation the
    // browser runs without the page: a blink drawn into the picture would
    // cost the page a frame of its own four times a second.
    makeCursor: function(canvas) {
      var box = canvas.parentElement;
      if (getComputedStyle(box).position === 'static') box.style.position = 'relative';
      var cursor = document.createElement('canvas');
      cursor.setAttribute('aria-hidden', 'true');
      cursor.style.cssText = 'position:absolute;pointer-events:none;display:none;' +
        'image-rendering:pixelated;image-rendering:crisp-edges';
      box.appendChild(cursor);
      ZQ.cursor = cursor;
      // Shown for a quarter second, hidden for the next, as the window blinks
      // it; held while there is no cursor, when the browser would have to
      // step it itself.
      ZQ.blink = cursor.animate(
        [{ opacity: 1 }, { opacity: 1, offset: 0.5 }, { opacity: 0, offset: 0.5 }, { opacity: 0 }],
        { duration: 500, iterations: Infinity });
      ZQ.blink.pause();
    },

    // The last frame as it stands in the program's memory.
    frameImage: function() {
      var f = ZQ.frame;
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, f.rgba, f.width * f.height * 4);
      return new ImageData(bytes, f.width, f.height);
    },

    wake: function() {
      clearTimeout(ZQ.timer);
      ZQ.wakeOnKey = false;
      ZQ.channel.port2.postMessage(0);
    },

    // The page's audio, made at the pupil's first key (browsers let a page
    // sound only after one), runs only while a tone sounds: a running audio
    // context keeps the browser at work even in silence.
    startAudio: function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context || ZQ.audio) return;
      try {
        ZQ.audio = new Context();
        ZQ.restAudio();
      } catch (e) {
        ZQ.audio = null;
      }
    },

    restAudio: function() {
      if (ZQ.audio && ZQ.tones === 0 && ZQ.audio.state !== 'closed') {
        ZQ.audio.suspend().catch(function() {});
      }
    },

    sleep: function(wakeUp, milliseconds, wakeOnInput) {
      ZQ.resume = wakeUp;
      ZQ.wakeOnKey = wakeOnInput !== 0;
      // A wait for a key alone has no end of its own: a timer that far off
      // (the longest the browser keeps) never fires in practice.
      ZQ.timer = setTimeout(ZQ.wake, Math.min(ZQ.longestTimer, Math.max(1, Math.ceil(milliseconds))));
    },

#if !ASYNCIFY
    // The program waits on a stack the browser keeps for it (WebAssembly's
    // promise integration): its sleep is an import that may suspend it, and
    // main, called through a promise, is suspended there. Nothing of the
    // program is rewritten for it, unlike the build for browsers without it.
    suspending: function() {
      var given = Module.instantiateWasm;
      Module.instantiateWasm = function(imports, receive) {
        imports.env.zq_web_sleep = new WebAssembly.Suspending(imports.env.zq_web_sleep);
        var receiveSuspending = function(instance, module) {
          var exports = Object.assign({}, instance.exports);
          exports.main = WebAssembly.promising(instance.exports.main);
          receive({ exports: exports }, module);
        };
        if (given) return given(imports, receiveSuspending);
        WebAssembly.instantiateStreaming(fetch(locateFile(wasmBinaryFile)), imports).then(function(result) {
          receiveSuspending(result.instance, result.module);
        }, abort);
        return {};
      };
    },

#endif
    restart: function() {
      if (!ZQ.ended) return;
      ZQ.ended = false;
      ZQ.status.ended = false;
      ZQ.restartRequested = true;
      ZQ.keys = [];
      ZQ.wake();
    },
  },

  // Keys typed while the program is still loading are kept for it.
  $ZQ__postset: 'ZQ.init();',

  zq_web_show__deps: ['$ZQ'],
  zq_web_show: function(rgba, width, height, x, y, areaWidth, areaHeight, borderRgb) {
    // The frame goes straight from the program's memory into the canvas.
    ZQ.frame = { rgba: rgba, width: width, height: height };
    var canvas = Module.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      // This empties the canvas; a frame of a new size comes whole.
      canvas.width = width;
      canvas.height = height;
    }
    if (areaWidth > 0 && areaHeight > 0) {
      ZQ.context.putImageData(ZQ.frameImage(), 0, 0, x, y, areaWidth, areaHeight);
    }
    var border = '#' + (borderRgb >>> 0).toString(16).padStart(6, '0');
    if (ZQ.border !== border) {
      ZQ.border = border;
      Module.canvas.style.borderColor = border;
    }
    ZQ.status.frames++;
    if (ZQ.status.firstFrameAt === null) {
      ZQ.status.firstFrameAt = 0;
      requestAnimationFrame(function() {
        ZQ.status.firstFrameAt = performance.now();
        if (Module.onFirstFrame) Module.onFirstFrame();
      });
    }
  },

  zq_web_cursor__deps: ['$ZQ'],
  zq_web_cursor: function(rgba, x, y, width, height, restartBlink) {
    var cursor = ZQ.cursor;
    if (width <= 0 || height <= 0) {
      cursor.style.display = 'none';
      ZQ.blink.pause();
      return;
    }
    if (cursor.width !== width || cursor.height !== height) {
      cursor.width = width;
      cursor.height = height;
    }
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    cursor.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes), width, height), 0, 0);
    // At the canvas's pixels: its content box starts inside its border, the
    // canvas where it lies in the box that holds both, and each of the
    // picture's pixels is one of the screen's.
    var ratio = window.devicePixelRatio || 1;
    var canvas = Module.canvas;
    var style = getComputedStyle(canvas);
    var box = cursor.parentElement.getBoundingClientRect();
    var at = canvas.getBoundingClientRect();
    var left = at.left - box.left - cursor.parentElement.clientLeft + parseFloat(style.borderLeftWidth);
    var top = at.top - box.top - cursor.parentElement.clientTop + parseFloat(style.borderTopWidth);
    cursor.style.left = (left + x / ratio) + 'px';
    cursor.style.top = (top + y / ratio) + 'px';
    cursor.style.width = (width / ratio) + 'px';
    cursor.style.height = (height / ratio) + 'px';
    cursor.style.display = '';
    if (restartBlink) ZQ.blink.currentTime = 0;
    ZQ.blink.play();
  },

  zq_web_take_key__deps: ['$ZQ'],
  zq_web_take_key: function(name, capacity, repeat) {
    var event = ZQ.keys.shift();
    if (!event) {
      ZQ.status.quietPolls++;
      return -1;
    }
    // A wake of the page's own is no key: an empty name, and no key counted.
    if (event.wake) return 0;
    ZQ.status.keysTaken++;
    ZQ.status.quietPolls = 0;
    HEAP32[repeat >> 2] = event.repeat ? 1 : 0;
    return stringToUTF8(event.key, name, capacity);
  },

  zq_web_picture_size__deps: ['$ZQ'],
  zq_web_picture_size: function(width, height) {
    // Until the resize observer has told it exactly, the page's measure from
    // the canvas's layout, which its first picture took too.
    if (!ZQ.screenSize) ZQ.screenSize = Module.canvasSize();
    HEAP32[width >> 2] = ZQ.screenSize.width;
    HEAP32[height >> 2] = ZQ.screenSize.height;
    return ZQ.scaling === 'nearest' ? 0 : 1;
  },

  zq_web_key_pending__deps: ['$ZQ'],
  zq_web_key_pending: function() {
    return ZQ.keys.length > 0 ? 1 : 0;
  },

  zq_web_sleep__deps: ['$ZQ'],
  zq_web_sleep: function(milliseconds, wakeOnInput) {
#if ASYNCIFY
    // Every path through here must reach handleSleep: asyncify calls this
    // again when it puts the program's stack back, to take up where it slept.
    return Asyncify.handleSleep(function(wakeUp) {
      ZQ.sleep(wakeUp, milliseconds, wakeOnInput);
    });
#else
    // The browser holds the program's stack until the promise is kept (the
    // import is given to WebAssembly as one that suspends: ZQ.suspending).
    return new Promise(function(wakeUp) {
      ZQ.sleep(wakeUp, milliseconds, wakeOnInput);
    });
#endif
  },

  zq_web_beep__deps: ['$ZQ'],
  zq_web_beep: function(frequency, milliseconds) {
    var audio = ZQ.audio;
    if (!audio || audio.state === 'closed') return;
    var sound = function() {
      var start = audio.currentTime;
      var tone = audio.createOscillator();
      var volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = frequency;
      volume.gain.value = 0.1;
      tone.connect(volume);
      volume.connect(audio.destination);
      tone.onended = function() {
        ZQ.tones--;
        ZQ.restAudio();
      };
      tone.start(start);
      tone.stop(start + milliseconds / 1000);
    };
    ZQ.tones++;
    if (audio.state === 'running') {
      sound();
    } else {
      audio.resume().then(sound, function() {
        ZQ.tones--;
      });
    }
  },

  zq_web_screen_notes__deps: ['$ZQ'],
  zq_web_screen_notes: function(keys, legend, description) {
    var tokens = keys ? UTF8ToString(keys) : null;
    var notes = {
      keys: tokens === null ? null : tokens.split(' ').filter(function(t) { return t !== ''; }),
      legend: UTF8ToString(legend),
      description: UTF8ToString(description),
    };
    ZQ.status.notes = notes;
    if (Module.onScreenNotes) Module.onScreenNotes(notes);
  },

  zq_web_screen_table__deps: ['$ZQ'],
  zq_web_screen_table: function(text) {
    var table = null;
    if (text) {
      var lines = UTF8ToString(text).split('\n');
      var cells = function(line) { return line.split('\t'); };
      table = { caption: lines[0], columns: cells(lines[1]), rows: lines.slice(2).map(cells) };
    }
    ZQ.status.table = table;
    if (Module.onScreenTable) Module.onScreenTable(table);
  },

  zq_web_bell__deps: ['$ZQ'],
  zq_web_bell: function(lit) {
    if (lit) ZQ.status.bells++;
    if (Module.onBell) Module.onBell(lit !== 0);
  },

  zq_web_program_ended__deps: ['$ZQ'],
  zq_web_program_ended: function() {
    ZQ.ended = true;
    ZQ.status.ended = true;
    ZQ.restartRequested = false;
    ZQ.keys = [];
    if (Module.onProgramEnded) Module.onProgramEnded();
  },

  zq_web_restart_requested__deps: ['$ZQ'],
  zq_web_restart_requested: function() {
    return ZQ.restartRequested ? 1 : 0;
  },

  zq_web_pupil_name__deps: ['$ZQ'],
  zq_web_pupil_name: function(name, capacity) {
    var text = Module.pupilName ? String(Module.pupilName() || '') : '';
    stringToUTF8(text, name, capacity);
    return lengthBytesUTF8(text);
  },

  zq_web_pupil_id__deps: ['$ZQ'],
  zq_web_pupil_id: function(id, capacity) {
    var text = Module.pupilId ? String(Module.pupilId() || '') : '';
    stringToUTF8(text, id, capacity);
    return lengthBytesUTF8(text);
  },

  zq_web_local_time: function(time, capacity) {
    var now = new Date();
    var two = function(n) { return String(n).padStart(2, '0'); };
    var offset = -now.getTimezoneOffset();
    var text = String(now.getFullYear()).padStart(4, '0') + '-' + two(now.getMonth() + 1) + '-' +
      two(now.getDate()) + 'T' + two(now.getHours()) + ':' + two(now.getMinutes()) + ':' +
      two(now.getSeconds()) + (offset < 0 ? '-' : '+') + two(Math.floor(Math.abs(offset) / 60)) +
      ':' + two(Math.abs(offset) % 60);
    stringToUTF8(text, time, capacity);
    return lengthBytesUTF8(text);
  },

  zq_web_language: function(code, capacity) {
    var text = Module.language ? String(Module.language() || '') : '';
    stringToUTF8(text, code, capacity);
    return lengthBytesUTF8(text);
  },

  zq_web_language_table: function(code, buffer, capacity) {
    var bytes = Module.languageTable ? Module.languageTable(UTF8ToString(code)) : null;
    if (!bytes) return -1;
    if (bytes.length <= capacity) HEAPU8.set(bytes, buffer);
    return bytes.length;
  },

  zq_web_program_language__deps: ['$ZQ'],
  zq_web_program_language: function(code) {
    var text = UTF8ToString(code);
    ZQ.status.language = text;
    if (Module.onProgramLanguage) Module.onProgramLanguage(text);
  },

  zq_web_warn: function(message) {
    console.warn('zeltoraquimbavest: ' + UTF8ToString(message));
  },

  zq_web_log_line: function(line) {
    var text = UTF8ToString(line);
    if (Module.onLogLine) {
      Module.onLogLine(text);
    } else {
      (Module.logLinesUnheard = Module.logLinesUnheard || []).push(text);
    }
  },
});
