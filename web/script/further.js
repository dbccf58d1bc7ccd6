// The rest of the exercise after the chase: the two-schema rule, where it
// applies (exactly two schemas: R1 ∩ R2, its closure, then the verdict),
// and, after a lossy chase, the repair (a schema proposed to add, chased
// by the engine with the decomposition). Each answer is a move of the
// student's session (session.js), checked by the engine's RulePractice and
// checkrepair; "What next?" asks the engine's hint.

// The rule's and the repair's parts as the session says: shown when they
// apply, the field's label the stage's.
function showfurther() {
  const p = state.practice;
  const session = p.session;
  const w = words();
  const rule = !!session && session.rule;
  $('prule').hidden = !rule;
  if (rule) {
    const [r1, r2] = session.schemas;
    say($('prschemas'), w.prschemas(setnames(r1), setnames(r2)));
    const stage = session.stage;
    say($('prsetlabel'), stage === 'common' ? w.prcommon : w.prclosure);
    const sets = stage === 'common' || stage === 'closure';
    $('prset').disabled = !sets;
    $('prcheck').disabled = !sets;
    $('prlossless').disabled = stage !== 'verdict';
    $('prlossy').disabled = stage !== 'verdict';
  }
  $('prepair').hidden = !(session && p.stage === 'done' && p.data && !p.data.fullrow);
}

// What a step of the rule answers.
function rulemessage(w, code, check, given, lossless) {
  const stage = check.stage;
  switch (code) {
    case '':
      if (stage === 'common') return w.prcommonright(setnames(given));
      if (stage === 'closure') return w.prclosureright(setnames(given));
      return w.prverdictright(lossless);
    case 'extra': return w.prextra(stage === 'closure', setnames(check.extra));
    case 'lacking': return w.prlacking(stage === 'closure', check.lacking.length);
    case 'verdict': return w.prverdictwrong(lossless);
    case 'otherstage': return w.protherstage(stage);
    case 'done': return w.prdone;
    case 'notwo': return w.prnotwo;
    default: return code;
  }
}

async function ruleanswer() {
  const p = state.practice;
  const {columns, unknown} = columnsof($('prset').value);
  let make;
  let kind = 'bad';
  if (unknown.length) {
    make = (w) => w.pkeyunknown(unknown.join(', '));
  } else {
    const answer = await play('a' + writeset(columns));
    if (answer.code === 'full') return;
    const {code, check} = answer;
    if (!code) {
      kind = 'ok';
      $('prset').value = '';
    }
    make = (w) => rulemessage(w, code, check, columns, false);
  }
  p.rule = {kind, texts: everylanguage(make)};
  showquestionsmessage();
  if (kind === 'ok') $(p.session.stage === 'verdict' ? 'prlossless' : 'prset').focus();
}

async function ruledeclare(lossless) {
  const p = state.practice;
  const answer = await play(lossless ? 'd1' : 'd0');
  if (answer.code === 'full') return;
  const {code, check} = answer;
  p.rule = {kind: code ? 'bad' : 'ok', texts: everylanguage((w) => rulemessage(w, code, check, [], lossless))};
  showquestionsmessage();
}

async function rulehint() {
  const hint = await classask('hint', ['a']);
  if (hint.next !== 'rule' || !hint.applies) return;
  const set = hint.set;
  const make = {
    common: (w) => w.prnextcommon(setnames(set)),
    closure: (w) => w.prnextclosure(setnames(set)),
    verdict: (w) => w.prnextverdict(hint.lossless, hint.holdsfirst, hint.holdssecond),
    done: (w) => w.prnextdone,
  }[hint.stage];
  state.practice.rule = {kind: 'hint', texts: everylanguage((w) => w.pnext + make(w))};
  showquestionsmessage();
}

// What a schema proposed as the repair answers (RepairCheck): whether the
// decomposition with it is lossless (the row all a), and whether it is
// minimal (a name that could go).
function repairmessage(w, code, check, given) {
  const set = schemanames(given);
  const rows = state.practice.session.schemas.length + 1;
  switch (code) {
    case '': {
      const droppable = check.droppable >= 0 ? state.practice.session.names[check.droppable] : '';
      return w.pxright(set, rows, check.fullrow) + ' ' + (droppable ? w.pxnotminimal(droppable) : w.pxminimal);
    }
    case 'stilllossy': return w.pxlossy(set, rows);
    case 'notneeded': return w.pxnotneeded;
    default: return code;
  }
}

async function repairpropose() {
  const p = state.practice;
  const {columns, unknown} = columnsof($('pxset').value);
  if (!columns.length && !unknown.length) return;
  let make;
  let kind = 'bad';
  if (unknown.length) {
    make = (w) => w.pkeyunknown(unknown.join(', '));
  } else {
    const answer = await play('x' + writeset(columns));
    if (answer.code === 'full') return;
    const {code, check} = answer;
    if (!code) kind = 'ok';
    make = (w) => repairmessage(w, code, check, columns);
  }
  p.repair = {kind, texts: everylanguage(make)};
  showquestionsmessage();
}

async function repairhint() {
  const hint = await classask('hint', ['x']);
  if (hint.next !== 'repair') return;
  const set = hint.repair;
  state.practice.repair = {kind: 'hint', texts: everylanguage((w) => w.pnext + (set.length ? w.pxnext(schemanames(set)) : w.pxnextnone))};
  showquestionsmessage();
}

// Enter in a field checks it, as its button does.
function onenter(id, action) {
  $(id).addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    action().catch(practicefailed);
  });
}

$('prcheck').addEventListener('click', () => ruleanswer().catch(practicefailed));
onenter('prset', ruleanswer);
$('prlossless').addEventListener('click', () => ruledeclare(true).catch(practicefailed));
$('prlossy').addEventListener('click', () => ruledeclare(false).catch(practicefailed));
$('prnext').addEventListener('click', () => rulehint().catch(practicefailed));
$('pxcheck').addEventListener('click', () => repairpropose().catch(practicefailed));
onenter('pxset', repairpropose);
$('pxnext').addEventListener('click', () => repairhint().catch(practicefailed));
