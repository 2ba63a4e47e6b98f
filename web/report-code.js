// The code a page loads only when it is asked for it (the teacher's report,
// a school platform's part): from the site the first time, or from inside the
// single-file pages, whose data blocks hold it as base64. Both the pupil's
// page and the teacher's page take the report's code through here.
var zqLoadedCode = (function () {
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

  return { loadScript: loadScript, report: report };
})();
