// Firefox ESR, headless, through puppeteer-core over WebDriver BiDi.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {onpath, npm, downloaded, cleardownload, Page} = require('./page');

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

function find() {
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
        // BiDi tells of requests over the network, not of file: or blob:.
        name: 'firefox', observes: {requests: true, blobs: false, console: true, dialogs: true}, viewport: 'exact',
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

module.exports = {find};
