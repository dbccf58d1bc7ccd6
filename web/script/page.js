// The start and the run's life cycle: gathers the input's bytes (typed
// text as UTF-8, a file's or a link's bytes as they are), hands them to the
// worker that runs the tool's units, and shows what comes back for the
// input in the box, and only that. It decides nothing itself.

// A file past this is not put into the text area whole: only its head is
// shown, so that the page stays quick however large the file.
const SHOWN = 2 * 1024 * 1024;
// Typing waits this many milliseconds for the next key before a run.
const DEBOUNCE = 120;
// A paste past this many characters is kept apart from the box, as a large
// file is: a browser takes seconds to put megabytes into a text area (and
// Chromium's paste into one grows with the square of the size), while the
// tool reads them in a fraction of that.
const PASTED = 64 * 1024;
// The head of the input the box shows when the input is kept apart.
const HEAD = 64 * 1024;

const area = $('input');

// The input is now other than what the result shown is for.
function changed() {
  ++state.input.serial;
  setbusy();
  showexercise();
  followpractice();
}

// Runs the tool on the input in the box, in the page's language.
function compute() {
  clearTimeout(state.timers.debounce);
  setbusy();
  state.result.decidedfor = 0;
  const {bytes, serial} = state.input;
  ask(state.worker, {bytes, lang: state.lang, serial}, received);
  updatelink();
}

// Writes the explanation of the input in the box again, in the page's
// language: from the model the worker kept when it holds one, else by
// running the input anew. The verdict and the report stay.
function relanguage() {
  const {serial} = state.input;
  if (!state.result.decidedfor || state.result.error) return compute();
  const id = rewrite(state.worker, {lang: state.lang, serial}, received);
  if (!id) return compute();
  state.result.decidedfor = id;
  state.result.explainerror = null;
  state.result.explainmemory = false;
  setrewriting();
}

function later() {
  clearTimeout(state.timers.debounce);
  state.timers.debounce = setTimeout(compute, DEBOUNCE);
}

// A message from the worker. One of a job that another input or language
// has since replaced ends the job but shows nothing.
function received(m) {
  const job = state.worker.job;
  const current = job && m.id === job.id;
  if (current && m.phase !== 'decided') state.worker.job = null;
  // The list of languages is taken even when a run was asked for since
  // (the input typed before the page began).
  if (m.phase === 'languages' || (current && job.kind === 'languages')) return begin(m);
  if (!current || job.serial !== state.input.serial || job.lang !== state.lang) return;
  if (m.phase === 'decided') {
    state.result = blankresult();
    state.result.lossless = m.lossless;
    state.result.decidedfor = m.id;
    $('verdict').removeAttribute('aria-busy');
    download('report', m.report, 'text/plain;charset=iso-8859-1');
    showverdict();
    showstatus();
    return;
  }
  if (m.phase === 'explained') {
    const result = m.json ? JSON.parse(utf8(m.json)) : null;
    // An input of no schema is said to have nothing to decide, not shown
    // as lossy with a key of no attribute.
    state.result.empty = !!result && result.counts.schemas === 0;
    showverdict();
    showexplanation(m.text, m.page, m.json, m.latex, result, {synthesis: m.synthesis, bcnf: m.bcnf});
  } else if (state.result.decidedfor === m.id) {
    // Decided, but the explanation did not fit.
    clearexplanation();
    if (m.memory) state.result.explainmemory = true;
    else state.result.explainerror = m.message;
  } else {
    state.result = blankresult();
    state.result.error = m.message;
    state.result.memory = m.memory;
    $('verdict').removeAttribute('aria-busy');
    clearexplanation();
    download('report', null);
    showverdict();
  }
  setready();
  showstatus();
  showquestions();
}

// Puts bytes that came as they are (a file, a link) into the text area;
// editing them afterwards makes the input the text typed. The worker is
// given them first, so that it reads them while the box is filled.
function showbytes(u8, source, large = u8.length > SHOWN) {
  state.input.source = {...source, large};
  state.input.bytes = u8;
  changed();
  compute();
  area.readOnly = large;
  area.value = utf8(large ? u8.subarray(0, HEAD) : u8) + (large ? '\n…' : '');
  showsource();
}

