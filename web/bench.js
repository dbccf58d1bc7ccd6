// Times the page against the native lossless on the same inputs in the
// same run: the bundled example and a 200,000-schema file (9 MB).
//
//   node web/bench.js PAGE LOSSLESS [LOSSLESS_EXPLAIN]
//
// For the page, the time from the file's choice (its input's change event,
// before the page reads the file) to the verdict shown, and to the whole
// result shown (state ready); for
// lossless, the run of the binary; for lossless-explain, its run with
// --html (once). The others are the best of a few runs. The browser is found as the
// tests find it.
'use strict';

const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {findchromium, playwright, bigschemas} = require('./test/common');

const [pagefile, lossless, explain] = process.argv.slice(2);
if (!pagefile || !lossless) {
  console.error('usage: node bench.js PAGE LOSSLESS [LOSSLESS_EXPLAIN]');
  process.exit(2);
}
const chromium = findchromium();
const pw = playwright();
if (!chromium || !pw) {
  console.error(!chromium ? 'no Chromium found' : 'no playwright-core: npm ci in web/');
  process.exit(1);
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-bench-'));

function best(runs, f) {
  let t = Infinity;
  for (let i = 0; i < runs; ++i) t = Math.min(t, f());
  return t;
}

function timed(program, args) {
  const start = process.hrtime.bigint();
  execFileSync(program, args, {stdio: ['ignore', 'ignore', 'inherit'], maxBuffer: 1 << 30});
  return Number(process.hrtime.bigint() - start) / 1e9;
}

// Seconds from busy to the verdict and to ready, for the file opened in
// the page; the best of runs.
async function inpage(page, file, runs) {
  let decided = Infinity;
  let ready = Infinity;
  for (let i = 0; i < runs; ++i) {
    await page.evaluate(() => {
      window.times = {};
      const v = document.querySelector('#verdict');
      window.addEventListener('change', () => { window.times.chosen = performance.now(); }, {capture: true, once: true});
      new MutationObserver(() => {
        const now = performance.now();
        if (document.body.dataset.state === 'busy' && !window.times.busy) window.times.busy = now;
        if (window.times.busy && !window.times.decided && !v.hasAttribute('aria-busy')) window.times.decided = now;
        if (window.times.busy && document.body.dataset.state === 'ready') window.times.ready = now;
      }).observe(document.body, {attributes: true, subtree: true, attributeFilter: ['data-state', 'aria-busy']});
    });
    await page.setInputFiles('input#file', file);
    await page.waitForFunction(() => window.times.ready, null, {timeout: 600000, polling: 50});
    const t = await page.evaluate(() => window.times);
    decided = Math.min(decided, (t.decided - t.chosen) / 1000);
    ready = Math.min(ready, (t.ready - t.chosen) / 1000);
  }
  return {decided, ready};
}

const seconds = (t) => t < 0.1 ? `${(t * 1000).toFixed(1)} ms` : `${t.toFixed(2)} s`;

(async () => {
  const example = path.join(__dirname, '..', 'examples', 'example.txt');
  const big = path.join(dir, 'big.txt');
  fs.writeFileSync(big, bigschemas(200000));
  const browser = await pw.chromium.launch({executablePath: chromium, args: ['--no-sandbox']});
  const page = await (await browser.newContext()).newPage();
  await page.goto('file://' + path.resolve(pagefile));
  await page.waitForFunction(() => document.body.dataset.state === 'ready');
  console.log('input                         lossless   page decided   ratio   page ready   lossless-explain');
  for (const [what, file, runs] of [['the bundled example', example, 7],
                                    ['200,000 schemas, ' + (fs.statSync(big).size / 1e6).toFixed(1) + ' MB', big, 3]]) {
    const native = best(runs, () => timed(lossless, [file, path.join(dir, 'report.txt')]));
    const web = await inpage(page, file, runs);
    const explained = explain ? best(1, () => timed(explain, ['--html', path.join(dir, 'page.html'), file])) : NaN;
    console.log(`${what.padEnd(28)} ${seconds(native).padStart(9)}   ${seconds(web.decided).padStart(12)}   ` +
                `${(web.decided / native).toFixed(2).padStart(5)}   ${seconds(web.ready).padStart(10)}   ` +
                `${explain ? seconds(explained).padStart(16) : ''}`);
  }
  await browser.close();
  fs.rmSync(dir, {recursive: true, force: true});
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
