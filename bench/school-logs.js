'use strict';
// Writes the logs of a generated class or school, as the program writes them
// with --log: pupils of different skill, each with a number of sessions of a
// few cases (prepared examples, random ones and typed ones), estimates that
// close in on the value check by check, some cases abandoned with F9 and some
// sessions ended in the middle of a check. The same seed gives the same logs.
//
// As a module: writeSchool({ folder, pupils, sessions, perFile, seed }) returns
// the files written. As a command:
//   node bench/school-logs.js FOLDER PUPILS SESSIONS [per-session|per-pupil|one]

const fs = require('fs');
const path = require('path');

const examples = [
  [2, 4, 6, 8, 10, 10, 8, 6, 4, 2], [2, 5, 7, 9, 7, 5, 2, 0, 0, 0], [0, 0, 0, 12, 9, 5, 1, 5, 9, 12],
  [10, 0, 0, 0, 0, 0, 0, 0, 0, 1], [1, 0, 0, 0, 0, 0, 0, 0, 0, 10], [1, 2, 3, 0, 0, 0, 0, 0, 0, 1],
  [1, 8, 10, 6, 1, 0, 3, 5, 6, 1], [14, 10, 8, 7, 1, 0, 2, 7, 10, 12], [1, 6, 14, 8, 6, 5, 3, 3, 2, 1],
  [14, 12, 9, 8, 2, 14, 12, 9, 8, 2], [8, 8, 8, 8, 5, 5, 5, 2, 2, 2], [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
  [1, 12, 0, 0, 10, 1, 0, 14, 1, 0], [3, 3, 3, 10, 10, 10, 6, 6, 6, 6],
];
const firstNames = ['Anna', 'Núria', 'Pere', 'Joan', 'Mireia', 'Jordi', 'Laia', 'Àlex', 'Ferran',
  'Maria del Roser', 'Èric', 'Oriol', 'Aina', 'Pau', 'Ona', 'Martí', 'Júlia', 'Quim', 'Berta', 'Iu'];
const surnames = ['Puigdomènech', 'Vilaseca i Bertran', 'Ferrer', 'Solà', 'Castellví de la Pobla',
  'Riera', 'Mas', 'Ribas', 'Torrents', 'Gàlvez', 'Puig', 'Camps', 'Llobet', 'Serra'];

// A small generator of its own, so that a seed gives the same school anywhere.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function stats(f) {
  const total = f.reduce((a, b) => a + b, 0);
  const mean = Math.round((f.reduce((a, v, i) => a + v * (i + 1), 0) / total) * 100) / 100;
  let below = 0, k = 0;
  while (below + f[k] < total / 2) below += f[k++];
  const median = k + 0.5 + (total / 2 - below) / f[k];
  return { mean, median };
}

const column = (v) => Math.min(268, Math.max(52, Math.round(24 * v + 28)));
const estimateOf = (c) => Math.round(((c - 28) / 24) * 1e6) / 1e6;
const number = (v) => String(Math.round(v * 1e6) / 1e6);

function pupilName(rand, i) {
  const name = `${firstNames[i % firstNames.length]} ${surnames[Math.floor(i / firstNames.length) % surnames.length]}`;
  return i < firstNames.length * surnames.length ? name : `${name} ${Math.floor(i / (firstNames.length * surnames.length)) + 1}`;
}