// A large paste: the input is the box's text with the paste in place of
// the selection (the whole box, when it shows only a head), kept as bytes
// apart from the box, which shows its head.
function pastelarge(text) {
  const whole = area.readOnly ? text : area.value.slice(0, area.selectionStart) + text +
                                       area.value.slice(area.selectionEnd);
  const u8 = new TextEncoder().encode(whole);
  showbytes(u8, {kind: 'paste', size: u8.length}, u8.length > HEAD);
}

// The whole of an input kept apart put into the box, to be edited, for a
// user who asks for it however long it takes.
function editanyway() {
  const u8 = state.input.bytes;
  area.readOnly = false;
  area.value = utf8(u8);
  typed();
  compute();
  area.focus();
}

async function openfile(file) {
  if (!file) return;
  // A change made while the file is read wins over the file.
  const serial = ++state.input.serial;
  try {
    const u8 = new Uint8Array(await file.arrayBuffer());
    if (serial === state.input.serial) showbytes(u8, {kind: 'file', name: file.name, size: file.size});
  } catch (e) {
    if (serial !== state.input.serial) return;
    state.result = blankresult();
    state.result.error = String(e.message || e);
    state.result.memory = e instanceof RangeError;
    $('verdict').removeAttribute('aria-busy');
    showverdict();
    say($('status'), words().nofile + state.result.error);
    setready();
  }
}

// The input is the text typed, as UTF-8.
function typed() {
  state.input.source = {kind: 'typed'};
  state.input.bytes = new TextEncoder().encode(area.value);
  changed();
  showsource();
}

area.addEventListener('paste', (e) => {
  const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
  // A paste over a head shown replaces the whole input; a small one into
  // the box is the browser's own.
  if (text.length <= PASTED && !area.readOnly) return;
  e.preventDefault();
  state.linkproblem = null;
  if (text.length > PASTED) {
    pastelarge(text);
    return;
  }
  area.readOnly = false;
  area.value = text;
  typed();
  later();
});

$('editanyway').addEventListener('click', editanyway);

area.addEventListener('scroll', () => { $('gutter').scrollTop = area.scrollTop; });

area.addEventListener('input', () => {
  showgutter();
  if (area.readOnly) return;
  state.linkproblem = null;
  typed();
  later();
});

$('file').addEventListener('change', (e) => {
  openfile(e.target.files[0]);
  e.target.value = '';
});

$('showpage').addEventListener('click', framepage);
$('frame').addEventListener('load', fitframe);
window.addEventListener('resize', () => {
  fitframe();
  showgutter();
});

$('example').addEventListener('click', () => {
  area.readOnly = false;
  area.value = area.defaultValue;
  typed();
  compute();
});

// A decomposition the engine made, as the input: the bytes of
// lossless-explain --decompose, chased in turn.
for (const which of ['synthesis', 'bcnf']) {
  $('open-' + which).addEventListener('click', () => {
    const u8 = state.decompositions && state.decompositions[which];
    if (u8) showbytes(u8.slice(), {kind: 'decomposition', which: which === 'bcnf' ? 'bcnf' : '3nf'});
  });
}

$('lang').addEventListener('change', () => {
  state.lang = $('lang').value;
  translate();
  relanguage();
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
  const u8 = hashinput(location.hash);
  if (u8 && base64url(u8) !== base64url(state.input.bytes)) showbytes(u8, {kind: 'link'});
});

// The page begins with the engine's list of languages: the menu offers
// them, and the language is the browser's first of them, else the list's
// first. Then the first input is run.
function start() {
  asklanguages(state.worker, received);
}

function begin(m) {
  if (m.phase === 'languages') {
    state.languages = m.list.split('\n').map((line) => {
      const [code, name] = line.split('\t');
      return {code, name};
    });
  }
  const codes = state.languages.map((l) => l.code);
  const prefer = (navigator.languages || [navigator.language || 'en'])
                     .map((l) => String(l).toLowerCase().slice(0, 2))
                     .find((l) => codes.includes(l));
  state.lang = prefer || codes[0] || 'en';
  buildmenu(state.languages);
  translate();
  const u8 = hashinput(location.hash);
  if (u8) {
    showbytes(u8, {kind: 'link'});
  } else if (!openexercise(location.hash)) {
    typed();
    compute();
  }
}

start();
