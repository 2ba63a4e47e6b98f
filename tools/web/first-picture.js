'use strict';
// Writes the page's first picture: the program's first screen as the
// headless program draws it, as a script that gives it to the page
// (first-picture.js scales and draws it on the canvas while the program
// itself is still loading). The picture is kept as its different rows of
// pixels, each once, as runs of one colour, and its colours once: a screen
// is made of character cells, and the title's 200 rows are 68 different
// ones, so it takes under three kilobytes compressed where its PNG takes
// four. The page reads the runs as they are: it draws them before its first
// frame, where every step it need not take shows.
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

// { width, height, colours: [0xRRGGBB], runs: [for each different row of
// pixels, its runs as colour number and length, left to right], rows: [for
// each row of pixels, the one of runs it is] }.
function rowRuns(picture) {
  const { width, height, rgb } = picture;
  const colours = [...new Set(rgb)];
  const number = new Map(colours.map((c, i) => [c, i]));
  const runs = [];
  const indexOf = new Map();
  const rows = [];
  for (let y = 0; y < height; y++) {
    const row = rgb.subarray(y * width, (y + 1) * width);
    const key = row.join();
    if (!indexOf.has(key)) {
      const these = [];
      for (let x = 0; x < width;) {
        let end = x + 1;
        while (end < width && row[end] === row[x]) end++;
        these.push(number.get(row[x]), end - x);
        x = end;
      }
      indexOf.set(key, runs.length);
      runs.push(these);
    }
    rows.push(indexOf.get(key));
  }
  return { width, height, colours, runs, rows };
}

const text = `var zqFirstPictureData = ${JSON.stringify(rowRuns(firstScreen()))};\n`;
fs.writeFileSync(`${output}.tmp`, text);
fs.renameSync(`${output}.tmp`, output);
