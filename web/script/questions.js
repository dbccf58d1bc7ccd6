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
  for (const [id, q] of [['pquestionsmessage', state.practice.questions], ['ptrykeymessage', state.practice.trykey]]) {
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
