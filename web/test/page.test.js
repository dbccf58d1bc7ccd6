// Browser tests of lossless.html in a real browser engine: the page is
// used as a user would (typing, a file opened or dropped, the language
// switched, a link followed, downloads saved) and what it shows and saves
// is held against the native programs run on the same bytes at test time.
// Every case is written once, for every engine of drivers/.
//
//   node page.test.js [chromium|firefox|webkit]
//
// The engine is the argument, else LOSSLESS_BROWSER, else chromium.
// LOSSLESS_PAGE names the page, LOSSLESS_EXE and LOSSLESS_EXPLAIN_EXE the
// native lossless and lossless-explain. Without the engine or its npm
// package the tests are skipped (exit status 77), unless
// LOSSLESS_REQUIRE_BROWSERS=1 (or, for Chromium, LOSSLESS_REQUIRE_CHROMIUM=1),
// which makes that a failure. WebKit's MiniBrowser needs an X display: with
// none, the tests run themselves again under xvfb-run.
// LOSSLESS_SCREENSHOT names where Chromium saves the screenshot of the page,
// LOSSLESS_PRACTICE_SCREENSHOT that of practice mode.
'use strict';

const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync, spawnSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {bigschemas, base64url, decodetext} = require('./common');
const {find, onpath} = require('./drivers');

const engine = process.argv[2] || process.env.LOSSLESS_BROWSER || 'chromium';
const required = process.env.LOSSLESS_REQUIRE_BROWSERS === '1' ||
                 (engine === 'chromium' && process.env.LOSSLESS_REQUIRE_CHROMIUM === '1');
const found = find(engine);
if (found.display && onpath(['xvfb-run'])) {
  // A screen large enough for the widest view the tests ask for.
  const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 3840x2160x24', process.execPath, ...process.execArgv, __filename, engine],
                        {stdio: 'inherit'});
  process.exit(run.status === null ? 1 : run.status);
}
if (found.missing) {
  console.error(`${required ? 'FAILED' : 'skipped'}: ${engine}: ${found.missing}`);
  process.exit(required ? 1 : 77);
}

const PAGE = path.resolve(process.env.LOSSLESS_PAGE || 'lossless.html');
const LOSSLESS = process.env.LOSSLESS_EXE;
const EXPLAIN = process.env.LOSSLESS_EXPLAIN_EXE;
const EXAMPLE = path.join(__dirname, '..', '..', 'examples', 'example.txt');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lossless-web-'));

let browser;

before(async () => {
  browser = await found.launch();
});

after(async () => {
  if (browser) await browser.close();
  fs.rmSync(dir, {recursive: true, force: true});
});

// A fresh page on the page file (with hash, if given), once its first
// result is shown.
async function open(t, {hash = '', locale = 'en-US', url} = {}) {
  const page = await browser.open({label: t.name, locale, url: (url || 'file://' + PAGE) + hash});
  t.after(() => page.close());
  await ready(page);
  // The work kept by an earlier test on the same input (an engine whose
  // pages share their storage) would come back into this one's practice.
  await page.evaluate(() => {
    try {
      localStorage.clear();
    } catch (e) {
      // No storage: nothing is kept either.
    }
  });
  return page;
}

async function ready(page, timeout = 30000) {
  await page.waitFor(() => document.body.dataset.state === 'ready', null, timeout);
}

// Does what action does to the page and waits for the result it starts:
// the state has gone busy, however briefly, and is ready again.
async function settles(page, action, timeout = 30000) {
  await page.evaluate(() => {
    window.states = [];
    new MutationObserver(() => window.states.push(document.body.dataset.state))
        .observe(document.body, {attributes: true, attributeFilter: ['data-state']});
  });
  await action();
  await page.waitFor(() => window.states.includes('busy') && document.body.dataset.state === 'ready',
                     null, timeout);
}

// Types text as the whole input (replacing what is there) and waits for
// its result.
async function type(page, text) {
  await settles(page, async () => {
    await page.fill('textarea#input', text);
    // Busy at once: the first change the edit makes (read back after it,
    // which in a slow driver can be after the result).
    assert.equal(await page.evaluate(() => window.states[0]), 'busy');
  });
}

async function openfile(page, file, timeout) {
  await settles(page, () => page.setInputFiles('input#file', file), timeout);
}

function write(name, bytes) {
  const file = path.join(dir, name);
  fs.writeFileSync(file, bytes);
  return file;
}

// What the native lossless writes into its report for the file.
function report(file) {
  const out = path.join(dir, 'native-report.txt');
  execFileSync(LOSSLESS, [file, out], {stdio: ['ignore', 'ignore', 'inherit']});
  return fs.readFileSync(out);
}

// The text, page, JSON and LaTeX document that the native lossless-explain
// writes for the file.
function explanation(file, lang) {
  const html = path.join(dir, 'native-page.html');
  const json = path.join(dir, 'native-result.json');
  const tex = path.join(dir, 'native-document.tex');
  const args = ['--lang', lang, '--html', html, '--json', json, '--latex', tex, file];
  const text = execFileSync(EXPLAIN, args, {maxBuffer: 1 << 30});
  return {text, page: fs.readFileSync(html), json: fs.readFileSync(json), latex: fs.readFileSync(tex)};
}

// What the page shows; a verdict that is not there is undefined, in every
// driver.
async function shown(page) {
  const s = await page.evaluate(() => ({
    verdict: document.querySelector('#verdict').dataset.verdict,
    word: document.querySelector('#verdict').textContent,
    text: document.querySelector('pre#text').textContent,
    status: document.querySelector('#status').textContent,
    lang: document.documentElement.lang,
  }));
  return {...s, verdict: s.verdict === null ? undefined : s.verdict};
}

// The page shows and saves for file's bytes what the native programs
// write for them.
async function agrees(page, file, lang = 'en', what = path.basename(file)) {
  const native = explanation(file, lang);
  const bytes = fs.readFileSync(file).toString('latin1');
  const s = await shown(page);
  assert.equal(s.text, decodetext(native.text), `text for ${what} (${lang}): ${JSON.stringify(bytes)}`);
  const lossless = report(file).slice(-15).equals(Buffer.from('vesztes\xe9gmentes', 'latin1'));
  // An input of no schema has nothing to decide, whatever its report says.
  const empty = JSON.parse(native.json.toString('utf8')).counts.schemas === 0;
  assert.equal(s.verdict, empty ? undefined : lossless ? 'lossless' : 'lossy', `verdict for ${what}: ${JSON.stringify(bytes)}`);
  assert.deepEqual(await page.saved( 'report'), report(file), `report for ${what}: ${JSON.stringify(bytes)}`);
  assert.deepEqual(await page.saved( 'page'), native.page, `page for ${what} (${lang})`);
  assert.deepEqual(await page.saved( 'textfile'), native.text, `text download for ${what} (${lang})`);
  assert.deepEqual(await page.saved('latex'), native.latex, `LaTeX download for ${what} (${lang})`);
  assert.deepEqual(await page.saved('json'), native.json, `JSON download for ${what} (${lang})`);
}

// The badges of the exercise's answers: per question, whether it shows,
// its answer (yes, no, or none) and its words.
async function answers(page) {
  return page.evaluate(() => Object.fromEntries(
      ['preservation', 'rule', 'keys', 'repair'].map((q) => {
        const li = document.querySelector('#answer-' + q);
        return [q, li.hidden ? null : {answer: li.dataset.answer || '', text: li.textContent}];
      })));
}

test('the bundled example: its text, verdict and downloads, shown at once', async (t) => {
  const page = await open(t);
  assert.equal(await page.inputValue('textarea#input'), fs.readFileSync(EXAMPLE, 'utf8'));
  const s = await shown(page);
  assert.equal(s.verdict, 'lossless');
  assert.match(s.word, /Lossless/);
  await agrees(page, EXAMPLE);
  // The explanation's page is in a frame that may run nothing (it shares
  // the page's origin only so that the page can read its height).
  assert.equal(await page.getAttribute('iframe', 'sandbox'), 'allow-same-origin');
  assert.match(await page.frameEvaluate(() => document.body.textContent), /verdict: lossless|eredmény/);
  if (process.env.LOSSLESS_SCREENSHOT && page.screenshot) {
    await page.setViewportSize({width: 1100, height: 1200});
    await page.screenshot(process.env.LOSSLESS_SCREENSHOT);
  }
});

test('a badge for each question of the exercise, the keys and the repair, as the JSON says', async (t) => {
  const page = await open(t);
  const cases = [
    ['lossless and preserving', 'A, B\nB, C\n\nA -> B\nB -> C\n', {
      en: {preservation: {answer: 'yes', text: '✓Dependency preserving'},
           rule: {answer: 'yes', text: '✓Two-schema rule: lossless, as the chase found'},
           keys: {answer: '', text: '⚷Key: {A}'},
           repair: {answer: 'yes', text: '✓Lossless: no repair needed'}},
      hu: {preservation: {answer: 'yes', text: '✓Függőségőrző'},
           rule: {answer: 'yes', text: '✓A két sémára bontás szabálya: veszteségmentes, ahogy a chase is mutatta'},
           keys: {answer: '', text: '⚷Kulcs: {A}'},
           repair: {answer: 'yes', text: '✓Veszteségmentes: nem kell kiegészíteni'}}}],
    ['lossy with a repair that is no key', 'A, B\nB, C\n\nA -> C\n', {
      en: {preservation: {answer: 'no', text: '✗Not dependency preserving; lost: 1. A->C'},
           rule: {answer: 'no', text: '✗Two-schema rule: lossy, as the chase found'},
           keys: {answer: '', text: '⚷Key: {A, B}'},
           repair: {answer: '', text: '+Repair: add the schema (A, C)'}},
      hu: {preservation: {answer: 'no', text: '✗Nem függőségőrző; elveszett függőség: 1. A->C'},
           rule: {answer: 'no', text: '✗A két sémára bontás szabálya: veszteséges, ahogy a chase is mutatta'},
           keys: {answer: '', text: '⚷Kulcs: {A, B}'},
           repair: {answer: '', text: '+Ezzel a sémával kiegészítve: (A, C)'}}}],
    ['two lost, their names with commas: numbered, "; " between them', 'A, B\nB, C\n\nA -> C\nA, B -> C\n', {
      en: {preservation: {answer: 'no', text: '✗Not dependency preserving; lost: 1. A->C; 2. A,B->C'},
           rule: {answer: 'no', text: '✗Two-schema rule: lossy, as the chase found'},
           keys: {answer: '', text: '⚷Key: {A, B}'},
           repair: {answer: '', text: '+Repair: add the schema (A, C)'}},
      hu: {preservation: {answer: 'no', text: '✗Nem függőségőrző; elveszett függőségek: 1. A->C; 2. A,B->C'},
           rule: {answer: 'no', text: '✗A két sémára bontás szabálya: veszteséges, ahogy a chase is mutatta'},
           keys: {answer: '', text: '⚷Kulcs: {A, B}'},
           repair: {answer: '', text: '+Ezzel a sémával kiegészítve: (A, C)'}}}],
    ['three schemas: no two-schema rule; two keys', 'A, C\nB, C\nC\n\nA, B -> C\nC -> B\n', {
      en: {preservation: {answer: 'no', text: '✗Not dependency preserving; lost: 1. A,B->C'}, rule: null,
           keys: {answer: '', text: '⚷Keys: {A, C}, {A, B}'},
           repair: {answer: 'yes', text: '✓Lossless: no repair needed'}}}],
  ];
  for (const [what, text, want] of cases) {
    for (const lang of Object.keys(want)) {
      if ((await page.inputValue('select#lang')) !== lang) {
        await settles(page, () => page.selectOption('select#lang', lang));
      }
      if ((await page.inputValue('textarea#input')) !== text) await type(page, text);
      assert.deepEqual(await answers(page), want[lang], `${what} (${lang})`);
      assert.equal(await page.isVisible('#answer-rule'), want[lang].rule !== null, what);
      await agrees(page, write('answers.txt', Buffer.from(text, 'utf8')), lang, what);
      // The JSON downloaded holds what the badges show.
      const result = JSON.parse((await page.saved('json')).toString('utf8'));
      assert.equal(result.lossless, (await shown(page)).verdict === 'lossless', what);
      assert.equal(result.language, lang, what);
    }
  }
  // A name is text in a badge, never markup.
  await type(page, '<b>x</b>, Y\nY, Z\n\nY -> Z\n');
  assert.equal((await answers(page)).keys.text, '⚷Key: {<b>x</b>, Y}');
  assert.equal(await page.evaluate(() => document.querySelectorAll('#answers b').length), 0);
});

// The design half's badges (the normal form of R, the 3NF synthesis, the
// BCNF decomposition): per badge, as answers gives them, its button not
// counted in its words.
async function designanswers(page) {
  return page.evaluate(() => Object.fromEntries(
      ['normalform', 'synthesis', 'bcnf'].map((q) => {
        const li = document.querySelector('#answer-' + q);
        const text = li.querySelector('.mark').textContent + li.querySelector('.word').textContent;
        return [q, li.hidden ? null : {answer: li.dataset.answer || '', text}];
      })));
}

// What lossless-explain --decompose 3nf|bcnf writes for the file.
function decomposed(file, which) {
  const out = path.join(dir, `native-${which}.txt`);
  execFileSync(EXPLAIN, ['--decompose', which, out, file], {stdio: ['ignore', 'ignore', 'inherit']});
  return fs.readFileSync(out);
}

