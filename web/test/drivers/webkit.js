// WebKitGTK's MiniBrowser (Safari's engine), through selenium-webdriver
// and WebKitWebDriver, on an X display.
'use strict';

const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const {spawn, spawnSync} = require('node:child_process');
const {onpath, executable, npm, poll, downloaded, cleardownload, Page} = require('./page');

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
let locales = null;

function localeenv(locale) {
  if (!locales) {
    locales = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-locales-'));
    process.on('exit', () => fs.rmSync(locales, {recursive: true, force: true}));
  }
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

function find() {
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
        name: 'webkit', observes: {requests: false, blobs: false, console: false, dialogs: false}, viewport: 'window',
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

module.exports = {find};
