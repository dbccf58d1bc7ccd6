// Practice: the page checks the student's own chase of the input in the
// box instead of showing the answer. The initial tableau a cell at a time,
// then the steps (a dependency and two rows, then the new symbols), then
// the verdict. Every check is the engine's Practice, in a worker of the
// classroom's own (so that a run of the box's input never stops it); this
// part only shows what comes back, in the student's terms.

// Says the answer to what the student did; the same words again too, since
// they answer another try.
function pmessage(text, kind) {
  const e = $('pmessage');
  e.dataset.kind = kind || '';
  e.textContent = text;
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
  $('pinitial').hidden = stage !== 'initial';
  $('pmoves').hidden = stage !== 'steps' && stage !== 'done';
  $('psymbols').hidden = !p.pending;
  $('pcompare').hidden = stage !== 'done';
  showtableau(stage);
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
        if (entry.why) {
          field.setAttribute('aria-invalid', 'true');
          field.title = entry.why;
        }
        td.className = entry.ok ? 'right' : entry.why ? 'wrong' : '';
        td.append(field);
      } else {
        const symbol = data.cells[r - 1][c];
        td.textContent = symbolof(symbol);
        if (symbol === 0) td.classList.add('a');
        if (last && last.changes.some((ch) => ch.column === c && ch.rows.includes(r))) td.classList.add('changed');
      }
    }
  }
  const why = $('pwhy');
  why.textContent = '';
  if (stage === 'initial') {
    for (const row of p.entries) {
      for (const entry of row) {
        if (!entry.why) continue;
        const li = document.createElement('li');
        li.textContent = entry.why;
        why.append(li);
      }
    }
  }
  if (stage === 'initial') return;
  // The move's menus, kept as chosen.
  const dep = $('pdep');
  const chosen = [dep.value, $('pfirst').value, $('psecond').value];
  if (dep.options.length !== data.dependencies.length) {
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
    li.textContent = movetext(w, applied);
    mine.append(li);
  }
  const reference = $('preference');
  reference.textContent = '';
  for (const {pass, move} of state.practice.reference || []) {
    const li = document.createElement('li');
    li.textContent = w.ppass(pass) + movetext(w, move);
    reference.append(li);
  }
}

// Starts a practice on the input in the box, from its initial tableau.
async function startpractice() {
  const p = state.practice;
  const serial = state.input.serial;
  p.data = null;
  p.pending = null;
  p.reference = null;
  p.serial = serial;
  showpractice();
  pmessage('', '');
  try {
    const data = await classask('start', [], state.input.bytes);
    if (serial !== state.input.serial || !p.on) return;
    p.data = data;
    p.stage = 'initial';
    p.entries = data.cells.map((row) => row.map(() => ({text: '', ok: false, why: ''})));
    showpractice();
    if (data.refusal) pmessage(words()['prefused' + data.refusal] || data.refusal, 'bad');
  } catch (e) {
    pmessage(words().failed + String(e.message || e), 'bad');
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
    entry.why = '';
    return;
  }
  const check = await classask('initial', [r, c, entry.text]);
  entry.ok = !check.mistake;
  entry.why = check.mistake ? cellmistake(words(), check, r, c) : '';
  const focused = document.activeElement && document.activeElement.id;
  if (p.entries.every((row) => row.every((e) => e.ok))) {
    p.stage = 'steps';
    showpractice();
    pmessage(words().pinitialdone, 'ok');
    $('pdep').focus();
    return;
  }
  showpractice();
  pmessage(entry.why || words().prightcell(r, p.data.names[c]), entry.why ? 'bad' : 'ok');
  if (focused && $(focused)) $(focused).focus();
}

// The whole initial tableau filled in, for a student who asks for it.
function fillinitial() {
  const p = state.practice;
  p.entries = p.data.cells.map((row) => row.map((s) => ({text: symbolof(s), ok: true, why: ''})));
  p.stage = 'steps';
  showpractice();
  pmessage(words().pinitialdone, 'ok');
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
  const check = await classask('check', [move.dependency, move.first, move.second]);
  if (check.mistake) {
    showpractice();
    pmessage(words().pwrong + movemistake(words(), check, move), 'bad');
    return;
  }
  p.pending = {move, changes: check.changes};
  showsymbols();
  showpractice();
  pmessage(words().pmoveok(dependencytext(move.dependency), move.first, move.second), 'ok');
  const first = document.querySelector('#psymbolfields input');
  if (first) first.focus();
}

// A field per column that the move changes, for its new symbol.
function showsymbols() {
  const w = words();
  const box = $('psymbolfields');
  box.textContent = '';
  const {move, changes} = state.practice.pending;
  for (const change of changes) {
    const label = document.createElement('label');
    const name = state.practice.data.names[change.column];
    label.textContent = w.pnewsymbol(name, move.first, move.second) + ' ';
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
      pmessage(words().pwrong + movemistake(words(), check, move), 'bad');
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
  const answer = await classask('apply', [move.dependency, move.first, move.second]);
  p.pending = null;
  p.data = answer.state;
  p.reference = null;
  if (p.stage === 'done') p.stage = 'steps';
  showpractice();
  const w = words();
  if (answer.check.mistake) {
    pmessage(w.pwrong + movemistake(w, answer.check, move), 'bad');
    return;
  }
  const made = p.data.history[p.data.history.length - 1];
  pmessage(w.pright + movetext(w, made) + (p.data.fullrow ? ' ' + w.pmaystop(p.data.fullrow) : ''), 'ok');
  $('pdep').focus();
}

async function undomove(back) {
  const p = state.practice;
  const answer = await classask('undo', [back ? 1 : 0]);
  p.pending = null;
  p.data = answer.state;
  p.reference = null;
  if (p.stage === 'done') p.stage = 'steps';
  showpractice();
  pmessage(answer.done ? (back ? words().pundone : words().predone) : '', '');
}

// The student's verdict, checked; a right one ends the practice with the
// tool's own chase beside the student's.
async function declare(lossless) {
  const p = state.practice;
  const check = await classask('declare', [lossless ? 1 : 0]);
  const w = words();
  p.pending = null;
  if (!check.mistake && check.right) {
    p.stage = 'done';
    p.reference = check.reference;
    showpractice();
    pmessage(w.pverdictright(lossless ? w.lossless : w.lossy, p.data.fullrow), 'ok');
    $('pcompare').focus();
    return;
  }
  showpractice();
  if (check.mistake === 'premature') {
    pmessage(w.ppremature(dependencytext(check.dependency), check.first, check.second), 'bad');
  } else if (check.mistake === 'fullrow') {
    pmessage(w.pfullrow(check.fullrow), 'bad');
  } else {
    pmessage(w.pnofullrow, 'bad');
  }
}

// What a failed answer from the classroom's worker shows.
function practicefailed(e) {
  pmessage(words().failed + String(e.message || e), 'bad');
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