test('the design badges: the normal form of R and the two decompositions, as the JSON says', async (t) => {
  const page = await open(t);
  const cases = [
    ['a partial dependency: 1NF; a key schema added', 'A,B,C,D\n\nA->B\nB->C\n', {
      en: {normalform: {answer: '', text: '!R: 1NF, not 2NF: A->B,C violates it'},
           synthesis: {answer: 'yes', text: '✓3NF synthesis: (A, B), (B, C), (A, D); lossless, dependency preserving'},
           bcnf: {answer: 'yes', text: '✓BCNF decomposition: (B, C), (A, B), (A, D); lossless; no dependency lost'}},
      hu: {normalform: {answer: '', text: '!R: 1NF, nem 2NF: ez a függőség sérti: A->B,C'},
           synthesis: {answer: 'yes', text: '✓3NF-re bontás szintézissel: (A, B), (B, C), (A, D); veszteségmentes, függőségőrző'},
           bcnf: {answer: 'yes', text: '✓BCNF-re bontás: (B, C), (A, B), (A, D); veszteségmentes; egyik függőség sem veszett el'}}}],
    ['3NF but not BCNF: the BCNF decomposition loses a dependency', 'A,B,C\n\nA,B->C\nC->B\n', {
      en: {normalform: {answer: '', text: '!R: 3NF, not BCNF: C->B violates it'},
           synthesis: {answer: 'yes', text: '✓3NF synthesis: (A, B, C); lossless, dependency preserving'},
           bcnf: {answer: 'yes', text: '✓BCNF decomposition: (B, C), (A, C); lossless; lost: 1. A,B->C'}},
      hu: {normalform: {answer: '', text: '!R: 3NF, nem BCNF: ez a függőség sérti: C->B'},
           synthesis: {answer: 'yes', text: '✓3NF-re bontás szintézissel: (A, B, C); veszteségmentes, függőségőrző'},
           bcnf: {answer: 'yes', text: '✓BCNF-re bontás: (B, C), (A, C); veszteségmentes; elveszett függőség: 1. A,B->C'}}}],
  ];
  for (const [what, text, want] of cases) {
    const file = write('design.txt', Buffer.from(text, 'utf8'));
    for (const lang of Object.keys(want)) {
      if ((await page.inputValue('select#lang')) !== lang) {
        await settles(page, () => page.selectOption('select#lang', lang));
      }
      if ((await page.inputValue('textarea#input')) !== text) await type(page, text);
      const got = await designanswers(page);
      assert.deepEqual(got, want[lang], `${what} (${lang})`);
      // The badges say the JSON's answers: its form, its schemas in order.
      const result = JSON.parse(explanation(file, lang).json.toString('utf8'));
      assert.deepEqual(await page.saved('json'), explanation(file, lang).json, `${what} (${lang})`);
      assert.ok(got.normalform.text.startsWith('!R: ' + result.normalforms.relation.form), what);
      for (const q of ['synthesis', 'bcnf']) {
        const schemas = result[q].schemas.map((s) => '(' + s.join(', ') + ')').join(', ');
        assert.ok(got[q].text.includes(': ' + schemas + ';'), `${what}: ${q} ${got[q].text}`);
      }
    }
    // Each decomposition opened as the input: the bytes --decompose writes,
    // chased on the page, lossless, as the native programs find it.
    for (const [which, button] of [['3nf', '#open-synthesis'], ['bcnf', '#open-bcnf']]) {
      if ((await page.inputValue('textarea#input')) !== text) await type(page, text);
      assert.ok(await page.isVisible(button), `${what}: ${which}`);
      await settles(page, () => page.click(button));
      const native = decomposed(file, which);
      assert.equal(await page.inputValue('textarea#input'), native.toString('utf8'), `${what}: ${which}`);
      assert.equal((await shown(page)).verdict, 'lossless', `${what}: ${which}`);
      await agrees(page, write(`design-${which}.txt`, native), 'hu', `${what}: ${which}`);
      assert.equal(await page.textContent('#source'),
                   which === 'bcnf' ? 'Az előző bemenet BCNF-re bontása.' : 'Az előző bemenet 3NF-re bontása szintézissel.');
    }
    await settles(page, () => page.selectOption('select#lang', 'en'));
  }
});

test('typed inputs, lossy and lossless, each recomputed as typed', async (t) => {
  const page = await open(t);
  const cases = [
    ['lossy: no dependency links the schemas', 'A,B\nB,C\n\nA->C\n'],
    ['lossless through B', 'A,B\nB,C\n\nB->C\n'],
    ['lossy: a dependency that never applies', 'A, B\nC, D\n\nB -> C\n'],
    ['UTF-8 names', 'Név,Kor\nKor,Cím\n\nKor->Cím\n'],
    ['no dependencies', 'A\nB\n'],
    ['empty input', ''],
  ];
  for (const [what, text] of cases) {
    await type(page, text);
    await agrees(page, write('typed.txt', Buffer.from(text, 'utf8')), 'en', what);
  }
  assert.equal((await shown(page)).word, '∅Nothing to decide: the input has no schema.', 'the empty input');
});

// Changes the page in step the moment a verdict shows (from a mutation
// observer, before the rest of that run can arrive) and records what each
// 'ready' shows: the box, the language, the verdict and the explanation.
// first(a) starts; when its verdict shows, then(b) follows at once.
async function racing(page, first, then, a, b) {
  await page.evaluate(([first, then, a, b]) => {
    const act = (how, value) => {
      if (how === 'type') {
        const area = document.querySelector('#input');
        area.value = value;
        area.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertFromPaste'}));
      } else {
        const select = document.querySelector('#lang');
        select.value = value;
        select.dispatchEvent(new Event('change', {bubbles: true}));
      }
    };
    const verdict = document.querySelector('#verdict');
    const race = {readies: [], followed: false};
    if (window.race) window.race.observer.disconnect();
    window.race = race;
    race.observer = new MutationObserver(() => {
      if (document.body.dataset.state === 'ready') {
        race.readies.push({
          box: document.querySelector('#input').value, lang: document.documentElement.lang,
          verdict: verdict.dataset.verdict, text: document.querySelector('pre#text').textContent,
        });
      }
      if (!race.followed && !verdict.hasAttribute('aria-busy')) {
        race.followed = true;
        act(then, b);
      }
    });
    race.observer.observe(document.body, {attributes: true, subtree: true, attributeFilter: ['data-state', 'aria-busy']});
    act(first, a);
  }, [first, then, a, b]);
  await page.waitFor(() => window.race.followed && document.body.dataset.state === 'ready' &&
                           window.race.readies.length > 0);
  return page.evaluate(() => window.race.readies.map((r) => r));
}

test('no stale result: ready shows only the answer to what is in the box', async (t) => {
  const page = await open(t);
  const example = fs.readFileSync(EXAMPLE, 'utf8');
  const native = decodetext(explanation(EXAMPLE, 'en').text);
  // A's verdict shows, then B replaces A before A's explanation arrives.
  for (const a of ['A,B\nB,C\n\nA->B\n', 'A,B\n', 'A->B\n']) {
    const readies = await racing(page, 'type', 'type', a, example);
    for (const r of readies) {
      assert.equal(r.box, example, `ready with another input in the box: ${JSON.stringify(r)}`);
      assert.equal(r.verdict, 'lossless', `ready with ${JSON.stringify(a)}'s verdict`);
      assert.equal(r.text, native, `ready with ${JSON.stringify(a)}'s explanation`);
    }
    await agrees(page, EXAMPLE);
  }
  // The language switched back as soon as the other one's verdict shows.
  const readies = await racing(page, 'lang', 'lang', 'hu', 'en');
  for (const r of readies) {
    assert.equal(r.lang, 'en', JSON.stringify(r));
    assert.equal(r.text, native, 'ready with the other language\'s explanation');
  }
  await agrees(page, EXAMPLE);
});

test('files through input#file and by drag and drop: bytes reach the reader unchanged', async (t) => {
  const page = await open(t);
  const files = [
    ['Latin-1 names, lossless', Buffer.from('N\xe9v,Kor\nKor,C\xedm\n\nKor->C\xedm\n', 'latin1')],
    ['CR LF line ends, lossy', Buffer.from('A,B\r\nC,D\r\n\r\nA->C\r\n', 'latin1')],
    ['UTF-8 byte order mark', Buffer.from('\ufeffA,B\nA,C\n\nA->C\n', 'utf8')],
    ['CR-only line ends', Buffer.from('A,B\rA,C\r\rA->C\r', 'latin1')],
    ['NUL and tab bytes in names', Buffer.from('A\x00,B\tC\nB\tC,D\n\nB\tC->D\n', 'latin1')],
  ];
  for (const [what, bytes] of files) {
    const file = write('opened.txt', bytes);
    await openfile(page, file);
    await agrees(page, file, 'en', what);
  }
  // The Latin-1 file shows its names as written.
  await openfile(page, write('latin1.txt', files[0][1]));
  assert.match(await page.inputValue('textarea#input'), /^Név,Kor\n/);

  // Dropped onto the input: the same bytes.
  const bytes = files[0][1];
  await type(page, 'A\n');
  await settles(page, () => page.evaluate((b64) => {
    const dt = new DataTransfer();
    const u8 = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    dt.items.add(new File([u8], 'dropped.txt'));
    document.querySelector('#in').dispatchEvent(
        new DragEvent('drop', {dataTransfer: dt, bubbles: true, cancelable: true, composed: true}));
  }, bytes.toString('base64')));
  await agrees(page, write('dropped.txt', bytes));
});

test('a hostile name stays text, in the page, its frame and the downloads', async (t) => {
  const page = await open(t);
  const hostile = '<img src=x onerror=alert(1)>';
  const text = `A, ${hostile}\n${hostile}, <script>alert(2)</script>\n\n${hostile} -> A\n`;
  await type(page, text);
  await agrees(page, write('hostile.txt', Buffer.from(text, 'utf8')));
  assert.equal(await page.evaluate(() => document.querySelectorAll('img, main script').length), 0);
  assert.ok((await shown(page)).text.includes(hostile));
  const inside = await page.frameEvaluate(() => ({
    imgs: document.querySelectorAll('img').length,
    scripts: document.querySelectorAll('script').length,
    text: document.body.textContent,
  }));
  assert.equal(inside.imgs, 0);
  assert.equal(inside.scripts, 0);
  assert.ok(inside.text.includes(hostile));
  assert.deepEqual(browser.violations.filter((v) => /dialog/.test(v)), []);
});

// Tries, in the page at hand, what its policy forbids: an inline script
// put in, a timer of text (as eval), an event handler in an attribute, a
// fetch, an image from elsewhere and a worker from a data: address.
// Returns what ran or loaded (nothing should), what was refused, and the
// directive of each securitypolicyviolation event the page heard. (eval
// itself is not tried: a driver's own script may run it past the policy.)
// The addresses are the loopback's, so that a policy that failed would ask
// nothing of the world. The console lines the engine writes for these are
// the test's own, not the page's.
async function forbidden(page) {
  const logged = browser.violations.length;
  await page.evaluate(() => {
    window.tried = {ran: [], loaded: [], refused: [], violations: []};
    document.addEventListener('securitypolicyviolation', (e) => {
      window.tried.violations.push(e.effectiveDirective || e.violatedDirective);
    });
    const s = document.createElement('script');
    s.textContent = 'window.tried.ran.push("inline script")';
    document.head.append(s);
    setTimeout('window.tried.ran.push("timer of text")', 0);
    const button = document.createElement('button');
    button.setAttribute('onclick', 'window.tried.ran.push("handler attribute")');
    document.body.append(button);
    button.click();
    button.remove();
    fetch('http://127.0.0.1:9/forbidden').then(() => window.tried.loaded.push('fetch'),
                                                () => window.tried.refused.push('fetch'));
    const img = new Image();
    img.onload = () => window.tried.loaded.push('image');
    img.onerror = () => window.tried.refused.push('image');
    img.src = 'http://127.0.0.1:9/forbidden.png';
    try {
      const w = new Worker('data:text/javascript,postMessage(1)');
      w.onmessage = () => window.tried.ran.push('data: worker');
      w.onerror = () => window.tried.refused.push('data: worker');
    } catch (e) {
      window.tried.refused.push('data: worker');
    }
  });
  try {
    await page.waitFor(() => window.tried.refused.length >= 3 && window.tried.violations.length >= 6, null, 10000);
  } catch (e) {
    // what came is checked below
  }
  // A moment for what the policy might have let through to show.
  await new Promise((r) => setTimeout(r, 500));
  const tried = await page.evaluate(() => window.tried);
  browser.violations.splice(logged);
  return tried;
}

// What forbidden() found, as the policy wants it: nothing ran or loaded,
// each was refused, and each kind of violation was reported.
function refusedall(tried) {
  const said = JSON.stringify(tried);
  assert.deepEqual(tried.ran, [], said);
  assert.deepEqual(tried.loaded, [], said);
  assert.deepEqual([...tried.refused].sort(), ['data: worker', 'fetch', 'image'], said);
  // The inline script, the timer and the attribute: script-src, or its
  // -elem and -attr parts where the engine names them.
  assert.ok(tried.violations.filter((v) => v.startsWith('script-src')).length >= 3, said);
  for (const directive of ['connect-src', 'img-src', 'worker-src']) {
    assert.ok(tried.violations.includes(directive), `a violation of ${directive}: ${said}`);
  }
}