// One session's lines; `skill` is how far the first estimate falls, in units.
function sessionLines(rand, pupil, start, skill) {
  const lines = [JSON.stringify({ event: 'start', time: start, version: '1.0.0', pupil, t: 0 })];
  let t = 0;
  const cases = 3 + Math.floor(rand() * 3);
  for (let c = 0; c < cases; c++) {
    t += 2 + rand() * 6;
    const kind = rand();
    let event;
    if (kind < 0.5) {
      const n = 1 + Math.floor(rand() * 14);
      event = { event: 'case', source: 'example', example: n, frequencies: examples[n - 1] };
    } else if (kind < 0.65) {
      const n = 1 + Math.floor(rand() * 14);
      event = { event: 'case', source: 'random-example', example: n, frequencies: examples[n - 1] };
    } else {
      const f = Array.from({ length: 10 }, () => Math.floor(rand() * 15));
      if (f.every((v) => v === 0)) f[4] = 3;
      event = { event: 'case', source: kind < 0.85 ? 'random' : 'typed', frequencies: f };
    }
    lines.push(JSON.stringify({ ...event, t: Number(t.toFixed(3)) }));
    const { mean, median } = stats(event.frequencies);
    const firstTarget = rand() < 0.55 ? 'MITJANA' : 'MEDIANA';
    const passes = rand() < 0.25 ? 2 : 1;
    for (let pass = 1; pass <= passes; pass++) {
      const target = pass === 1 ? firstTarget : firstTarget === 'MITJANA' ? 'MEDIANA' : 'MITJANA';
      const value = target === 'MITJANA' ? mean : median;
      let error = (rand() * 2 - 1) * skill * (target === 'MEDIANA' ? 1.3 : 1);
      const checks = Math.max(1, Math.round(Math.abs(error) * 3 + rand() * 2));
      const leave = rand();
      for (let k = 1; k <= checks; k++) {
        t += 2 + rand() * 7;
        const last = k === checks;
        const estimate = last ? estimateOf(column(value)) : estimateOf(column(value + error));
        lines.push(JSON.stringify({ event: 'estimate', pass, target, arrowColumn: column(estimate),
          estimate: Number(number(estimate)), value: Number(number(value)), accepted: last,
          t: Number(t.toFixed(3)) }));
        error *= 0.45 + rand() * 0.2;
        if (!last && leave < 0.06 * skill && k >= 1) {
          t += 1;
          lines.push(JSON.stringify({ event: 'abandon', t: Number(t.toFixed(3)) }));
          pass = passes; // the case ends here
          break;
        }
      }
    }
  }
  t += 1;
  lines.push(JSON.stringify({ event: 'quit', t: Number(t.toFixed(3)) }));
  return lines.join('\n') + '\n';
}

function writeSchool({ folder, pupils, sessions, perFile = 'per-pupil', seed = 2026 }) {
  const rand = random(seed);
  fs.mkdirSync(folder, { recursive: true });
  const files = [];
  const one = perFile === 'one' ? path.join(folder, 'escola.jsonl') : null;
  if (one) fs.writeFileSync(one, '');
  for (let p = 0; p < pupils; p++) {
    const pupil = pupilName(rand, p);
    const skill = 0.2 + rand() * 1.6;
    const stem = `alumne-${String(p + 1).padStart(4, '0')}`;
    let text = '';
    for (let s = 0; s < sessions; s++) {
      const day = String(2 + s).padStart(2, '0');
      const lines = sessionLines(rand, pupil, `2026-03-${day}T10:${String(p % 60).padStart(2, '0')}:00+01:00`,
        skill * Math.pow(0.85, s));
      if (perFile === 'per-session') {
        const file = path.join(folder, `${stem}-${day}.jsonl`);
        fs.writeFileSync(file, lines);
        files.push(file);
      } else {
        text += lines;
      }
    }
    if (perFile === 'per-pupil') {
      const file = path.join(folder, `${stem}.jsonl`);
      fs.writeFileSync(file, text);
      files.push(file);
    } else if (one) {
      fs.appendFileSync(one, text);
    }
  }
  if (one) files.push(one);
  return files;
}

module.exports = { writeSchool };

if (require.main === module) {
  const [folder, pupils, sessions, perFile] = process.argv.slice(2);
  if (!folder || !(Number(pupils) > 0) || !(Number(sessions) > 0)) {
    console.error('usage: node bench/school-logs.js FOLDER PUPILS SESSIONS [per-session|per-pupil|one]');
    process.exit(2);
  }
  const files = writeSchool({ folder, pupils: Number(pupils), sessions: Number(sessions), perFile: perFile || 'per-pupil' });
  console.log(`${files.length} logs in ${folder}`);
}
