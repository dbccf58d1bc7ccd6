// The engine's answers to the student in the student's terms: symbols as
// a and bN, dependencies as written, a move and its changes, and why a
// move or a cell is wrong.

const symbolof = (n) => (n === 0 ? 'a' : 'b' + n);

// The names of columns, as a list.
function columnnames(columns) {
  return columns.map((c) => state.practice.data.names[c]).join(', ');
}

function dependencytext(d) {
  return state.practice.data.dependencies[d].text;
}

// A move made, in the student's terms.
function movetext(w, applied) {
  const {dependency, first, second, changes} = applied;
  const names = state.practice.data.names;
  return w.pmove(dependencytext(dependency), first, second,
                 changes.map((c) => w.pchange(names[c.column], symbolof(c.old), symbolof(c.new), c.rows)));
}

// Why a move is wrong, in the student's terms.
function movemistake(w, check, move) {
  const names = state.practice.data.names;
  const dep = move.dependency < state.practice.data.dependencies.length ? dependencytext(move.dependency) : '';
  switch (check.mistake) {
    case 'norow': return w.pnorow(check.row);
    case 'nodependency': return w.pnodependency;
    case 'samerow': return w.psamerow;
    case 'noleft': return w.pnoleft(dep);
    case 'noright': return w.pnoright(dep);
    case 'disagree':
      return w.pdisagree(move.first, move.second, names[check.column],
                         symbolof(check.firstsymbol), symbolof(check.secondsymbol));
    case 'agree':
      return w.pagree(dep, move.first, move.second,
                      columnnames(state.practice.data.dependencies[move.dependency].right));
    case 'notright': return w.pnotright(names[check.column], dep);
    case 'agreethere': return w.pagreethere(names[check.column]);
    case 'notsmaller':
      return w.pnotsmaller(names[check.column], symbolof(check.given), symbolof(check.old), symbolof(check.new));
    case 'badsymbol': return w.pbadsymbol(symbolof(check.given));
    case 'unreadable': return w.punreadable;
    default: return check.mistake;
  }
}

// Why a cell of the initial tableau is wrong.
function cellmistake(w, check, row, column) {
  const name = state.practice.data.names[column];
  switch (check.mistake) {
    case 'inschema': return w.pinschema(row, name);
    case 'notinschema': return w.pnotinschema(row, name);
    case 'ownsymbol': return w.pownsymbol(row, name);
    case 'badsymbol': return w.pcellbad(row, name);
    case 'unreadable': return w.pcellunreadable(row, name);
    default: return check.mistake;
  }
}

