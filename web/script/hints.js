// The practice's hints and its end: "What next?" (the step the tool would
// take next, as the engine's practice finds it) and, after a right
// "lossy", the counterexample the student's final tableau gives.

// The step the tool would take next, in words: while the initial tableau
// is typed, the first cell not yet right and why it holds what it holds
// (the engine's initial tableau); then the engine's next move, or the
// verdict to declare when no move is left.
async function whatnext() {
  const p = state.practice;
  if (!p.data || p.data.refusal) return;
  if (p.stage === 'initial') {
    for (let r = 1; r <= p.data.rows; ++r) {
      for (let c = 0; c < p.data.names.length; ++c) {
        if (p.entries[r - 1][c].ok) continue;
        const name = p.data.names[c];
        const a = p.data.cells[r - 1][c] === 0;
        pmessage((w) => w.pnext + (a ? w.pinschema(r, name) : w.pnotinschema(r, name)), 'hint');
        const field = $(`pcell-${r}-${c}`);
        if (field) field.focus();
        return;
      }
    }
    return;
  }
  if (p.stage === 'done') {
    pmessage((w) => w.pnextdone, 'hint');
    return;
  }
  const next = await classask('next');
  if (next.fullrow) {
    pmessage((w) => w.pnext + w.pnextlossless(next.fullrow), 'hint');
  } else if (next.moveleft) {
    const dep = dependencytext(next.dependency);
    pmessage((w) => w.pnext + w.pnextmove(dep, next.first, next.second), 'hint');
  } else {
    pmessage((w) => w.pnext + w.pnextlossy, 'hint');
  }
}

// After a right "lossy": the counterexample, the student's final tableau
// read as a relation (the engine's cells; no row of it is all a).
function showcounterexample(stage) {
  const p = state.practice;
  const on = stage === 'done' && !!p.data && !p.data.fullrow;
  $('pcounter').hidden = !on;
  if (!on) return;
  const w = words();
  const names = p.data.names;
  say($('pcountertext'), w.pcountertext(p.data.rows));
  const table = $('pcountertable');
  table.textContent = '';
  const caption = table.createCaption();
  caption.textContent = `r(${names.join(', ')})`;
  const head = table.createTHead().insertRow();
  for (const name of names) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
    head.append(th);
  }
  const body = table.createTBody();
  for (const row of p.data.cells) {
    const tr = body.insertRow();
    for (const symbol of row) {
      const td = tr.insertCell();
      td.textContent = symbolof(symbol);
      if (symbol === 0) td.className = 'a';
    }
  }
  const join = body.insertRow();
  join.className = 'join';
  for (let c = 0; c < names.length; ++c) join.insertCell().textContent = 'a';
}

$('pnext').addEventListener('click', () => whatnext().catch(practicefailed));
$('pnextcell').addEventListener('click', () => whatnext().catch(practicefailed));