test('the page\'s policy: its own script and worker only, no request; what it forbids is refused', async (t) => {
  const page = await open(t);
  const policy = await page.evaluate(() =>
    [...document.querySelectorAll('meta[http-equiv="Content-Security-Policy"]')].map((m) => m.content));
  assert.equal(policy.length, 1, 'one policy, in the head');
  const directives = Object.fromEntries(policy[0].split(';').map((d) => d.trim().split(/\s+/))
      .map(([name, ...values]) => [name, values]));
  assert.deepEqual(directives['default-src'], ["'none'"]);
  assert.equal(directives['script-src'].length, 2, policy[0]);
  assert.match(directives['script-src'][0], /^'sha256-[A-Za-z0-9+/]{43}='$/);
  assert.equal(directives['script-src'][1], "'wasm-unsafe-eval'");
  assert.deepEqual(directives['worker-src'], ['blob:']);
  assert.equal(directives['connect-src'], undefined, 'requests fall under default-src');
  refusedall(await forbidden(page));
  // The page goes on working under it: its worker, the module compiled.
  await type(page, 'A,B\nB,C\n\nB->C\n');
  assert.equal((await shown(page)).verdict, 'lossless');
});

test('the explanation page, opened on its own, runs nothing and asks for nothing', async (t) => {
  const native = explanation(EXAMPLE, 'en');
  const file = write('explanation-alone.html', native.page);
  const page = await browser.open({label: t.name, url: 'file://' + file});
  t.after(() => page.close());
  await page.waitFor(() => document.readyState === 'complete');
  assert.equal(await page.evaluate(() => document.querySelector('meta[http-equiv="Content-Security-Policy"]').content),
               "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'");
  refusedall(await forbidden(page));
  // Its style still applies: the tableau's cells are monospace.
  assert.match(await page.evaluate(() => getComputedStyle(document.querySelector('td')).fontFamily), /mono/i);
});

test('a large explanation page is framed only when asked for', async (t) => {
  // A chain of 50 schemas A_i,A_i+1 and its dependencies, small enough
  // for its tableaux to be printed whole, its names grown until the page
  // that lossless-explain writes for it passes 1 MB.
  let file;
  let native;
  for (let long = 16; long <= 4096; long *= 2) {
    const name = (i) => `A${i}_${'x'.repeat(long)}`;
    let text = '';
    for (let i = 0; i < 50; ++i) text += `${name(i)},${name(i + 1)}\n`;
    text += '\n';
    for (let k = 50; k-- > 0;) text += `${name(k)}->${name(k + 1)}\n`;
    file = write('chain.txt', text);
    native = explanation(file, 'en');
    if (native.page.length > 1024 * 1024) break;
  }
  if (native.page.length <= 1024 * 1024) {
    t.skip('no explanation page here passes 1 MB');
    return;
  }
  const page = await open(t);
  await openfile(page, file);
  assert.equal(await page.isVisible('button#showpage'), true);
  assert.match(await page.textContent('button#showpage'), /MB/);
  assert.equal((await page.getAttribute('iframe', 'srcdoc')) || '', '');
  assert.deepEqual(await page.saved( 'page'), native.page);
  await page.focus('button#showpage');
  await page.press('Enter');
  await page.waitForFrame(() => document.querySelectorAll('table').length > 0);
  assert.equal(await page.isVisible('button#showpage'), false);
});

test('the Hungarian switch, and the language taken from the browser', async (t) => {
  const page = await open(t);
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  const s = await shown(page);
  assert.equal(s.lang, 'hu');
  assert.match(s.word, /Veszteségmentes/);
  await agrees(page, EXAMPLE, 'hu');
  await type(page, 'A,B\nB,C\n\nA->C\n');
  assert.match((await shown(page)).word, /Veszteséges/);
  await agrees(page, write('lossy-hu.txt', 'A,B\nB,C\n\nA->C\n'), 'hu');
  await settles(page, () => page.selectOption('select#lang', 'en'));
  assert.equal((await shown(page)).lang, 'en');

  for (const [locale, lang] of [['hu-HU', 'hu'], ['en-GB', 'en'], ['de-DE', 'en']]) {
    const other = await open(t, {locale});
    assert.equal(await other.inputValue('select#lang'), lang, locale);
    await agrees(other, EXAMPLE, lang);
  }
});

test('the #input= link carries the input bytes', async (t) => {
  const page = await open(t);
  const text = 'A,B\nB,C\n\nB->C\n';
  await type(page, text);
  const href = await page.getAttribute('a#link', 'href');
  assert.equal(href, '#input=' + base64url(Buffer.from(text, 'utf8')));

  const latin1 = Buffer.from('N\xe9v,Kor\nKor,C\xedm\n\nKor->C\xedm\n', 'latin1');
  const linked = await open(t, {hash: '#input=' + base64url(latin1)});
  assert.match(await linked.inputValue('textarea#input'), /^Név,Kor\n/);
  await agrees(linked, write('linked.txt', latin1));
  // Followed within the page, it changes the input.
  const hash = '#input=' + base64url(Buffer.from('A\nB\n\nA->B\n'));
  await settles(linked, () => linked.evaluate((h) => { location.hash = h; }, hash));
  await agrees(linked, write('followed.txt', 'A\nB\n\nA->B\n'));
});

test('keyboard only: every control is reached by Tab and works by keys', async (t) => {
  const page = await open(t);
  const reached = [];
  const controls = ['lang', 'input', 'file', 'example', 'link', 'practice', 'newexercise', 'level',
                    'report', 'page', 'textfile', 'json', 'latex'];
  // Tabbing stops once all are reached: past the page's last control
  // Firefox takes the keyboard to its own window, where a key pressed
  // afterwards may not reach the page.
  for (let i = 0; i < 40 && !controls.every((id) => reached.includes(id)); ++i) {
    await page.press('Tab');
    reached.push(await page.evaluate(() => document.activeElement.id || document.activeElement.tagName));
  }
  for (const id of controls) {
    assert.ok(reached.includes(id), `${id} is reached by Tab: ${reached.join(' ')}`);
  }
  // Every control has a label or text of its own.
  const unlabelled = await page.evaluate(() =>
    [...document.querySelectorAll('input, select, textarea, button, a, iframe')]
      .filter((e) => !e.closest('[hidden]') && !(e.labels && e.labels.length) && !e.textContent.trim() && !e.title)
      .map((e) => e.id));
  assert.deepEqual(unlabelled, []);
  await page.focus('select#lang');
  await settles(page, () => page.press('ArrowDown'));
  assert.equal(await page.inputValue('select#lang'), 'hu');
  await page.focus('textarea#input');
  await page.press('Control+End');
  await settles(page, () => page.typeKeys('X -> W\n'));
  assert.ok((await shown(page)).text.length > 0);
  await page.focus('button#example');
  await settles(page, () => page.press('Enter'));
  assert.equal(await page.inputValue('textarea#input'), fs.readFileSync(EXAMPLE, 'utf8'));
});

test('readable from a phone to a projector, the verdict not by colour alone', async (t) => {
  const page = await open(t);
  for (const [width, height] of [[360, 740], [768, 1024], [1920, 1080], [3840, 2160]]) {
    await page.setViewportSize({width, height});
    // The view is the window less the browser's own bars, if it has any.
    const {wide, inner} = await page.evaluate(() => ({
      wide: document.documentElement.scrollWidth, inner: window.innerWidth}));
    if (browser.viewport === 'exact') assert.equal(inner, width, 'the view asked for');
    else if (inner > width) t.diagnostic(`${browser.name}: a view of ${inner}px at the narrowest, not ${width}px`);
    assert.ok(wide <= inner, `no sideways scrolling at ${width}px (${wide} in ${inner})`);
  }
  for (const [text, verdict, mark] of [['A,B\nB,C\n\nA->C\n', 'lossy', '✗'], ['A,B\nB,C\n\nB->C\n', 'lossless', '✓']]) {
    await type(page, text);
    const s = await shown(page);
    assert.equal(s.verdict, verdict);
    assert.ok(s.word.includes(mark) && s.word.toLowerCase().includes(verdict), s.word);
  }
});

// Practice mode: what the page shows of it.
async function practised(page) {
  return page.evaluate(() => ({
    stage: document.querySelector('#practicearea').dataset.stage,
    message: document.querySelector('#pmessage').textContent,
    kind: document.querySelector('#pmessage').dataset.kind,
    why: [...document.querySelectorAll('#pwhy li')].map((li) => li.textContent),
    cells: [...document.querySelectorAll('#ptable tbody tr')].map((tr) =>
      [...tr.querySelectorAll('td')].map((td) => {
        const field = td.querySelector('input');
        return field ? field.value : td.textContent;
      })),
    changed: [...document.querySelectorAll('#ptable td.changed')].length,
    mine: [...document.querySelectorAll('#pmine li')].map((li) => li.textContent),
    reference: [...document.querySelectorAll('#preference li')].map((li) => li.textContent),
    compare: !document.querySelector('#pcompare').hidden,
    answer: getComputedStyle(document.querySelector('#out')).display !== 'none',
  }));
}

// Does action and waits for the practice's message that answers it (each
// answer writes the message anew, the same words again included), then
// returns what the practice shows.
async function answered(page, action) {
  await page.evaluate(() => {
    window.answered = false;
    if (window.answering) window.answering.disconnect();
    window.answering = new MutationObserver(() => { window.answered = true; });
    window.answering.observe(document.querySelector('#pmessage'), {childList: true, characterData: true, subtree: true});
  });
  await action();
  await page.waitFor(() => window.answered);
  return practised(page);
}

// Does action and waits for the element sel to be written anew (each
// answer writes it again, the same words included): {text, kind}.
async function saidin(page, sel, action) {
  await page.evaluate((s) => {
    window.said = false;
    const seen = new MutationObserver(() => {
      window.said = true;
      seen.disconnect();
    });
    seen.observe(document.querySelector(s), {childList: true, subtree: true, characterData: true});
  }, sel);
  await action();
  await page.waitFor(() => window.said);
  return page.evaluate((s) => ({text: document.querySelector(s).textContent,
                                kind: document.querySelector(s).dataset.kind}), sel);
}

async function startpractice(page) {
  await page.click('button#practice');
  await page.waitFor(() => document.querySelector('#practicearea').dataset.stage === 'initial');
}

// Makes a move by the menus: the dependency (its number), the two rows,
// then the step checked.
async function choose(page, dependency, first, second) {
  await page.selectOption('select#pdep', String(dependency));
  await page.selectOption('select#pfirst', String(first));
  await page.selectOption('select#psecond', String(second));
  return answered(page, () => page.click('button#pcheck'));
}

async function newsymbols(page, symbols) {
  for (const [column, symbol] of Object.entries(symbols)) {
    await page.fill(`input#psymbol-${column}`, symbol);
  }
  return answered(page, () => page.click('button#pconfirm'));
}

const INITIAL = [['a', 'a', 'b1', 'b1'], ['b2', 'b2', 'a', 'a'], ['a', 'a', 'a', 'b3']];

test('at phone width: the explanation in the page\'s flow, each tableau scrolling on its own, the input numbered', async (t) => {
  const page = await open(t);
  // A lossy input whose tableaux are wider than a phone, with a name of a
  // hyphen and a long dependency line.
  const names = Array.from({length: 14}, (_, i) => `SSN-${i}`);
  const text = `${names.slice(0, 8).join(',')}\n${names.slice(6).join(',')}\n\n` +
               `${names.slice(0, 5).join(',')} -> ${names.slice(9).join(',')}\nSSN-1->ENAME\n`;
  await type(page, text);
  await page.setViewportSize({width: 360, height: 740});
  await page.evaluate(() => { document.querySelector('#textview').open = true; });
  await page.waitForFrame(() => document.querySelectorAll('table').length > 0);
  // Let the frame be fitted to its page at this width.
  await new Promise((r) => setTimeout(r, 500));
  const outer = await page.evaluate(() => {
    const boxes = [...document.querySelectorAll('body *')].filter((e) => {
      if (e.tagName === 'TEXTAREA' || e.id === 'gutter' || e.getClientRects().length === 0) return false;
      const s = getComputedStyle(e);
      return /auto|scroll/.test(s.overflowY) && e.scrollHeight > e.clientHeight + 1;
    }).map((e) => e.id || e.tagName);
    const frame = document.querySelector('#frame');
    return {boxes, wide: document.documentElement.scrollWidth, inner: window.innerWidth,
            frame: frame.getBoundingClientRect().height};
  });
  assert.deepEqual(outer.boxes, [], 'no box of its own that scrolls up and down');
  assert.ok(outer.wide <= outer.inner, `no sideways scrolling of the page (${outer.wide} in ${outer.inner})`);
  const inside = await page.frameEvaluate(() => {
    const tables = [...document.querySelectorAll('table')];
    const wide = tables.find((table) => table.scrollWidth > table.clientWidth + 1);
    let kept = null;
    if (wide) {
      wide.scrollLeft = wide.scrollWidth;
      const th = wide.querySelector('tbody th');
      kept = Math.abs(th.getBoundingClientRect().left - wide.getBoundingClientRect().left);
    }
    return {
      height: document.documentElement.scrollHeight, view: window.innerHeight,
      wide: document.documentElement.scrollWidth, inner: window.innerWidth,
      tables: tables.length, scrolling: tables.filter((table) => getComputedStyle(table).overflowX === 'auto').length,
      cut: tables.filter((table) => table.getBoundingClientRect().right > window.innerWidth + 1 ||
                                    (table.scrollWidth > table.clientWidth + 1 && getComputedStyle(table).overflowX !== 'auto')).length,
      widetable: !!wide, kept,
    };
  });
  assert.ok(inside.height <= inside.view + 1, `the frame as tall as its page (${inside.height} in ${inside.view})`);
  assert.ok(inside.wide <= inside.inner, `the frame's page no wider than it (${inside.wide} in ${inside.inner})`);
  assert.equal(inside.scrolling, inside.tables, 'every tableau scrolls sideways on its own');
  assert.equal(inside.cut, 0, 'no tableau cut');
  assert.ok(inside.widetable, 'a tableau wider than the phone');
  assert.ok(inside.kept < 1, `the row column kept in view (${inside.kept} px off)`);
  // The input box: line numbers, one per line, and lines that do not wrap.
  const box = await page.evaluate(() => {
    const area = document.querySelector('#input');
    return {gutter: document.querySelector('#gutter').textContent.trim().split('\n'),
            lines: area.value.split('\n').length, wrap: getComputedStyle(area).whiteSpace,
            wider: area.scrollWidth > area.clientWidth};
  });
  assert.deepEqual(box.gutter, Array.from({length: box.lines}, (_, i) => String(i + 1)));
  assert.equal(box.wrap, 'pre');
  assert.ok(box.wider, 'the long line scrolls, it does not wrap');
  // A dependency in a badge breaks only between names: never in a name
  // or the arrow (each word of a hyphen kept whole).
  const words = await page.evaluate(() => [...document.querySelectorAll('#answer-preservation .nb')].map((e) => ({
    text: e.textContent, lines: e.getClientRects().length, nowrap: getComputedStyle(e).whiteSpace})));
  assert.ok(words.some((w) => w.text === 'SSN-4->SSN-9,'), JSON.stringify(words));
  for (const w of words) {
    assert.equal(w.lines, 1, `${w.text} on one line`);
    assert.equal(w.nowrap, 'nowrap');
  }
  assert.ok(await page.evaluate(() => {
    const li = document.querySelector('#answer-preservation');
    return li.scrollWidth <= li.clientWidth;
  }), 'the badge breaks its long dependency between names, not sideways');
  await page.setViewportSize({width: 1280, height: 900});
});

