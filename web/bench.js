// Times the page against the native programs on the same inputs in the
// same run: the bundled example and a 200,000-schema file (9 MB).
//
//   node web/bench.js PAGE LOSSLESS [LOSSLESS_EXPLAIN] [chromium|firefox|webkit]
//
// For the page: from the file's choice (its input's change event, before
// the page reads the file) to the verdict shown (decided) and to the whole
// result shown (ready, the explanation with it); and from a switch of the
// language to the explanation shown in the other language (switch). For
// lossless, the run of the binary; for lossless-explain, its run with
// --html, which the page's ready is held against. Each is the best of a
// few runs. The browser is found as the tests find it (Chromium unless
// named).
'use strict';

const {execFileSync, spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {bigschemas} = require('./test/common');
const {find, onpath} = require('./test/drivers');

const args = process.argv.slice(2);
const engine = ['chromium', 'firefox', 'webkit'].includes(args[args.length - 1]) ? args.pop() : 'chromium';
const [pagefile, lossless, explain] = args;
if (!pagefile || !lossless) {
  console.error('usage: node bench.js PAGE LOSSLESS [LOSSLESS_EXPLAIN] [chromium|firefox|webkit]');
  process.exit(2);
}
const found = find(engine);
if (found.display && onpath(['xvfb-run'])) {
  const run = spawnSync('xvfb-run', ['-a', process.execPath, __filename, ...process.argv.slice(2)], {stdio: 'inherit'});
  process.exit(run.status === null ? 1 : run.status);
}
if (found.missing) {
  console.error(`${engine}: ${found.missing}`);
  process.exit(1);
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-bench-'));

function best(runs, f) {
  let t = Infinity;
  for (let i = 0; i < runs; ++i) t = Math.min(t, f());
  return t;
}

function timed(program, argv) {
  const start = process.hrtime.bigint();
  execFileSync(program, argv, {stdio: ['ignore', 'ignore', 'inherit'], maxBuffer: 1 << 30});
  return Number(process.hrtime.bigint() - start) / 1e9;
}

// Marks in window.times when the page goes busy, shows a verdict and is
// ready again, from the first change event (the file chosen, the language
// switched) on.
async function watch(page) {
  await page.evaluate(() => {
    const times = {};
    window.times = times;
    const v = document.querySelector('#verdict');
    window.addEventListener('change', () => { times.chosen = performance.now(); }, {capture: true, once: true});
    new MutationObserver(() => {
      const now = performance.now();
      if (document.body.dataset.state === 'busy' && !times.busy) times.busy = now;
      if (times.busy && !times.decided && !v.hasAttribute('aria-busy')) times.decided = now;
      if (times.busy && document.body.dataset.state === 'ready') times.ready = now;
    }).observe(document.body, {attributes: true, subtree: true, attributeFilter: ['data-state', 'aria-busy']});
  });
}

async function marks(page) {
  await page.waitFor(() => window.times.ready, null, 600000);
  return page.evaluate(() => window.times);
}

// Seconds from the file's choice to the verdict and to ready, and from a
// switch of the language to ready; the best of runs.
async function inpage(page, file, runs) {
  const out = {decided: Infinity, ready: Infinity, switched: Infinity};
  for (let i = 0; i < runs; ++i) {
    await watch(page);
    await page.setInputFiles('input#file', file);
    const t = await marks(page);
    out.decided = Math.min(out.decided, (t.decided - t.chosen) / 1000);
    out.ready = Math.min(out.ready, (t.ready - t.chosen) / 1000);
    for (const lang of ['hu', 'en']) {
      await watch(page);
      await page.selectOption('select#lang', lang);
      const s = await marks(page);
      out.switched = Math.min(out.switched, (s.ready - s.chosen) / 1000);
    }
  }
  return out;
}

const seconds = (t) => t < 0.1 ? `${(t * 1000).toFixed(1)} ms` : `${t.toFixed(2)} s`;

(async () => {
  const example = path.join(__dirname, '..', 'examples', 'example.txt');
  const big = path.join(dir, 'big.txt');
  fs.writeFileSync(big, bigschemas(200000));
  const browser = await found.launch();
  const page = await browser.open({url: 'file://' + path.resolve(pagefile)});
  await page.waitFor(() => document.body.dataset.state === 'ready');
  console.log(`in ${engine}`);
  console.log('input                         lossless   page decided   ratio   lossless-explain' +
              '   page ready   ratio   language switch');
  for (const [what, file, runs] of [['the bundled example', example, 7],
                                    ['200,000 schemas, ' + (fs.statSync(big).size / 1e6).toFixed(1) + ' MB', big, 3]]) {
    const native = best(runs, () => timed(lossless, [file, path.join(dir, 'report.txt')]));
    const web = await inpage(page, file, runs);
    const explained = explain ? best(runs, () => timed(explain, ['--html', path.join(dir, 'page.html'), file])) : NaN;
    console.log(`${what.padEnd(28)} ${seconds(native).padStart(9)}   ${seconds(web.decided).padStart(12)}   ` +
                `${(web.decided / native).toFixed(2).padStart(5)}   ` +
                `${explain ? seconds(explained).padStart(16) : ''.padStart(16)}   ${seconds(web.ready).padStart(10)}   ` +
                `${explain ? (web.ready / explained).toFixed(2).padStart(5) : ''.padStart(5)}   ` +
                `${seconds(web.switched).padStart(15)}`);
  }
  await page.close();
  await browser.close();
  fs.rmSync(dir, {recursive: true, force: true});
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
