// The view: puts state into the page's elements (the verdict, the status,
// the downloads, the explanation's frame and text, the source line, the
// link, the words of the chosen language). It changes no state but the
// download addresses, the ticker (which withholds a verdict kept waiting)
// and the page held for framing.

// An explanation page past this is shown only when asked for: laying out
// a page of megabytes would hold up this one.
const FRAMED = 1024 * 1024;
// Inputs past this get no link: addresses that long are refused.
const LINKED = 48 * 1024;

const $ = (id) => document.getElementById(id);

function words() { return wordsfor(state.lang); }

// What make(words) says, in every language of the page, said now: kept,
// it shows in whichever language the page is switched to, whatever has
// changed since.
function everylanguage(make) {
  const texts = {};
  for (const code of new Set([state.lang, ...state.languages.map((l) => l.code)])) texts[code] = make(wordsfor(code));
  return texts;
}

// Changes the text of a live region only when it changes, so that a
// screen reader is not told the same thing again.
function say(e, text) {
  if (e.textContent !== text) e.textContent = text;
}

// Puts text into e so that a line never breaks inside a name or a
// dependency's arrow where a browser would (after a hyphen: SSN-X, A->B):
// a word that holds a hyphen is kept whole between its commas, and a line
// breaks at a space or after a comma (A,B->C,D as A, / B->C, / D).
function sayflow(e, text) {
  if (e.textContent === text && e.dataset.flow === '1') return;
  e.dataset.flow = '1';
  e.textContent = '';
  for (const part of text.split(/(\s+)/)) {
    if (!part.includes('-')) {
      e.append(part);
      continue;
    }
    const pieces = part.split(',');
    pieces.forEach((piece, i) => {
      const word = document.createElement('span');
      word.className = 'nb';
      word.textContent = piece + (i < pieces.length - 1 ? ',' : '');
      if (i) e.append(document.createElement('wbr'));
      e.append(word);
    });
  }
}

// The input box's line numbers, beside its lines (the box does not wrap
// them): the first NUMBERED of them.
const NUMBERED = 5000;

function showgutter() {
  const value = $('input').value;
  let lines = 1;
  for (let i = value.indexOf('\n'); i !== -1 && lines <= NUMBERED; i = value.indexOf('\n', i + 1)) ++lines;
  const gutter = $('gutter');
  if (gutter.dataset.lines !== String(lines)) {
    gutter.dataset.lines = String(lines);
    gutter.textContent = Array.from({length: Math.min(lines, NUMBERED)}, (_, i) => i + 1).join('\n') +
                         (lines > NUMBERED ? '\n…' : '') + '\n';
  }
  gutter.scrollTop = $('input').scrollTop;
}

// The result shown is no longer the input's: the verdict is marked so
// and the downloads go until the new result replaces them.
function setbusy() {
  document.body.dataset.state = 'busy';
  $('verdict').setAttribute('aria-busy', 'true');
  for (const id of ['report', 'page', 'textfile', 'json', 'latex']) download(id, null);
  // Said only when the wait is long enough to notice: not at every key.
  clearInterval(state.timers.ticker);
  const started = Date.now();
  state.timers.ticker = setInterval(() => {
    if (document.body.dataset.state !== 'busy' || state.result.decidedfor) return;
    const n = Math.floor((Date.now() - started) / 1000);
    say($('status'), n >= 1 ? words().seconds(n) : words().working);
    // The verdict of the input before must not pass for this one's.
    if (!state.result.pending) {
      state.result.pending = true;
      showverdict();
    }
  }, 400);
}

// The verdict and the report shown stand; the explanation is being
// written again in another language, and its downloads go until it is.
function setrewriting() {
  document.body.dataset.state = 'busy';
  download('page', null);
  download('textfile', null);
  download('json', null);
  download('latex', null);
  showstatus();
}

// What is shown is the answer to what is in the box.
function setready() {
  clearInterval(state.timers.ticker);
  document.body.dataset.state = 'ready';
}

// Offers data (or nothing, when null) for download through the link a#id.
function download(id, data, type) {
  if (state.urls[id]) URL.revokeObjectURL(state.urls[id]);
  state.urls[id] = data ? URL.createObjectURL(new Blob([data], {type})) : null;
  if (state.urls[id]) $(id).href = state.urls[id];
  else $(id).removeAttribute('href');
}

