// The student's work sent to a teacher and checked: "Copy my work" gives
// the session's record as a short text (to the clipboard where the
// browser allows it, and in a selected read-only box), with a link when
// the input is a page exercise (the exercise's link and the record);
// "Check a student's work" replays a record pasted (or such a link
// pasted, the engine reading the record out of it), or brought by such a
// link, through the engine (lossless_sessionreplay, the student's own
// session untouched) and shows each move with its check, right or wrong
// and why, in the page's language.

// The exercise link of the input in the box, with the work, or '' when
// the input is no exercise of the page (or the link would be too long).
function worklink(record) {
  const e = state.exercise;
  if (!e || e.serial !== state.input.serial) return '';
  const link = location.href.replace(/#.*$/, '') + exercisehash(e.seed, e.level) + '&work=' + encodeURIComponent(record);
  return link.length > LINKED ? '' : link;
}

async function copywork() {
  const serial = state.practice.serial;
  const {record} = await classask('record');
  if (serial !== state.practice.serial) return;
  const box = $('pworktext');
  $('pcopybox').hidden = false;
  box.value = record;
  const link = worklink(record);
  $('pworklink').hidden = !link;
  if (link) $('pworklink').href = link;
  let copied = false;
  try {
    if (navigator.clipboard && window.isSecureContext) {
      await navigator.clipboard.writeText(record);
      copied = true;
    }
  } catch (e) {
    copied = false;
  }
  box.focus();
  box.select();
  const moves = record.split(' ').length - 2;
  state.copied = everylanguage((w) => (copied ? w.pcopied(moves) : w.pcopyselect(moves)));
  showwork();
}

// Replays the record through the engine for the input in the box, and
// shows it.
async function reviewwork(text) {
  const p = state.practice;
  if (!p.data || p.data.refusal || p.serial !== state.input.serial) return;
  const serial = p.serial;
  const linked = await classask('linked', [text.trim()]);
  if (serial !== p.serial) return;
  if (linked.fault) {
    state.review = {fault: 'link' + linked.fault, position: linked.position, escape: linked.escape, moves: []};
    showwork();
    return;
  }
  const answer = await classask('replay', [linked.record, 0]);
  if (serial !== p.serial) return;
  state.review = {fault: answer.fault, position: answer.position, moves: answer.moves};
  showwork();
}

// A move replayed, in the student's terms: what it was, then its check.
function reviewedmove(w, move) {
  const {kind, numbers: n, sets, code, check} = move;
  const session = state.practice.session;
  const dep = (d) => (session.dependencies[d] ? session.dependencies[d].text : w.rnodependency(d));
  const right = code === '';
  let what;
  let why;
  switch (kind) {
    case 'c': {
      const m = {dependency: n[0], first: n[1], second: n[2]};
      what = w.rchase(state.practice.data.dependencies[n[0]] ? dependencytext(n[0]) : w.rnodependency(n[0]), n[1], n[2]);
      const names = state.practice.data.names;
      why = right ? w.pright + check.changes.map((c) => w.pchange(names[c.column], symbolof(c.old), symbolof(c.new), c.rows)).join('; ')
                  : w.pwrong + movemistake(w, check, m);
      break;
    }
    case 'u': case 'r':
      what = kind === 'u' ? w.pundo : w.predo;
      why = right ? (kind === 'u' ? w.pundone : w.predone) : kind === 'u' ? w.rnoundo : w.rnoredo;
      break;
    case 'v':
      what = w.rverdict(n[0] ? w.lossless : w.lossy);
      why = code === 'wrongverdict' ? w.rwrongverdict : verdictmessage(w, check, n[0] === 1);
      break;
    case 'g':
      what = w.rgrow(session.letter, dep(n[0]), n[1], setnames(sets[0]));
      why = right ? w.rgrowright(setnames(check.added)) : growmessage(w, check, code, n[1], false);
      break;
    case 'p':
      what = w.rgrowdeclare(dep(n[0]), n[1] === 1);
      why = right ? (n[1] ? w.rpreserved(session.letter) : w.rlost(session.letter, setnames(check.witness))) : growmessage(w, check, code, 0, n[1] === 1);
      break;
    case 'k':
      what = w.rkey(setnames(sets[0]));
      why = keymessage(w, sets[0], check);
      break;
    case 'l':
      what = w.rkeys(sets.map((s) => setnames(s)));
      why = keysmessage(w, sets, check);
      break;
    case 'a':
      what = w.rrule(setnames(sets[0]));
      why = rulemessage(w, code, check, sets[0], false);
      break;
    case 'd':
      what = w.rruleverdict(n[0] ? w.lossless : w.lossy);
      why = rulemessage(w, code, check, [], n[0] === 1);
      break;
    case 'x':
      what = w.rrepair(schemanames(sets[0]));
      why = repairmessage(w, code, check, sets[0]);
      break;
    default:
      what = move.token;
  }
  if (code === 'badmove') why = w.rbadmove;
  if (code === 'nocolumn') why = w.rnocolumn;
  return {text: `${right ? '✓' : '✗'} ${what}: ${why}`, right};
}

// The copy's answer, and the work checked, in the page's language.
function showwork() {
  const w = words();
  const copied = $('pcopied');
  copied.hidden = !state.copied;
  say(copied, state.copied ? state.copied[state.lang] : '');
  const r = state.review;
  $('previewresult').hidden = !r;
  if (!r) return;
  const list = $('previewmoves');
  list.textContent = '';
  if (r.fault) {
    say($('previewsummary'), w.rrefused(recordfault(w, r.fault, r.position, r.escape)));
    $('previewsummary').dataset.kind = 'bad';
    return;
  }
  let right = 0;
  for (const move of r.moves) {
    const shown = reviewedmove(w, move);
    if (shown.right) ++right;
    const li = document.createElement('li');
    li.dataset.kind = shown.right ? 'ok' : 'bad';
    sayflow(li, shown.text);
    list.append(li);
  }
  $('previewsummary').dataset.kind = '';
  say($('previewsummary'), w.rsummary(r.moves.length, right));
}

function togglereview() {
  const form = $('previewform');
  form.hidden = !form.hidden;
  $('previewopen').setAttribute('aria-expanded', String(!form.hidden));
  if (!form.hidden) $('previewtext').focus();
}

$('pcopy').addEventListener('click', () => copywork().catch(practicefailed));
$('previewopen').addEventListener('click', togglereview);
$('previewform').addEventListener('submit', (e) => {
  e.preventDefault();
  reviewwork($('previewtext').value).catch(practicefailed);
});
