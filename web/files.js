// The files the pupil's page and the teacher's page fetch only when they are
// asked for them (the report's code, a school platform's part): from the site
// the first time, or from inside the single-file pages, whose data blocks hold
// them as base64; the report, CSV or workbook that code makes of logs; and the
// files the pages save.
var zqFiles = (function () {
  'use strict';

  // A data block's file: its bytes inside it, else fetched from its data-src.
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

  // A data block's script, run from its bytes.
  function runScript(bytes, name) {
    return new Promise(function (resolve, reject) {
      var url = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
      var script = document.createElement('script');
      script.src = url;
      script.onload = function () {
        URL.revokeObjectURL(url);
        resolve();
      };
      script.onerror = function () { reject(new Error(name)); };
      document.head.appendChild(script);
    });
  }

  function loadScript(id) {
    return blockBytes(id).then(function (bytes) { return runScript(bytes, id); });
  }

  // The report's program, made once; a failed load is tried again at the
  // next request.
  var reportCode = null;
  function report() {
    if (!reportCode) {
      reportCode = Promise.all([blockBytes('zq-informe-js'), blockBytes('zq-informe-wasm')])
        .then(function (files) {
          return runScript(files[0], 'zeltoraquimbavest-informe.js').then(function () { return files[1]; });
        })
        .then(function (wasm) {
          return zqReportModule({
            instantiateWasm: function (imports, receive) {
              WebAssembly.instantiate(wasm, imports).then(function (result) { receive(result.instance); });
              return {};
            },
            printErr: function (text) { console.error(text); },
          });
        });
      reportCode.catch(function () { reportCode = null; });
    }
    return reportCode;
  }

  var outputs = { html: 0, csv: 1, xlsx: 2 };

  // A failure of the report's code, in the words of the page that shows it
  // (ZqTexts on the pupil's page), else in Catalan.
  var failures = {
    'page.report.noMemory': 'no hi ha prou memòria',
    'page.report.noEvents': 'els registres no tenen cap esdeveniment',
  };
  function failure(id) {
    var error = new Error(window.ZqTexts ? ZqTexts.text(id) : failures[id]);
    error.textId = id;
    return error;
  }

  // What the report code makes of the logs ({ name, text, folder }, folder the
  // name of the folder a log was in, or ''), as the report command makes it of
  // the same files: 'html' the report, 'csv' or 'xlsx' its table; as bytes, in
  // the page's language ('ca', 'es' or 'en'; Catalan when none is given).
  function classReport(code, logs, output, language) {
    var held = [];
    var put = function (s) {
      var size = code.lengthBytesUTF8(s) + 1;
      var at = code._malloc(size);
      if (!at) throw failure('page.report.noMemory');
      held.push(at);
      code.stringToUTF8(s, at, size);
      return at;
    };
    var handle = code._zq_class_new();
    try {
      logs.forEach(function (log) {
        code._zq_class_add(handle, put(log.name), put(log.text), put(log.folder));
        held.forEach(function (at) { code._free(at); });
        held = [];
      });
      if (code._zq_class_events(handle) === 0) throw failure('page.report.noEvents');
      var sizeAt = code._malloc(4);
      held.push(sizeAt);
      var bytes = code._zq_class_output(handle, outputs[output], sizeAt, put(language || 'ca'));
      if (!bytes) throw failure('page.report.noMemory');
      held.push(bytes);
      return code.HEAPU8.slice(bytes, bytes + code.HEAP32[sizeAt >> 2]);
    } finally {
      held.forEach(function (at) { code._free(at); });
      code._zq_class_free(handle);
    }
  }

  // Saves the file as a download of the given name.
  function save(blob, name) {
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

  return { blockBytes: blockBytes, loadScript: loadScript, report: report, classReport: classReport, save: save };
})();
