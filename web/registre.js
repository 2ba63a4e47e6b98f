// The pupil's log on the page: the name the log's sessions take, the log kept
// in the browser's storage as the program writes it, a button that saves it
// (the same lines as the program's --log FILE), one that opens its report,
// made by the program's own report code, which is loaded only then, one that
// saves the report's workbook (.xlsx), and one that clears it.
//
// The log holds every session since it was last cleared, through reloads,
// closed tabs and crashes, in this browser's storage for this copy of the
// site (its origin and its folder): a shared tablet keeps it until a save and
// a clear. A session's start line is written at its first case with the name
// then in the field; a case chosen under another name begins a new session,
// and the field says so beforehand. Where the browser keeps nothing (a
// private window, storage refused or full) the page says so once and keeps
// the log in its memory, which a save still takes.
(function () {
  'use strict';
  var byId = function (id) { return document.getElementById(id); };
  var canvas = byId('screen');
  var field = byId('registre-nom');
  var save = byId('registre-desa');
  var report = byId('registre-informe');
  var workbook = byId('registre-full');
  var clear = byId('registre-esborra');
  var clearSaved = byId('registre-esborra-desat');
  var nameNote = byId('registre-nom-avis');
  var status = byId('registre-estat');
  var warning = byId('registre-avis');
  var confirmation = byId('registre-confirma');
  var confirmationText = byId('registre-confirma-text');

  var T = ZqTexts.text;
  // A failure's reason in the page's language where the page has its words.
  var words = function (error) { return error.textId ? T(error.textId) : error.message; };

  function say(text) {
    status.textContent = text;
  }

  // Right after a save, "Esborra el registre desat" (which clears at once)
  // takes the place of "Esborra el registre" (which asks first).
  function offerClearingSaved(offered) {
    clearSaved.hidden = !offered;
    clear.hidden = offered;
  }

  // The log in the browser's storage, under this copy of the site's address:
  // two copies in two folders of one host keep two logs. A folder's page is
  // the same whether named or not. Inside a school's platform, each of the
  // platform's pupils has a log of their own there.
  var place = 'zeltoraquimbavest:' + location.pathname.replace(/\/index\.html$/, '/');
  var keys = null;
  var storage = null;
  var held = ''; // the log as this page knows it: the storage's, or its own copy
  var savedLength = 0; // how much of the log the last save held
  var kept = true; // whether the browser keeps what is written

  // Said once, in the page; from then on the log lives in the page's memory.
  var warningId = null;
  function storageFailed(error) {
    if (!kept) return;
    kept = false;
    var full = error && (error.name === 'QuotaExceededError' || error.code === 22);
    warningId = full ? 'page.log.storageFull' : 'page.log.storageNone';
    warning.textContent = T(warningId);
    warning.hidden = false;
  }

  function stored(key) {
    if (!storage) return null;
    try {
      return storage.getItem(key);
    } catch (error) {
      storageFailed(error);
      return null;
    }
  }

  function store(key, value) {
    if (!kept || !storage) return;
    try {
      if (value === null) storage.removeItem(key); else storage.setItem(key, value);
    } catch (error) {
      storageFailed(error);
    }
  }

  function openLog(scope) {
    keys = { text: scope + ':registre', saved: scope + ':desat', name: scope + ':nom' };
    try {
      storage = window.localStorage;
      held = storage.getItem(keys.text) || '';
      savedLength = Math.min(Number(storage.getItem(keys.saved)) || 0, held.length);
      if (!field.value) field.value = storage.getItem(keys.name) || '';
    } catch (error) {
      storageFailed(error);
    }
  }

  // The SCORM 1.2 run-time of a school's platform the page runs in: `API` on
  // a parent window, a few frames up at most, else on the window that opened
  // it. A parent of another site's is passed by.
  function platformApi() {
    var found = function (start) {
      for (var win = start, depth = 0; win && depth < 8; depth++) {
        try {
          if (win.API && typeof win.API.LMSInitialize === 'function') return win.API;
        } catch (error) {
          // Another site's window: its API is not this page's to use.
        }
        if (win.parent === win) break;
        win = win.parent;
      }
      return null;
    };
    return (window.parent !== window && found(window.parent)) ||
      (window.opener && found(window.opener)) || null;
  }
  var platformRuntime = platformApi();
  var attempt = null; // the platform's attempt, once it has begun
  // Lines the program writes before the platform's pupil is known.
  var waiting = platformRuntime ? [] : null;
  if (!platformRuntime) openLog(place);

  // The whole log: the storage's as it stands (another tab of this copy of
  // the site may have added to it), else the page's own copy.
  function logText() {
    if (kept && keys) {
      var text = stored(keys.text);
      if (kept) held = text || '';
    }
    return held;
  }

  // Whether the log holds lines that no save has taken, here or in another
  // tab of this copy of the site.
  function unsaved() {
    var text = logText();
    if (kept && keys) {
      var saved = stored(keys.saved);
      if (kept) savedLength = Number(saved) || 0;
    }
    return text.length > savedLength;
  }

  // The session of this page's program whose start line is written and
  // which has not ended: its name (null for none), or undefined.
  var sessionPupil;

  // The name as the log takes it, one blank between words; the program
  // refuses it if it is no name the log takes (Module.pupilNameFault).
  function typedName() {
    return field.value.replace(/ {2,}/g, ' ').trim();
  }
  Module.pupilName = typedName;

  var faults = ['utf8', 'control', 'bidirectional', 'long', 'invisible'];

  // What the field says of its name: why the log will not take it, and
  // whether the next case begins a new session.
  function checkName() {
    var fault = Module.pupilNameFault ? Module.pupilNameFault() : null;
    var refused = Boolean(fault);
    var notes = [];
    if (refused) {
      var why = faults.indexOf(fault) >= 0 ? T('page.log.fault.' + fault) : fault;
      notes.push(T('page.log.nameRefused', { fault: why }));
    }
    var name = refused ? null : typedName() || null;
    if (sessionPupil !== undefined && name !== sessionPupil) {
      notes.push(T(name === null ? 'page.log.newSessionUnnamed' : 'page.log.newSessionNamed'));
    }
    nameNote.textContent = notes.join(' ');
    nameNote.classList.toggle('refused', refused);
    if (refused) field.setAttribute('aria-invalid', 'true'); else field.removeAttribute('aria-invalid');
  }

  // The notes that stand stay true in another language; a line once said stays as it was.
  ZqTexts.onChange(function () {
    checkName();
    if (warningId) warning.textContent = T(warningId);
  });

  field.addEventListener('input', function () {
    if (keys) store(keys.name, field.value || null);
    checkName();
  });

  // Enter or Escape in the field hands the keys back to the program.
  field.addEventListener('keydown', function (event) {
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      canvas.focus();
    }
  });

  // Each line as the program writes it.
  function logLine(line) {
    if (waiting) {
      waiting.push(line);
      return;
    }
    if (attempt) attempt.logLine(line);
    held = logText() + line + '\n';
    store(keys.text, held);
    if (line.indexOf('{"event":"start"') === 0) {
      try {
        sessionPupil = JSON.parse(line).pupil;
      } catch (e) {
        sessionPupil = null;
      }
      checkName();
    } else if (line.indexOf('{"event":"quit"') === 0) {
      sessionPupil = undefined;
      checkName();
    }
    offerClearingSaved(false);
  }
  (Module.logLinesUnheard || []).splice(0).forEach(logLine);
  Module.onLogLine = logLine;

  // Another tab of this copy of the site cleared the log: this one's program
  // and its name start afresh too.
  window.addEventListener('storage', function (event) {
    if (keys && event.storageArea === storage && event.key === keys.text && event.newValue === null) {
      if (Module.clearLog) Module.clearLog();
      held = '';
      savedLength = 0;
      field.value = '';
      sessionPupil = undefined;
      checkName();
      offerClearingSaved(false);
    }
  });

  // Leaving the page (a reload, the Back key, a closed tab) asks first while
  // the log holds lines that no save has taken.
  window.addEventListener('beforeunload', function (event) {
    if (unsaved() && !(attempt && attempt.keepsLog())) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  // The name of the log's last session that has one, or null.
  function logPupil(text) {
    var pupil = null;
    text.split('\n').forEach(function (line) {
      if (line.indexOf('{"event":"start"') !== 0) return;
      try {
        var name = JSON.parse(line).pupil;
        if (typeof name === 'string' && name.trim()) pupil = name;
      } catch (e) {
        // A line that is not JSON names nobody.
      }
    });
    return pupil;
  }

  // PREFIX-YYYY-MM-DD-NAME.EXT, the name with only its letters and digits,
  // other characters as single hyphens, so that any system takes it. A log
  // without a name is PREFIX-YYYY-MM-DD-HH-MM-sense-nom.EXT: the time keeps
  // two pupils' unnamed logs apart. PREFIX and "sense-nom" are catalogue ids'
  // words, in the page's language.
  function fileName(prefix, pupil, extension) {
    var now = new Date();
    var two = function (n) { return String(n).padStart(2, '0'); };
    var date = now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate());
    var name = (pupil || '').normalize('NFC').replace(/[^\p{L}\p{N}]+/gu, '-').replace(/^-+|-+$/g, '');
    if (!name) name = two(now.getHours()) + '-' + two(now.getMinutes()) + '-' + T('page.file.unnamed');
    return T(prefix) + '-' + date + '-' + name + '.' + extension;
  }

  function sessionCount(text) {
    return text.split('\n').filter(function (line) {
      return line.indexOf('{"event":"start"') === 0;
    }).length;
  }

  function sessions(count) {
    return ZqTexts.count('page.log.sessions', count);
  }

  save.addEventListener('click', function () {
    var text = logText();
    canvas.focus();
    if (!text) {
      offerClearingSaved(false);
      say(T('page.log.emptySave'));
      return;
    }
    var name = fileName('page.file.log', logPupil(text), 'jsonl');
    zqFiles.save(new Blob([text], { type: 'application/x-ndjson' }), name);
    savedLength = text.length;
    store(keys.saved, String(savedLength));
    say(T('page.log.saved', { file: name, sessions: sessions(sessionCount(text)) }));
    offerClearingSaved(true);
  });

  // Starts afresh: no line, no name; the program's session in course, if
  // any, goes on in a new one at its next case.
  function clearLog() {
    held = '';
    savedLength = 0;
    // Even a full storage lets go of what it holds, lest a later visit find
    // the cleared log there again.
    (keys ? [keys.text, keys.saved, keys.name] : []).forEach(function (key) {
      try {
        if (storage) storage.removeItem(key);
      } catch (error) {
        storageFailed(error);
      }
    });
    if (Module.clearLog) Module.clearLog();
    field.value = '';
    sessionPupil = undefined;
    checkName();
    offerClearingSaved(false);
    say(T('page.log.cleared'));
  }

  // The saved log goes at once; lines that no save holds, only when asked.
  clearSaved.addEventListener('click', function () {
    if (!unsaved()) {
      clearLog();
      canvas.focus();
    } else {
      askToClear();
    }
  });

  function askToClear() {
    var text = logText();
    var count = sessions(sessionCount(text));
    confirmationText.textContent = !text
      ? T('page.log.confirm.empty')
      : T(unsaved() ? 'page.log.confirm.unsaved' : 'page.log.confirm.allSaved', { sessions: count });
    confirmation.returnValue = '';
    confirmation.showModal();
    // The harmless answer first, for a hurried Enter.
    confirmation.querySelector('button[value="no"]').focus();
  }
  clear.addEventListener('click', askToClear);
  confirmation.addEventListener('close', function () {
    // A close event of an earlier question may come once the next is open.
    if (confirmation.open) return;
    if (confirmation.returnValue === 'esborra') clearLog();
    canvas.focus();
  });

  // Inside a school's platform: once the first picture shows, the platform's
  // code (loaded only then) begins the attempt. The log is then kept under
  // the platform's pupil, whose name the field shows and the log takes, and
  // goes on from the platform's copy where this browser has none.
  function joinPlatform() {
    var warned = false;
    var warn = function (text) {
      if (warned) return;
      warned = true;
      say(text);
    };
    zqFiles.loadScript('zq-plataforma-js').then(function () {
      var pupil = zqPlatform.connect(platformRuntime, warn);
      if (!pupil) {
        openLog(place);
        return;
      }
      field.value = pupil.name;
      field.readOnly = true;
      Module.pupilId = function () { return pupil.id; };
      openLog(place + ':alumne:' + encodeURIComponent(pupil.id));
      field.value = pupil.name;
      if (!held && pupil.savedLog) {
        held = pupil.savedLog + '\n';
        store(keys.text, held);
      }
      zqPlatform.resume(held);
      attempt = zqPlatform;
      checkName();
      // The platform's language for its pupil, where it holds one, is the page's.
      if (pupil.language) ZqTexts.fromPlatform(pupil.language);
    }).catch(function () {
      warn(T('page.platform.noCode'));
      if (!keys) openLog(place);
    }).then(function () {
      var lines = waiting;
      waiting = null;
      lines.forEach(logLine);
    });
  }
  // A language chosen in the page is the platform's pupil's from then on.
  byId('language').addEventListener('change', function () {
    if (attempt) attempt.setLanguage(ZqTexts.wanted());
  });
  if (platformRuntime) {
    var firstFrame = Module.status && Module.status.firstFrameAt > 0;
    if (firstFrame) joinPlatform(); else Module.onFirstFrame = joinPlatform;
  }
  // Leaving the page ends the attempt, unless the browser keeps the page to
  // come back to.
  window.addEventListener('pagehide', function (event) {
    if (attempt && !event.persisted) attempt.leave();
  });


  // What the report code makes of the page's log, which it names as a saved
  // log of this name would be (the name gives the pupil of a session without one).
  function reportOf(code, text, logName, output) {
    return zqFiles.classReport(code, [{ name: logName, text: text, folder: '' }], output, ZqTexts.shown());
  }

  var shownReport = null; // the address of the report last opened
  report.addEventListener('click', function () {
    var text = logText();
    canvas.focus();
    if (!text) {
      say(T('page.log.emptyReport'));
      return;
    }
    var pupil = logPupil(text);
    // Opened now, while the click lets the page open a tab; filled once made.
    var tab = window.open('', '_blank');
    say(T('page.report.making'));
    zqFiles.report().then(function (code) {
      var html = reportOf(code, text, fileName('page.file.log', pupil, 'jsonl'), 'html');
      var blob = new Blob([html], { type: 'text/html;charset=utf-8' });
      if (tab && !tab.closed) {
        if (shownReport) URL.revokeObjectURL(shownReport);
        shownReport = URL.createObjectURL(blob);
        tab.opener = null;
        tab.location.href = shownReport;
        say(T('page.report.opened'));
      } else {
        var name = fileName('page.file.report', pupil, 'html');
        zqFiles.save(blob, name);
        say(T('page.report.savedInstead', { file: name }));
      }
    }).catch(function (error) {
      if (tab) tab.close();
      say(T('page.report.failed', { error: words(error) }));
    });
  });

  workbook.addEventListener('click', function () {
    var text = logText();
    canvas.focus();
    if (!text) {
      say(T('page.log.emptyWorkbook'));
      return;
    }
    var pupil = logPupil(text);
    say(T('page.workbook.making'));
    zqFiles.report().then(function (code) {
      var bytes = reportOf(code, text, fileName('page.file.log', pupil, 'jsonl'), 'xlsx');
      var name = fileName('page.file.report', pupil, 'xlsx');
      zqFiles.save(new Blob([bytes], {
        type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
      }), name);
      say(T('page.workbook.saved', { file: name }));
    }).catch(function (error) {
      say(T('page.workbook.failed', { error: words(error) }));
    });
  });
})();
