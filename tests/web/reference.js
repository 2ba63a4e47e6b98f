'use strict';
// The headless front end's pictures and states of a road (the overview's
// unless given), for the browser's to be compared with.

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { decodePng } = require('./png');
const { steps, keyScript } = require('./road');

function headlessRoad(program, stopColumns, folder, road = steps) {
  fs.mkdirSync(folder, { recursive: true });
  const scriptFile = path.join(folder, 'road.keys');
  const logFile = path.join(folder, 'road.log');
  fs.writeFileSync(scriptFile, keyScript(stopColumns, folder, road));
  fs.rmSync(logFile, { force: true });
  execFileSync(program, ['--headless', '--keys-file', scriptFile, '--log', logFile], {
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  const states = {};
  for (const step of road.filter((s) => s.snap)) {
    states[step.snap] = {
      picture: decodePng(fs.readFileSync(path.join(folder, `${step.snap}.png`))),
      state: JSON.parse(fs.readFileSync(path.join(folder, `${step.snap}.json`), 'utf8')),
    };
  }
  const log = fs.readFileSync(logFile, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
  return { states, log };
}

// The headless front end's picture and state after the keys.
function headlessState(program, keys, folder, name) {
  fs.mkdirSync(folder, { recursive: true });
  const png = path.join(folder, `${name}.png`);
  const json = path.join(folder, `${name}.json`);
  execFileSync(program, ['--headless', '--keys', `${keys} snap:${png} state:${json} f10`], {
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  return {
    picture: decodePng(fs.readFileSync(png)),
    state: JSON.parse(fs.readFileSync(json, 'utf8')),
  };
}

module.exports = { headlessRoad, headlessState };
