// The browsers the page is tried in, each behind one small interface, so
// that a test of the page is written once for all of them:
//
//   chromium  Debian's chromium-headless-shell (or chromium), through
//             playwright-core over the DevTools protocol;
//   firefox   Debian's firefox-esr, headless, through puppeteer-core over
//             WebDriver BiDi;
//   webkit    WebKitGTK's MiniBrowser (Safari's engine), through
//             selenium-webdriver and WebKitWebDriver, on an X display
//             (xvfb-run makes one where there is none).
//
// find(engine) says whether the engine and its npm package are here; its
// launch() gives a Browser: open() a fresh page (its own context, locale
// and download folder), close(). A Page does what a user does (click,
// type, keys, files, the menu) and reads the page back (evaluate, waitFor).
// Each driver does an action the way its protocol does it best; where one
// cannot watch something (the page's requests, its console), its
// `observes` says so and the test checks what it can.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const net = require('node:net');
const {spawn, spawnSync} = require('node:child_process');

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
    return require(path.join(__dirname, '..', 'node_modules', name));
  } catch (e) {
    return null;
  }
}

// WebKitGTK's MiniBrowser, which Debian keeps beside the engine's helpers.
function minibrowser() {
  if (process.env.LOSSLESS_MINIBROWSER) return process.env.LOSSLESS_MINIBROWSER;
  for (const dir of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']) {
    for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const file = executable(path.join(dir, api, 'MiniBrowser'));
      if (file) return file;
    }
  }
  return null;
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

// --- Chromium, through playwright-core

class ChromiumPage extends Page {
  constructor(driver, page) {
    super(driver);
    this.page = page;
  }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  async waitFor(fn, arg, timeout = 30000) {
    await this.page.waitForFunction(fn, arg, {timeout});
  }
  async frameEvaluate(fn) {
    return this.page.frames().find((f) => f !== this.page.mainFrame()).evaluate(fn);
  }
  fill(sel, text) { return this.page.fill(sel, text); }
  click(sel) { return this.page.click(sel); }
  press(key) { return this.page.keyboard.press(key); }
  typeKeys(text) { return this.page.keyboard.type(text); }
  selectOption(sel, value) { return this.page.selectOption(sel, value); }
  setInputFiles(sel, file) { return this.page.setInputFiles(sel, file); }
  setViewportSize(size) { return this.page.setViewportSize(size); }
  screenshot(file) { return this.page.screenshot({path: file}); }
  // This Chromium lets the first click on a page that holds a NUL byte go
  // without a download (a second one saves it); one more click is then
  // made, and said.
  async saved(id) {
    for (let attempt = 0; ; ++attempt) {
      try {
        const [download] = await Promise.all([
          this.page.waitForEvent('download', {timeout: 10000}), this.page.click(`a#${id}`)]);
        return fs.readFileSync(await download.path());
      } catch (e) {
        if (attempt === 2 || e.name !== 'TimeoutError') throw e;
        console.log(`# no download on clicking a#${id}; clicked again`);
      }
    }
  }
}

function chromium() {
  const pw = npm('playwright-core');
  const file = process.env.LOSSLESS_CHROMIUM || onpath(['chromium-headless-shell', 'chromium']);
  if (!file) return {missing: 'no Chromium (LOSSLESS_CHROMIUM, chromium-headless-shell or chromium)'};
  if (!pw) return {missing: 'no playwright-core (npm ci in web/)'};
  return {
    async launch() {
      const browser = await pw.chromium.launch({executablePath: file, args: ['--no-sandbox']});
      const driver = {
        name: 'chromium', observes: {requests: true, console: true, dialogs: true}, viewport: 'exact',
        requests: [], violations: [],
        async open({label = '', locale = 'en-US', url}) {
          const context = await browser.newContext({acceptDownloads: true, locale});
          const page = await context.newPage();
          context.on('request', (r) => driver.requests.push({test: label, url: r.url()}));
          const watch = (m) => {
            if (/Content.Security.Policy|Refused/i.test(m.text())) driver.violations.push(m.text());
          };
          page.on('console', watch);
          page.on('worker', (w) => w.on('console', watch));
          page.on('dialog', (d) => {
            driver.violations.push('dialog: ' + d.message());
            d.dismiss();
          });
          await page.goto(url);
          const wrapped = new ChromiumPage(driver, page);
          wrapped.close = () => context.close();
          return wrapped;
        },
        close: () => browser.close(),
      };
      return driver;
    },
  };
}

// --- Firefox ESR, through puppeteer-core over WebDriver BiDi

