// The pupil's log on the page: the name the log's sessions take, a button
// that saves the log (the same lines as the program's --log FILE) and one
// that opens its report, made by the program's own report code, which is
// loaded only then, and one that saves the report's workbook (.xlsx).
//
// The name is read when a session writes its start line: at its first event,
// mostly the first case chosen; a name typed later is for the next session
// ("Torna a començar"). The log holds every session since the page was opened.
(function () {
  'use strict';
  var canvas = document.getElementById('screen');
  var field = document.getElementById('registre-nom');
  var save = document.getElementById('registre-desa');
  var report = document.getElementById('registre-informe');
  var workbook = document.getElementById('registre-full');
  var status = document.getElementById('registre-estat');

  // The name as the log takes it: no control characters (a pasted tab), one
  // space between words.
  function typedName() {
    return field.value.replace(/[\u0000-\u001f\u007f-\u009f\s]+/g, ' ').trim();
  }
  Module.pupilName = typedName;

  function say(text) {
    status.textContent = text;
  }

  // Enter or Escape in the field hands the keys back to the program.
  field.addEventListener('keydown', function (event) {
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      canvas.focus();
    }
  });

  // The log's text, or null (said on the page) while the program is loading.
  function logText() {
    var text = Module.sessionLog ? Module.sessionLog() : null;
    if (text === null) say('El registre encara no és a punt: el programa s\'està carregant.');
    return text;
  }

  // The name of the log's last session that has one, else the field's.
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
    return pupil || typedName();
  }

  // PREFIX-YYYY-MM-DD-NAME.EXT, the name with only its letters and digits,
  // other characters as single hyphens, so that any system takes it.
  function fileName(prefix, pupil, extension) {
    var now = new Date();
    var two = function (n) { return String(n).padStart(2, '0'); };
    var date = now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate());
    var name = pupil.normalize('NFC').replace(/[^\p{L}\p{N}]+/gu, '-').replace(/^-+|-+$/g, '');
    return prefix + '-' + date + (name ? '-' + name : '') + '.' + extension;
  }

  function download(blob, name) {
    var url = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser has taken the file by then.
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  save.addEventListener('click', function () {
    var text = logText();
    if (text !== null) {
      var name = fileName('registre', logPupil(text), 'jsonl');
      download(new Blob([text], { type: 'application/x-ndjson' }), name);
      say('Registre desat: ' + name + '.');
    }
    canvas.focus();
  });

  // The report's code, from the site the first time it is asked for, or from
  // inside the single-file page.
  function blockBytes(id) {
    var block = document.getElementById(id);
    var inside = block.textContent.trim();
    if (inside) {
      var text = atob(inside);
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      return Promise.resolve(bytes);
    }
    var address = block.getAttribute('data-src');
    return fetch(address).then(function (response) {
      if (!response.ok) throw new Error(address + ': HTTP ' + response.status);
      return response.arrayBuffer();
    });
  }

  var reportCode = null;
  function loadReportCode() {
    if (!reportCode) {
      reportCode = Promise.all([blockBytes('zq-informe-js'), blockBytes('zq-informe-wasm')])
        .then(function (files) {
          return new Promise(function (resolve, reject) {
            var url = URL.createObjectURL(new Blob([files[0]], { type: 'text/javascript' }));
            var script = document.createElement('script');
            script.src = url;
            script.onload = function () {
              URL.revokeObjectURL(url);
              resolve(files[1]);
            };
            script.onerror = function () { reject(new Error('zeltoraquimbavest-informe.js')); };
            document.head.appendChild(script);
          });
        })
        .then(function (wasm) {
          return zqReportModule({
            instantiateWasm: function (imports, receive) {
              WebAssembly.instantiate(wasm, imports).then(function (result) {
                receive(result.instance);
              });
              return {};
            },
            printErr: function (text) { console.error(text); },
          });
        });
      // A failed load is tried again at the next request.
      reportCode.catch(function () { reportCode = null; });
    }
    return reportCode;
  }

  // What one of the report code's exports makes of the log's text and name,
  // read from its memory before it is freed.
  function reportOutput(code, make, text, logName, read) {
    var held = [];
    var put = function (s) {
      var size = code.lengthBytesUTF8(s) + 1;
      var at = code._malloc(size);
      held.push(at);
      code.stringToUTF8(s, at, size);
      return at;
    };
    try {
      var made = make(put(text), put(logName));
      if (!made) throw new Error('no memory for the report');
      held.push(made);
      return read(made);
    } finally {
      held.forEach(function (at) { code._free(at); });
    }
  }

  function reportPage(code, text, logName) {
    return reportOutput(code, code._zq_report_html, text, logName, function (at) {
      return code.UTF8ToString(at);
    });
  }

  // The workbook's bytes, which the report code gives after their count.
  function reportWorkbook(code, text, logName) {
    return reportOutput(code, code._zq_report_xlsx, text, logName, function (at) {
      var size = new DataView(code.HEAPU8.buffer, at, 4).getUint32(0, true);
      return code.HEAPU8.slice(at + 4, at + 4 + size);
    });
  }

  var shownReport = null; // the address of the report last opened
  report.addEventListener('click', function () {
    var text = logText();
    canvas.focus();
    if (text === null) return;
    var pupil = logPupil(text);
    // Opened now, while the click lets the page open a tab; filled once made.
    var tab = window.open('', '_blank');
    say('S\'està fent l\'informe…');
    loadReportCode().then(function (code) {
      var html = reportPage(code, text, fileName('registre', pupil, 'jsonl'));
      var blob = new Blob([html], { type: 'text/html;charset=utf-8' });
      if (tab && !tab.closed) {
        if (shownReport) URL.revokeObjectURL(shownReport);
        shownReport = URL.createObjectURL(blob);
        tab.opener = null;
        tab.location.href = shownReport;
        say('Informe obert en una pestanya nova.');
      } else {
        var name = fileName('informe', pupil, 'html');
        download(blob, name);
        say('El navegador no ha obert cap pestanya: informe desat com a ' + name + '.');
      }
    }).catch(function (error) {
      if (tab) tab.close();
      say('No s\'ha pogut fer l\'informe (' + error.message + ').');
    });
  });

  workbook.addEventListener('click', function () {
    var text = logText();
    canvas.focus();
    if (text === null) return;
    var pupil = logPupil(text);
    say('S\'està fent el full de càlcul…');
    loadReportCode().then(function (code) {
      var bytes = reportWorkbook(code, text, fileName('registre', pupil, 'jsonl'));
      var name = fileName('informe', pupil, 'xlsx');
      download(new Blob([bytes], {
        type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
      }), name);
      say('Full de càlcul desat: ' + name + '.');
    }).catch(function (error) {
      say('No s\'ha pogut fer el full de càlcul (' + error.message + ').');
    });
  });
})();