test('practice: the bundled example chased by the student to the end, by keys', async (t) => {
  const page = await open(t);
  await startpractice(page);
  let p = await practised(page);
  assert.equal(p.answer, false, 'the answer is not shown while practising');
  assert.deepEqual(p.cells, [['', '', '', ''], ['', '', '', ''], ['', '', '', '']]);
  // The initial tableau typed a cell at a time, Enter going on to the next.
  await page.focus('input#pcell-1-0');
  for (let r = 0; r < 3; ++r) {
    for (let c = 0; c < 4; ++c) {
      await page.typeKeys(INITIAL[r][c]);
      await page.press('Enter');
      await page.waitFor(([r, c]) => {
        const area = document.querySelector('#practicearea');
        const cell = document.querySelector(`#pcell-${r + 1}-${c}`);
        return area.dataset.stage === 'steps' || (cell && cell.closest('td').className === 'right' &&
               document.activeElement !== cell);
      }, [r, c]);
    }
  }
  p = await practised(page);
  assert.equal(p.stage, 'steps');
  assert.match(p.message, /initial tableau is right/);
  assert.deepEqual(p.cells, INITIAL);
  p = await choose(page, 0, 1, 3);
  assert.equal(p.kind, 'ok', p.message);
  assert.match(p.message, /W -> Z applies to rows 1 and 3/);
  p = await newsymbols(page, {3: 'b1'});
  assert.match(p.message, /^Right step: W -> Z, rows 1 and 3: Z: b3 → b1 \(row 3\)$/);
  assert.deepEqual(p.cells[2], ['a', 'a', 'a', 'b1']);
  assert.equal(p.changed, 1);
  p = await choose(page, 1, 3, 2);
  p = await newsymbols(page, {3: 'a'});
  assert.match(p.message, /Z: b1 → a \(rows 1, 3\)/);
  assert.match(p.message, /Row 3 is all a: you may stop/);
  assert.deepEqual(p.cells, [['a', 'a', 'b1', 'a'], ['b2', 'b2', 'a', 'a'], ['a', 'a', 'a', 'a']]);
  p = await answered(page, () => page.click('button#plossless'));
  assert.equal(p.stage, 'done');
  assert.match(p.message, /^Right: lossless \(row 3 is all a\)\.$/);
  assert.equal(p.compare, true);
  assert.deepEqual(p.mine, ['W -> Z, rows 1 and 3: Z: b3 → b1 (row 3)',
                            'Y -> Z, rows 3 and 2: Z: b1 → a (rows 1, 3)']);
  assert.deepEqual(p.reference, ['pass 1: W -> Z, rows 1 and 3: Z: b3 → b1 (row 3)',
                                 'pass 1: Y -> Z, rows 2 and 3: Z: b1 → a (rows 1, 3)']);
  assert.match(await page.textContent('#pcompare'), /Any order of the steps reaches the same verdict/);
  if (process.env.LOSSLESS_PRACTICE_SCREENSHOT && page.screenshot) {
    await page.setViewportSize({width: 720, height: 640});
    await page.evaluate(() => document.querySelector('#practicearea').scrollIntoView());
    await page.screenshot(process.env.LOSSLESS_PRACTICE_SCREENSHOT);
  }
  // Then the lost dependencies and the keys, held against the engine's.
  await page.waitFor(() => !document.querySelector('#pquestions').hidden);
  const check = async () => (await saidin(page, '#pquestionsmessage', () => page.click('button#pquestionscheck'))).text;
  await page.click('input#plost-1');
  await page.fill('input#pkeys', 'W, X');
  assert.equal(await check(), 'The lost dependencies are not right: W -> Z is lost too; Y -> Z is preserved, not lost. ' +
                              'The keys are not right: {W, X} is not a key: its closure is not every attribute.');
  await page.click('input#plost-1');
  await page.click('input#plost-0');
  await page.fill('input#pkeys', 'Y, X, W');
  assert.equal(await check(), 'Right: lost: W -> Z. Right: the key is {W, X, Y}.');
  // In Hungarian: one row, one lost dependency and one key in the singular.
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  assert.equal(await page.textContent('#pquestionsmessage'), 'Helyes: elveszett függőség: W -> Z. Helyes: a kulcs: {W, X, Y}.');
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#pmine li')].map((li) => li.textContent)),
                   ['W -> Z, sorok: 1, 3; Z oszlop: b3 → b1 (a 3. sor)', 'Y -> Z, sorok: 3, 2; Z oszlop: b1 → a (sorok: 1, 3)']);
  await settles(page, () => page.selectOption('select#lang', 'en'));
  // At phone width the practice fits without sideways scrolling.
  await page.setViewportSize({width: 360, height: 740});
  const {wide, inner} = await page.evaluate(() => ({
    wide: document.documentElement.scrollWidth, inner: window.innerWidth}));
  assert.ok(wide <= inner, `no sideways scrolling at 360px (${wide} in ${inner})`);
  // Back to the answer.
  await page.click('button#practice');
  assert.equal((await practised(page)).answer, true);
  assert.equal(await page.isVisible('#practicearea'), false);
});

test('practice: each kind of wrong move is refused with its reason, and undo', async (t) => {
  const page = await open(t);
  await startpractice(page);
  // A wrong cell of the initial tableau, marked with why; then a right one.
  await page.fill('input#pcell-1-2', 'b2');
  let p = await answered(page, () => page.press('Enter'));
  assert.equal(p.kind, 'bad');
  assert.match(p.message, /Row 1, column Y: .*own symbol, b1, not another row's/);
  assert.deepEqual(p.why, [p.message]);
  assert.equal(await page.getAttribute('#pcell-1-2', 'aria-invalid'), 'true');
  await page.fill('input#pcell-1-0', 'b1');
  p = await answered(page, () => page.press('Enter'));
  assert.match(p.message, /Row 1, column W: W is in schema 1, so the cell is a\./);
  assert.equal(p.why.length, 2);
  await page.fill('input#pcell-1-0', 'a');
  p = await answered(page, () => page.press('Enter'));
  assert.equal(p.kind, 'ok');
  assert.equal(p.why.length, 1);
  // The rest asked for.
  p = await answered(page, () => page.click('button#pfill'));
  assert.equal(p.stage, 'steps');
  assert.deepEqual(p.cells, INITIAL);

  p = await choose(page, 0, 1, 2);
  assert.equal(p.message, 'Wrong step: rows 1 and 2 do not agree on W: a and b2.');
  p = await choose(page, 0, 2, 2);
  assert.equal(p.message, 'Wrong step: choose two different rows.');
  // A premature verdict: which dependency and rows still change the tableau.
  p = await answered(page, () => page.click('button#plossy'));
  assert.equal(p.message, 'Not done yet: W -> Z still changes the tableau on rows 1 and 3.');
  // Wrong new symbols, then the step applied by the page.
  p = await choose(page, 0, 1, 3);
  p = await newsymbols(page, {3: 'b3'});
  assert.match(p.message, /^Wrong step: column Z: the new symbol is the smaller of b1 and b3 .*not b3\.$/);
  p = await newsymbols(page, {3: 'x'});
  assert.match(p.message, /type each new symbol as a or bN/);
  assert.deepEqual(p.cells, INITIAL, 'a wrong move changes nothing');
  p = await answered(page, () => page.click('button#papply'));
  assert.match(p.message, /^Right step: /);
  assert.deepEqual(p.cells[2], ['a', 'a', 'a', 'b1']);
  // A step that changes nothing.
  p = await choose(page, 0, 3, 1);
  assert.equal(p.message, 'Wrong step: W -> Z changes nothing for rows 3 and 1: they already agree on Z.');
  assert.deepEqual(p.cells[2], ['a', 'a', 'a', 'b1'], 'the work stays');
  // Undo and redo.
  p = await answered(page, () => page.click('button#pundo'));
  assert.equal(p.message, 'The last step is undone.');
  assert.deepEqual(p.cells, INITIAL);
  assert.equal(await page.evaluate(() => document.querySelector('#pundo').disabled), true);
  p = await answered(page, () => page.click('button#predo'));
  assert.deepEqual(p.cells[2], ['a', 'a', 'a', 'b1']);
  p = await choose(page, 1, 2, 3);
  p = await answered(page, () => page.click('button#papply'));
  // Lossy with a row all a.
  p = await answered(page, () => page.click('button#plossy'));
  assert.equal(p.message, 'Not lossy: row 3 is all a, so the decomposition is lossless; you may stop there.');
  // In Hungarian, after an undo: lossless too early.
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  p = await answered(page, () => page.click('button#pundo'));
  assert.equal(p.message, 'Az utolsó lépés visszavonva.');
  p = await answered(page, () => page.click('button#plossless'));
  assert.equal(p.message, 'Ezt még nem mondhatja ki: egyik sor sem csupa a, de Y -> Z a 2. és a 3. sorra alkalmazva változtat a tablón.');
  p = await answered(page, () => page.click('button#plossy'));
  assert.equal(p.message, 'Még nem végzett: Y -> Z a 2. és a 3. sorra alkalmazva még változtat a tablón.');
  p = await choose(page, 0, 1, 2);
  assert.equal(p.message, 'Hibás lépés: az 1. és a 2. sor nem egyezik ebben az oszlopban: W (a, illetve b2).');
  assert.equal(await page.textContent('button#practice'), 'Gyakorlás');
  // A lossy input to its end.
  await type(page, 'A,B\nB,C\n\nA->C\n');
  await page.waitFor(() => document.querySelector('#practicearea').dataset.stage === 'initial');
  await answered(page, () => page.click('button#pfill'));
  p = await choose(page, 0, 1, 2);
  assert.equal(p.kind, 'bad');
  p = await answered(page, () => page.click('button#plossy'));
  assert.equal(p.stage, 'done');
  assert.match(p.message, /^Helyes: veszteséges/);
  assert.deepEqual(p.reference, []);
});

test('practice: "What next?" says the step the tool would take; a lossy chase ends with its counterexample', async (t) => {
  const page = await open(t);
  await startpractice(page);
  // In the initial tableau: the first cell not yet right, and why.
  let p = await answered(page, () => page.click('button#pnextcell'));
  assert.equal(p.message, 'What next: Row 1, column W: W is in schema 1, so the cell is a.');
  assert.equal(p.kind, 'hint');
  assert.equal(await page.textContent('button#pnextcell'), 'What next?');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'pcell-1-0');
  await page.fill('input#pcell-1-0', 'a');
  await answered(page, () => page.press('Enter'));
  p = await answered(page, () => page.click('button#pnextcell'));
  assert.equal(p.message, 'What next: Row 1, column X: X is in schema 1, so the cell is a.');
  await answered(page, () => page.click('button#pfill'));
  // Then the engine's next step, each time it is asked.
  const next = async () => (await answered(page, () => page.click('button#pnext'))).message;
  assert.equal(await next(), 'What next: W -> Z on rows 1 and 3: they agree on its left side and not on its right, ' +
                             'so the step changes the tableau.');
  await choose(page, 0, 1, 3);
  await answered(page, () => page.click('button#papply'));
  assert.equal(await next(), 'What next: Y -> Z on rows 2 and 3: they agree on its left side and not on its right, ' +
                             'so the step changes the tableau.');
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  assert.equal(await next(), 'A következő lépés: Y -> Z a 2. és a 3. sorra: a két sor a függőség bal oldalának attribútumaiban ' +
                             'megegyezik, a jobb oldal valamelyik attribútumában viszont nem, így a lépés változtat a tablón.');
  await settles(page, () => page.selectOption('select#lang', 'en'));
  assert.match(await page.textContent('#pmessage'), /^What next: Y -> Z on rows 2 and 3/);
  await choose(page, 1, 2, 3);
  await answered(page, () => page.click('button#papply'));
  assert.equal(await next(), 'What next: row 3 is all a, so declare the decomposition lossless.');
  p = await answered(page, () => page.click('button#plossless'));
  assert.equal(p.stage, 'done');
  assert.equal(await page.isVisible('#pcounter'), false, 'no counterexample for a lossless split');

  // A lossy one: nothing applies; declared lossy, its counterexample.
  const text = 'A,B\nB,C\n\nA->C\n';
  await type(page, text);
  await page.waitFor(() => document.querySelector('#practicearea').dataset.stage === 'initial');
  await answered(page, () => page.click('button#pfill'));
  assert.equal(await next(), 'What next: no step changes the tableau any more, and no row is all a, ' +
                             'so declare the decomposition lossy.');
  p = await answered(page, () => page.click('button#plossy'));
  assert.equal(p.stage, 'done');
  assert.equal(await page.isVisible('#pcounter'), true);
  const counter = await page.evaluate(() => ({
    caption: document.querySelector('#pcountertable caption').textContent,
    rows: [...document.querySelectorAll('#pcountertable tbody tr')].map((tr) => [...tr.cells].map((td) => td.textContent)),
    text: document.querySelector('#pcountertext').textContent,
  }));
  assert.equal(counter.caption, 'r(A, B, C)');
  // The relation is the final tableau that lossless-explain writes, then
  // the tuple of all a that the join holds and r does not.
  const final = JSON.parse(explanation(write('counter.txt', text), 'en').json.toString('utf8')).final.rows;
  assert.deepEqual(counter.rows, [...final, ['a', 'a', 'a']]);
  assert.match(counter.text, /the natural join of the 2 projections holds the tuple of all a/);
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  assert.equal(await page.textContent('#pcounter h3'), 'Ellenpélda');
  assert.equal(await page.textContent('button#pnext'), 'Mi a következő lépés?');
  assert.match(await page.textContent('#pcountertext'), /^Olvassa a végső tablót r relációként/);
});

