// A zip of a few files, each deflated with the browser's own compressor: the
// SCORM package the lesson page makes (a platform takes nothing else).
var zqZip = (function () {
  'use strict';

  var crc32 = zqFiles.crc32;
  function deflated(bytes) {
    var stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Response(stream).arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
  }

  // The date and time of the entries, as DOS writes them (local time).
  function dosTime(date) {
    return {
      time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
      date: ((date.getFullYear() - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
    };
  }

  // files: [{ name, bytes }] (names in ASCII); a Blob of the zip.
  function zip(files, when) {
    var stamp = dosTime(when || new Date());
    return Promise.all(files.map(function (file) { return deflated(file.bytes); })).then(function (packed) {
      var parts = [];
      var central = [];
      var offset = 0;
      files.forEach(function (file, i) {
        var name = new TextEncoder().encode(file.name);
        var header = function (size, signature) {
          var bytes = new Uint8Array(size + name.length);
          var view = new DataView(bytes.buffer);
          view.setUint32(0, signature, true);
          return { bytes: bytes, view: view };
        };
        // The fields both headers share, from the version needed on.
        var common = function (view, at) {
          view.setUint16(at, 20, true);
          view.setUint16(at + 2, 0, true);
          view.setUint16(at + 4, 8, true);
          view.setUint16(at + 6, stamp.time, true);
          view.setUint16(at + 8, stamp.date, true);
          view.setUint32(at + 10, crc32(file.bytes), true);
          view.setUint32(at + 14, packed[i].length, true);
          view.setUint32(at + 18, file.bytes.length, true);
          view.setUint16(at + 22, name.length, true);
        };
        var local = header(30, 0x04034b50);
        common(local.view, 4);
        local.bytes.set(name, 30);
        var entry = header(46, 0x02014b50);
        entry.view.setUint16(4, 20, true);
        common(entry.view, 6);
        entry.view.setUint32(42, offset, true);
        entry.bytes.set(name, 46);
        parts.push(local.bytes, packed[i]);
        central.push(entry.bytes);
        offset += local.bytes.length + packed[i].length;
      });
      var centralSize = central.reduce(function (sum, part) { return sum + part.length; }, 0);
      var end = new Uint8Array(22);
      var view = new DataView(end.buffer);
      view.setUint32(0, 0x06054b50, true);
      view.setUint16(8, files.length, true);
      view.setUint16(10, files.length, true);
      view.setUint32(12, centralSize, true);
      view.setUint32(16, offset, true);
      return new Blob(parts.concat(central, [end]), { type: 'application/zip' });
    });
  }

  return { zip: zip };
})();
