// Practice: the page checks the student's own chase of the input in the
// box instead of showing the answer. The initial tableau a cell at a time,
// then the steps (a dependency and two rows, then the new symbols), then
// the verdict. Every check is the engine's, in a worker of the
// classroom's own (so that a run of the box's input never stops it): the
// finer ones (a cell, whether a step applies, a new symbol) read the
// session's Practice, and what changes the practice (a step made, undo,
// redo, the verdict) is a move of the session (session.js), which the
// record keeps. This part only shows what comes back, in the student's
// terms.

// Says the answer to what the student did; the same words again too, since
// they answer another try. The answer is said in every language (make, of
// the words of a language), so that a switch of language shows it in the
// new one.
function pmessage(make, kind) {
  state.practice.message = make ? {texts: everylanguage(make), kind: kind || ''} : null;
  showmessage();
}

function showmessage() {
  const m = state.practice.message;
  const e = $('pmessage');
  e.dataset.kind = m ? m.kind : '';
  e.textContent = '';
  sayflow(e, m ? m.texts[state.lang] : '');
}

// The practice area as the state says: the stage's hint, the tableau (of
// fields while the initial tableau is typed), the controls of the stage.
function showpractice() {
  const p = state.practice;
  const w = words();
  $('practicearea').hidden = !p.on;
  document.body.dataset.mode = p.on ? 'practice' : 'answer';
  $('practice').setAttribute('aria-pressed', String(p.on));
  if (!p.on) return;
  const data = p.data;
  const stage = !data ? 'waiting' : data.refusal ? 'refused' : p.stage;
  $('practicearea').dataset.stage = stage;
  say($('phint'), w['phint' + stage] || '');
  showmessage();
  $('pinitial').hidden = stage !== 'initial';
  $('pmoves').hidden = stage !== 'steps' && stage !== 'done';
  $('psymbols').hidden = !p.pending;
  if (p.pending) showsymbols();
  $('pcompare').hidden = stage !== 'done';
  showcounterexample(stage);
  showkept();
  showtableau(stage);
  $('pwork').hidden = !data || !!data.refusal;
  showwork();
  if (!data || data.refusal) return;
  if (stage === 'steps' || stage === 'done') {
    $('pundo').disabled = data.history.length === 0;
    $('predo').disabled = data.undone === 0;
    showmine();
  }
  showquestions();
}

function showtableau(stage) {
  const p = state.practice;
  const data = p.data;
  const table = $('ptable');
  const w = words();
  // What was typed into a field and not yet checked stays through the
  // table made again (in another language, say), and so does the focus.
  const focused = document.activeElement && document.activeElement.classList.contains('pcell') &&
                  table.contains(document.activeElement) ? document.activeElement.id : null;
  if (stage === 'initial') {
    for (const field of table.querySelectorAll('input.pcell')) {
      const [, r, c] = field.id.split('-').map(Number);
      const entry = p.entries[r - 1] && p.entries[r - 1][c];
      if (entry) entry.text = field.value;
    }
  }
  table.textContent = '';
  if (!data || data.refusal) return;
  const head = table.createTHead().insertRow();
  const corner = document.createElement('th');
  corner.textContent = w.prow;
  head.append(corner);
  for (const name of data.names) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
    head.append(th);
  }
  const last = data.history.length ? data.history[data.history.length - 1] : null;
  const body = table.createTBody();
  for (let r = 1; r <= data.rows; ++r) {
    const tr = body.insertRow();
    const th = document.createElement('th');
    th.scope = 'row';
    th.textContent = String(r);
    tr.append(th);
    for (let c = 0; c < data.names.length; ++c) {
      const td = tr.insertCell();
      if (stage === 'initial') {
        const entry = p.entries[r - 1][c];
        const field = document.createElement('input');
        field.id = `pcell-${r}-${c}`;
        field.className = 'pcell';
        field.autocomplete = 'off';
        field.autocapitalize = 'off';
        field.spellcheck = false;
        field.size = 3;
        field.value = entry.text;
        field.setAttribute('aria-label', w.pcell(r, data.names[c]));
        if (entry.mistake) {
          field.setAttribute('aria-invalid', 'true');
          field.title = cellmistake(w, entry.mistake, r, c);
        }
        td.className = entry.ok ? 'right' : entry.mistake ? 'wrong' : '';
        td.append(field);
      } else {
        const symbol = data.cells[r - 1][c];
        td.textContent = symbolof(symbol);
        if (symbol === 0) td.classList.add('a');
        if (last && last.changes.some((ch) => ch.column === c && ch.rows.includes(r))) td.classList.add('changed');
      }
    }
  }
  if (focused && $(focused)) $(focused).focus();
  const why = $('pwhy');
  why.textContent = '';
  if (stage === 'initial') {
    p.entries.forEach((row, r) => row.forEach((entry, c) => {
      if (!entry.mistake) return;
      const li = document.createElement('li');
      li.textContent = cellmistake(w, entry.mistake, r + 1, c);
      why.append(li);
    }));
  }
  if (stage === 'initial') return;
  // The move's menus, made anew for another exercise (other dependencies
  // or another number of rows), else kept as chosen.
  const dep = $('pdep');
  const chosen = [dep.value, $('pfirst').value, $('psecond').value];
  const menus = JSON.stringify([data.rows, data.dependencies.map((d) => d.text)]);
  if (dep.dataset.menus !== menus) {
    dep.dataset.menus = menus;
    dep.textContent = '';
    data.dependencies.forEach((d, i) => dep.append(new Option(d.text, String(i))));
    for (const id of ['pfirst', 'psecond']) {
      $(id).textContent = '';
      for (let r = 1; r <= data.rows; ++r) $(id).append(new Option(String(r), String(r)));
    }
    if (data.rows > 1) $('psecond').value = '2';
  } else {
    [dep.value, $('pfirst').value, $('psecond').value] = chosen;
  }
}

