// The page's script: gathers the input's bytes (typed text as UTF-8, a
// file's or a link's bytes as they are), hands them to the worker that runs
// the tool's units, and shows what comes back: the verdict, the report, the
// explanation's page and text. It decides nothing itself.
'use strict';

const WORDS = {
  en: {
    title: 'Lossless-join test',
    tagline: 'Is the decomposition lossless under the functional dependencies? The tableau test (the chase), step by step.',
    language: 'Language',
    input: 'Input',
    hint: 'One schema per line (names separated by commas), a blank line, then one dependency per line (left -> right). Type, paste, open a file or drop one here.',
    open: 'Open a file…',
    example: 'Example',
    link: 'Link to this input',
    linklong: 'The input is too long for a link.',
    result: 'Result',
    download: 'Download:',
    report: 'the report',
    page: 'the explanation page',
    text: 'the explanation text',
    explanation: 'Explanation',
    frame: 'Explanation page',
    showpage: (size) => `Show the explanation page here (${size})`,
    textsummary: 'The explanation as text',
    footer: 'Runs entirely in this page: nothing is sent anywhere, and the page works offline.',
    lossless: 'Lossless',
    lossy: 'Lossy',
    undecided: 'Not decided',
    pending: 'Not decided yet',
    working: 'Working…',
    seconds: (n) => `Working… ${n} s`,
    explaining: 'Decided; writing the explanation…',
    memory: 'This input needs more memory than the browser gives this page, so it was not decided here. The lossless program decides it on a computer with more memory.',
    explainmemory: 'The explanation of this input needs more memory than the browser gives this page; the verdict and the report are complete.',
    failed: 'The computation failed: ',
    nofile: 'The file could not be read: ',
    file: (name, size) => `File ${name} (${size}).`,
    largefile: (name, size) => `File ${name} (${size}): only its beginning is shown here, and it cannot be edited; the result is for the whole file.`,
    fromlink: 'The input came with the link.',
    bytes: (n) => n < 1e3 ? `${n} bytes` : n < 1e6 ? `${(n / 1e3).toFixed(1)} kB` : `${(n / 1e6).toFixed(1)} MB`,
  },
  hu: {
    title: 'Veszteségmentes felbontás vizsgálata',
    tagline: 'Veszteségmentes-e a felbontás a funkcionális függőségek mellett? A tablómódszer (chase) lépésről lépésre.',
    language: 'Nyelv',
    input: 'Bemenet',
    hint: 'Soronként egy séma (a nevek vesszővel elválasztva), egy üres sor, majd soronként egy függőség (bal -> jobb). Írja be, illessze be, nyisson meg egy fájlt, vagy húzza ide.',
    open: 'Fájl megnyitása…',
    example: 'Példa',
    link: 'Hivatkozás erre a bemenetre',
    linklong: 'A bemenet túl hosszú egy hivatkozáshoz.',
    result: 'Eredmény',
    download: 'Letöltés:',
    report: 'az eredményfájl',
    page: 'a magyarázat oldala',
    text: 'a magyarázat szövege',
    explanation: 'Magyarázat',
    frame: 'A magyarázat oldala',
    showpage: (size) => `A magyarázat oldalának megjelenítése itt (${size})`,
    textsummary: 'A magyarázat szövegként',
    footer: 'Minden ebben az oldalban fut: semmit nem küld el sehova, és internet nélkül is működik.',
    lossless: 'Veszteségmentes',
    lossy: 'Veszteséges',
    undecided: 'Nincs eredmény',
    pending: 'Még nincs eredmény',
    working: 'Számolás…',
    seconds: (n) => `Számolás… ${n} mp`,
    explaining: 'Az eredmény kész; a magyarázat készül…',
    memory: 'Ehhez a bemenethez több memória kell, mint amennyit a böngésző ennek az oldalnak ad, ezért itt nem dönthető el. A lossless program több memóriájú gépen eldönti.',
    explainmemory: 'A magyarázathoz több memória kell, mint amennyit a böngésző ennek az oldalnak ad; az eredmény és az eredményfájl teljes.',
    failed: 'A számítás hibával leállt: ',
    nofile: 'A fájl nem olvasható: ',
    file: (name, size) => `Fájl: ${name} (${size}).`,
    largefile: (name, size) => `Fájl: ${name} (${size}): itt csak az eleje látszik, és nem szerkeszthető; az eredmény a teljes fájlra szól.`,
    fromlink: 'A bemenet a hivatkozással érkezett.',
    bytes: (n) => n < 1e3 ? `${n} bájt` : n < 1e6 ? `${(n / 1e3).toFixed(1)} kB` : `${(n / 1e6).toFixed(1)} MB`,
  },
};

