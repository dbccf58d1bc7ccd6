// Chromium (Debian's chromium-headless-shell, or chromium), through
// playwright-core over the DevTools protocol.
'use strict';

const fs = require('node:fs');
const {onpath, npm, Page} = require('./page');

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

function find() {
  const pw = npm('playwright-core');
  const file = process.env.LOSSLESS_CHROMIUM || onpath(['chromium-headless-shell', 'chromium']);
  if (!file) return {missing: 'no Chromium (LOSSLESS_CHROMIUM, chromium-headless-shell or chromium)'};
  if (!pw) return {missing: 'no playwright-core (npm ci in web/)'};
  return {
    async launch() {
      const browser = await pw.chromium.launch({executablePath: file, args: ['--no-sandbox']});
      const driver = {
        name: 'chromium', observes: {requests: true, blobs: true, console: true, dialogs: true}, viewport: 'exact',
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

module.exports = {find};
