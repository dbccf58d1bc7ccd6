// What the drivers share: finding programs and npm packages, waiting,
// downloads landing in a folder, and the page actions that go through the
// page's own DOM, the same in every engine.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const ENGINES = ['chromium', 'firefox', 'webkit'];

function onpath(names) {
  const dirs = (process.env.PATH || '').split(path.delimiter).filter(Boolean);
  for (const name of names) {
    for (const dir of dirs) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) {
        // not here
      }
    }
  }
  return null;
}

function executable(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return file;
  } catch (e) {
    return null;
  }
}

// An npm package as npm ci put it under web/, or null.
function npm(name) {
  try {
    return require(path.join(__dirname, '..', '..', 'node_modules', name));
  } catch (e) {
    return null;
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class TimeoutError extends Error {
  constructor(message) {
    super(message);
    this.name = 'TimeoutError';
  }
}

// Waits for fn() to give something true, asking every 25 ms.
async function poll(fn, timeout, what) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() > end) throw new TimeoutError(`waited ${timeout} ms for ${what}`);
    await sleep(25);
  }
}

// The file a download saves into dir under name, once it is whole: there,
// no partial file beside it, and its size the same on two looks.
async function downloaded(dir, name, timeout = 10000) {
  const file = path.join(dir, name);
  let size = -1;
  return poll(() => {
    const partial = fs.readdirSync(dir).some((f) => f !== name && f.startsWith(name));
    if (!fs.existsSync(file) || partial) return null;
    const now = fs.statSync(file).size;
    if (now !== size) {
      size = now;
      return null;
    }
    return fs.readFileSync(file);
  }, timeout, `the download of ${name}`);
}

// The link's download name, with no file of that name (or a part of one)
// left in dir from a download before.
async function cleardownload(page, dir, id) {
  const name = await page.evaluate((i) => document.getElementById(i).getAttribute('download'), id);
  for (const f of fs.readdirSync(dir)) {
    if (f.startsWith(name)) fs.rmSync(path.join(dir, f), {force: true});
  }
  return name;
}

// Page actions that read or change the DOM itself, the same in every
// engine; the drivers add what goes through their protocol.
class Page {
  constructor(driver) {
    this.driver = driver;
  }
  async inputValue(sel) {
    return this.evaluate((s) => document.querySelector(s).value, sel);
  }
  async getAttribute(sel, name) {
    return this.evaluate(([s, n]) => document.querySelector(s).getAttribute(n), [sel, name]);
  }
  async textContent(sel) {
    return this.evaluate((s) => document.querySelector(s).textContent, sel);
  }
  async isVisible(sel) {
    return this.evaluate((s) => {
      const e = document.querySelector(s);
      return !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    }, sel);
  }
  async focus(sel) {
    await this.evaluate((s) => document.querySelector(s).focus(), sel);
  }
  // Replaces the text of the field as a paste would: the value changes
  // and one input event says so.
  async fill(sel, text) {
    await this.evaluate(([s, t]) => {
      const e = document.querySelector(s);
      e.focus();
      e.value = t;
      e.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertFromPaste'}));
    }, [sel, text]);
  }
  async waitFor(fn, arg, timeout = 30000) {
    return poll(() => this.evaluate(fn, arg), timeout, String(fn).slice(0, 80));
  }
  // The frame may be between documents when asked: it is asked again.
  async waitForFrame(fn, timeout = 30000) {
    return poll(() => this.frameEvaluate(fn).catch(() => null), timeout, String(fn).slice(0, 80));
  }
}

module.exports = {ENGINES, onpath, executable, npm, sleep, poll, downloaded, cleardownload, Page};
