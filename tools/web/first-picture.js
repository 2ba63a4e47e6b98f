'use strict';
// Writes the page's first picture: the program's first screen as the
// headless program draws it, as a script that gives it to the page
// (first-picture.js scales and draws it on the canvas while the program
// itself is still loading). The picture is kept as the 8x8 tiles it is made
// of, each different tile once, and its colours once: a screen is made of
// character cells, and the title's 2000 cells have some 120 different tiles,
// so it takes a kilobyte compressed where its PNG takes four.
//
// node first-picture.js PROGRAM OUTPUT_FILE

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { decodePng } = require('../../tests/web/png');
const { failer } = require('./page-files');

const fail = failer('first-picture');

const [program, output] = process.argv.slice(2);
if (!program || !output) fail('usage: first-picture.js PROGRAM OUTPUT_FILE');

const tile = 8;

// The screen at the program's first poll, where the page's program first
// draws it; F10 then ends the program.
function firstScreen() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zq-first-picture-'));
  try {
    const snap = path.join(scratch, 'first.png');
    try {
      execFileSync(program, ['--headless', '--keys', `snap:${snap} f10`],
        { stdio: ['ignore', 'ignore', 'pipe'], timeout: 60000 });
    } catch (error) {
      fail(`${program} did not draw its first screen: ${String(error.stderr || error.message).trim()}`);
    }
    return decodePng(fs.readFileSync(snap));
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

// { width, height, tile, colours: [0xRRGGBB], tiles: [a string of a
// tile's colour numbers as letters, row by row], cells: [the tile of each
// cell, row by row], rows: [for each row of pixels, the first row the same
// as it] }: a page then works out each different row once.
function tiled(picture) {
  const { width, height, rgb } = picture;
  if (width % tile !== 0 || height % tile !== 0) fail(`a first screen of ${width}x${height} is not whole tiles`);
  const colours = [...new Set(rgb)];
  if (colours.length > 26) fail(`a first screen of ${colours.length} colours has more than letters`);
  const letter = new Map(colours.map((c, i) => [c, String.fromCharCode(97 + i)]));
  const tiles = new Map();
  const cells = [];
  for (let ty = 0; ty < height; ty += tile) {
    for (let tx = 0; tx < width; tx += tile) {
      let key = '';
      for (let y = ty; y < ty + tile; y++) {
        for (let x = tx; x < tx + tile; x++) key += letter.get(rgb[y * width + x]);
      }
      if (!tiles.has(key)) tiles.set(key, tiles.size);
      cells.push(tiles.get(key));
    }
  }
  const firstOf = new Map();
  const rows = [];
  for (let y = 0; y < height; y++) {
    const key = rgb.subarray(y * width, (y + 1) * width).join();
    if (!firstOf.has(key)) firstOf.set(key, y);
    rows.push(firstOf.get(key));
  }
  return { width, height, tile, colours, tiles: [...tiles.keys()], cells, rows };
}

const text = `var zqFirstPictureData = ${JSON.stringify(tiled(firstScreen()))};\n`;
fs.writeFileSync(`${output}.tmp`, text);
fs.renameSync(`${output}.tmp`, output);
