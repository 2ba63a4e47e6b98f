// The page's scripts that its first picture does not need (its keys, its
// controls, its log, and the program's own script) run once that picture is
// on screen: run as the page is read, they would hold back the browser's
// first frame. Each is named by a data block marked data-late, in the order
// they run: the site's build makes them one file (page-late.js), fetched then;
// the single-file page carries them inside the blocks, as base64, and the
// program's script in the last one. The served page's chosen build
// (zqScript, index.html) comes last. Keys typed before the program's script
// takes the keyboard are kept for it (zqKeysTypedEarly, which page.js hands
// it as Module.keysTypedEarly).
var zqKeysTypedEarly = (function () {
  'use strict';
  var kept = [];
  var keep = function (event) {
    if (window.Module && Module.pressKey) window.removeEventListener('keydown', keep);
    else kept.push(event);
  };
  window.addEventListener('keydown', keep);

  var source = function (block) {
    var inside = block.textContent.trim();
    if (!inside) return block.getAttribute('data-src');
    var text = atob(inside);
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return URL.createObjectURL(new Blob([bytes], { type: 'text/javascript;charset=utf-8' }));
  };

  // Scripts added by the page run as they arrive, unless made not async:
  // then in the order added, each fetched as soon as it is added.
  var run = function () {
    var sources = Array.prototype.map.call(document.querySelectorAll('script[data-late]'), source);
    if (window.zqScript) sources.push(zqScript);
    sources.forEach(function (address) {
      var script = document.createElement('script');
      script.src = address;
      script.async = false;
      if (address.indexOf('blob:') === 0) script.onload = function () { URL.revokeObjectURL(address); };
      document.body.appendChild(script);
    });
  };

  // The blocks after this one may still be unread when the picture shows.
  ZqFirstPicture.shown.then(function () {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', run);
    else run();
  });
  return kept;
})();
