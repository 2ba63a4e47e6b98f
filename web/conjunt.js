// A teacher's set of examples on its way to the pupil's page: its text
// compressed (deflate, raw) and written in base64url, so that it fits a
// link's fragment, which the browser never sends to the server, or the data
// block of a single-file page the lesson page made (id zq-conjunt). The
// lesson page makes it; the pupil's page reads it and hands the text to the
// program, which reads it as --examples reads a file.
var ZqSet = (function () {
  'use strict';

  // The fragment's name for the set: …/#conjunt=TEXT.
  var fragmentName = 'conjunt';

  function base64url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
    var plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(plain.length);
    for (var i = 0; i < plain.length; i++) bytes[i] = plain.charCodeAt(i);
    return bytes;
  }
  function through(stream, bytes) {
    var written = new Blob([bytes]).stream().pipeThrough(stream);
    return new Response(written).arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
  }

  // The set's text as the fragment's or data block's form.
  function encode(text) {
    return through(new CompressionStream('deflate-raw'), new TextEncoder().encode(text)).then(base64url);
  }

  // The set's text from that form. A set is small; anything that inflates
  // past the longest set file the program reads (1 MiB) is refused before it
  // fills the memory.
  var longest = 1024 * 1024;
  function decode(coded) {
    return Promise.resolve().then(function () {
      var reader = new Blob([fromBase64url(coded)]).stream()
        .pipeThrough(new DecompressionStream('deflate-raw')).getReader();
      var parts = [];
      var size = 0;
      var more = function () {
        return reader.read().then(function (step) {
          if (step.done) return;
          size += step.value.length;
          if (size > longest) {
            reader.cancel();
            throw new Error('longer than 1 MiB');
          }
          parts.push(step.value);
          return more();
        });
      };
      return more().then(function () {
        var whole = new Uint8Array(size);
        var at = 0;
        parts.forEach(function (part) { whole.set(part, at); at += part.length; });
        // The program's reader tells bad UTF-8 by its line: the bytes pass as they are.
        return new TextDecoder('utf-8', { fatal: true }).decode(whole);
      });
    });
  }

  // The coded set a page carries: its data block's, else its address's
  // fragment's (#conjunt=…); null for none.
  function carried(doc, address) {
    var block = doc.getElementById('zq-conjunt');
    var inside = block ? block.textContent.trim() : '';
    if (inside) return inside;
    var fragment = new URLSearchParams(String(address.hash || '').replace(/^#/, ''));
    return fragment.get(fragmentName);
  }

  // The link to the pupil's page at the site's address with the coded set.
  function link(site, coded) {
    var address = new URL(site);
    address.hash = fragmentName + '=' + coded;
    return address.href;
  }

  return { encode: encode, decode: decode, carried: carried, link: link };
})();
