// The practice's further questions, once the chase is done: which
// dependencies the decomposition loses, and the relation's keys. The
// student's answers are held against the engine's own (the result's JSON
// of the input in the box, the same answers the badges show); shown only
// when the engine decided them.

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

// A key as the student wrote it: its names, trimmed, sorted, each once.
function keyof(text) {
  return [...new Set(text.split(',').map((n) => n.trim()).filter(Boolean))].sort();
}

// The answer to the questions, said in the page's language (again after
// a switch).
function showquestionsmessage() {
  showgrow();
  const grown = state.practice.grow && state.practice.grow.message;
  for (const [id, q] of [['pquestionsmessage', state.practice.questions], ['ptrykeymessage', state.practice.trykey],
                         ['pgmessage', grown]]) {
    const e = $(id);
    e.dataset.kind = q ? q.kind : '';
    e.textContent = '';
    sayflow(e, q ? q.texts[state.lang] : '');
  }
}

// A key tried: its closure, whether it is a superkey, and which of its
// names could go, as the engine's checkkey says.
async function trykey() {
  const names = keyof($('ptrykey').value);
  if (!names.length) return;
  const answer = await classask('key', [names.join('\n')]);
  const set = (list) => '{' + list.join(', ') + '}';
  const tried = set(names);
  const kind = answer.superkey && !answer.removable.length && !answer.unknown.length ? 'ok' : 'bad';
  state.practice.trykey = {kind, texts: everylanguage((w) => answer.unknown.length ? w.pkeyunknown(answer.unknown.join(', ')) :
    w.pkeyclosure(tried, set(answer.closure)) + ' ' +
    (!answer.superkey ? w.pkeynotsuper : answer.removable.length ? w.pkeysmaller(answer.removable) : w.pkeyiskey))};
  showquestionsmessage();
}

function checkquestions() {
  const answers = questionanswers();
  if (!answers) return;
  const data = state.practice.data;
  const lost = new Set(answers.preservation.lost.map((n) => n - 1));
  const wrong = [];
  data.dependencies.forEach((d, i) => {
    const marked = $(`plost-${i}`).checked;
    if (marked !== lost.has(i)) wrong.push([d.text, marked]);
  });
  const right = new Map(answers.keys.keys.map((k) => [[...k].sort().join('\n'), k]));
  const given = $('pkeys').value.split(/[;\n]/).map(keyof).filter((k) => k.length);
  const givenset = new Set(given.map((k) => k.join('\n')));
  const notkeys = given.filter((k) => !right.has(k.join('\n'))).map((k) => '{' + k.join(', ') + '}');
  const missing = [...right.keys()].filter((k) => !givenset.has(k)).length;
  const lostdeps = [...lost].map((i) => data.dependencies[i].text);
  const keys = answers.keys.keys.map((k) => '{' + k.join(', ') + '}');
  const make = (w) => {
    const lines = [];
    if (wrong.length) lines.push(w.plostwrongs + wrong.map(([text, marked]) => w.plostwrong(text, marked)).join('; ') + '.');
    else lines.push(w.plostright(lostdeps));
    if (notkeys.length || missing) lines.push(w.pkeyswrong(notkeys, missing));
    else lines.push(w.pkeysright(keys));
    return lines.join(' ');
  };
  state.practice.questions = {texts: everylanguage(make), kind: wrong.length || notkeys.length || missing ? 'bad' : 'ok'};
  showquestionsmessage();
}

// The preservation test by hand: the menus (a dependency; a schema with
// its names), Z as it stands, for the dependency chosen.
function showgrow() {
  const p = state.practice;
  const data = p.data;
  if (!data) return;
  const w = words();
  const dep = $('pgdep');
  const menus = JSON.stringify([data.dependencies.map((d) => d.text), data.inschema]);
  if (dep.dataset.menus !== menus) {
    dep.dataset.menus = menus;
    dep.textContent = '';
    data.dependencies.forEach((d, i) => dep.append(new Option(d.text, String(i))));
    const schema = $('pgschema');
    schema.textContent = '';
    data.inschema.forEach((row, r) => {
      const names = data.names.filter((n, c) => row[c]);
      schema.append(new Option(`${r + 1} (${names.join(', ')})`, String(r)));
    });
  }
  if (!p.grow) p.grow = {dependency: Number(dep.value), reached: startof(Number(dep.value)), message: null};
  say($('pgz'), w.pgz(setof(p.grow.reached)));
}

const setof = (names) => '{' + names.join(', ') + '}';

// Z's start for dependency d: its left side's names that are attributes
// (the engine's own reading of it).
function startof(d) {
  const data = state.practice.data;
  return data.dependencies[d].left.map((c) => data.names[c]);
}

async function growstep() {
  const g = state.practice.grow;
  if (!g) return;
  const schema = Number($('pgschema').value);
  const given = keyof($('pgadds').value);
  const answer = await classask('grow', [g.dependency, schema, g.reached.join('\n'), given.join('\n')]);
  const s = schema + 1;
  let make;
  let kind = 'bad';
  if (answer.leftout) {
    make = (w) => w.pgleftout;
  } else if (answer.unknown.length) {
    make = (w) => w.pkeyunknown(answer.unknown.join(', '));
  } else if (answer.extra.length || answer.missing.length) {
    make = (w) => w.pgwrong(s, answer.extra.length ? setof(answer.extra) : '', answer.missing.length);
  } else {
    kind = 'ok';
    g.reached = answer.reached;
    $('pgadds').value = '';
    make = (w) => w.pgright(s, setof(answer.added), setof(answer.reached)) +
                  (answer.holds ? ' ' + w.pgholds : answer.more < 0 ? ' ' + w.pgstops : '');
  }
  g.message = {kind, texts: everylanguage(make)};
  showquestionsmessage();
}

async function growdeclare(preserved) {
  const g = state.practice.grow;
  if (!g) return;
  const answer = await classask('preserved', [g.dependency, g.reached.join('\n'), preserved ? 1 : 0]);
  const z = setof(g.reached);
  const more = answer.more + 1;
  let make;
  if (answer.leftout) make = (w) => w.pgleftout;
  else if (answer.mistake === 'notyet') make = (w) => answer.more >= 0 ? w.pgnotyet(more) : w.pgnotyetlost;
  else if (answer.mistake === 'holds') make = (w) => w.pgnotlost;
  else if (answer.mistake === 'premature') make = (w) => w.pgpremature(more);
  else if (preserved) make = (w) => w.pgpreservedright(z);
  else {
    // The witness: t1 all a; t2 a on Z and b elsewhere, over the
    // attributes in the order of the result's JSON.
    const attributes = (state.answers && state.answers.attributes) || [];
    const t2 = attributes.map((a) => (g.reached.includes(a) ? 'a' : 'b'));
    make = (w) => w.pglostright(z, `(${attributes.map(() => 'a').join(', ')})`, `(${t2.join(', ')})`,
                                `(${attributes.join(', ')})`);
  }
  g.message = {kind: answer.mistake || answer.leftout ? 'bad' : 'ok', texts: everylanguage(make)};
  showquestionsmessage();
}

$('pgdep').addEventListener('change', () => {
  const d = Number($('pgdep').value);
  state.practice.grow = {dependency: d, reached: startof(d), message: null};
  showquestionsmessage();
});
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
  checkquestions();
});
