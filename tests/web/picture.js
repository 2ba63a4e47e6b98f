'use strict';
// The canvas as the page shows it, scaled back to the adapter's 640x200
// pixels, and its comparison with the headless front end's pictures.

const { decodePng } = require('./png');

const width = 640;
const height = 200;
const textColours = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
const hex = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

// Where the canvas's picture lies in the screenshot: its content box, inside
// the CSS border that shows the adapter's border colour, laid out in
// fractions of a pixel and drawn at the whole pixels the browser snaps it to.
// The canvas may be in a frame of the page, which is then where its content
// box starts.
async function canvasBox(frame) {
  let origin = { x: 0, y: 0 };
  if (frame.parentFrame()) {
    const element = await frame.frameElement();
    origin = await element.evaluate((e) => {
      const r = e.getBoundingClientRect();
      const s = getComputedStyle(e);
      return {
        x: r.left + e.clientLeft + parseFloat(s.paddingLeft),
        y: r.top + e.clientTop + parseFloat(s.paddingTop),
      };
    });
  }
  const box = await frame.evaluate(() => {
    const canvas = document.querySelector('canvas');
    const r = canvas.getBoundingClientRect();
    const s = getComputedStyle(canvas);
    return {
      left: r.left + parseFloat(s.borderLeftWidth),
      top: r.top + parseFloat(s.borderTopWidth),
      right: r.right - parseFloat(s.borderRightWidth),
      bottom: r.bottom - parseFloat(s.borderBottomWidth),
      border: parseFloat(s.borderLeftWidth),
    };
  });
  const x = Math.round(box.left + origin.x);
  const y = Math.round(box.top + origin.y);
  return {
    x, y, width: Math.round(box.right + origin.x) - x, height: Math.round(box.bottom + origin.y) - y,
    border: box.border,
  };
}

// Takes a screenshot and reads the picture back: each of the 640x200 pixels
// at the centre of the patch the browser drew for it. Also counts the screen
// pixels whose colour is none of the picture pixels next to them (blurred
// scaling), and reads the border's colour. The canvas is the page's, or the
// given frame's.
async function shownPicture(page, frame = page.mainFrame()) {
  // What the canvas holds reaches the screen with the frame's next drawing;
  // a frame of another site draws in a process of its own, which the page's
  // screenshot does not wait for. Two of its animation frames have then passed.
  await frame.evaluate(() => new Promise((done) => {
    requestAnimationFrame(() => requestAnimationFrame(done));
  }));
  const box = await canvasBox(frame);
  const png = await page.screenshot({ animations: 'allow' });
  const shot = decodePng(png);
  const at = (x, y) => shot.rgb[Math.floor(y) * shot.width + Math.floor(x)];
  const sx = box.width / width;
  const sy = box.height / height;
  const rgb = new Uint32Array(width * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      rgb[y * width + x] = at(box.x + (x + 0.5) * sx, box.y + (y + 0.5) * sy);
    }
  }
  let blurred = 0;
  const source = (v, n) => Math.min(n - 1, Math.max(0, Math.floor(v)));
  for (let dy = Math.ceil(box.y); dy < Math.floor(box.y + box.height); dy++) {
    const fy = (dy + 0.5 - box.y) / sy;
    const rows = new Set([source(fy - 0.25, height), source(fy + 0.25, height)]);
    for (let dx = Math.ceil(box.x); dx < Math.floor(box.x + box.width); dx++) {
      const fx = (dx + 0.5 - box.x) / sx;
      const columns = new Set([source(fx - 0.25, width), source(fx + 0.25, width)]);
      const colour = shot.rgb[dy * shot.width + dx];
      let found = false;
      for (const py of rows) {
        for (const px of columns) found = found || rgb[py * width + px] === colour;
      }
      if (!found) blurred++;
    }
  }
  const border = at(box.x - box.border / 2, box.y + box.height / 2);
  return { rgb, blurred, border, box, png };
}

