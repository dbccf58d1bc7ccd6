// The practice's further questions, once the chase is done: which
// dependencies the decomposition loses (held against the result's JSON of
// the input in the box, the same answers the badges show), the
// preservation test by hand, a key tried and the list of keys. Each step
// of the test, each key tried and the list are moves of the student's
// session (session.js), checked by the engine's practices; the two-schema
// rule and the repair follow in further.js.

// The engine's answers for the input practised on, or null while there are
// none (not yet written, of another input, or not decided within bounds).
function questionanswers() {
  const a = state.answers;
  const fresh = document.body.dataset.state === 'ready' && state.practice.serial === state.input.serial;
  if (!fresh || !a || !a.preservation || !a.keys) return null;
  if (!a.preservation.complete || !a.keys.complete) return null;
  return a;
}

// The questions' form, with a box per dependency, shown after a right verdict.
function showquestions() {
  const p = state.practice;
  const form = $('pquestions');
  const answers = p.on && p.stage === 'done' ? questionanswers() : null;
  form.hidden = !answers;
  if (!answers) return;
  const boxes = $('plostboxes');
  if (boxes.dataset.serial === String(p.serial) && boxes.childElementCount === p.data.dependencies.length) {
    showquestionsmessage();
    return;
  }
  boxes.dataset.serial = String(p.serial);
  boxes.textContent = '';
  $('pkeys').value = '';
  p.questions = null;
  p.trykey = null;
  p.grow = null;
  $('ptrykey').value = '';
  showquestionsmessage();
  p.data.dependencies.forEach((d, i) => {
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.id = `plost-${i}`;
    label.append(box, ' ' + d.text);
    boxes.append(label);
  });
}

// The answer to the questions, said in the page's language (again after
// a switch).
function showquestionsmessage() {
  showgrow();
  showfurther();
  const p = state.practice;
  const grown = p.grow && p.grow.message;
  for (const [id, q] of [['pquestionsmessage', p.questions], ['ptrykeymessage', p.trykey],
                         ['pgmessage', grown], ['prmessage', p.rule], ['pxmessage', p.repair]]) {
    const e = $(id);
    e.dataset.kind = q ? q.kind : '';
    e.textContent = '';
    sayflow(e, q ? q.texts[state.lang] : '');
  }
}

// What a key tried answers (the engine's KeyPractice): its closure,
// whether it is a superkey, and a name that could go with the key inside.
function keymessage(w, tried, check) {
  const closure = w.pkeyclosure(setnames(tried), setnames(check.closure)) + ' ';
  if (check.mistake === 'notsuperkey') return closure + w.pkeynotsuper(setnames(check.lacking));
  if (check.mistake === 'notminimal') {
    return closure + w.pkeysmaller(state.practice.session.names[check.column], setnames(check.part));
  }
  return closure + w.pkeyiskey;
}

async function trykey() {
  const text = $('ptrykey').value;
  const {columns, unknown} = columnsof(text);
  if (!columns.length && !unknown.length) return;
  const p = state.practice;
  if (unknown.length) {
    p.trykey = {kind: 'bad', texts: everylanguage((w) => w.pkeyunknown(unknown.join(', ')))};
    return showquestionsmessage();
  }
  const answer = await play('k' + writeset(columns));
  if (answer.code === 'full') return;
  const check = answer.check;
  p.trykey = {kind: answer.code ? 'bad' : 'ok', texts: everylanguage((w) => keymessage(w, columns, check))};
  showquestionsmessage();
}

// The keys as the student listed them (a key's names separated by
// commas, the keys by semicolons or lines): {keys: [columns], unknown}.
function keylist() {
  const keys = [];
  const unknown = [];
  for (const part of $('pkeys').value.split(/[;\n]/)) {
    const key = columnsof(part);
    unknown.push(...key.unknown);
    if (key.columns.length) keys.push(key.columns);
  }
  return {keys, unknown};
}

// What the list of keys answers (KeyPractice::complete).
function keysmessage(w, keys, check) {
  switch (check.mistake) {
    case '': return w.pkeysright(keys.map((k) => setnames(k)));
    case 'notakey': {
      const set = setnames(keys[check.entry]);
      return w.pkeysnotakey(set, check.reason === 'notsuperkey' ? '' : setnames(check.part));
    }
    case 'repeated': return w.pkeysrepeated(setnames(keys[check.entry]));
    case 'missing': return w.pkeysmissing;
    case 'toomany': return w.pkeystoomany;
    default: return check.mistake;
  }
}