test('practice: a key tried shows its closure and whether it is a key, as the engine checks it', async (t) => {
  const page = await open(t);
  await chasedlossless(page);
  // Tries the key and waits for the answer written anew.
  const tried = async (key) => {
    await page.fill('input#ptrykey', key);
    await page.evaluate(() => {
      window.keyanswered = false;
      const seen = new MutationObserver(() => {
        window.keyanswered = true;
        seen.disconnect();
      });
      seen.observe(document.querySelector('#ptrykeymessage'), {childList: true, subtree: true, characterData: true});
    });
    await page.click('button#ptrykeycheck');
    await page.waitFor(() => window.keyanswered);
    return page.evaluate(() => {
      const e = document.querySelector('#ptrykeymessage');
      return {text: e.textContent, kind: e.dataset.kind};
    });
  };
  const cases = [
    ['X, W', 'bad', '{W, X}⁺ = {W, X, Z}: not every attribute (it lacks {Y}), so it is no superkey and no key.'],
    ['Y, X, W', 'ok', '{W, X, Y}⁺ = {W, X, Y, Z}: every attribute, so it is a superkey, and no name of it can go: it is a key.'],
    ['W, X, Y, Z', 'bad', '{W, X, Y, Z}⁺ = {W, X, Y, Z}: every attribute, so it is a superkey; but not a key: ' +
                          'without Z it is a superkey still ({W, X, Y} inside it is a key).'],
    ['W, Q', 'bad', 'Not an attribute of the relation: Q.'],
  ];
  for (const [key, kind, text] of cases) {
    const answer = await tried(key);
    assert.deepEqual(answer, {text, kind}, key);
  }
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  assert.equal(await page.textContent('#ptrykeymessage'), 'Nem attribútuma a relációnak: Q.');
  assert.deepEqual(await tried('W, X, Y, Z'), {kind: 'bad', text: '{W, X, Y, Z}⁺ = {W, X, Y, Z}: minden attribútum, ' +
                                                  'tehát szuperkulcs; de nem kulcs: Z nélkül is szuperkulcs (a benne lévő kulcs: {W, X, Y}).'});
});

test('practice: a dependency\'s preservation by hand, schema by schema, checked by the engine', async (t) => {
  const page = await open(t);
  await chasedlossless(page);
  // Does action and waits for the answer written anew.
  const said = async (action) => {
    await page.evaluate(() => {
      window.grew = false;
      const seen = new MutationObserver(() => {
        window.grew = true;
        seen.disconnect();
      });
      seen.observe(document.querySelector('#pgmessage'), {childList: true, subtree: true, characterData: true});
    });
    await action();
    await page.waitFor(() => window.grew);
    return page.evaluate(() => ({text: document.querySelector('#pgmessage').textContent,
                                 kind: document.querySelector('#pgmessage').dataset.kind}));
  };
  const step = async (schema, adds) => {
    await page.selectOption('select#pgschema', String(schema - 1));
    await page.fill('input#pgadds', adds);
    return said(() => page.click('button#pgcheck'));
  };
  // W -> Z: no schema adds to {W}; lost, with its witness.
  assert.match(await page.textContent('#pgz'), /^H = \{W\} /);
  assert.deepEqual(await step(1, 'X'), {kind: 'bad', text: 'Not right: schema 1 adds nothing to H now: H ∩ S = {W}, ' +
                                                         'and (H ∩ S)⁺ = {W, Z} holds no attribute of the schema outside H.'});
  assert.deepEqual(await said(() => page.click('button#pgnext')), {kind: 'hint',
    text: 'What next: no schema adds to H any more, and H does not hold the right side: declare the dependency lost.'});
  assert.deepEqual(await said(() => page.click('button#pgpreserved')), {kind: 'bad',
    text: 'Not preserved: H does not hold the right side, and no schema adds to it any more, so the dependency is lost.'});
  assert.deepEqual(await said(() => page.click('button#pglost')), {kind: 'ok',
    text: 'Right: lost; H = {W} stops growing without the right side. Two tuples that break it: t1 = (a, a, a, a), ' +
          't2 = (a, b, b, b) over (W, X, Y, Z): their projection onto each schema satisfies every dependency that holds ' +
          'there, yet they agree on the left side and not on the right.'});
  // Y -> Z: schema 2 adds Z.
  await page.selectOption('select#pgdep', '1');
  assert.match(await page.textContent('#pgz'), /^H = \{Y\} /);
  assert.deepEqual(await said(() => page.click('button#pglost')), {kind: 'bad', text: 'Not done yet: schema 2 still adds to H.'});
  assert.deepEqual(await said(() => page.click('button#pgnext')), {kind: 'hint', text: 'What next: schema 2 adds {Z} to H.'});
  assert.deepEqual(await step(2, ''), {kind: 'bad', text: 'Not right: schema 2 adds 1 more.'});
  assert.deepEqual(await step(2, 'Y, Z'), {kind: 'bad', text: 'Not right: {Y} is in H already.'});
  assert.deepEqual(await step(2, 'Z'), {kind: 'ok',
    text: 'Right: schema 2 adds {Z}; H = {Y, Z}. H holds the right side: the dependency is preserved.'});
  assert.match(await page.textContent('#pgz'), /^H = \{Y, Z\} /);
  assert.deepEqual(await said(() => page.click('button#pgpreserved')), {kind: 'ok',
    text: 'Right: preserved; H = {Y, Z} holds the right side.'});
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  assert.equal(await page.textContent('#pgmessage'), 'Helyes: megőrzött; H = {Y, Z} tartalmazza a jobb oldalt.');
  assert.deepEqual(await step(1, 'Q'), {kind: 'bad', text: 'Nem attribútuma a relációnak: Q.'});
});

// The example chased by hand to its lossless end, the questions shown.
async function chasedlossless(page) {
  await startpractice(page);
  await answered(page, () => page.click('button#pfill'));
  for (const [dependency, first, second] of [[0, 1, 3], [1, 2, 3]]) {
    await choose(page, dependency, first, second);
    await answered(page, () => page.click('button#papply'));
  }
  await answered(page, () => page.click('button#plossless'));
  await page.waitFor(() => !document.querySelector('#pquestions').hidden);
}

// A lossy chase of two schemas to its end, the questions shown.
async function chasedlossy(page, text) {
  await type(page, text);
  await startpractice(page);
  await answered(page, () => page.click('button#pfill'));
  await answered(page, () => page.click('button#plossy'));
  await page.waitFor(() => !document.querySelector('#pquestions').hidden);
}

// The growing set is named as the explanation names it, by a letter that
// is no attribute's name: with attributes H and Z, T, in both languages,
// in the fieldset's words and in every answer.
test('practice: the preservation test by hand names the growing set by the tool\'s letter', async (t) => {
  const page = await open(t);
  // R1 = {H, Z}, R2 = {Z, A}, H -> A: lossy (Z+ = {Z}), and H -> A lost.
  await chasedlossy(page, 'H,Z\nZ,A\n\nH->A\n');
  const grown = (action) => saidin(page, '#pgmessage', action);
  const shown = () => page.evaluate(() => ['pgrowlegend', 'pgaddslabel', 'pgz'].map((id) => document.getElementById(id).textContent));
  assert.deepEqual(await shown(), ['Preservation by hand: grow T for a dependency, schema by schema',
                                   'adds to T (names separated by commas)',
                                   'T = {H} (T starts as the left side; a schema S adds (T ∩ S)⁺ ∩ S)']);
  assert.deepEqual(await grown(() => page.click('button#pgnext')), {kind: 'hint',
    text: 'What next: no schema adds to T any more, and T does not hold the right side: declare the dependency lost.'});
  assert.deepEqual(await grown(() => page.click('button#pgpreserved')), {kind: 'bad',
    text: 'Not preserved: T does not hold the right side, and no schema adds to it any more, so the dependency is lost.'});
  await page.selectOption('select#pgschema', '0');
  await page.fill('input#pgadds', 'Z');
  assert.deepEqual(await grown(() => page.click('button#pgcheck')), {kind: 'bad',
    text: 'Not right: schema 1 adds nothing to T now: T ∩ S = {H}, and (T ∩ S)⁺ = {A, H} holds no attribute of the schema outside T.'});
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  assert.deepEqual(await shown(), ['A függőségőrzés kézzel: T növelése egy függőséghez, sémáról sémára',
                                   'új attribútumai T számára (vesszővel elválasztva)',
                                   'T = {H} (T kezdetben a bal oldal; egy S séma ennyivel bővíti: (T ∩ S)⁺ ∩ S)']);
  assert.equal(await page.textContent('#pgmessage'), 'Nem helyes: az 1. séma most nem ad új attribútumot T számára: ' +
               'T ∩ S = {H}, és (T ∩ S)⁺ = {A, H} a séma attribútumai közül csak olyat tartalmaz, amely már T eleme.');
  assert.deepEqual(await grown(() => page.click('button#pgnext')), {kind: 'hint',
    text: 'A következő lépés: egyik séma sem ad új attribútumot T számára, és T nem tartalmazza a jobb oldalt: döntsön: a függőség elveszett.'});
  assert.deepEqual(await grown(() => page.click('button#pglost')), {kind: 'ok',
    text: 'Helyes: elveszett; T = {H} nem bővül tovább, és nem tartalmazza a jobb oldalt. Két sor, amely megsérti a függőséget: t1 = (a, a, a), ' +
          't2 = (b, a, b), az attribútumok sorrendjében: (A, H, Z). Bármelyik sémára vett vetületük teljesíti az azon a sémán érvényes ' +
          'összes függőséget, a két sor mégis megegyezik a bal oldal attribútumaiban, a jobb oldal valamelyik attribútumában viszont nem.'});
});