// The headless snapshot at 640x200: mode 1's 320 columns each shown twice.
function adapterPicture(snap) {
  if (snap.height !== height || (snap.width !== width && snap.width !== width / 2)) {
    throw new Error(`unexpected snapshot size ${snap.width}x${snap.height}`);
  }
  const repeat = width / snap.width;
  const rgb = new Uint32Array(width * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      rgb[y * width + x] = snap.rgb[y * snap.width + Math.floor(x / repeat)];
    }
  }
  return rgb;
}

// Compares what the browser showed with the headless front end's picture and
// state. The headless pictures have no cursor; where the state shows one, its
// cell's underline (rows 6 and 7) may be lit in the cell's foreground colour,
// depending on the moment of the blink. Returns a list of faults (empty when
// equal) and whether the cursor was lit.
function compareWithHeadless(shown, snap, state) {
  const expected = adapterPicture(snap);
  const faults = [];
  let underline = null;
  if (state.mode === 'text' && state.cursor.visible) {
    const { row, column } = state.cursor;
    const attributes = state.attributes[row - 1];
    const foreground = textColours[parseInt(attributes[2 * (column - 1) + 1], 16)];
    underline = { x: (column - 1) * 8, y: (row - 1) * 8 + 6, colour: foreground };
  }
  const inUnderline = (x, y) =>
    underline && x >= underline.x && x < underline.x + 8 && y >= underline.y && y < underline.y + 2;
  let cursorLit = false;
  if (underline) {
    const lit = [];
    for (let y = underline.y; y < underline.y + 2; y++) {
      for (let x = underline.x; x < underline.x + 8; x++) {
        lit.push(shown.rgb[y * width + x] === underline.colour);
      }
    }
    cursorLit = lit.every(Boolean);
    const plain = lit.every((_, i) => {
      const x = underline.x + (i % 8);
      const y = underline.y + Math.floor(i / 8);
      return shown.rgb[y * width + x] === expected[y * width + x];
    });
    if (!cursorLit && !plain) faults.push('the cursor cell is neither plain nor underlined');
  }
  let differing = 0;
  let first = null;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const i = y * width + x;
      if (inUnderline(x, y) || shown.rgb[i] === expected[i]) continue;
      differing++;
      first = first || `(${x},${y}) shows ${hex(shown.rgb[i])} instead of ${hex(expected[i])}`;
    }
  }
  if (differing > 0) faults.push(`${differing} pixels differ, the first at ${first}`);
  if (shown.blurred > 0) faults.push(`${shown.blurred} screen pixels are blurred, not crisp`);
  const border = state.mode === 'text' ? textColours[state.border] : 0x000000;
  if (shown.border !== border) faults.push(`border ${hex(shown.border)} instead of ${hex(border)}`);
  return { faults, cursorLit };
}

// The tip column of the arrow under the axis (mode 1's pixels): its tip on
// row 157, its head 7 pixels wide on row 162, its shaft 3 wide below. A
// marker's line crossing those rows is one pixel wide.
function arrowTipColumn(shown) {
  const lit = (x, y) => shown.rgb[y * width + 2 * x] !== 0;
  const run = (x0, x1, y) => {
    for (let x = x0; x <= x1; x++) if (!lit(x, y)) return false;
    return true;
  };
  const tips = [];
  for (let x = 40; x < 317; x++) {
    const head = lit(x, 157) && run(x - 3, x + 3, 162);
    const shaft = run(x - 1, x + 1, 165) && !lit(x - 2, 165) && !lit(x + 2, 165);
    if (head && shaft) {
      tips.push(x);
    }
  }
  if (tips.length !== 1) throw new Error(`no single arrow under the axis: tips at ${tips.join(',')}`);
  return tips[0];
}

module.exports = {
  shownPicture, compareWithHeadless, arrowTipColumn, adapterPicture, canvasBox, textColours, width,
  height,
};
