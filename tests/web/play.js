'use strict';
// Plays a road in a page, or in a frame of it, with the browser's own key
// events, and compares what it showed with the headless front end's pictures.

const fs = require('node:fs');
const path = require('node:path');
const { browserKey } = require('./road');
const { shownPicture, compareWithHeadless } = require('./picture');

const firstFrameShown = () => window.Module && Module.status && Module.status.firstFrameAt > 0;

// The keys of each step, then the picture of its state once the program has
// taken them all and polled again without finding one. A sweep is stopped
// (or left by F9) after a while on the real clock. Returns the pictures by
// the states' names.
async function playRoad(page, frame, road) {
  let sent = 0;
  const press = async (token) => {
    await page.keyboard.press(browserKey(token));
    sent++;
  };
  const shown = {};
  for (const step of road) {
    for (const token of step.keys || []) await press(token);
    if (step.sweep) {
      await page.waitForTimeout(step.sweep === 'stop' ? 1500 : 400);
      await press(step.sweep === 'stop' ? 'space' : 'f9');
    }
    if (!step.snap) continue;
    await frame.waitForFunction(
      (n) => Module.status.keysTaken >= n && Module.status.quietPolls >= 1, sent);
    shown[step.snap] = await shownPicture(page, frame);
  }
  return shown;
}

// The faults of every picture shown, by state, against the headless front
// end's (none: {}). A differing picture is written to the work folder, to be
// looked at beside the headless one.
function pictureFaults(shown, headless, work, prefix) {
  const faults = {};
  for (const [name, picture] of Object.entries(shown)) {
    const reference = headless.states[name];
    const found = compareWithHeadless(picture, reference.picture, reference.state).faults;
    if (found.length === 0) continue;
    faults[name] = found;
    fs.writeFileSync(path.join(work, `${prefix}-${name}.png`), picture.png);
  }
  return faults;
}

module.exports = { firstFrameShown, playRoad, pictureFaults };