class FirefoxPage extends Page {
  constructor(driver, page, downloads) {
    super(driver);
    this.page = page;
    this.downloads = downloads;
  }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  async waitFor(fn, arg, timeout = 30000) {
    await this.page.waitForFunction(fn, {timeout, polling: 25}, arg);
  }
  frameEvaluate(fn) {
    return this.page.frames().find((f) => f !== this.page.mainFrame()).evaluate(fn);
  }
  click(sel) { return this.page.click(sel); }
  async press(key) {
    const keys = key.split('+');
    for (const k of keys.slice(0, -1)) await this.page.keyboard.down(k);
    await this.page.keyboard.press(keys[keys.length - 1]);
    for (const k of keys.slice(0, -1).reverse()) await this.page.keyboard.up(k);
  }
  typeKeys(text) { return this.page.keyboard.type(text); }
  async selectOption(sel, value) { await this.page.select(sel, value); }
  async setInputFiles(sel, file) {
    await (await this.page.$(sel)).uploadFile(file);
  }
  setViewportSize(size) { return this.page.setViewport(size); }
  async saved(id) {
    const name = await cleardownload(this, this.downloads, id);
    await this.page.click(`a#${id}`);
    return downloaded(this.downloads, name);
  }
}

function firefox() {
  const pp = npm('puppeteer-core');
  const file = process.env.LOSSLESS_FIREFOX || onpath(['firefox-esr', 'firefox']);
  if (!file) return {missing: 'no Firefox (LOSSLESS_FIREFOX, firefox-esr or firefox)'};
  if (!pp) return {missing: 'no puppeteer-core (npm ci in web/)'};
  return {
    async launch() {
      // One browser per locale: Firefox takes navigator.languages from its
      // preferences, which are set when it starts.
      const browsers = new Map();
      const browserfor = async (locale) => {
        if (!browsers.has(locale)) {
          browsers.set(locale, pp.launch({
            browser: 'firefox', executablePath: file, headless: true,
            extraPrefsFirefox: {
              'intl.accept_languages': locale,
              // A download opens no panel, which would take the keys from
              // the page as it does a user's.
              'browser.download.alwaysOpenPanel': false,
              'browser.download.manager.showWhenStarting': false,
              'browser.download.manager.focusWhenStarting': false,
              'browser.download.panel.shown': true,
            },
          }));
        }
        return browsers.get(locale);
      };
      const driver = {
        name: 'firefox', observes: {requests: true, console: true, dialogs: true}, viewport: 'exact',
        requests: [], violations: [],
        async open({label = '', locale = 'en-US', url}) {
          const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-firefox-'));
          const browser = await browserfor(locale);
          const context = await browser.createBrowserContext({
            downloadBehavior: {policy: 'allow', downloadPath: downloads}});
          const page = await context.newPage();
          page.on('request', (r) => driver.requests.push({test: label, url: r.url()}));
          page.on('console', (m) => {
            if (/Content.Security.Policy|Refused|blocked/i.test(m.text())) driver.violations.push(m.text());
          });
          page.on('dialog', (d) => {
            driver.violations.push('dialog: ' + d.message());
            d.dismiss();
          });
          await page.goto(url);
          const wrapped = new FirefoxPage(driver, page, downloads);
          wrapped.close = async () => {
            await context.close();
            fs.rmSync(downloads, {recursive: true, force: true});
          };
          return wrapped;
        },
        async close() {
          for (const b of browsers.values()) await (await b).close();
        },
      };
      return driver;
    },
  };
}

// --- WebKitGTK, through selenium-webdriver and WebKitWebDriver

class WebKitPage extends Page {
  constructor(driver, session, home) {
    super(driver);
    this.session = session;
    this.home = home;
  }
  async evaluate(fn, arg) {
    return this.session.executeScript(`return (${fn}).apply(null, arguments)`, arg);
  }
  async frameEvaluate(fn) {
    const {By} = npm('selenium-webdriver');
    await this.session.switchTo().frame(await this.session.findElement(By.css('iframe')));
    try {
      return await this.session.executeScript(`return (${fn})()`);
    } finally {
      await this.session.switchTo().defaultContent();
    }
  }
  async element(sel) {
    const {By} = npm('selenium-webdriver');
    return this.session.findElement(By.css(sel));
  }
  async click(sel) { await (await this.element(sel)).click(); }
  async press(key) {
    const {Key} = npm('selenium-webdriver');
    const names = {Tab: Key.TAB, ArrowDown: Key.ARROW_DOWN, Enter: Key.ENTER, End: Key.END, Control: Key.CONTROL};
    const keys = key.split('+').map((k) => names[k] || k);
    let actions = this.session.actions();
    for (const k of keys.slice(0, -1)) actions = actions.keyDown(k);
    actions = actions.sendKeys(keys[keys.length - 1]);
    for (const k of keys.slice(0, -1).reverse()) actions = actions.keyUp(k);
    await actions.perform();
  }
  async typeKeys(text) {
    const {Key} = npm('selenium-webdriver');
    await this.session.actions().sendKeys(...text.split(/(\n)/).filter(Boolean).map((s) => s === '\n' ? Key.ENTER : s))
        .perform();
  }
  async selectOption(sel, value) { await this.click(`${sel} option[value="${value}"]`); }
  async setInputFiles(sel, file) { await (await this.element(sel)).sendKeys(file); }
  async setViewportSize({width, height}) {
    await this.session.manage().window().setRect({width, height});
  }
  // MiniBrowser saves a download into the home folder without asking.
  async saved(id) {
    const name = await cleardownload(this, this.home, id);
    await this.click(`a#${id}`);
    return downloaded(this.home, name);
  }
}