// A file past this is not put into the text area whole: only its head is
// shown, so that the page stays quick however large the file.
const SHOWN = 2 * 1024 * 1024;
// An explanation page past this is shown only when asked for: laying out
// a page of megabytes would hold up this one.
const FRAMED = 1024 * 1024;
// Inputs past this get no link: addresses that long are refused.
const LINKED = 48 * 1024;
// A stale run older than this is stopped rather than waited for.
const PATIENCE = 300;

const $ = (id) => document.getElementById(id);
const area = $('input');
const select = $('lang');

let lang = 'en';
let bytes = new Uint8Array(0);   // the input the result is for
let source = {kind: 'typed'};    // where bytes came from
let worker = null;
let workerurl = null;
let job = null;                  // {id, started} of the run awaited
let lastid = 0;
let timer = 0;
let ticker = 0;
let shown = {};                  // what the result area holds, to redraw
let unframed = null;             // the explanation's page, when not yet framed
const urls = {};

function words() { return WORDS[lang]; }

function utf8(u8) {
  try {
    return new TextDecoder('utf-8', {fatal: true}).decode(u8);
  } catch (e) {
    return mixed(u8);
  }
}

// Bytes as text where they are not all UTF-8: each valid UTF-8 sequence
// as its character, every other byte as its windows-1252 character, so a
// Latin-1 name shows as written beside UTF-8 words.
function mixed(u8) {
  const single = new TextDecoder('windows-1252');
  const multi = new TextDecoder('utf-8');
  let out = '';
  let run = 0;
  let i = 0;
  const flush = (end) => {
    if (end > run) out += multi.decode(u8.subarray(run, end));
  };
  while (i < u8.length) {
    const c = u8[i];
    let n = 0;
    if (c < 0x80) n = 1;
    else if (c >= 0xc2 && c <= 0xdf) n = 2;
    else if (c >= 0xe0 && c <= 0xef) n = 3;
    else if (c >= 0xf0 && c <= 0xf4) n = 4;
    let ok = n > 0 && i + n <= u8.length;
    for (let k = 1; ok && k < n; ++k) ok = (u8[i + k] & 0xc0) === 0x80;
    if (ok && n === 3) {
      const d = u8[i + 1];
      ok = !(c === 0xe0 && d < 0xa0) && !(c === 0xed && d >= 0xa0);
    } else if (ok && n === 4) {
      const d = u8[i + 1];
      ok = !(c === 0xf0 && d < 0x90) && !(c === 0xf4 && d >= 0x90);
    }
    if (ok) {
      i += n;
    } else {
      flush(i);
      out += single.decode(u8.subarray(i, i + 1));
      run = ++i;
    }
  }
  flush(i);
  return out;
}