// The student's moves, and after a right verdict the tool's own beside them.
function showmine() {
  const w = words();
  const mine = $('pmine');
  mine.textContent = '';
  for (const applied of state.practice.data.history) {
    const li = document.createElement('li');
    sayflow(li, movetext(w, applied));
    mine.append(li);
  }
  const reference = $('preference');
  reference.textContent = '';
  for (const {pass, move} of state.practice.reference || []) {
    const li = document.createElement('li');
    sayflow(li, w.ppass(pass) + movetext(w, move));
    reference.append(li);
  }
}

// Starts a practice on the input in the box, from its initial tableau.
async function startpractice() {
  const p = state.practice;
  const serial = state.input.serial;
  p.data = null;
  p.session = null;
  p.pending = null;
  p.reference = null;
  p.grow = null;
  p.rule = null;
  p.repair = null;
  p.hash = '';
  p.kept = null;
  p.serial = serial;
  state.review = null;
  state.copied = null;
  $('pcopybox').hidden = true;
  pmessage(null);
  showpractice();
  try {
    const started = await classask('start', [], state.input.bytes);
    if (serial !== state.input.serial || !p.on) return;
    const data = started.chase;
    p.data = data;
    p.session = started.session;
    p.stage = 'initial';
    p.entries = data.cells.map((row) => row.map(() => ({text: '', ok: false, mistake: null})));
    if (!data.refusal) {
      p.hash = (await classask('record')).record.split(' ')[1] || '';
      await restorework();
      if (serial !== state.input.serial || !p.on) return;
    }
    showpractice();
    if (data.refusal) pmessage((w) => w['prefused' + data.refusal] || data.refusal, 'bad');
    // The work an exercise link brought, checked on its exercise.
    if (state.linkwork && state.linkwork.serial === serial) {
      const {text} = state.linkwork;
      state.linkwork = null;
      $('previewform').hidden = false;
      $('previewopen').setAttribute('aria-expanded', 'true');
      $('previewtext').value = text;
      await reviewwork(text);
    }
  } catch (e) {
    practicefailed(e);
  }
}

// The input changed while practising: the practice starts over on it, a
// moment after the last key.
function followpractice() {
  if (!state.practice.on) return;
  clearTimeout(state.timers.practice);
  state.timers.practice = setTimeout(startpractice, DEBOUNCE_PRACTICE);
}
const DEBOUNCE_PRACTICE = 400;

