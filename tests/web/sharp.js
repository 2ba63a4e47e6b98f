'use strict';
// The sharp picture worked out plainly: each pixel of the canvas the average
// of the adapter's 640x200 picture over the area it covers, and its
// comparison with what the browser shows.

const { adapterPicture, width, height } = require('./picture');

// For each of targetSize pixels of an axis, the source pixels it covers and
// the share of it each covers.
function coverage(sourceSize, targetSize) {
  const scale = sourceSize / targetSize;
  const all = [];
  for (let d = 0; d < targetSize; d++) {
    const low = d * scale;
    const high = (d + 1) * scale;
    const taps = [];
    for (let i = Math.floor(low); i < sourceSize && i < high; i++) {
      const share = (Math.min(high, i + 1) - Math.max(low, i)) / scale;
      if (share > 1e-9) taps.push({ source: i, share });
    }
    all.push(taps);
  }
  return all;
}

// The headless snapshot scaled by area to w x h: three channels a pixel, unrounded.
function sharpPicture(snap, w, h) {
  const picture = adapterPicture(snap);
  const across = coverage(width, w);
  const down = coverage(height, h);
  const out = new Float64Array(w * h * 3);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const o = (y * w + x) * 3;
      for (const row of down[y]) {
        for (const column of across[x]) {
          const rgb = picture[row.source * width + column.source];
          const share = row.share * column.share;
          out[o] += share * ((rgb >> 16) & 0xff);
          out[o + 1] += share * ((rgb >> 8) & 0xff);
          out[o + 2] += share * (rgb & 0xff);
        }
      }
    }
  }
  return { rgb: out, across, down };
}

// The canvas pixels whose area touches the 8x8 cell of the cursor the state
// shows: the browser blinks it, the headless picture never has it.
function cursorCellTouches(state, expected) {
  if (state.mode !== 'text' || !state.cursor.visible) return () => false;
  const cellX = (state.cursor.column - 1) * 8;
  const cellY = (state.cursor.row - 1) * 8;
  const touches = (taps, from) => taps[0].source < from + 8 && taps[taps.length - 1].source >= from;
  return (x, y) => touches(expected.across[x], cellX) && touches(expected.down[y], cellY);
}

// How far the screenshot's pixels, the canvas at (left, top) in it, lie from
// the expected sharp picture: the largest difference of a colour value, and
// how many pixels differ by more than tolerance.
function compareSharp(shot, left, top, expected, w, h, skip, tolerance) {
  let worst = 0;
  let differing = 0;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      if (skip(x, y)) continue;
      const rgb = shot.rgb[(top + y) * shot.width + left + x];
      const o = (y * w + x) * 3;
      const error = Math.max(Math.abs(((rgb >> 16) & 0xff) - expected.rgb[o]),
        Math.abs(((rgb >> 8) & 0xff) - expected.rgb[o + 1]), Math.abs((rgb & 0xff) - expected.rgb[o + 2]));
      worst = Math.max(worst, error);
      if (error > tolerance) differing++;
    }
  }
  return { worst, differing };
}

module.exports = { sharpPicture, cursorCellTouches, compareSharp };
