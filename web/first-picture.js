// The program's first picture, on the canvas as soon as the page is read:
// the headless program drew it when the site was built (zqFirstPictureData,
// its rows' runs), and it is scaled here exactly as the program scales its
// own (platform/FrameScaler.cpp), to the canvas's size in the screen's
// pixels, sharp or by nearest neighbour, so that the program's own first
// picture, drawn once it has loaded, changes no pixel of it. The program is
// started once this one is on screen (ZqFirstPicture.shown): its start would
// otherwise hold the picture back.
var ZqFirstPicture = (function () {
  'use strict';
  var canvas = document.getElementById('screen');
  var data = window.zqFirstPictureData;
  // Beyond this the program leaves the rest of the enlargement to the browser.
  var largestWidth = 3840;
  var largestHeight = 2880;
  var wholeWeight = 256;

  // The canvas's picture area in the screen's pixels, from its layout, as
  // the browser snaps it to them; the program asks the same until the
  // browser tells it the size itself.
  var measure = function (canvas) {
    var r = canvas.getBoundingClientRect();
    var s = getComputedStyle(canvas);
    var ratio = window.devicePixelRatio || 1;
    var snapped = function (start, length) {
      return Math.max(0, Math.round((start + length) * ratio) - Math.round(start * ratio));
    };
    var left = r.left + parseFloat(s.borderLeftWidth);
    var top = r.top + parseFloat(s.borderTopWidth);
    return {
      width: snapped(left, r.right - parseFloat(s.borderRightWidth) - left),
      height: snapped(top, r.bottom - parseFloat(s.borderBottomWidth) - top),
    };
  };

  // One axis: for each scaled pixel its first source pixel and its weights
  // (out of wholeWeight) from weights[offsets[d]] to weights[offsets[d + 1]].
  // Sharp: each source pixel weighs what it covers of the scaled one, each
  // weight the rounded running total less the one before.
  var sharpAxis = function (s, t) {
    var first = new Int32Array(t);
    var offsets = new Int32Array(t + 1);
    var weights = [];
    for (var d = 0; d < t; d++) {
      var low = d * s;
      var high = low + s;
      var from = Math.floor(low / t);
      var to = Math.floor((high - 1) / t);
      var covered = 0;
      var before = 0;
      for (var i = from; i <= to; i++) {
        covered += Math.min(high, (i + 1) * t) - Math.max(low, i * t);
        var rounded = Math.floor((covered * wholeWeight + Math.floor(s / 2)) / s);
        weights.push(rounded - before);
        before = rounded;
      }
      first[d] = from;
      offsets[d + 1] = weights.length;
    }
    return { first: first, offsets: offsets, weights: Int32Array.from(weights) };
  };
  // Nearest: the source under each pixel, by the 16.16 fixed-point steps of
  // the program's whole-pixel picture.
  var nearestAxis = function (s, t) {
    var first = new Int32Array(t);
    var offsets = new Int32Array(t + 1);
    var step = Math.floor(s * 65536 / t);
    var position = Math.floor(step / 2);
    for (var d = 0; d < t; d++) {
      first[d] = Math.min(Math.floor(position / 65536), s - 1);
      offsets[d + 1] = d + 1;
      position += step;
    }
    return { first: first, offsets: offsets, weights: new Int32Array(t).fill(wholeWeight) };
  };

  // The picture's rows, each different one once (a screen has few: the
  // title's 200 rows are 68), as runs of one colour (starts[i] on, colour
  // colours[i]) and as colour numbers, a byte a pixel; and which of them
  // each row of the picture is. The site's build wrote each row's runs as
  // colour and length.
  var unpack = function () {
    var width = data.width;
    var rows = data.runs.map(function (runs) {
      var starts = [];
      var colours = [];
      var pixels = new Uint8Array(width);
      var x = 0;
      for (var i = 0; i < runs.length; i += 2) {
        starts.push(x);
        colours.push(runs[i]);
        if (runs[i] !== 0) pixels.fill(runs[i], x, x + runs[i + 1]);
        x += runs[i + 1];
      }
      starts.push(width);
      return { starts: starts, colours: colours, pixels: pixels };
    });
    return { rows: rows, rowOf: Int32Array.from(data.rows) };
  };

  // For an axis, the first scaled pixel that takes anything of source s or
  // of a later one (reach[s]), and the first that takes nothing before s
  // (after[s]): the pixels [reach[a], after[b]) take from sources [a, b).
  var reaching = function (axis, sources) {
    var size = axis.first.length;
    var reach = new Int32Array(sources + 1).fill(size);
    var after = new Int32Array(sources + 1).fill(size);
    for (var d = 0, s = 0, t = 0; d < size; d++) {
      var first = axis.first[d];
      for (var last = first + axis.offsets[d + 1] - axis.offsets[d] - 1; s <= last; s++) reach[s] = d;
      for (; t <= first; t++) after[t] = d;
    }
    return { reach: reach, after: after };
  };

  // Writes the scaled picture, a word a pixel (the canvas's bytes R, G, B, A
  // read little-endian), into out. A scaled pixel whose sources are all of
  // one colour is that colour, filled in whole runs; only the others, where
  // colours meet, are worked out: each channel the sum of weight down x
  // weight across x value, plus a half, over wholeWeight squared, rounded
  // once, as the program does.
  var scale = function (picture, width, height, axisOf, out) {
    var sourceWidth = data.width;
    var rows = picture.rows;
    var rowOf = picture.rowOf;
    var across = axisOf(sourceWidth, width);
    var down = axisOf(data.height, height);
    var columns = reaching(across, sourceWidth);
    var red = data.colours.map(function (rgb) { return (rgb >> 16) & 0xff; });
    var green = data.colours.map(function (rgb) { return (rgb >> 8) & 0xff; });
    var blue = data.colours.map(function (rgb) { return rgb & 0xff; });
    var plainWords = data.colours.map(function (rgb, i) {
      return 0xff000000 | (blue[i] << 16) | (green[i] << 8) | red[i];
    });
    // Each different source row scaled across once, as words, rounded as a
    // row of its own: its runs filled, then the pixels where one run meets
    // the next worked out. Each pixel's colour number is noted too, and
    // where colours meet, each channel weighted but not yet rounded (plain
    // then -1 less the place of the pixel's three in sums), for the rows
    // that blend it with another.
    var scaled = [];
    var scaledRow = function (source) {
      var row = rows[rowOf[source]];
      if (row.words) return row;
      var words = row.words = new Uint32Array(width);
      var plain = row.plain = new Int16Array(width);
      var sums = row.sums = [];
      for (var run = 0; run < row.colours.length; run++) {
        var from = columns.reach[row.starts[run]];
        var to = columns.after[row.starts[run + 1]];
        var colour = row.colours[run];
        words.fill(plainWords[colour], from, to);
        if (colour !== 0) plain.fill(colour, from, to);
      }
      var pixels = row.pixels;
      for (var edge = 1; edge < row.colours.length; edge++) {
        for (var x = columns.reach[row.starts[edge]]; x < columns.after[row.starts[edge]]; x++) {
          var r = 0;
          var g = 0;
          var b = 0;
          for (var k = across.offsets[x], i = across.first[x]; k < across.offsets[x + 1]; k++, i++) {
            var w = across.weights[k];
            r += w * red[pixels[i]];
            g += w * green[pixels[i]];
            b += w * blue[pixels[i]];
          }
          plain[x] = -1 - sums.length;
          sums.push(r, g, b);
          words[x] = 0xff000000 | (((b + 128) >> 8) << 16) | (((g + 128) >> 8) << 8) | ((r + 128) >> 8);
        }
      }
      scaled.push(row);
      return row;
    };
    // The pixels [from, to) of scaled row d, which blends the rows taken:
    // each channel the sum of the rows' weighted sums, each weighted down.
    // (A function of its own, soon compiled: it runs some thousand times.)
    var taken = [];
    var blend = function (d, from, to) {
      var begin = down.offsets[d];
      var taps = taken.length;
      for (var e = from, at = d * width + from; e < to; e++, at++) {
        var sr = 32768;
        var sg = 32768;
        var sb = 32768;
        for (var t = 0; t < taps; t++) {
          var v = down.weights[begin + t];
          var row = taken[t];
          var colour = row.plain[e];
          if (colour >= 0) {
            v *= wholeWeight;
            sr += v * red[colour];
            sg += v * green[colour];
            sb += v * blue[colour];
          } else {
            var i = -1 - colour;
            sr += v * row.sums[i];
            sg += v * row.sums[i + 1];
            sb += v * row.sums[i + 2];
          }
        }
        out[at] = 0xff000000 | ((sb >> 16) << 16) | ((sg >> 16) << 8) | (sr >> 16);
      }
    };
    // Where two source rows differ, as spans of source columns: along both
    // rows' runs at once.
    var differences = function (d, upper, lower) {
      var p = 0;
      var q = 0;
      var position = 0;
      while (position < sourceWidth) {
        var next = Math.min(upper.starts[p + 1], lower.starts[q + 1]);
        if (upper.colours[p] !== lower.colours[q]) blend(d, columns.reach[position], columns.after[next]);
        position = next;
        if (upper.starts[p + 1] === next) p++;
        if (lower.starts[q + 1] === next) q++;
      }
    };
    // Down: a scaled row is its first source row scaled across, but where
    // its other source rows differ from that one.
    for (var d = 0; d < height; d++) {
      var top = down.first[d];
      var upper = scaledRow(top);
      out.set(upper.words, d * width);
      var taps = down.offsets[d + 1] - down.offsets[d];
      if (taps === 1) continue;
      taken.length = 0;
      for (var j = 0; j < taps; j++) taken.push(scaledRow(top + j));
      for (var other = 1; other < taps; other++) {
        if (taken[other] !== upper) differences(d, upper, taken[other]);
      }
    }
    // The rows' scaled copies are for this size alone.
    scaled.forEach(function (row) {
      row.words = row.plain = row.sums = null;
    });
  };

  var draw = function () {
    if (!data || !canvas) return false;
    var size = measure(canvas);
    var width = Math.min(size.width, largestWidth);
    var height = Math.min(size.height, largestHeight);
    // A canvas not laid out (hidden) has nothing to show it in.
    if (width === 0 || height === 0) return false;
    var nearest = new URL(location.href).searchParams.get('scaling') === 'nearest';
    var context = canvas.getContext('2d', { alpha: false });
    var image = context.createImageData(width, height);
    scale(unpack(), width, height, nearest ? nearestAxis : sharpAxis, new Uint32Array(image.data.buffer));
    canvas.width = width;
    canvas.height = height;
    context.putImageData(image, 0, 0);
    return true;
  };

  var drawn = false;
  try {
    drawn = draw();
  } catch (error) {
    // The program draws its own all the same.
    console.error(error);
  }
  // On screen once the browser has made its next frame and gone on; a page
  // the browser does not draw (hidden) starts the program at once.
  var shown = new Promise(function (resolve) {
    if (!drawn || document.visibilityState === 'hidden') {
      resolve();
      return;
    }
    requestAnimationFrame(function () { setTimeout(resolve, 0); });
    document.addEventListener('visibilitychange', resolve);
  });
  return { measure: measure, shown: shown };
})();