function base64url(u8) {
  let s = '';
  for (let i = 0; i < u8.length; i += 0x8000) {
    s += String.fromCharCode.apply(null, u8.subarray(i, i + 0x8000));
  }
  return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function unbase64url(s) {
  const b = atob(s.replace(/-/g, '+').replace(/_/g, '/'));
  const u8 = new Uint8Array(b.length);
  for (let i = 0; i < b.length; ++i) u8[i] = b.charCodeAt(i);
  return u8;
}

function hashinput() {
  const m = /^#input=([A-Za-z0-9_-]*)$/.exec(location.hash);
  if (!m) return null;
  try {
    return unbase64url(m[1]);
  } catch (e) {
    return null;
  }
}

function startworker() {
  const src = $('engine').textContent;
  // The address is kept while the worker lives: not every browser has read
  // the script by the time the constructor returns.
  workerurl = URL.createObjectURL(new Blob([src], {type: 'text/javascript'}));
  worker = new Worker(workerurl);
  worker.onmessage = (e) => received(e.data);
  worker.onerror = (e) => {
    e.preventDefault();
    const id = job ? job.id : lastid;
    stopworker();
    received({id, phase: 'failed', memory: false, message: e.message || 'worker error'});
  };
}

function stopworker() {
  if (worker) worker.terminate();
  if (workerurl) URL.revokeObjectURL(workerurl);
  worker = null;
  workerurl = null;
}

// The result shown is no longer the input's: the verdict is marked so
// and the downloads go until the new result replaces them.
function setbusy() {
  document.body.dataset.state = 'busy';
  $('verdict').setAttribute('aria-busy', 'true');
  for (const id of ['report', 'page', 'textfile']) download(id, null);
  // Said only when the wait is long enough to notice: not at every key.
  clearInterval(ticker);
  const started = Date.now();
  ticker = setInterval(() => {
    if (document.body.dataset.state !== 'busy' || shown.decidedfor) return;
    const n = Math.floor((Date.now() - started) / 1000);
    say($('status'), n >= 1 ? words().seconds(n) : words().working);
    // The verdict of the input before must not pass for this one's.
    if (!shown.pending) {
      shown.pending = true;
      showverdict();
    }
  }, 400);
}

// Changes the text of a live region only when it changes, so that a
// screen reader is not told the same thing again.
function say(e, text) {
  if (e.textContent !== text) e.textContent = text;
}

function setready() {
  clearInterval(ticker);
  document.body.dataset.state = 'ready';
}

// Runs the tool on the current bytes.
function compute() {
  clearTimeout(timer);
  setbusy();
  shown.decidedfor = 0;
  if (job && Date.now() - job.started > PATIENCE) stopworker();
  if (!worker) startworker();
  const id = ++lastid;
  job = {id, started: Date.now()};
  try {
    const copy = bytes.slice();
    worker.postMessage({id, bytes: copy.buffer, lang}, [copy.buffer]);
  } catch (e) {
    // No memory for the copy that goes to the worker.
    received({id, phase: 'failed', memory: e instanceof RangeError, message: String(e.message || e)});
  }
  updatelink();
}

function later() {
  setbusy();
  clearTimeout(timer);
  timer = setTimeout(compute, 120);
}

function download(id, data, type) {
  if (urls[id]) URL.revokeObjectURL(urls[id]);
  urls[id] = data ? URL.createObjectURL(new Blob([data], {type})) : null;
  if (urls[id]) $(id).href = urls[id];
  else $(id).removeAttribute('href');
}

// The explanation's page as text: it is always UTF-8 (a byte of a name
// that is not is written out as \xHH there).
function pagetext(page) {
  return new TextDecoder('utf-8').decode(page);
}

function showverdict() {
  const v = $('verdict');
  const w = words();
  v.classList.remove('error');
  if (shown.error) {
    v.removeAttribute('data-verdict');
    v.classList.add('error');
    say(v.querySelector('.mark'), '⚠');
    say(v.querySelector('.word'), w.undecided);
    return;
  }
  if (shown.pending) {
    v.removeAttribute('data-verdict');
    say(v.querySelector('.mark'), '…');
    say(v.querySelector('.word'), w.pending);
    return;
  }
  if (shown.lossless === undefined) return;
  v.dataset.verdict = shown.lossless ? 'lossless' : 'lossy';
  say(v.querySelector('.mark'), shown.lossless ? '✓' : '✗');
  say(v.querySelector('.word'), shown.lossless ? w.lossless : w.lossy);
}

function showstatus() {
  const w = words();
  const status = $('status');
  if (shown.error) say(status, shown.memory ? w.memory : w.failed + shown.error);
  else if (shown.explainmemory) say(status, w.explainmemory);
  else if (shown.explainerror) say(status, w.failed + shown.explainerror);
  else if (document.body.dataset.state === 'busy' && shown.decidedfor) say(status, w.explaining);
  else if (document.body.dataset.state === 'ready') say(status, '');
}

// Puts the explanation's page into the frame, or offers to when it is
// large.
function showpage(page) {
  unframed = page;
  $('large').hidden = !page || page.length <= FRAMED;
  if (!$('large').hidden) {
    $('showpage').textContent = words().showpage(words().bytes(page.length));
    $('frame').srcdoc = '';
  } else {
    $('frame').srcdoc = page ? pagetext(page) : '';
  }
}

function clearexplanation() {
  $('text').textContent = '';
  showpage(null);
  download('page', null);
  download('textfile', null);
}

function received(m) {
  if (!job || m.id !== job.id) return;
  if (m.phase === 'decided') {
    shown = {lossless: m.lossless, decidedfor: m.id};
    $('verdict').removeAttribute('aria-busy');
    download('report', m.report, 'text/plain;charset=iso-8859-1');
    showverdict();
    showstatus();
    return;
  }
  job = null;
  if (m.phase === 'explained') {
    $('text').textContent = utf8(m.text);
    showpage(m.page);
    download('page', m.page, 'text/html');
    download('textfile', m.text, 'text/plain');
  } else if (shown.decidedfor === m.id) {
    // Decided, but the explanation did not fit.
    clearexplanation();
    if (m.memory) shown.explainmemory = true;
    else shown.explainerror = m.message;
  } else {
    shown = {error: m.message, memory: m.memory};
    $('verdict').removeAttribute('aria-busy');
    clearexplanation();
    download('report', null);
    showverdict();
  }
  setready();
  showstatus();
}

function translate() {
  const w = words();
  document.documentElement.lang = lang;
  for (const e of document.querySelectorAll('[data-t]')) e.textContent = w[e.dataset.t];
  for (const e of document.querySelectorAll('[data-t-title]')) e.title = w[e.dataset.tTitle];
  showsource();
  showverdict();
  updatelink();
  if (unframed && !$('large').hidden) $('showpage').textContent = w.showpage(w.bytes(unframed.length));
}

function showsource() {
  const w = words();
  const s = source;
  say($('source'),
      s.kind === 'file' ? (s.large ? w.largefile : w.file)(s.name, w.bytes(s.size)) :
      s.kind === 'link' ? w.fromlink : '');
}

function updatelink() {
  const a = $('link');
  if (bytes.length <= LINKED) {
    a.href = '#input=' + base64url(bytes);
    a.removeAttribute('title');
  } else {
    a.removeAttribute('href');
    a.title = words().linklong;
  }
}

// Puts bytes that came as they are (a file, a link) into the text area;
// editing them afterwards makes the input the text typed.
function showbytes(u8, from) {
  source = from;
  bytes = u8;
  const large = u8.length > SHOWN;
  source.large = large;
  area.readOnly = large;
  area.value = utf8(large ? u8.subarray(0, 64 * 1024) : u8) + (large ? '\n…' : '');
  showsource();
  compute();
}

async function openfile(file) {
  if (!file) return;
  try {
    const u8 = new Uint8Array(await file.arrayBuffer());
    showbytes(u8, {kind: 'file', name: file.name, size: file.size});
  } catch (e) {
    shown = {error: String(e.message || e), memory: e instanceof RangeError};
    $('verdict').removeAttribute('aria-busy');
    showverdict();
    say($('status'), words().nofile + shown.error);
    setready();
  }
}

// The input is the text typed, as UTF-8.
function typed() {
  source = {kind: 'typed'};
  bytes = new TextEncoder().encode(area.value);
  showsource();
}

area.addEventListener('input', () => {
  if (area.readOnly) return;
  typed();
  later();
});

$('file').addEventListener('change', (e) => {
  openfile(e.target.files[0]);
  e.target.value = '';
});

$('showpage').addEventListener('click', () => {
  const page = unframed;
  $('large').hidden = true;
  $('frame').srcdoc = pagetext(page);
  $('frame').focus();
});

$('example').addEventListener('click', () => {
  area.readOnly = false;
  area.value = area.defaultValue;
  typed();
  compute();
});

select.addEventListener('change', () => {
  lang = select.value;
  translate();
  compute();
});

const zone = $('in');
zone.addEventListener('dragover', (e) => {
  e.preventDefault();
  zone.classList.add('drop');
});
zone.addEventListener('dragleave', () => zone.classList.remove('drop'));
zone.addEventListener('drop', (e) => {
  e.preventDefault();
  zone.classList.remove('drop');
  if (e.dataTransfer.files.length) openfile(e.dataTransfer.files[0]);
});
// A file dropped beside the zone would make the browser leave the page.
window.addEventListener('dragover', (e) => e.preventDefault());
window.addEventListener('drop', (e) => e.preventDefault());

window.addEventListener('hashchange', () => {
  const u8 = hashinput();
  if (u8 && base64url(u8) !== base64url(bytes)) showbytes(u8, {kind: 'link'});
});

function start() {
  const prefer = (navigator.languages || [navigator.language || 'en'])
                     .map((l) => String(l).toLowerCase().slice(0, 2))
                     .find((l) => l in WORDS);
  lang = prefer || 'en';
  select.value = lang;
  translate();
  const u8 = hashinput();
  if (u8) {
    showbytes(u8, {kind: 'link'});
  } else {
    typed();
    compute();
  }
}

start();
