// The student's session: every move of every practice goes to the
// engine's PracticeSession as its record's token, and the record that
// session keeps is the student's work, kept in the browser's storage
// (by the input's hash) so that a reload brings it back. Sets of columns
// go as the record writes them (column numbers over the session's names,
// joined by "."; "-" for none).

// The set of columns as a record's token writes it.
function writeset(columns) {
  const sorted = [...new Set(columns)].sort((x, y) => x - y);
  return sorted.length ? sorted.join('.') : '-';
}

// The names the student wrote (separated by commas), as the session's
// columns: {columns ascending, unknown: the names that are no attribute}.
function columnsof(text) {
  const names = state.practice.session.names;
  const columns = [];
  const unknown = [];
  for (const name of text.split(',').map((n) => n.trim()).filter(Boolean)) {
    const c = names.indexOf(name);
    if (c < 0) unknown.push(name);
    else if (!columns.includes(c)) columns.push(c);
  }
  return {columns: columns.sort((x, y) => x - y), unknown};
}

// A set of the session's columns as the student reads it: "{A, B}".
function setnames(columns, names = state.practice.session.names) {
  return '{' + columns.map((c) => (c < names.length ? names[c] : '#' + c)).join(', ') + '}';
}

// A schema as the explanation writes it, "(A, B)", where a set is "{A, B}".
function schemanames(columns, names = state.practice.session.names) {
  return '(' + setnames(columns, names).slice(1, -1) + ')';
}

// Plays a move in the session; the states it answers with become the
// page's, and the work is kept. The answer: {code, check, session, chase}.
async function play(token) {
  const p = state.practice;
  const serial = p.serial;
  const answer = await classask('play', [token]);
  if (serial !== p.serial) return answer;
  p.data = answer.chase;
  p.session = answer.session;
  if (answer.code === 'full') pmessage((w) => w.pfull, 'bad');
  // A copy of the work made before this move is no longer the work.
  state.copied = null;
  $('pcopybox').hidden = true;
  await keepwork();
  return answer;
}

// The chase's stage that the session's moves leave: the initial tableau
// until a move of the chase is made, done after a right verdict that no
// move of the chase followed.
const CHASEKINDS = 'curv';

function stageof(session) {
  for (let k = session.tokens.length - 1; k >= 0; --k) {
    const kind = session.tokens[k][0];
    if (!CHASEKINDS.includes(kind)) continue;
    return kind === 'v' && session.codes[k] === '' ? 'done' : 'steps';
  }
  return 'initial';
}

// The storage's key for the work on the input of the hash.
const workkey = (hash) => 'lossless-work-' + hash;

// Keeps the session's record in the browser's storage; says so when the
// storage is off, full or refused (as a page opened from a file may be).
async function keepwork() {
  const p = state.practice;
  const serial = p.serial;
  const {record} = await classask('record');
  if (serial !== p.serial || !p.hash) return;
  try {
    localStorage.setItem(workkey(p.hash), record);
    if (p.kept && p.kept.kind === 'bad') setkept(null);
  } catch (e) {
    setkept((w) => w.pnotkept, 'bad');
  }
}

// The work kept for the input practised on, replayed into its new session
// (a reload, the same input opened again); a record the engine refuses is
// said so and dropped.
async function restorework() {
  const p = state.practice;
  const serial = p.serial;
  let record = null;
  try {
    record = localStorage.getItem(workkey(p.hash));
  } catch (e) {
    setkept((w) => w.pnotkept, 'bad');
    return;
  }
  if (!record || record.split(/\s+/).filter(Boolean).length <= 2) return;
  const answer = await classask('replay', [record, 1]);
  if (serial !== p.serial) return;
  if (answer.fault) {
    const fault = answer.fault;
    const position = answer.position;
    setkept((w) => w.pkeptrefused(recordfault(w, fault, position)), 'bad');
    try {
      localStorage.removeItem(workkey(p.hash));
    } catch (e) {
      // Said already when it was read.
    }
    return;
  }
  p.data = answer.chase;
  p.session = answer.session;
  p.stage = stageof(p.session);
  p.reference = p.stage === 'done' ? p.data.reference : null;
  if (p.stage !== 'initial') {
    p.entries = p.data.cells.map((row) => row.map(() => ({text: '', ok: true, mistake: null})));
  }
  const moves = answer.moves.length;
  setkept((w) => w.pkeptback(moves), 'ok');
}

function setkept(make, kind) {
  state.practice.kept = make ? {texts: everylanguage(make), kind} : null;
  showkept();
}

function showkept() {
  const k = state.practice.kept;
  const e = $('pkept');
  e.hidden = !k;
  e.dataset.kind = k ? k.kind : '';
  say(e, k ? k.texts[state.lang] : '');
}

// Why a record is refused, in the student's terms.
function recordfault(w, fault, position, escape) {
  if (fault === 'linkescape') return w.rfaultlinkescape(position, escape);
  return fault === 'badmove' || fault === 'budget' ? w['rfault' + fault](position)
                                                    : w['rfault' + fault] || fault;
}