async function checkquestions() {
  const answers = questionanswers();
  if (!answers) return;
  const p = state.practice;
  const data = p.data;
  const lost = new Set(answers.preservation.lost.map((n) => n - 1));
  const wrong = [];
  data.dependencies.forEach((d, i) => {
    const marked = $(`plost-${i}`).checked;
    if (marked !== lost.has(i)) wrong.push([d.text, marked]);
  });
  const lostdeps = [...lost].map((i) => data.dependencies[i].text);
  const {keys, unknown} = keylist();
  let keysanswer = null;
  if (!unknown.length) {
    keysanswer = await play('l' + keys.map(writeset).join('+'));
    if (keysanswer.code === 'full') return;
  }
  const make = (w) => {
    const lines = [];
    if (wrong.length) lines.push(w.plostwrongs + wrong.map(([text, marked]) => w.plostwrong(text, marked)).join('; ') + '.');
    else lines.push(w.plostright(lostdeps));
    lines.push(unknown.length ? w.pkeyunknown(unknown.join(', ')) : keysmessage(w, keys, keysanswer.check));
    return lines.join(' ');
  };
  p.questions = {texts: everylanguage(make), kind: wrong.length || unknown.length || keysanswer.code ? 'bad' : 'ok'};
  showquestionsmessage();
}

// "What next?" for the keys: a key the list lacks, or that it is complete
// (the keys listed that are keys count).
async function keyshint() {
  const {keys} = keylist();
  const hint = await classask('hint', ['l' + keys.map(writeset).join('+')]);
  if (hint.next !== 'keys') return;
  const key = hint.key;
  const p = state.practice;
  p.questions = {kind: 'hint', texts: everylanguage((w) => w.pnext + (hint.done ? w.pkeysnextdone : w.pkeysnext(setnames(key))))};
  showquestionsmessage();
}

// The preservation test by hand: the menus (a dependency; a schema with
// its names), the growing set as the session holds it, for the dependency chosen.
function showgrow() {
  const p = state.practice;
  const session = p.session;
  if (!session) return;
  const w = words();
  const dep = $('pgdep');
  const menus = JSON.stringify([session.dependencies.map((d) => d.text), session.schemas]);
  if (dep.dataset.menus !== menus) {
    dep.dataset.menus = menus;
    dep.textContent = '';
    session.dependencies.forEach((d, i) => dep.append(new Option(d.text, String(i))));
    const schema = $('pgschema');
    schema.textContent = '';
    session.schemas.forEach((columns, r) => {
      schema.append(new Option(`${r + 1} (${columns.map((c) => session.names[c]).join(', ')})`, String(r)));
    });
  }
  if (!p.grow) p.grow = {dependency: Number(dep.value), message: null};
  const d = session.dependencies[p.grow.dependency];
  // The set's letter is the explanation's (the session's answer), never
  // an attribute's name.
  say($('pgrowlegend'), w.pgrow(session.letter));
  say($('pgaddslabel'), w.pgadds(session.letter));
  say($('pgz'), w.pgz(session.letter, setnames(d ? d.grown : [])));
}

// What a step of the test or a declaration answers (PreservationPractice).
function growmessage(w, check, code, schema, preserved) {
  const h = state.practice.session.letter;
  switch (code) {
    case 'nodependency': case 'leftout': return w.pgleftout;
    case 'noschema': return w.pgnoschema;
    case 'addsnothing': return w.pgaddsnothing(h, schema, setnames(check.common), setnames(check.closure));
    case 'alreadyin': return w.pgalreadyin(h, setnames(check.wrong));
    case 'notadded': return w.pgwrong(schema, setnames(check.wrong), 0);
    case 'missed': return w.pgwrong(schema, '', check.missing.length);
    case 'premature': return preserved ? w.pgnotyet(h, check.schema) : w.pgpremature(h, check.schema);
    case 'holds': return w.pgnotlost(h);
    case 'notheld': return w.pgnotyetlost(h);
    default: return check.mistake;
  }
}