function showverdict() {
  const v = $('verdict');
  const w = words();
  const r = state.result;
  v.classList.remove('error');
  if (r.error) {
    v.removeAttribute('data-verdict');
    v.classList.add('error');
    say(v.querySelector('.mark'), '⚠');
    say(v.querySelector('.word'), w.undecided);
    return;
  }
  if (r.pending) {
    v.removeAttribute('data-verdict');
    say(v.querySelector('.mark'), '…');
    say(v.querySelector('.word'), w.pending);
    return;
  }
  if (r.lossless === undefined) return;
  if (r.empty) {
    v.removeAttribute('data-verdict');
    say(v.querySelector('.mark'), '∅');
    say(v.querySelector('.word'), w.nothing);
    return;
  }
  v.dataset.verdict = r.lossless ? 'lossless' : 'lossy';
  say(v.querySelector('.mark'), r.lossless ? '✓' : '✗');
  say(v.querySelector('.word'), r.lossless ? w.lossless : w.lossy);
}

function showstatus() {
  const w = words();
  const r = state.result;
  const status = $('status');
  if (r.error) say(status, r.memory ? w.memory : w.failed + r.error);
  else if (r.explainmemory) say(status, w.explainmemory);
  else if (r.explainerror) say(status, w.failed + r.explainerror);
  else if (document.body.dataset.state === 'busy' && r.decidedfor) say(status, w.explaining);
  else if (document.body.dataset.state === 'ready') say(status, '');
}

// Puts the explanation's page into the frame, or offers to when it is
// large.
function showpage(page) {
  state.unframed = page;
  $('large').hidden = !page || page.length <= FRAMED;
  if (!$('large').hidden) {
    $('showpage').textContent = words().showpage(words().bytes(page.length));
    $('frame').srcdoc = '';
  } else {
    $('frame').srcdoc = page ? pagetext(page) : '';
  }
}

// The frame as tall as the page in it, so that the explanation is read in
// this page's own flow, with no scroll box of its own. The frame may run
// no script; it shares this page's origin only so that its height can be
// read.
function fitframe() {
  const frame = $('frame');
  let doc = null;
  try {
    doc = frame.contentDocument;
  } catch (e) {
    doc = null;
  }
  const html = doc && doc.documentElement;
  if (!html || !doc.body || !doc.body.childElementCount) {
    frame.style.height = '';
    return;
  }
  // Measured in a frame of no height that shows no scroll bar, where the
  // page's height is its content's alone, whatever the frame's was.
  const overflow = html.style.overflow;
  html.style.overflow = 'hidden';
  frame.style.height = '0px';
  const height = html.scrollHeight;
  html.style.overflow = overflow;
  frame.style.height = height + frame.offsetHeight - frame.clientHeight + 'px';
}

// Frames the page held back for its size.
function framepage() {
  const page = state.unframed;
  $('large').hidden = true;
  $('frame').srcdoc = pagetext(page);
  $('frame').focus();
}

function showexplanation(text, page, json, latex, result, decompositions = null) {
  state.decompositions = decompositions;
  $('text').textContent = utf8(text);
  showpage(page);
  download('page', page, 'text/html');
  download('textfile', text, 'text/plain');
  download('latex', latex, 'application/x-tex');
  download('json', json, 'application/json');
  showanswers(result);
}

function clearexplanation() {
  state.decompositions = null;
  $('text').textContent = '';
  showpage(null);
  download('page', null);
  download('textfile', null);
  download('latex', null);
  download('json', null);
  showanswers(null);
}

// One badge: its answer (yes, no, or none for a fact) and its words; or
// hidden, without an answer.
function badge(id, answer, mark, text) {
  const li = $(id);
  li.hidden = text === null;
  if (answer) li.dataset.answer = answer;
  else li.removeAttribute('data-answer');
  say(li.querySelector('.mark'), mark);
  sayflow(li.querySelector('.word'), text || '');
}

// A badge lists this many keys or lost dependencies at most.
const LISTED = 10;

// The first LISTED items, and how many more there are.
function firstof(items) {
  return [items.slice(0, LISTED), Math.max(0, items.length - LISTED)];
}

