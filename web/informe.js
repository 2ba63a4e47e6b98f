// The teacher's page: the pupils' logs chosen as files, as a folder, or as the
// zip a platform gives of a task's submissions (read here, with the browser's
// own inflater), made into the same report as the report command's, by the
// same report code. Nothing leaves the browser.
(function () {
  'use strict';

  // As the report command: a log, and an entry of a zip, of at most 64 MiB;
  // a zip that expands past 512 MiB in all (a zip bomb) is skipped whole.
  var largestLog = 64 * 1024 * 1024;
  var largestArchive = 512 * 1024 * 1024;

  var chosenFiles = document.getElementById('fitxers');
  var chosenFolder = document.getElementById('carpeta');
  var dropZone = document.getElementById('triar');
  var readSection = document.getElementById('llegits');
  var readList = document.getElementById('llista');
  var warnings = document.getElementById('avisos');
  var status = document.getElementById('estat');

  var language = zqTeacherWords.language;
  var t = zqTeacherWords.t;
  zqTeacherWords.showPage('teacher.title');

  // The logs read so far: { name, text, folder }, folder the name of the
  // folder the log was in (a platform's per-pupil folder names the pupil).
  var logs = [];

  function say(text) { status.textContent = text; }
  function warn(text) {
    var item = document.createElement('li');
    item.textContent = text;
    warnings.appendChild(item);
  }
  function listRead(name) {
    var item = document.createElement('li');
    item.textContent = name;
    readList.appendChild(item);
  }

  function isLogName(name) { return /\.jsonl$/i.test(name); }
  function isZipName(name) { return /\.zip$/i.test(name); }
  // Hidden files and the resource forks a Mac adds to its zips are no logs.
  function hasHiddenPart(path) {
    return path.split('/').some(function (part) { return part.charAt(0) === '.' || part === '__MACOSX'; });
  }
  function folderOf(path) {
    var parts = path.split('/');
    return parts.length > 1 ? parts[parts.length - 2] : '';
  }

  var utf8 = new TextDecoder('utf-8');
  // The upper half of the old PC code page, which zips use for names not
  // marked as UTF-8.
  var cp437 = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐' +
    '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';
  function cp437Text(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i++) {
      text += bytes[i] < 128 ? String.fromCharCode(bytes[i]) : cp437.charAt(bytes[i] - 128);
    }
    return text;
  }

  var crc32 = zqFiles.crc32;

  // The UTF-8 name a zip may give beside the stored one (the Unicode path
  // field, 0x7075), if it is for that very name; else null.
  function unicodePathField(extra, rawName) {
    var view = new DataView(extra.buffer, extra.byteOffset, extra.byteLength);
    for (var at = 0; at + 4 <= extra.length;) {
      var id = view.getUint16(at, true);
      var size = view.getUint16(at + 2, true);
      if (id === 0x7075 && size >= 5 && at + 4 + size <= extra.length && extra[at + 4] === 1 &&
          view.getUint32(at + 5, true) === crc32(rawName)) {
        return utf8.decode(extra.subarray(at + 9, at + 4 + size));
      }
      at += 4 + size;
    }
    return null;
  }

  function tooLarge(size) { return new Error(t('teacher.tooLarge', { size: Math.round(size / 1048576) })); }

  // A zip's entries, from its central directory: { name, method, offset,
  // compressedSize }. Throws for what is not a zip this page can read.
  function zipEntries(bytes) {
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var end = -1;
    for (var at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 65535); at--) {
      if (view.getUint32(at, true) === 0x06054b50) { end = at; break; }
    }
    if (end < 0) throw new Error(t('teacher.notZip'));
    var count = view.getUint16(end + 10, true);
    var at = view.getUint32(end + 16, true);
    if (count === 0xffff || at === 0xffffffff) throw new Error(t('teacher.zip64'));
    var entries = [];
    for (var i = 0; i < count; i++) {
      if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) throw new Error(t('teacher.zipDamaged'));
      var flags = view.getUint16(at + 8, true);
      var nameLength = view.getUint16(at + 28, true);
      var extraLength = view.getUint16(at + 30, true);
      var rawName = bytes.subarray(at + 46, at + 46 + nameLength);
      var extra = bytes.subarray(at + 46 + nameLength, at + 46 + nameLength + extraLength);
      entries.push({
        name: (flags & 0x800) ? utf8.decode(rawName) : unicodePathField(extra, rawName) || cp437Text(rawName),
        method: view.getUint16(at + 10, true),
        compressedSize: view.getUint32(at + 20, true),
        offset: view.getUint32(at + 42, true),
      });
      at += 46 + nameLength + extraLength + view.getUint16(at + 32, true);
    }
    return entries.map(function (entry) {
      var local = entry.offset;
      if (local + 30 > bytes.length || view.getUint32(local, true) !== 0x04034b50) throw new Error(t('teacher.zipDamaged'));
      var start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      entry.data = bytes.subarray(start, start + entry.compressedSize);
      return entry;
    });
  }

  // An entry's bytes, expanded a chunk at a time and stopped at the limits:
  // the sizes a zip states are not trusted. `budget.left` is what the archive
  // may still expand to.
  function expanded(entry, budget) {
    if (entry.method === 0) {
      if (entry.data.length > largestLog || entry.data.length > budget.left) return Promise.reject(tooLarge(largestLog));
      budget.left -= entry.data.length;
      return Promise.resolve(entry.data);
    }
    if (entry.method !== 8) return Promise.reject(new Error(t('teacher.zipMethod')));
    var reader = new Blob([entry.data]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    var chunks = [];
    var size = 0;
    function next() {
      return reader.read().then(function (part) {
        if (part.done) {
          var whole = new Uint8Array(size);
          var at = 0;
          chunks.forEach(function (chunk) { whole.set(chunk, at); at += chunk.length; });
          return whole;
        }
        size += part.value.length;
        budget.left -= part.value.length;
        if (size > largestLog || budget.left < 0) {
          reader.cancel();
          throw tooLarge(largestLog);
        }
        chunks.push(part.value);
        return next();
      });
    }
    return next();
  }

  // The logs of a zip, all or none.
  function readZip(file, path) {
    if (file.size > largestArchive) {
      warn(t('teacher.notRead', { path: path, why: tooLarge(largestArchive).message }));
      return Promise.resolve();
    }
    return file.arrayBuffer().then(function (buffer) {
      var entries = zipEntries(new Uint8Array(buffer)).filter(function (entry) {
        return isLogName(entry.name) && !hasHiddenPart(entry.name);
      }).sort(function (a, b) { return a.name < b.name ? -1 : a.name > b.name ? 1 : 0; });
      var budget = { left: largestArchive };
      var found = [];
      return entries.reduce(function (done, entry) {
        return done.then(function () {
          return expanded(entry, budget).then(function (bytes) {
            found.push({ name: path + '/' + entry.name, text: utf8.decode(bytes), folder: folderOf(entry.name) });
          });
        });
      }, Promise.resolve()).then(function () { return found; });
    }).then(function (found) {
      found.forEach(function (log) { logs.push(log); listRead(log.name); });
      if (found.length === 0) warn(t('teacher.noLogInZip', { path: path }));
    }, function (error) {
      warn(t('teacher.notRead', { path: path, why: error.message }));
    });
  }

  // One chosen or dropped file, at its path within what was handed in.
  function readFile(file, path) {
    if (isZipName(path)) return readZip(file, path);
    if (!isLogName(path) || hasHiddenPart(path)) return Promise.resolve();
    if (file.size > largestLog) {
      warn(t('teacher.notRead', { path: path, why: tooLarge(largestLog).message }));
      return Promise.resolve();
    }
    return file.text().then(function (text) {
      logs.push({ name: path, text: text, folder: folderOf(path) });
      listRead(path);
    }, function () {
      warn(t('teacher.unreadable', { path: path }));
    });
  }

  // Files in name order, as the report command reads a folder.
  function readFiles(files) {
    files.sort(function (a, b) { return a.path < b.path ? -1 : a.path > b.path ? 1 : 0; });
    readSection.hidden = false;
    say(t('teacher.reading'));
    return files.reduce(function (done, item) {
      return done.then(function () { return readFile(item.file, item.path); });
    }, Promise.resolve()).then(function () {
      say(t('teacher.logsRead', { n: logs.length }));
    });
  }

  chosenFiles.addEventListener('change', function () {
    var files = Array.prototype.map.call(chosenFiles.files, function (file) { return { file: file, path: file.name }; });
    chosenFiles.value = '';
    readFiles(files);
  });
  chosenFolder.addEventListener('change', function () {
    var files = Array.prototype.map.call(chosenFolder.files, function (file) {
      return { file: file, path: file.webkitRelativePath || file.name };
    });
    chosenFolder.value = '';
    readFiles(files);
  });

  // A dropped folder, through its entries: every file in it, at any depth.
  function entryFiles(entry, path, into) {
    if (entry.isFile) {
      return new Promise(function (resolve) {
        entry.file(function (file) { into.push({ file: file, path: path }); resolve(); }, resolve);
      });
    }
    if (!entry.isDirectory || hasHiddenPart(entry.name)) return Promise.resolve();
    var reader = entry.createReader();
    var batch = function () {
      return new Promise(function (resolve) { reader.readEntries(resolve, function () { resolve([]); }); })
        .then(function (children) {
          if (children.length === 0) return undefined;
          return Promise.all(children.map(function (child) {
            return entryFiles(child, path + '/' + child.name, into);
          })).then(batch);
        });
    };
    return batch();
  }

  dropZone.addEventListener('dragover', function (event) {
    event.preventDefault();
    dropZone.classList.add('sobre');
  });
  dropZone.addEventListener('dragleave', function () { dropZone.classList.remove('sobre'); });
  dropZone.addEventListener('drop', function (event) {
    event.preventDefault();
    dropZone.classList.remove('sobre');
    var files = [];
    var items = Array.prototype.slice.call(event.dataTransfer.items || []);
    var entries = items.map(function (item) { return item.webkitGetAsEntry && item.webkitGetAsEntry(); });
    if (entries.length > 0 && entries.every(Boolean)) {
      Promise.all(entries.map(function (entry) { return entryFiles(entry, entry.name, files); }))
        .then(function () { readFiles(files); });
    } else {
      readFiles(Array.prototype.map.call(event.dataTransfer.files, function (file) { return { file: file, path: file.name }; }));
    }
  });

  function today() {
    var now = new Date();
    var two = function (n) { return String(n).padStart(2, '0'); };
    return now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate());
  }

  var outputs = {
    html: { type: 'text/html;charset=utf-8', extension: 'html' },
    csv: { type: 'text/csv;charset=utf-8', extension: 'csv' },
    xlsx: { type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet', extension: 'xlsx' },
  };

  // `tab`, opened at the click (a later open is blocked), shows the report.
  function make(output, tab) {
    if (logs.length === 0) {
      if (tab) tab.close();
      say(t('teacher.chooseFirst'));
      return;
    }
    say(t('teacher.making'));
    zqFiles.report().then(function (code) {
      var blob = new Blob([zqFiles.classReport(code, logs, output.extension, language)], { type: output.type });
      var name = t('teacher.fileName') + '-' + today() + '.' + output.extension;
      if (tab && !tab.closed) {
        tab.opener = null;
        tab.location.href = URL.createObjectURL(blob);
        say(t('teacher.opened'));
      } else {
        zqFiles.save(blob, name);
        say(t('teacher.saved', { name: name }));
      }
    }).catch(function (error) {
      if (tab) tab.close();
      say(t('teacher.failed', { why: error.message }));
    });
  }

  document.getElementById('obre').addEventListener('click', function () {
    make(outputs.html, logs.length > 0 ? window.open('', '_blank') : null);
  });
  document.getElementById('desa-html').addEventListener('click', function () { make(outputs.html, null); });
  document.getElementById('desa-csv').addEventListener('click', function () { make(outputs.csv, null); });
  document.getElementById('desa-full').addEventListener('click', function () { make(outputs.xlsx, null); });
  document.getElementById('torna').addEventListener('click', function () {
    logs = [];
    readList.textContent = '';
    warnings.textContent = '';
    readSection.hidden = true;
    say(t('teacher.cleared'));
    chosenFiles.focus();
  });
})();