function freeport() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// WebKitGTK takes navigator.languages from the process's locale, which
// must exist for the C library: the locale is compiled (once) into a
// folder of the tests' own when the system has not got it.
const locales = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-locales-'));
process.on('exit', () => fs.rmSync(locales, {recursive: true, force: true}));

function localeenv(locale) {
  const name = locale.replace('-', '_') + '.UTF-8';
  if (!fs.existsSync(path.join(locales, name))) {
    const made = spawnSync('localedef', ['-i', locale.replace('-', '_'), '-f', 'UTF-8', path.join(locales, name)],
                           {stdio: ['ignore', 'ignore', 'pipe']});
    if (!fs.existsSync(path.join(locales, name))) {
      throw new Error(`no locale ${name} for WebKit (localedef: ${made.stderr}); apt-get install locales`);
    }
  }
  return {LOCPATH: locales, LC_ALL: name, LANG: name, LANGUAGE: ''};
}

function webkit() {
  const selenium = npm('selenium-webdriver');
  const driverfile = process.env.LOSSLESS_WEBKITDRIVER || onpath(['WebKitWebDriver']);
  const browserfile = minibrowser();
  if (!driverfile) return {missing: 'no WebKitWebDriver (apt-get install webkit2gtk-driver)'};
  if (!browserfile) return {missing: 'no MiniBrowser of WebKitGTK (LOSSLESS_MINIBROWSER)'};
  if (!selenium) return {missing: 'no selenium-webdriver (npm ci in web/)'};
  if (!process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) {
    return {missing: 'no display for MiniBrowser (run under xvfb-run)', display: true};
  }
  return {
    async launch() {
      const sessions = new Set();
      const driver = {
        // The window's size is set, not the view's: MiniBrowser's bars take
        // some of it, and its window is no narrower than its bar.
        name: 'webkit', observes: {requests: false, console: false, dialogs: false}, viewport: 'window',
        requests: [], violations: [],
        // A session of its own each time: its own MiniBrowser, with the
        // locale from the environment and a home folder for downloads.
        async open({locale = 'en-US', url}) {
          const home = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-webkit-'));
          const port = await freeport();
          const service = spawn(driverfile, [`--port=${port}`], {
            stdio: 'ignore',
            env: {...process.env, ...localeenv(locale), HOME: home, XDG_CONFIG_HOME: path.join(home, '.config')},
          });
          const session = await poll(async () => {
            try {
              return await new selenium.Builder().usingServer(`http://127.0.0.1:${port}`)
                  .withCapabilities(new selenium.Capabilities({
                    'browserName': 'MiniBrowser',
                    'webkitgtk:browserOptions': {binary: browserfile, args: ['--automation']},
                  })).build();
            } catch (e) {
              if (!/ECONNREFUSED/.test(String(e))) throw e;
              return null;
            }
          }, 10000, 'WebKitWebDriver');
          const wrapped = new WebKitPage(driver, session, home);
          wrapped.close = async () => {
            sessions.delete(wrapped);
            try {
              await session.quit();
            } finally {
              service.kill();
              fs.rmSync(home, {recursive: true, force: true});
            }
          };
          sessions.add(wrapped);
          await session.get(url);
          return wrapped;
        },
        async close() {
          for (const s of [...sessions]) await s.close();
        },
      };
      return driver;
    },
  };
}

// Whether engine can be driven here: {launch} when it can, {missing} with
// the reason when it cannot.
function find(engine) {
  if (engine === 'chromium') return chromium();
  if (engine === 'firefox') return firefox();
  if (engine === 'webkit') return webkit();
  return {missing: `no engine named ${engine} (${ENGINES.join(', ')})`};
}

module.exports = {ENGINES, find, onpath};