// The answers of the exercise's other questions, from the result's JSON:
// preservation, the two-schema rule (for two schemas), the keys, the
// repair; none without a result.
function showanswers(result) {
  state.answers = result;
  const w = words();
  if (!result || state.result.empty) {
    for (const id of ['preservation', 'rule', 'keys', 'repair', 'normalform', 'synthesis', 'bcnf']) {
      badge('answer-' + id, null, '', null);
    }
    return;
  }
  const p = result.preservation;
  const decided = p.preserved || p.lost.length > 0;
  badge('answer-preservation', !decided ? null : p.preserved ? 'yes' : 'no',
        !decided ? '…' : p.preserved ? '✓' : '✗',
        !decided ? w.preservationopen : p.preserved ? w.preserved :
        w.notpreserved(...firstof(p.lost.map((n) => `${n}. ${result.dependencies[n - 1] || ''}`)), p.complete));
  const r = result.rule;
  badge('answer-rule', r ? (r.lossless ? 'yes' : 'no') : null, r ? (r.lossless ? '✓' : '✗') : '',
        r ? w.rule(r.lossless) : null);
  const k = result.keys;
  badge('answer-keys', null, '⚷',
        w.keys(...firstof(k.keys.map((key) => '{' + key.join(', ') + '}')), k.complete));
  const fix = result.repair;
  badge('answer-repair', fix ? null : 'yes', fix ? '+' : '✓',
        !fix ? w.norepair : fix.possible ? w.repair('(' + fix.add.join(', ') + ')') : w.norepairpossible);
  showdesign(result, w);
}

const NEXTFORM = {'1NF': '2NF', '2NF': '3NF', '3NF': 'BCNF'};

// The design half's badges: R's normal form with the dependency that
// breaks the next, the 3NF synthesis and the BCNF decomposition; each
// decomposition opens as the input only with its file from the engine.
function showdesign(result, w) {
  const schemaof = (s) => '(' + s.join(', ') + ')';
  const nf = result.normalforms && result.normalforms.relation;
  const v = nf && nf.violation;
  badge('answer-normalform', nf && nf.form === 'BCNF' ? 'yes' : null, nf && nf.form === 'BCNF' ? '✓' : '!',
        nf ? w.normalform(nf.form, NEXTFORM[nf.form], v ? v.left.join(',') + '->' + v.right.join(',') : '',
                          nf.complete) : null);
  const files = state.decompositions || {};
  // The schemas listed, and how many more, counting those the JSON cut.
  const listed = (d) => {
    const [first, more] = firstof(d.schemas.map(schemaof));
    return [first, more + (d.schemasmore || 0)];
  };
  const syn = result.synthesis;
  // Past its bound the preservation test leaves `preserved` false undecided.
  const open = syn && syn.lossless && syn.preservationdecided === false;
  const good = syn && syn.lossless && syn.preserved;
  badge('answer-synthesis', syn && !open ? (good ? 'yes' : 'no') : null, open ? '…' : good ? '✓' : '✗',
        syn ? w.synthesis(...listed(syn), syn.lossless, syn.preserved, syn.preservationdecided !== false) : null);
  $('open-synthesis').hidden = !syn || !(files.synthesis && files.synthesis.length);
  const b = result.bcnf;
  badge('answer-bcnf', b ? (b.lossless ? 'yes' : 'no') : null, b && b.lossless ? '✓' : '✗',
        b ? w.bcnf(...listed(b), b.lossless,
                   ...firstof(b.lost.map((n) => `${n}. ${result.dependencies[n - 1] || ''}`)), b.complete,
                   b.preservationdecided !== false) : null);
  $('open-bcnf').hidden = !b || !(files.bcnf && files.bcnf.length);
}

function showsource() {
  const w = words();
  const s = state.input.source;
  say($('source'),
      s.kind === 'file' ? (s.large ? w.largefile : w.file)(s.name, w.bytes(s.size)) :
      s.kind === 'paste' ? w.largepaste(w.bytes(s.size)) :
      s.kind === 'link' ? w.fromlink :
      s.kind === 'decomposition' ? w.fromdecomposition(s.which) : '');
  $('editanyway').hidden = !s.large;
  showgutter();
}

function updatelink() {
  const a = $('link');
  if (state.input.bytes.length <= LINKED) {
    a.href = '#input=' + base64url(state.input.bytes);
    a.removeAttribute('title');
  } else {
    a.removeAttribute('href');
    a.title = words().linklong;
  }
}

// The language menu: one entry per language, in its own name.
function buildmenu(languages) {
  const select = $('lang');
  select.textContent = '';
  for (const {code, name} of languages) {
    const option = document.createElement('option');
    option.value = code;
    option.lang = code;
    option.textContent = name;
    select.append(option);
  }
  select.value = state.lang;
}

// Every word of the page in the language chosen.
function translate() {
  const w = words();
  document.documentElement.lang = state.lang;
  for (const e of document.querySelectorAll('[data-t]')) e.textContent = w[e.dataset.t];
  for (const e of document.querySelectorAll('[data-t-title]')) e.title = w[e.dataset.tTitle];
  showsource();
  showexercise();
  showverdict();
  if (state.answers) showanswers(state.answers);
  if (state.practice.on) showpractice();
  updatelink();
  const page = state.unframed;
  if (page && !$('large').hidden) $('showpage').textContent = w.showpage(w.bytes(page.length));
}
