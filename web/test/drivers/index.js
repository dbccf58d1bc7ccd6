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

const {ENGINES} = require('./page');

// Whether engine can be driven here: {launch} when it can, {missing} with
// the reason when it cannot (and display, when only an X display is).
function find(engine) {
  if (!ENGINES.includes(engine)) return {missing: `no engine named ${engine} (${ENGINES.join(', ')})`};
  return require(`./${engine}`).find();
}

module.exports = {ENGINES, find, onpath: require('./page').onpath};
