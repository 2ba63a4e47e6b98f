// The page inside a school's learning platform (SCORM 1.2): the platform's
// pupil names the log, each check of an estimate is one interaction of the
// attempt, and the attempt's score, status and time go to the platform's
// gradebook; the pupil's log goes along in the attempt's suspend data, so
// that another visit, on any machine, has it. Loaded by the page only when
// it runs inside a platform, once the program shows its first picture.
//
// zqPlatform.connect(api, say) starts the attempt with the platform's run-time
// `api` (the SCORM 1.2 API the page found) and returns the pupil
// ({ name, id, savedLog, language }, language the pupil's preference, '' for
// none), or null when the platform refuses; say(text) shows a line in the
// page. resume(text) gives the log the page holds for the pupil; then
// logLine(line) takes each line of the log as it is written, setLanguage(code)
// keeps the language the pupil chose as their preference, and leave() ends the
// attempt as the page is left.
var zqPlatform = (function () {
  'use strict';

  // SCORM 1.2 keeps at most 4,096 characters of suspend data.
  var suspendLimit = 4096;

  var api = null;
  var sayOnce = null;
  var started = 0;
  var finished = false;

  // The attempt: what the interactions and the score are worked out from.
  var interactions = 0;   // cmi.interactions._count as the attempt goes on
  var estimations = {};   // by session, case and pass: the first check's error
  var accepted = {};      // the targets with an accepted estimation
  var lastTime = null;    // the case's start or the previous check, in the session's seconds
  var sessionId = '';
  var caseNumber = 0;
  var checksInPass = {};
  var logLines = [];      // the log as the suspend data carries it
  var wholeLogKept = false; // whether the platform took the whole log at the last commit
  var ended = false;

  // Every call is checked: a platform that refuses one is said once, and the
  // program goes on without it.
  function failed(call) {
    var code = api.LMSGetLastError();
    var text = code && code !== '0' ? api.LMSGetErrorString(code) : '';
    if (sayOnce) {
      sayOnce(ZqTexts.text('page.platform.refused', { call: call, reason: text || code || 'error' }));
      sayOnce = null;
    }
    return false;
  }
  function call(name, args) {
    if (!api) return false;
    var result;
    try {
      result = api[name].apply(api, args);
    } catch (error) {
      if (sayOnce) {
        sayOnce(ZqTexts.text('page.platform.failed', { call: name }));
        sayOnce = null;
      }
      return false;
    }
    if (result === false || result === 'false') return failed(name);
    return result;
  }
  function set(element, value) { return call('LMSSetValue', [element, String(value)]); }
  function get(element) {
    var value = call('LMSGetValue', [element]);
    if (value === '' && api.LMSGetLastError() !== '0') {
      failed('LMSGetValue ' + element);
      return '';
    }
    return typeof value === 'string' ? value : '';
  }

  // "Puig Soler, Anna" as the platform gives it is shown and logged as "Anna Puig Soler".
  function shownName(platformName) {
    var parts = platformName.split(',');
    if (parts.length !== 2) return platformName.trim();
    return (parts[1].trim() + ' ' + parts[0].trim()).trim();
  }

  var two = function (n) { return String(n).padStart(2, '0'); };
  // SCORM 1.2's CMITimespan, HHHH:MM:SS.SS.
  function timespan(seconds) {
    var centis = Math.max(0, Math.round(seconds * 100));
    var hours = Math.floor(centis / 360000);
    var minutes = Math.floor(centis / 6000) % 60;
    var rest = (centis % 6000) / 100;
    return String(hours).padStart(4, '0') + ':' + two(minutes) + ':' + (rest < 10 ? '0' : '') + rest.toFixed(2);
  }
  // SCORM 1.2's CMITime, the time of day HH:MM:SS.
  function timeOfDay(date) {
    return two(date.getHours()) + ':' + two(date.getMinutes()) + ':' + two(date.getSeconds());
  }

  // 100 × the mean, over the attempt's estimations, of max(0, 1 − |first error| / 2).
  function score() {
    var errors = Object.keys(estimations).map(function (key) { return estimations[key]; });
    if (errors.length === 0) return 0;
    var sum = errors.reduce(function (total, error) { return total + Math.max(0, 1 - Math.abs(error) / 2); }, 0);
    return Math.round(100 * sum / errors.length);
  }

  // The log's sessions in the suspend data, the newest kept whole: the oldest
  // are left out until the rest fits. The interactions stay in the platform.
  function suspendData() {
    var sessions = [];
    logLines.forEach(function (line) {
      if (line.indexOf('{"event":"start"') === 0 || sessions.length === 0) sessions.push([]);
      sessions[sessions.length - 1].push(line);
    });
    var whole = true;
    while (sessions.length > 0) {
      var text = sessions.map(function (lines) { return lines.join('\n'); }).join('\n');
      var data = JSON.stringify({ v: 1, log: text });
      if (data.length <= suspendLimit) {
        wholeLogKept = whole;
        return data;
      }
      sessions.shift();
      whole = false;
    }
    wholeLogKept = false;
    return JSON.stringify({ v: 1, log: '' });
  }

  function savedLog(data) {
    try {
      var saved = JSON.parse(data);
      return saved && saved.v === 1 && typeof saved.log === 'string' ? saved.log : '';
    } catch (error) {
      return '';
    }
  }

  // What a line of the log tells of the attempt; `interacting` sends a check
  // to the platform as an interaction, as it is made.
  function note(event, interacting) {
    if (event.event === 'start') {
      sessionId = typeof event.session === 'string' ? event.session : String(logLines.length);
      caseNumber = 0;
      lastTime = null;
    } else if (event.event === 'case') {
      caseNumber++;
      lastTime = typeof event.t === 'number' ? event.t : null;
    } else if (event.event === 'estimate') {
      var key = sessionId + '-' + caseNumber + '-' + event.pass;
      checksInPass[key] = (checksInPass[key] || 0) + 1;
      if (!(key in estimations)) estimations[key] = event.estimate - event.value;
      var target = event.target === 'MITJANA' ? 'mitjana' : 'mediana';
      if (event.accepted) accepted[target] = true;
      var latency = typeof event.t === 'number' && lastTime !== null ? event.t - lastTime : 0;
      if (typeof event.t === 'number') lastTime = event.t;
      if (interacting) interaction(event, target, key, latency);
    } else if (event.event === 'quit') {
      ended = true;
    }
  }

  function interaction(event, target, key, latency) {
    var prefix = 'cmi.interactions.' + interactions++ + '.';
    set(prefix + 'id', 's' + (sessionId || 'x') + '-c' + caseNumber + '-p' + event.pass + '-k' + checksInPass[key]);
    set(prefix + 'objectives.0.id', target);
    set(prefix + 'time', timeOfDay(new Date()));
    set(prefix + 'type', 'numeric');
    set(prefix + 'correct_responses.0.pattern', String(event.value));
    set(prefix + 'student_response', String(event.estimate));
    set(prefix + 'result', event.accepted ? 'correct' : 'wrong');
    set(prefix + 'latency', timespan(latency));
    set('cmi.core.score.raw', score());
    set('cmi.core.lesson_status', accepted.mitjana && accepted.mediana ? 'completed' : 'incomplete');
    var kept = set('cmi.suspend_data', suspendData());
    if (!call('LMSCommit', ['']) || !kept) wholeLogKept = false;
  }

  // Whether the platform holds the whole log, so that leaving loses nothing.
  function keepsLog() { return api !== null && wholeLogKept; }

  function parsed(line) {
    try {
      var event = JSON.parse(line);
      return event && typeof event === 'object' ? event : null;
    } catch (error) {
      return null;
    }
  }

  function logLine(line) {
    if (!api || finished) return;
    logLines.push(line);
    var event = parsed(line);
    if (event) note(event, true);
  }

  // The log the page already holds for this pupil (from its own storage, or
  // from the suspend data), whose checks the platform has had: the score and
  // status go on from them.
  function resume(text) {
    logLines = [];
    text.split('\n').filter(Boolean).forEach(function (line) {
      logLines.push(line);
      var event = parsed(line);
      if (event) note(event, false);
    });
    ended = false;
  }

  function connect(found, say) {
    api = found;
    sayOnce = say;
    if (!call('LMSInitialize', [''])) {
      api = null;
      return null;
    }
    started = Date.now();
    var count = parseInt(get('cmi.interactions._count'), 10);
    interactions = isFinite(count) && count > 0 ? count : 0;
    var status = get('cmi.core.lesson_status');
    if (status === 'not attempted' || status === '') set('cmi.core.lesson_status', 'incomplete');
    set('cmi.core.score.min', 0);
    set('cmi.core.score.max', 100);
    return {
      name: shownName(get('cmi.core.student_name')),
      id: get('cmi.core.student_id'),
      savedLog: savedLog(get('cmi.suspend_data')),
      language: optional('cmi.student_preference.language'),
    };
  }

  // The pupil's language is an element a platform need not keep: one that
  // does not is no failure to tell the pupil of.
  function optional(element) {
    try {
      var value = api.LMSGetValue(element);
      return typeof value === 'string' ? value : '';
    } catch (error) {
      return '';
    }
  }
  function setLanguage(code) {
    if (!api || finished) return;
    try {
      var kept = api.LMSSetValue('cmi.student_preference.language', code);
      if (kept === true || kept === 'true') api.LMSCommit('');
    } catch (error) {
      // As above: the platform keeps no preference.
    }
  }

  function leave() {
    if (!api || finished) return;
    finished = true;
    set('cmi.core.session_time', timespan((Date.now() - started) / 1000));
    set('cmi.core.exit', ended ? '' : 'suspend');
    set('cmi.suspend_data', suspendData());
    call('LMSCommit', ['']);
    call('LMSFinish', ['']);
  }

  return { connect: connect, resume: resume, logLine: logLine, setLanguage: setLanguage, keepsLog: keepsLog,
    leave: leave };
})();