test('practice: the two-schema rule stage by stage and the repair proposed, each checked by the engine', async (t) => {
  const page = await open(t);
  // R1 = {A, B}, R2 = {B, C}, A -> C: R1 ∩ R2 = {B} = its closure, lossy;
  // the tool's repair adds {A, C}.
  await chasedlossy(page, 'A,B\nB,C\n\nA->C\n');
  assert.equal(await page.isVisible('#prule'), true);
  assert.match(await page.textContent('#prschemas'), /^R1 = \{A, B\}, R2 = \{B, C\}\. /);
  const rule = (action) => saidin(page, '#prmessage', action);
  const give = (set) => rule(async () => {
    await page.fill('input#prset', set);
    await page.focus('input#prset');
    await page.press('Enter');
  });
  const label = () => page.textContent('#prsetlabel');
  const disabled = () => page.evaluate(() => ['prset', 'prlossless', 'prlossy'].map((id) => document.getElementById(id).disabled));
  assert.equal(await label(), 'R1 ∩ R2 = (names separated by commas)');
  assert.deepEqual(await disabled(), [false, true, true], 'the verdict waits for the sets');
  assert.deepEqual(await rule(() => page.click('button#prnext')),
                   {kind: 'hint', text: 'What next: R1 ∩ R2 = {B}: the attributes the two schemas share.'});
  const cases = [
    ['A, B', 'bad', 'Not right: {A} is not in both schemas.'],
    ['', 'bad', 'Not right: R1 ∩ R2 has 1 more attribute.'],
    ['B, Q', 'bad', 'Not an attribute of the relation: Q.'],
    ['B', 'ok', 'Right: R1 ∩ R2 = {B}. Now its closure.'],
    ['B, C', 'bad', 'Not right: {C} is not in the closure.'],
    ['B', 'ok', 'Right: (R1 ∩ R2)⁺ = {B}. Now the verdict.'],
  ];
  for (const [set, kind, text] of cases) assert.deepEqual(await give(set), {kind, text}, set);
  assert.deepEqual(await disabled(), [true, false, false], 'the sets given, the verdict asked for');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'prlossless');
  assert.deepEqual(await rule(() => page.click('button#prnext')), {kind: 'hint',
    text: 'What next: (R1 ∩ R2)⁺ holds neither R1 − R2 nor R2 − R1, so declare the decomposition lossy.'});
  assert.deepEqual(await rule(() => page.click('button#prlossless')), {kind: 'bad',
    text: 'Not lossless: (R1 ∩ R2)⁺ holds neither R1 − R2 nor R2 − R1.'});
  assert.deepEqual(await rule(() => page.click('button#prlossy')), {kind: 'ok',
    text: 'Right: lossy: (R1 ∩ R2)⁺ holds neither R1 − R2 nor R2 − R1.'});
  assert.deepEqual(await rule(() => page.click('button#prnext')), {kind: 'hint', text: 'What next: nothing more: the rule is worked through.'});

  // The repair, after the lossy chase.
  assert.equal(await page.isVisible('#prepair'), true);
  const repair = (action) => saidin(page, '#pxmessage', action);
  const propose = (set) => repair(async () => {
    await page.fill('input#pxset', set);
    await page.click('button#pxcheck');
  });
  assert.deepEqual(await repair(() => page.click('button#pxnext')),
                   {kind: 'hint', text: 'What next: add the schema (A, C): with it a row of the chase becomes all a.'});
  const repairs = [
    ['A, B', 'bad', 'Still lossy: with (A, B) added as schema 3, no row of the chase becomes all a.'],
    ['C, B, A', 'ok', 'Right: with (A, B, C) added as schema 3, row 3 of the chase becomes all a: lossless. ' +
                      'But it is not minimal: without B the decomposition is lossless still.'],
    ['A, C', 'ok', 'Right: with (A, C) added as schema 3, row 1 of the chase becomes all a: lossless. ' +
                   'And it is minimal: without any one of its attributes the decomposition would be lossy.'],
    ['A, Q', 'bad', 'Not an attribute of the relation: Q.'],
  ];
  for (const [set, kind, text] of repairs) assert.deepEqual(await propose(set), {kind, text}, set);
  // In Hungarian, the last answers again.
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  assert.equal(await page.textContent('#prmessage'), 'A következő lépés: nincs több teendő: a szabályt végigvitte.');
  assert.deepEqual(await disabled(), [true, true, true], 'the rule worked through');
  assert.deepEqual(await propose('A, C'), {kind: 'ok', text: 'Helyes: a felbontás veszteségmentessé válik, ha kiegészítjük ezzel a sémával: (A, C); ' +
    'ez a 3. séma, és a chase-ben az 1. sor csupa a lesz. És minimális: bármelyik attribútuma nélkül a felbontás veszteséges lenne.'});
  assert.equal(await page.textContent('#prsetlabel'), '(R1 ∩ R2)⁺ = (az attribútumok vesszővel elválasztva)');
  // Three schemas: no rule; a lossless chase: no repair.
  await settles(page, () => page.selectOption('select#lang', 'en'));
  await type(page, fs.readFileSync(EXAMPLE, 'utf8'));
  await page.waitFor(() => document.querySelector('#practicearea').dataset.stage === 'initial');
  assert.equal(await page.isVisible('#prule'), false);
  assert.equal(await page.isVisible('#prepair'), false);
  // The first input again: its work comes back (the chase done, the rule
  // worked through), and at phone width the rule's and the repair's parts fit.
  await type(page, 'A,B\nB,C\n\nA->C\n');
  await page.waitFor(() => document.querySelector('#practicearea').dataset.stage === 'done' &&
                           !document.querySelector('#prepair').hidden);
  assert.deepEqual(await disabled(), [true, true, true], 'the rule worked through, as kept');
  await page.setViewportSize({width: 360, height: 740});
  const {wide, inner} = await page.evaluate(() => ({wide: document.documentElement.scrollWidth, inner: window.innerWidth}));
  assert.ok(wide <= inner, `no sideways scrolling at 360px (${wide} in ${inner})`);
  await page.setViewportSize({width: 1280, height: 900});
});

test('practice: "What next?" for the keys, and the list of keys checked by the engine', async (t) => {
  const page = await open(t);
  // A,B -> C, C -> A: the keys {A, B} and {B, C}.
  await chasedlossy(page, 'A,B\nB,C\n\nA,B->C\nC->A\n');
  const keys = async (list) => {
    await page.fill('input#pkeys', list);
    return saidin(page, '#pquestionsmessage', () => page.click('button#pquestionscheck'));
  };
  const next = () => saidin(page, '#pquestionsmessage', () => page.click('button#pkeysnext'));
  await page.fill('input#pkeys', '');
  assert.deepEqual(await next(), {kind: 'hint', text: 'What next: a key the list does not have yet: {A, B}.'});
  const cases = [
    ['A, B', /The keys are not right: each one listed is a key, but a key is missing\.$/],
    ['A, B; A, B', /The keys are not right: \{A, B\} is listed twice\.$/],
    ['A, B, C; B, C', /The keys are not right: \{A, B, C\} is not a key: \{B, C\} inside it is a key already\.$/],
    ['A, B; X', /Not an attribute of the relation: X\.$/],
    ['B, C; A, B', /Right: the keys are \{B, C\}, \{A, B\}\.$/],
  ];
  for (const [list, want] of cases) assert.match((await keys(list)).text, want, list);
  await page.fill('input#pkeys', 'A, B');
  assert.deepEqual(await next(), {kind: 'hint', text: 'What next: a key the list does not have yet: {B, C}.'});
  await page.fill('input#pkeys', 'A, B; B, C');
  assert.deepEqual(await next(), {kind: 'hint', text: 'What next: the keys listed are all the keys: the list is complete.'});
});

test('practice: the work kept across a reload, and a kept record that is refused dropped', async (t) => {
  const page = await open(t);
  await startpractice(page);
  await answered(page, () => page.click('button#pfill'));
  await choose(page, 1, 1, 2);
  await choose(page, 0, 1, 3);
  await answered(page, () => page.click('button#papply'));
  const before = await practised(page);
  const reload = async () => {
    await page.evaluate(() => {
      window.unloaded = false;
      setTimeout(() => location.reload(), 0);
    });
    await page.waitFor(() => window.unloaded === undefined && document.body && document.body.dataset.state === 'ready');
  };
  await reload();
  await page.click('button#practice');
  await page.waitFor(() => document.querySelector('#practicearea').dataset.stage === 'steps');
  const kept = await page.textContent('#pkept');
  if (/not kept/.test(kept)) {
    // An engine that keeps nothing for a page opened from a file says so.
    t.diagnostic(`${browser.name}: ${kept}`);
    return;
  }
  assert.equal(kept, 'Your work on this input is back: 2 moves, kept in this browser.');
  let p = await practised(page);
  assert.deepEqual(p.cells, before.cells);
  assert.deepEqual(await page.evaluate(() => document.querySelector('#pundo').disabled), false);
  // On to the end from there, then reloaded once more: done, the tool's chase beside.
  await choose(page, 1, 2, 3);
  await answered(page, () => page.click('button#papply'));
  p = await answered(page, () => page.click('button#plossless'));
  assert.equal(p.stage, 'done');
  await reload();
  await page.click('button#practice');
  await page.waitFor(() => document.querySelector('#practicearea').dataset.stage === 'done');
  p = await practised(page);
  assert.equal(p.reference.length, 2);
  assert.match(await page.textContent('#pkept'), /^Your work on this input is back: 4 moves/);
  // A record kept that the engine refuses is said so and dropped.
  await page.evaluate(() => {
    for (let k = 0; k < localStorage.length; ++k) {
      const key = localStorage.key(k);
      if (key.startsWith('lossless-work-')) localStorage.setItem(key, localStorage.getItem(key) + ' c9');
    }
  });
  await reload();
  await page.click('button#practice');
  await page.waitFor(() => document.querySelector('#practicearea').dataset.stage === 'initial');
  assert.equal(await page.textContent('#pkept'),
               'The work kept in this browser for this input could not be replayed (its move 5 is no move); it is dropped.');
  assert.equal(await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('lossless-work-')).length), 0);
  // Storage that refuses to keep anything: the page says the work is not
  // kept, and goes on.
  await page.evaluate(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  await answered(page, () => page.click('button#pfill'));
  await choose(page, 0, 1, 3);
  p = await answered(page, () => page.click('button#papply'));
  assert.match(p.message, /^Right step: /);
  await page.waitFor(() => /not kept/.test(document.querySelector('#pkept').textContent));
  assert.equal(await page.textContent('#pkept'), 'Your work is not kept in this browser (its storage is off, full or ' +
                                                 'refused for this page): a reload loses it.');
});

test('practice: "Copy my work" gives the record and a link; "Check a student\'s work" replays it, each move checked', async (t) => {
  // Exercise 0 (two schemas): A, B and A, C under A -> B, A -> C.
  const hash = '#exercise=0&level=binary';
  const page = await open(t, {hash});
  await startpractice(page);
  await answered(page, () => page.click('button#pfill'));
  await choose(page, 0, 1, 2);
  await answered(page, () => page.click('button#papply'));
  await choose(page, 0, 1, 2);  // wrong: nothing changes any more
  await choose(page, 1, 1, 2);
  await answered(page, () => page.click('button#papply'));
  await answered(page, () => page.click('button#plossless'));
  await page.waitFor(() => !document.querySelector('#pquestions').hidden);
  for (const set of ['A', 'A, B, C']) {
    await page.fill('input#prset', set);
    await saidin(page, '#prmessage', () => page.click('button#prcheck'));
  }
  await saidin(page, '#prmessage', () => page.click('button#prlossless'));
  await page.fill('input#ptrykey', 'A');
  await saidin(page, '#ptrykeymessage', () => page.click('button#ptrykeycheck'));

  const copied = await saidin(page, '#pcopied', () => page.click('button#pcopy'));
  assert.match(copied.text, /^Your work \(8 moves\) is (copied to the clipboard|in the box below, selected)/);
  const record = await page.inputValue('textarea#pworktext');
  assert.match(record, /^LP1 [0-9a-f]{16} c0,1,2 c0,1,2 c1,1,2 v1 a0 a0\.1\.2 d1 k0$/);
  assert.equal(await page.evaluate(() => document.querySelector('#pworktext').readOnly), true);
  const link = await page.getAttribute('a#pworklink', 'href');
  assert.equal(decodeURIComponent(link.slice(link.indexOf('#'))), `${hash}&work=${record}`);

  // Checked in the same page, as a teacher would.
  const review = async (p, text) => {
    if (await p.evaluate(() => document.querySelector('#previewform').hidden)) await p.click('button#previewopen');
    await p.fill('textarea#previewtext', text);
    return saidin(p, '#previewsummary', () => p.click('button#previewcheck'));
  };
  const moves = (p) => p.evaluate(() => [...document.querySelectorAll('#previewmoves li')].map((li) => li.textContent));
  assert.deepEqual(await review(page, record), {kind: '', text: '8 moves: 7 right, 1 wrong.'});
  assert.deepEqual(await moves(page), [
    '✓ Step A -> B on rows 1 and 2: Right step: B: b2 → a (row 2)',
    '✗ Step A -> B on rows 1 and 2: Wrong step: A -> B changes nothing for rows 1 and 2: they already agree on B.',
    '✓ Step A -> C on rows 1 and 2: Right step: C: b1 → a (row 1)',
    '✓ Verdict: lossless: Right: lossless (row 1 is all a).',
    '✓ Two-schema rule, a set given: {A}: Right: R1 ∩ R2 = {A}. Now its closure.',
    '✓ Two-schema rule, a set given: {A, B, C}: Right: (R1 ∩ R2)⁺ = {A, B, C}. Now the verdict.',
    '✓ Two-schema rule, verdict: lossless: Right: lossless: (R1 ∩ R2)⁺ holds R1 − R2 or R2 − R1.',
    '✓ Key tried: {A}: {A}⁺ = {A, B, C}: every attribute, so it is a superkey, and no name of it can go: it is a key.',
  ]);
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  assert.equal(await page.textContent('#previewsummary'), '8 lépés: 7 helyes, 1 hibás.');
  assert.equal((await moves(page))[3], '✓ Döntés: veszteségmentes: Helyes: veszteségmentes (az 1. sor csupa a).');
  await settles(page, () => page.selectOption('select#lang', 'en'));
  // Refused records say why; the student's own work stays as it was.
  const refused = [
    [record + ' q1', 'The work is refused: its move 9 is no move.'],
    ['LP2 ' + record.slice(4), 'The work is refused: it is of another version.'],
    ['my work', 'The work is refused: it does not begin with LP1.'],
    [record.slice(0, 4) + 'x' + record.slice(5), 'The work is refused: the hash of its input is missing.'],
    [record + ' u'.repeat(4100), 'The work is refused: it has too many moves (at most 4096).'],
  ];
  // The link pasted in place of the record: the engine reads the record
  // out of it, as lossless-explain --work does; a link it cannot read
  // says why.
  const badescape = link.replace(/&work=.*$/, '&work=LP1%zz');
  const linkrefused = [
    [link + '&work=' + encodeURIComponent(record), 'The work is refused: the link gives work= more than once: which record to check is not clear.'],
    [badescape, `The work is refused: the link's work= has a bad escape, "%zz", at byte ${badescape.lastIndexOf('%') + 1}: ` +
                'a % must be followed by two hex digits.'],
  ];
  refused.push(...linkrefused);
  for (const [text, want] of refused) assert.deepEqual(await review(page, text), {kind: 'bad', text: want}, text.slice(0, 40));
  assert.equal(await page.evaluate(() => document.querySelectorAll('#previewmoves li').length), 0);
  assert.deepEqual(await review(page, ` ${link}\n`), {kind: '', text: '8 moves: 7 right, 1 wrong.'});
  assert.equal((await moves(page))[3], '✓ Verdict: lossless: Right: lossless (row 1 is all a).');
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  assert.deepEqual(await review(page, linkrefused[0][0]), {kind: 'bad', text: 'A munka nem ellenőrizhető: a hivatkozásban több ' +
                   'work= paraméter is van: nem egyértelmű, melyik rögzített szöveget kell ellenőrizni.'});
  await settles(page, () => page.selectOption('select#lang', 'en'));
  assert.equal((await practised(page)).stage, 'done');

  // The link, followed: the exercise, its practice, and the work checked.
  const teacher = await open(t, {hash: link.slice(link.indexOf('#'))});
  await teacher.waitFor(() => !document.querySelector('#previewresult').hidden);
  assert.equal(await teacher.textContent('#previewsummary'), '8 moves: 7 right, 1 wrong.');
  assert.equal(await teacher.inputValue('textarea#input'), EXERCISES[0][1]);
  // Another input in the box: the work is another input's.
  await type(teacher, 'A,B,D\nB,C\n\nA->C\n');
  await teacher.waitFor(() => document.querySelector('#practicearea').dataset.stage === 'initial' &&
                              document.querySelectorAll('#ptable thead th').length === 5);
  assert.deepEqual(await review(teacher, record), {kind: 'bad', text: 'The work is refused: it is the work on another input.'});
});

