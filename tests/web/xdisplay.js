'use strict';
// An X display of its own (Xvfb, on a free display number it picks) for
// Chromium with its window, where xdotool types real keys: those reach the
// browser as a pupil's do, so its own keys (F5, Ctrl+R, Back) act on the page,
// which keys sent through the browser's test interface never do.

const { spawn, execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');
const { launchOptions } = require('./browser');

async function startDisplay() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1400x900x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const number = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not start')), 10000);
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(text.trim());
      }
    });
    server.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
  });
  const env = { ...process.env, DISPLAY: `:${number}` };
  return {
    env,
    xdotool: (...args) => execFileSync('xdotool', args, { env, encoding: 'utf8' }),
    close: () => new Promise((resolve) => {
      server.once('exit', resolve);
      server.kill();
    }),
  };
}

// Chromium with its window on the display, and the display's keyboard
// focus in that window.
async function launchOnDisplay(display) {
  const options = launchOptions();
  const browser = await chromium.launch({
    ...options, headless: false, env: { ...display.env, LANGUAGE: 'ca' },
    args: options.args.filter((a) => a !== '--headless'),
  });
  const focusWindow = () => {
    const windows = display.xdotool('search', '--onlyvisible', '--class', 'chromium').trim().split('\n');
    display.xdotool('windowfocus', '--sync', windows[windows.length - 1]);
  };
  return { browser, focusWindow };
}

module.exports = { startDisplay, launchOnDisplay };