function togglepractice() {
  state.practice.on = !state.practice.on;
  showpractice();
  if (state.practice.on) {
    if (!state.practice.data || state.practice.serial !== state.input.serial) startpractice();
    else showpractice();
    $('practice-label').focus();
  }
}

// The student's text for one cell of the initial tableau, checked.
async function checkcell(field) {
  const p = state.practice;
  const [, r, c] = field.id.split('-').map(Number);
  const entry = p.entries[r - 1][c];
  entry.text = field.value.trim();
  if (!entry.text) {
    entry.ok = false;
    entry.mistake = null;
    return;
  }
  const check = await classask('initial', [r, c, entry.text]);
  entry.ok = !check.mistake;
  entry.mistake = check.mistake ? check : null;
  const focused = document.activeElement && document.activeElement.id;
  if (p.entries.every((row) => row.every((e) => e.ok))) {
    p.stage = 'steps';
    pmessage((w) => w.pinitialdone, 'ok');
    showpractice();
    $('pdep').focus();
    return;
  }
  const name = p.data.names[c];
  pmessage(check.mistake ? (w) => cellmistake(w, check, r, c) : (w) => w.prightcell(r, name),
           check.mistake ? 'bad' : 'ok');
  showpractice();
  if (focused && $(focused)) $(focused).focus();
}

// The whole initial tableau filled in, for a student who asks for it.
function fillinitial() {
  const p = state.practice;
  p.entries = p.data.cells.map((row) => row.map((s) => ({text: symbolof(s), ok: true, mistake: null})));
  p.stage = 'steps';
  pmessage((w) => w.pinitialdone, 'ok');
  showpractice();
}

// A step of the chase as the session's record writes it.
function movetoken(move) {
  return `c${move.dependency},${move.first},${move.second}`;
}

function chosenmove() {
  return {dependency: Number($('pdep').value), first: Number($('pfirst').value),
          second: Number($('psecond').value)};
}

// Checks the move chosen; a right one asks for its new symbols.
async function checkmove() {
  const p = state.practice;
  const move = chosenmove();
  p.pending = null;
  let check = await classask('check', [move.dependency, move.first, move.second]);
  if (check.mistake) {
    // A wrong step is a move of the session too: the record keeps it, and
    // it changes nothing.
    const answer = await play(movetoken(move));
    if (answer.code === 'full') return showpractice();
    check = answer.check;
    pmessage((w) => w.pwrong + movemistake(w, check, move), 'bad');
    showpractice();
    return;
  }
  p.pending = {move, changes: check.changes};
  $('psymbolfields').dataset.fields = '';
  pmessage((w) => w.pmoveok(dependencytext(move.dependency), move.first, move.second), 'ok');
  showpractice();
  const first = document.querySelector('#psymbolfields input');
  if (first) first.focus();
}

// A field per column that the move changes, for its new symbol; made
// again in another language, what was typed kept.
function showsymbols() {
  const w = words();
  const box = $('psymbolfields');
  const {move, changes} = state.practice.pending;
  const fields = changes.map((change) => `psymbol-${change.column}`);
  if (box.dataset.fields === fields.join(' ')) {
    for (const label of box.querySelectorAll('label')) {
      const field = label.querySelector('input');
      const name = state.practice.data.names[Number(field.id.split('-')[1])];
      label.firstChild.textContent = w.pnewsymbol(name, move.first, move.second) + ' ';
    }
    return;
  }
  box.dataset.fields = fields.join(' ');
  box.textContent = '';
  for (const change of changes) {
    const label = document.createElement('label');
    const name = state.practice.data.names[change.column];
    label.append(w.pnewsymbol(name, move.first, move.second) + ' ');
    const field = document.createElement('input');
    field.id = `psymbol-${change.column}`;
    field.className = 'pcell';
    field.size = 3;
    field.autocomplete = 'off';
    field.autocapitalize = 'off';
    field.spellcheck = false;
    label.append(field);
    box.append(label);
  }
}

// Checks the new symbols typed, column by column; when all are right the
// move is made.
async function confirmsymbols() {
  const p = state.practice;
  if (!p.pending) return;
  const {move, changes} = p.pending;
  for (const change of changes) {
    const text = $(`psymbol-${change.column}`).value;
    const check = await classask('symbol', [move.dependency, move.first, move.second, change.column, text]);
    if (check.mistake) {
      pmessage((w) => w.pwrong + movemistake(w, check, move), 'bad');
      $(`psymbol-${change.column}`).focus();
      return;
    }
  }
  await applymove();
}

