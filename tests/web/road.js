'use strict';
// The road of the program's overview, as keys for both front ends: example 12
// (frequencies 1 to 10; 15 first, which is out of range and beeps), the mean,
// the arrow stopped, moved to column 190 (6.75, the balance not level), then
// six to the right to 196 (7.00, level, accepted), the result menu, the next
// case; then the median's sweep left by F9; then the mean again with the
// median shown (MEDIANA=7.43), and F10.
//
// In the browser the sweep runs on the real clock, so a stop cannot be
// put at a chosen column: the arrow is stopped anywhere, its column read off
// the picture, and the headless run stops it at the same column. From there
// 216 presses of cursor left reach column 52 from anywhere (the arrow stops at
// the left end), and every later state is reached by keys alone.

const repeat = (token, n) => Array.from({ length: n }, () => token);

// Each step: keys (headless key-script tokens), then the state it reaches
// (snap: a name to compare), or a sweep step: 'stop' (stopped by the space bar
// after a while) or 'abandon' (left by F9 after a while).
const steps = [
  { snap: 'title' },
  { keys: ['space'], snap: 'instructions1' },
  { keys: ['space'], snap: 'instructions2' },
  { keys: ['space'], snap: 'instructions3' },
  { keys: ['space'], snap: 'instructions4' },
  { keys: ['space'], snap: 'source' },
  { keys: ['3'], snap: 'examples' },
  { keys: ['1', '5', 'enter'], snap: 'example15' },
  { keys: ['1', '2'], snap: 'example12' },
  { keys: ['enter'], snap: 'target' },
  { keys: ['1'], snap: 'other' },
  { keys: ['N'] },
  { sweep: 'stop', snap: 'stopped' },
  { keys: ['space'], snap: 'hint' },
  { keys: repeat('left', 216), snap: 'column52' },
  { keys: repeat('right', 138), snap: 'column190' },
  { keys: ['home'], snap: 'check190' },
  { keys: ['space'], snap: 'hint190' },
  { keys: repeat('right', 6), snap: 'column196' },
  { keys: ['home'], snap: 'check196' },
  { keys: ['space'], snap: 'accepted' },
  { keys: ['space'], snap: 'result' },
  { keys: ['3'], snap: 'nextCase' },
  { keys: ['3', '1', '2', 'enter', '2', 'S'] },
  { sweep: 'abandon', snap: 'abandoned' },
  { keys: ['3', '1', '2', 'enter', '1', 'S'] },
  { sweep: 'stop', snap: 'medianShown' },
  { keys: ['f10'] },
];

// The README's road, example 12's mean, for a page in another's frame: the
// arrow stopped where the real clock lets it, then brought to 190, where the
// README's idle:137 stops it, and from there as the README goes: six to the
// right to 196, checked and accepted, the result menu, the next case, F10.
const readmeSteps = [
  { snap: 'title' },
  { keys: repeat('space', 5), snap: 'source' },
  { keys: ['3', '1', '2', 'enter', '1', 'N'] },
  { sweep: 'stop', snap: 'stopped' },
  { keys: ['space', ...repeat('left', 216), ...repeat('right', 138)], snap: 'column190' },
  { keys: [...repeat('right', 6), 'home'], snap: 'check196' },
  { keys: ['space'], snap: 'accepted' },
  { keys: ['space'], snap: 'result' },
  { keys: ['3'], snap: 'nextCase' },
  { keys: ['f10'] },
];

// The README's road on a touch screen, every state of it looked at, on to
// the closing menu: example 12's mean, the arrow stopped where the real clock
// lets it, brought to the left end by holding the left arrow (216 presses take
// the headless run there from anywhere), then six to the right of 190 to 196,
// accepted; the result menu's 2 shows the median, and the closing menu's 2
// ends the program.
const touchSteps = [
  { snap: 'title' },
  { keys: ['space'], snap: 'instructions1' },
  { keys: ['space'], snap: 'instructions2' },
  { keys: ['space'], snap: 'instructions3' },
  { keys: ['space'], snap: 'instructions4' },
  { keys: ['space'], snap: 'source' },
  { keys: ['3'], snap: 'examples' },
  { keys: ['1', '2'], snap: 'example12' },
  { keys: ['enter'], snap: 'target' },
  { keys: ['1'], snap: 'other' },
  { keys: ['N'] },
  { sweep: 'stop', snap: 'stopped' },
  { keys: ['space'], snap: 'hint' },
  { hold: 'left', keys: repeat('left', 216), snap: 'column52' },
  { keys: repeat('right', 138), snap: 'column190' },
  { keys: ['home'], snap: 'check190' },
  { keys: ['space'], snap: 'hint190' },
  { keys: repeat('right', 6), snap: 'column196' },
  { keys: ['home'], snap: 'check196' },
  { keys: ['space'], snap: 'accepted' },
  { keys: ['space'], snap: 'result' },
  { keys: ['2'], snap: 'otherShown' },
  { keys: ['space'], snap: 'closing' },
  { keys: ['2'] },
];

// The first screens, for a page's first frame and its first key.
const titleSteps = [
  { snap: 'title' },
  { keys: ['space'], snap: 'instructions1' },
  { keys: ['f10'] },
];

// The column of the arrow's tip after n empty polls of the sweep, in its first
// pass: the key script's idle:137 stops it at 190.
const firstTipColumn = 53;

const browserKeys = {
  space: 'Space', enter: 'Enter', left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp',
  down: 'ArrowDown', home: 'Home', end: 'End', pgdn: 'PageDown', f5: 'F5', f9: 'F9', f10: 'F10',
};

function browserKey(token) {
  if (token.length === 1) return token;
  const key = browserKeys[token.toLowerCase()];
  if (!key) throw new Error(`no browser key for ${token}`);
  return key;
}

// The key script of the headless run, with a snapshot and a state file for
// every named state; the sweeps stop at the given tip columns, in turn.
function keyScript(stopColumns, folder, road = steps) {
  const tokens = [];
  const stops = [...stopColumns];
  for (const step of road) {
    if (step.keys) tokens.push(...step.keys);
    if (step.sweep === 'stop') tokens.push(`idle:${stops.shift() - firstTipColumn}`, 'space');
    if (step.sweep === 'abandon') tokens.push('idle:20', 'f9');
    if (step.snap) tokens.push(`snap:${folder}/${step.snap}.png`, `state:${folder}/${step.snap}.json`);
  }
  return tokens.join(' ');
}

module.exports = {
  steps, readmeSteps, touchSteps, titleSteps, keyScript, browserKey, firstTipColumn,
};