// The exercises of tests/exercise_test.cpp, by link.
const EXERCISES = [
  ['#exercise=0&level=binary', 'A, B\nA, C\n\nA -> B\nA -> C\n'],
  ['#exercise=1&level=three', 'A, B, C, D\nA, E\nC, D, E, F\n\nB -> D, F\nA -> E\nF -> D\nA, C -> D\nB -> C\n'],
  ['#exercise=1&level=passes', 'A, B, C, D\nD, E\nA, E, F, G\n\nE, G -> C\nD -> G\nF -> B, E\nE, F -> A\nE -> F\nA, E -> F\n'],
  ['#exercise=2026', 'A, B, C\nA, C, D\nB, C, D\n\nD -> C\nD -> A\nA -> C, D\n'],
  ['#exercise=18446744073709551615', 'A, B\nA, C\nC, D\nB, D\n\nB -> C\nD -> A, B\n'],
];

test('exercises by link, the same for everyone, and the New exercise button', async (t) => {
  const [first, ...rest] = EXERCISES;
  const page = await open(t, {hash: first[0]});
  assert.equal(await page.inputValue('textarea#input'), first[1]);
  assert.match(await page.textContent('#exercise'), /Exercise 0 \(two schemas\)/);
  assert.equal(await page.getAttribute('a#exerciselink', 'href'), first[0]);
  await agrees(page, write('exercise.txt', first[1]));
  for (const [hash, text] of rest) {
    await settles(page, () => page.evaluate((h) => { location.hash = h; }, hash));
    assert.equal(await page.inputValue('textarea#input'), text, hash);
  }
  // New exercises: lossless and lossy in turn, each with its link.
  await page.selectOption('select#level', 'binary');
  const verdicts = [];
  const seeds = [];
  for (let i = 0; i < 2; ++i) {
    await settles(page, () => page.click('button#newexercise'));
    const hash = await page.evaluate(() => location.hash);
    const m = /^#exercise=(\d+)&level=binary$/.exec(hash);
    assert.ok(m, hash);
    seeds.push(BigInt(m[1]));
    const text = await page.inputValue('textarea#input');
    assert.equal(text.split('\n\n')[0].split('\n').length, 2, text);
    verdicts.push((await shown(page)).verdict);
    await agrees(page, write('new.txt', text));
  }
  assert.equal(seeds[1], seeds[0] + 1n);
  assert.notEqual(verdicts[0], verdicts[1]);
  // Practice follows the exercise in the box.
  await startpractice(page);
  const rows = await page.evaluate(() => document.querySelectorAll('#ptable tbody tr').length);
  assert.equal(rows, 2);
});

test('practice: a second exercise after a first with as many dependencies, finished in practice', async (t) => {
  const page = await open(t);
  await startpractice(page);
  await answered(page, () => page.click('button#pfill'));
  await choose(page, 0, 1, 3);
  // Four rows, two dependencies, as the example has: its own menus.
  await type(page, 'A, B\nB, C\nB, D\nB, E\n\nB -> C, D\nB -> E\n');
  await page.waitFor(() => document.querySelector('#practicearea').dataset.stage === 'initial');
  let p = await answered(page, () => page.click('button#pfill'));
  assert.equal(p.stage, 'steps');
  const menus = await page.evaluate(() => ({
    dependencies: [...document.querySelectorAll('#pdep option')].map((o) => o.textContent),
    first: [...document.querySelectorAll('#pfirst option')].map((o) => o.value),
    second: [...document.querySelectorAll('#psecond option')].map((o) => o.value),
  }));
  assert.deepEqual(menus, {dependencies: ['B -> C,D', 'B -> E'], first: ['1', '2', '3', '4'],
                           second: ['1', '2', '3', '4']});
  for (const [dependency, first, second] of [[0, 1, 2], [0, 1, 3], [1, 1, 4]]) {
    p = await choose(page, dependency, first, second);
    assert.equal(p.kind, 'ok', p.message);
    p = await answered(page, () => page.click('button#papply'));
    assert.match(p.message, /^Right step: /);
  }
  assert.match(p.message, /Row 1 is all a/);
  p = await answered(page, () => page.click('button#plossless'));
  assert.equal(p.stage, 'done');
  assert.equal(p.message, 'Right: lossless (row 1 is all a).');
  // Practice off and on, then a third input of two dependencies again:
  // back to three rows.
  await page.click('button#practice');
  await type(page, 'A, B\nB, C\nC, D\n\nB -> C\nC -> D\n');
  await startpractice(page);
  await answered(page, () => page.click('button#pfill'));
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#pfirst option')].map((o) => o.value)),
                   ['1', '2', '3']);
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#pdep option')].map((o) => o.textContent)),
                   ['B -> C', 'C -> D']);
});

// Every string the page shows, where it shows it: the text of each element
// not hidden, the labels and titles of the controls, the menus' entries and
// the fields' values; the text box and the scripts aside.
async function visiblestrings(page) {
  return page.evaluate(() => {
    const out = [];
    const walk = (node, where) => {
      if (node.nodeType === Node.TEXT_NODE) {
        const text = node.textContent.trim();
        if (text) out.push(`${where}: ${text}`);
        return;
      }
      if (node.nodeType !== Node.ELEMENT_NODE || ['SCRIPT', 'STYLE', 'TEXTAREA', 'IFRAME'].includes(node.tagName)) return;
      if (node.hidden || getComputedStyle(node).display === 'none') return;
      const here = node.id ? `#${node.id}` : where;
      for (const name of ['aria-label', 'title', 'placeholder']) {
        if (node.getAttribute(name)) out.push(`${here} ${name}: ${node.getAttribute(name)}`);
      }
      if (node.tagName === 'INPUT' && node.type !== 'checkbox' && node.type !== 'file') out.push(`${here} value: ${node.value}`);
      for (const child of node.childNodes) walk(child, here);
    };
    walk(document.body, 'body');
    return out;
  });
}

test('practice: a language switch says every string again in the new language', async (t) => {
  // The same moves on a page switched to Hungarian and on one that was in
  // Hungarian from the start: at each point they show the same strings.
  const page = await open(t);
  const hu = await open(t, {locale: 'hu-HU'});
  const both = async (action) => {
    await action(page);
    await action(hu);
  };
  const same = async (what) => {
    await settles(page, () => page.selectOption('select#lang', 'hu'));
    const switched = await visiblestrings(page);
    const native = await visiblestrings(hu);
    assert.deepEqual(switched, native, what);
    assert.ok(switched.some((s) => /Gyakorlás/.test(s)), what);
    await settles(page, () => page.selectOption('select#lang', 'en'));
    assert.ok((await visiblestrings(page)).some((s) => /Practice: do the chase yourself/.test(s)), what);
  };
  await both(startpractice);
  // A wrong cell: its reason in the list, the field's title and the message.
  await both(async (p) => {
    await p.fill('input#pcell-1-2', 'b2');
    await answered(p, () => p.press('Enter'));
  });
  await same('a wrong cell of the initial tableau');
  // A move checked, its new symbols asked for.
  await both(async (p) => {
    await answered(p, () => p.click('button#pfill'));
    await choose(p, 0, 1, 3);
  });
  await same('a move waiting for its new symbols');
  // A wrong new symbol, then a wrong verdict.
  await both(async (p) => {
    await newsymbols(p, {3: 'b3'});
  });
  await same('a wrong new symbol');
  await both(async (p) => {
    await answered(p, () => p.click('button#papply'));
    await answered(p, () => p.click('button#plossless'));
  });
  await same('a verdict too early');
  // To the end, and the questions answered wrong.
  await both(async (p) => {
    await choose(p, 1, 2, 3);
    await answered(p, () => p.click('button#papply'));
    await answered(p, () => p.click('button#plossless'));
    await p.waitFor(() => !document.querySelector('#pquestions').hidden);
    await p.click('input#plost-1');
    await p.fill('input#pkeys', 'W, X');
    await saidin(p, '#pquestionsmessage', () => p.click('button#pquestionscheck'));
  });
  await same('the chase done and the questions answered');
});

test('the text view is monospace, so that its tableaux line up', async (t) => {
  const page = await open(t);
  await page.evaluate(() => { document.querySelector('#textview').open = true; });
  const style = await page.evaluate(() => {
    const s = getComputedStyle(document.querySelector('pre#text'));
    const probe = (text) => {
      const span = document.createElement('span');
      span.textContent = text;
      document.querySelector('pre#text').append(span);
      const width = span.getBoundingClientRect().width;
      span.remove();
      return width;
    };
    return {family: s.fontFamily, whitespace: s.whiteSpace, narrow: probe('iiiiiiiiii'), wide: probe('WWWWWWWWWW')};
  });
  assert.match(style.family, /mono/i);
  assert.equal(style.whitespace, 'pre');
  assert.ok(Math.abs(style.narrow - style.wide) < 1, `i and W as wide: ${JSON.stringify(style)}`);
});

test('small ones: a mistyped exercise link, an empty box, an empty left side, a verdict too early', async (t) => {
  // A link with a level that does not exist opens nothing and says why.
  const page = await open(t, {hash: '#exercise=3&level=Three'});
  assert.equal(await page.inputValue('textarea#input'), fs.readFileSync(EXAMPLE, 'utf8'));
  assert.equal(await page.isVisible('#linkproblem'), true);
  assert.equal(await page.textContent('#linkproblem'),
               'The link names the level "Three", which does not exist (the levels: any (any), binary (two schemas), ' +
               'three (three schemas), passes (more than one pass)); the exercise was not opened.');
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  assert.match(await page.textContent('#linkproblem'), /^A hivatkozásban megadott szint \(„Three”\) nem létezik/);
  await settles(page, () => page.selectOption('select#lang', 'en'));
  await page.evaluate(() => { location.hash = '#exercise=3&lvl=three'; });
  await page.waitFor(() => /is not an exercise link/.test(document.querySelector('#linkproblem').textContent));
  // A right one afterwards opens, and the problem goes.
  await settles(page, () => page.evaluate(() => { location.hash = '#exercise=0&level=binary'; }));
  assert.equal(await page.isVisible('#linkproblem'), false);
  assert.equal(await page.inputValue('textarea#input'), EXERCISES[0][1]);

  // An empty box: nothing to decide, no key of no attribute.
  await type(page, '');
  let s = await shown(page);
  assert.equal(s.verdict, undefined);
  assert.match(s.word, /Nothing to decide: the input has no schema\./);
  assert.deepEqual(await answers(page), {preservation: null, rule: null, keys: null, repair: null});
  await type(page, 'A,B\n');
  assert.equal((await shown(page)).verdict, 'lossless');

  // An empty left side: one space after the colon.
  await type(page, 'A,B\nB,C\n\n-> C\nB -> C\n');
  await startpractice(page);
  await answered(page, () => page.click('button#pfill'));
  let p = await choose(page, 0, 1, 2);
  assert.equal(p.message, 'Wrong step: -> C has no attribute of the tableau on its left side, so it never applies.');
  // Lossless declared too early names the step still to do, as lossy does.
  p = await answered(page, () => page.click('button#plossless'));
  assert.equal(p.message, 'Not lossless (yet): no row is all a, and B -> C still changes the tableau on rows 1 and 2.');
  p = await answered(page, () => page.click('button#plossy'));
  assert.equal(p.message, 'Not done yet: B -> C still changes the tableau on rows 1 and 2.');
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  assert.equal(await page.textContent('#pmessage'), 'Még nem végzett: B -> C az 1. és a 2. sorra alkalmazva még változtat a tablón.');
  p = await answered(page, () => page.click('button#plossless'));
  assert.equal(p.message, 'Ezt még nem mondhatja ki: egyik sor sem csupa a, de B -> C az 1. és a 2. sorra alkalmazva változtat a tablón.');
  // With no step left, lossless is refused as no row all a and nothing left.
  await type(page, 'A,B\nB,C\n\nA -> C\n');
  await page.waitFor(() => document.querySelector('#practicearea').dataset.stage === 'initial');
  await answered(page, () => page.click('button#pfill'));
  p = await answered(page, () => page.click('button#plossless'));
  assert.equal(p.message, 'Nem veszteségmentes: egyik sor sem csupa a, és már egyik lépés sem változtat a tablón.');
});