async function applymove() {
  const p = state.practice;
  if (!p.pending) return;
  const {move} = p.pending;
  const answer = await play(movetoken(move));
  if (answer.code === 'full') return showpractice();
  p.pending = null;
  p.reference = null;
  if (p.stage === 'done') p.stage = 'steps';
  if (answer.check.mistake) {
    pmessage((w) => w.pwrong + movemistake(w, answer.check, move), 'bad');
    showpractice();
    return;
  }
  const made = p.data.history[p.data.history.length - 1];
  const fullrow = p.data.fullrow;
  pmessage((w) => w.pright + movetext(w, made) + (fullrow ? ' ' + w.pmaystop(fullrow) : ''), 'ok');
  showpractice();
  $('pdep').focus();
}

async function undomove(back) {
  const p = state.practice;
  const answer = await play(back ? 'u' : 'r');
  if (answer.code === 'full') return showpractice();
  p.pending = null;
  p.reference = null;
  if (p.stage === 'done') p.stage = 'steps';
  pmessage(answer.code === '' ? (w) => (back ? w.pundone : w.predone) : null);
  showpractice();
}

// What a verdict answers (VerdictCheck): right, or too early either way
// with the step still to do named.
function verdictmessage(w, check, lossless) {
  if (!check.mistake && check.right) return w.pverdictright(lossless ? w.lossless : w.lossy, check.fullrow);
  const left = check.moveleft ? dependencytext(check.dependency) : '';
  if (check.mistake === 'premature') return w.ppremature(left, check.first, check.second);
  if (check.mistake === 'fullrow') return w.pfullrow(check.fullrow);
  if (check.moveleft) return w.pnofullrowmove(left, check.first, check.second);
  return w.pnofullrow;
}

// The student's verdict, checked; a right one ends the practice with the
// tool's own chase beside the student's.
async function declare(lossless) {
  const p = state.practice;
  const answer = await play(lossless ? 'v1' : 'v0');
  if (answer.code === 'full') return showpractice();
  const check = answer.check;
  p.pending = null;
  const right = !check.mistake && check.right;
  pmessage((w) => verdictmessage(w, check, lossless), right ? 'ok' : 'bad');
  if (right) {
    p.stage = 'done';
    p.reference = p.data.reference;
    showpractice();
    $('pcompare').focus();
    return;
  }
  showpractice();
}

// What a failed answer from the classroom's worker shows.
function practicefailed(e) {
  const why = String(e.message || e);
  pmessage((w) => w.failed + why, 'bad');
}

$('practice').addEventListener('click', togglepractice);
$('pfill').addEventListener('click', fillinitial);
$('ptable').addEventListener('change', (e) => {
  if (e.target.classList.contains('pcell')) checkcell(e.target).catch(practicefailed);
});
// Enter checks a cell and goes on to the next one.
$('ptable').addEventListener('keydown', (e) => {
  if (e.key !== 'Enter' || !e.target.classList.contains('pcell')) return;
  e.preventDefault();
  const fields = [...document.querySelectorAll('#ptable input.pcell')];
  const next = fields[fields.indexOf(e.target) + 1];
  const field = e.target;
  checkcell(field).then(() => {
    const again = next && $(next.id);
    if (again && state.practice.stage === 'initial') again.focus();
  }).catch(practicefailed);
});
$('pmoves').addEventListener('submit', (e) => {
  e.preventDefault();
  checkmove().catch(practicefailed);
});
$('psymbols').addEventListener('submit', (e) => {
  e.preventDefault();
  confirmsymbols().catch(practicefailed);
});
$('papply').addEventListener('click', () => applymove().catch(practicefailed));
$('pundo').addEventListener('click', () => undomove(true).catch(practicefailed));
$('predo').addEventListener('click', () => undomove(false).catch(practicefailed));
$('plossless').addEventListener('click', () => declare(true).catch(practicefailed));
$('plossy').addEventListener('click', () => declare(false).catch(practicefailed));