async function growstep() {
  const p = state.practice;
  const g = p.grow;
  if (!g) return;
  const schema = Number($('pgschema').value) + 1;
  const {columns, unknown} = columnsof($('pgadds').value);
  let make;
  let kind = 'bad';
  if (unknown.length) {
    make = (w) => w.pkeyunknown(unknown.join(', '));
  } else {
    const answer = await play(`g${g.dependency},${schema},${writeset(columns)}`);
    if (answer.code === 'full') return;
    const check = answer.check;
    if (answer.code) {
      make = (w) => growmessage(w, check, answer.code, schema, false);
    } else {
      kind = 'ok';
      $('pgadds').value = '';
      const d = p.session.dependencies[g.dependency];
      const holds = d.right.every((c) => d.grown.includes(c));
      const grown = setnames(d.grown);
      const stops = !holds && (await classask('hint', ['g' + g.dependency])).next === 'lost';
      const h = p.session.letter;
      make = (w) => w.pgright(h, schema, setnames(check.added), grown) +
                    (holds ? ' ' + w.pgholds(h) : stops ? ' ' + w.pgstops : '');
    }
  }
  g.message = {kind, texts: everylanguage(make)};
  showquestionsmessage();
}

async function growdeclare(preserved) {
  const p = state.practice;
  const g = p.grow;
  if (!g) return;
  const answer = await play(`p${g.dependency},${preserved ? 1 : 0}`);
  if (answer.code === 'full') return;
  const check = answer.check;
  const names = p.session.names;
  const h = p.session.letter;
  const z = setnames(preserved ? p.session.dependencies[g.dependency].grown : check.witness);
  let make;
  if (answer.code) make = (w) => growmessage(w, check, answer.code, 0, preserved);
  else if (preserved) make = (w) => w.pgpreservedright(h, z);
  else {
    // The witness: t1 all a; t2 a on the set grown and b elsewhere, over the
    // attributes in their order.
    const t2 = names.map((n, c) => (check.witness.includes(c) ? 'a' : 'b'));
    make = (w) => w.pglostright(h, z, `(${names.map(() => 'a').join(', ')})`, `(${t2.join(', ')})`,
                                `(${names.join(', ')})`);
  }
  g.message = {kind: answer.code ? 'bad' : 'ok', texts: everylanguage(make)};
  showquestionsmessage();
}

// "What next?" for the dependency chosen: the schema that adds to the set and
// what it adds, or the declaration to make.
async function growhint() {
  const g = state.practice.grow;
  if (!g) return;
  const hint = await classask('hint', ['g' + g.dependency]);
  const {schema, added} = hint;
  const h = state.practice.session.letter;
  const make = {
    none: (w) => w.pgleftout,
    grow: (w) => w.pnext + w.pgnextgrow(h, schema, setnames(added)),
    preserved: (w) => w.pnext + w.pgnextpreserved(h),
    lost: (w) => w.pnext + w.pgnextlost(h),
  }[hint.next];
  if (!make) return;
  g.message = {kind: 'hint', texts: everylanguage(make)};
  showquestionsmessage();
}

$('pgdep').addEventListener('change', () => {
  state.practice.grow = {dependency: Number($('pgdep').value), message: null};
  showquestionsmessage();
});
$('pgnext').addEventListener('click', () => growhint().catch(practicefailed));
$('pkeysnext').addEventListener('click', () => keyshint().catch(practicefailed));
$('pgcheck').addEventListener('click', () => growstep().catch(practicefailed));
$('pgadds').addEventListener('keydown', (e) => {
  if (e.key !== 'Enter') return;
  e.preventDefault();
  growstep().catch(practicefailed);
});
$('pgpreserved').addEventListener('click', () => growdeclare(true).catch(practicefailed));
$('pglost').addEventListener('click', () => growdeclare(false).catch(practicefailed));
$('ptrykeycheck').addEventListener('click', () => trykey().catch(practicefailed));
$('ptrykey').addEventListener('keydown', (e) => {
  if (e.key !== 'Enter') return;
  e.preventDefault();
  trykey().catch(practicefailed);
});
$('pquestions').addEventListener('submit', (e) => {
  e.preventDefault();
  checkquestions().catch(practicefailed);
});