test('the LaTeX download is what lossless-explain --latex writes, in the page\'s language', async (t) => {
  const page = await open(t);
  await agrees(page, EXAMPLE);
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  await agrees(page, EXAMPLE, 'hu');
  const hostile = Buffer.from('\\input{x}, $y$, N\xe9v\nN\xe9v, #1, ^_~%\n\n\\input{x} -> #1\n', 'latin1');
  await openfile(page, write('hostile-latex.txt', hostile));
  await agrees(page, write('hostile-latex.txt', hostile), 'hu');
  assert.match((await page.saved('latex')).toString('utf8'), /\\documentclass/);
});

// Pastes text into the box as the browser does, over the whole box or
// over the range [start, end) of it, and records, in the page, the
// longest the main thread was held from the paste on (the largest gap
// between the beats of a 10 ms timer), when the verdict showed and when
// the page was ready, in ms from the paste. A paste event made by a
// script carries its text in Chromium and WebKit; Firefox empties it, so
// there the text is copied and pasted by the keys, as a user does.
async function paste(page, text, range = null) {
  const bykeys = browser.name === 'firefox';
  await page.evaluate(([text, range, bykeys]) => {
    const area = document.querySelector('#input');
    const verdict = document.querySelector('#verdict');
    const pasted = {longest: 0, decided: 0, ready: 0, start: 0};
    window.pasted = pasted;
    let last = 0;
    const beat = setInterval(() => {
      const now = performance.now();
      if (pasted.start) pasted.longest = Math.max(pasted.longest, now - Math.max(last, pasted.start));
      last = now;
    }, 10);
    window.addEventListener('paste', () => { pasted.start = performance.now(); }, {capture: true, once: true});
    const seen = new MutationObserver(() => {
      if (!pasted.start) return;
      const now = performance.now();
      if (!pasted.decided && !verdict.hasAttribute('aria-busy')) pasted.decided = now - pasted.start;
      if (pasted.decided && document.body.dataset.state === 'ready') {
        pasted.ready = now - pasted.start;
        clearInterval(beat);
        seen.disconnect();
      }
    });
    seen.observe(document.body, {attributes: true, subtree: true, attributeFilter: ['data-state', 'aria-busy']});
    window.pastehere = () => {
      area.focus();
      if (range) area.setSelectionRange(range[0], range[1]);
      else area.select();
    };
    if (bykeys) {
      const clip = document.createElement('textarea');
      clip.id = 'clip';
      clip.value = text;
      document.body.append(clip);
      clip.focus();
      clip.select();
      return;
    }
    window.pastehere();
    const data = new DataTransfer();
    data.setData('text/plain', text);
    area.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
  }, [text, range, bykeys]);
  if (bykeys) {
    await page.press('Control+c');
    await page.evaluate(() => {
      document.querySelector('#clip').remove();
      window.pastehere();
    });
    await page.press('Control+v');
  }
  await page.waitFor(() => window.pasted.ready > 0, null, 120000);
  return page.evaluate(() => window.pasted);
}

test('a 6 MB paste is kept apart as a file is: the page never freezes, the verdict comes soon', async (t) => {
  const bytes = bigschemas(135000);
  assert.ok(bytes.length > 6e6 && bytes.length < 7e6, String(bytes.length));
  const file = write('pasted.txt', bytes);
  const page = await open(t);
  // The native program and the page in turn, the best of three of each,
  // so that the machine's load weighs on both alike.
  let native = Infinity;
  let p = null;
  for (let run = 0; run < 3; ++run) {
    const started = process.hrtime.bigint();
    execFileSync(EXPLAIN, ['--lang', 'en', '--html', path.join(dir, 'pasted.html'), '--json', path.join(dir, 'pasted.json'),
                           file], {stdio: ['ignore', 'ignore', 'inherit']});
    const took = Number(process.hrtime.bigint() - started) / 1e6;
    native = Math.min(native, took);
    if (run) await settles(page, () => page.click('button#example'));
    const again = await paste(page, bytes.toString('latin1'));
    console.log(`# 6 MB pasted: native lossless-explain --html --json ${took.toFixed(0)} ms; page:` +
                ` verdict at ${again.decided.toFixed(0)} ms, ready at ${again.ready.toFixed(0)} ms,` +
                ` longest task ${again.longest.toFixed(0)} ms`);
    assert.ok(again.longest < 200, `the main thread held ${again.longest} ms`);
    if (!p || again.decided < p.decided) p = again;
  }
  assert.ok(p.decided <= 1.5 * native, `the verdict at ${p.decided} ms, native ${native} ms (1.5 times at most)`);
  assert.deepEqual(await page.saved('report'), report(file));
  // The box shows the head and says the size; it is not edited by keys.
  const box = await page.inputValue('textarea#input');
  assert.ok(box.length < 100000 && bytes.toString('latin1').startsWith(box.slice(0, -2)) && box.endsWith('\n…'));
  assert.match(await page.textContent('#source'), /^Pasted text \(6\.\d MB\): kept apart as a file is/);
  assert.equal(await page.getAttribute('textarea#input', 'readonly'), '');
  assert.equal(await page.isVisible('button#editanyway'), true);
});

test('a large paste: its head in the box, "edit anyway" puts it all there; a small one is typed text', async (t) => {
  const page = await open(t);
  // Into the text: the paste takes the place of the selection.
  let text = 'A,B\nB,C\n\n';
  for (let i = 0; text.length < 100 * 1024; ++i) text += `A${i}->B\n`;
  text += 'B->C\n';
  await page.evaluate(() => {
    const area = document.querySelector('#input');
    area.value = 'X\n';
    area.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertText'}));
  });
  await ready(page);
  let p = await paste(page, text, [0, 2]);
  assert.ok(p.decided > 0);
  const file = write('pasted-small.txt', text);
  assert.equal((await shown(page)).verdict, 'lossless');
  assert.deepEqual(await page.saved('report'), report(file));
  assert.match(await page.textContent('#source'), /^Pasted text \(10\d\.\d kB\)/);
  await settles(page, () => page.click('button#editanyway'));
  assert.equal(await page.inputValue('textarea#input'), text);
  assert.equal(await page.getAttribute('textarea#input', 'readonly'), null);
  assert.equal(await page.isVisible('button#editanyway'), false);
  await agrees(page, file);
  // In Hungarian the line says so too.
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  p = await paste(page, text + 'C->A\n');
  assert.match(await page.textContent('#source'), /^Beillesztett szöveg \(10\d,\d kB\): az oldal fájlként kezeli/);
  assert.equal(await page.textContent('button#editanyway'), 'Szerkesztés mégis (a teljes bemenet a mezőbe kerül: ekkora bemenetnél lassú)');
  // A small paste over the head replaces the whole input, as typed text.
  p = await paste(page, 'A,B\nB,C\n\nA->C\n');
  assert.equal(await page.inputValue('textarea#input'), 'A,B\nB,C\n\nA->C\n');
  assert.equal((await shown(page)).verdict, 'lossy');
  assert.equal(await page.isVisible('button#editanyway'), false);
});

test('a 200,000-schema file is decided while the page answers', async (t) => {
  const file = write('big.txt', bigschemas(200000));
  assert.ok(fs.statSync(file).size > 8e6);
  const start = process.hrtime.bigint();
  const native = report(file);
  const nativetime = Number(process.hrtime.bigint() - start) / 1e9;
  // The page's verdict comes from the explanation's one run, which answers
  // the whole exercise (preservation, keys, a repair) before it returns:
  // it is held to lossless-explain's time.
  const explainstart = process.hrtime.bigint();
  explanation(file, 'en');
  const explaintime = Number(process.hrtime.bigint() - explainstart) / 1e9;

  const page = await open(t);
  const began = Date.now();
  await page.setInputFiles('input#file', file);
  // Long enough to be seen: the reading alone takes a while.
  await page.waitFor(() => document.body.dataset.state === 'busy');
  let decided = 0;
  let slowest = 0;
  let answers = 0;
  while ((await page.evaluate(() => document.body.dataset.state)) === 'busy') {
    const asked = Date.now();
    const known = await page.evaluate(() => !document.querySelector('#verdict').hasAttribute('aria-busy'));
    slowest = Math.max(slowest, Date.now() - asked);
    ++answers;
    if (!decided && known) decided = (Date.now() - began) / 1000;
    if (Date.now() - began > 600000) assert.fail('not ready after 10 minutes');
    await new Promise((r) => setTimeout(r, 50));
  }
  if (!decided) decided = (Date.now() - began) / 1000;
  const whole = (Date.now() - began) / 1000;
  console.log(`# 200,000 schemas: native ${nativetime.toFixed(2)} s, explained ${explaintime.toFixed(2)} s,` +
              ` page decided in ${decided.toFixed(2)} s,` +
              ` ready in ${whole.toFixed(2)} s; slowest answer ${slowest} ms of ${answers}`);
  assert.ok(answers >= 2, 'the page was asked while busy');
  assert.ok(slowest < 500, `the page answered within ${slowest} ms`);
  assert.ok(decided <= Math.max(5, 3 * explaintime),
            `decided in ${decided} s, native ${nativetime} s, explained ${explaintime} s`);
  const lossless = native.slice(-15).equals(Buffer.from('vesztes\xe9gmentes', 'latin1'));
  assert.equal((await shown(page)).verdict, lossless ? 'lossless' : 'lossy');
  assert.deepEqual(await page.saved( 'report'), native);
  // The text area holds the file's head only.
  assert.ok((await page.inputValue('textarea#input')).length < 100000);
  // A switch of the language writes the explanation kept of the run again,
  // with no new run of the chase: a fraction of the input's time.
  const switched = Date.now();
  await settles(page, () => page.selectOption('select#lang', 'hu'));
  const switchtime = (Date.now() - switched) / 1000;
  console.log(`# language switched in ${switchtime.toFixed(2)} s`);
  assert.ok(switchtime < whole / 3, `switched in ${switchtime} s, the input took ${whole} s`);
  assert.equal((await shown(page)).verdict, lossless ? 'lossless' : 'lossy');
  assert.deepEqual(await page.saved('textfile'), explanation(file, 'hu').text);
  assert.deepEqual(await page.saved('report'), native);
});

test('an input too large for the memory gives a message, not a blank page', async (t) => {
  // 40 million one-name schemas: far more memory than a 32-bit module has.
  const file = write('huge.txt', Buffer.alloc(80e6, 'a\n'));
  const page = await open(t);
  await openfile(page, file, 300000);
  const s = await shown(page);
  assert.equal(s.verdict, undefined);
  assert.match(s.status, /memory/);
  assert.match(s.word, /Not decided/);
  // The page goes on working.
  await settles(page, () => page.click('button#example'));
  await type(page, 'A,B\nB,C\n\nB->C\n');
  assert.equal((await shown(page)).verdict, 'lossless');
});

// The addresses the page asked for, as the page's own timing of what it
// loaded lists them: what a test can see in every engine.
async function loaded(page) {
  return page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
}

test('from a static web server the page asks for nothing but itself', async (t) => {
  const served = [];
  const server = http.createServer((req, res) => {
    served.push(req.url);
    res.writeHead(200, {'content-type': 'text/html'});
    fs.createReadStream(PAGE).pipe(res);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  t.after(() => server.close());
  const url = `http://127.0.0.1:${server.address().port}/lossless.html`;
  const page = await open(t, {url});
  await agrees(page, EXAMPLE);
  assert.deepEqual(served, ['/lossless.html']);
  assert.deepEqual((await loaded(page)).filter((u) => !/^(blob|data):/.test(u)), []);
  if (browser.observes.requests) {
    const asked = browser.requests.filter((r) => r.test === t.name && !/^(blob|data):/.test(r.url));
    assert.deepEqual(asked.map((r) => r.url), [url]);
  } else {
    t.diagnostic(`${browser.name}: the driver does not see requests; the server's log and the page's own are checked`);
  }
});

test('nothing is fetched: every request is file:, blob: or data:', async (t) => {
  const page = await open(t);
  await type(page, 'A,B\nB,C\n\nA->C\n');
  await page.saved('page');
  assert.deepEqual((await loaded(page)).filter((u) => !/^(file|blob|data):/.test(u)), []);
  if (!browser.observes.requests) {
    t.diagnostic(`${browser.name}: the driver does not see requests or the console; the page's own list is checked`);
    return;
  }
  const requests = browser.requests;
  const schemes = {};
  for (const r of requests) schemes[r.url.replace(/:.*/s, ':')] = (schemes[r.url.replace(/:.*/s, ':')] || 0) + 1;
  console.log(`# requests of all the tests: ${JSON.stringify(schemes)}`);
  for (const r of requests) console.log(`#   ${r.test}: ${r.url.slice(0, 100)}`);
  // The policy's tests ask for forbidden addresses on purpose (Chromium
  // lists such a request before the policy refuses it); they check the
  // refusal themselves.
  const others = requests.filter((r) => !/static web server/.test(r.test) && !/^(file|blob|data):/.test(r.url) &&
                                        !r.url.startsWith('http://127.0.0.1:9/forbidden'));
  assert.deepEqual(others, []);
  if (browser.observes.blobs) {
    assert.ok(requests.some((r) => r.url.startsWith('blob:')), 'the worker came from a blob:');
  }
  assert.deepEqual(browser.violations, []);
});
