// Exercises by link: #exercise=SEED (and &level=binary|three|passes) puts
// the engine's exercise of that seed into the box, the same for everyone
// who follows the link, and &work=RECORD (from "Copy my work") with it
// shows that work checked in practice; "New exercise" makes the next one
// (the seeds taking turns at lossless and lossy) and puts its link in the
// address.

// The levels, as the menu offers them.
const LEVELS = [...document.querySelectorAll('#level option')].map((o) => o.value);

function exercisehash(seed, level) {
  return '#exercise=' + seed + (level && level !== 'any' ? '&level=' + level : '');
}

// Opens the exercise the address names; false when it names none. A link
// that means one but is mistyped (an unknown level, a part it does not
// have) opens nothing, and the page says what is wrong with it.
function openexercise(hash) {
  state.linkproblem = null;
  showexercise();
  if (!/^#exercise=/.test(hash)) return false;
  let params;
  try {
    params = new URLSearchParams(hash.slice(1));
  } catch (e) {
    params = null;
  }
  const seed = params && params.get('exercise');
  const level = params && params.has('level') ? params.get('level') : 'any';
  const work = params && params.has('work') ? params.get('work') : null;
  if (!params || !seed || [...params.keys()].some((k) => !['exercise', 'level', 'work'].includes(k)) ||
      params.getAll('exercise').length > 1 || params.getAll('level').length > 1 || params.getAll('work').length > 1) {
    const given = hash;
    state.linkproblem = everylanguage((w) => w.linkbad(given));
  } else if (!LEVELS.includes(level)) {
    state.linkproblem = everylanguage((w) => w.linklevel(level, LEVELS.map((l) => `${l} (${w['level' + l]})`)));
  }
  if (state.linkproblem) {
    showexercise();
    return false;
  }
  classask('exercise', [seed, level]).then((exercise) => {
    if (location.hash !== hash) return;
    area.readOnly = false;
    area.value = exercise.text;
    typed();
    state.input.source = {kind: 'link'};
    state.exercise = {seed: exercise.seed, level: exercise.level, serial: state.input.serial};
    $('level').value = exercise.level;
    showsource();
    showexercise();
    compute();
    if (work !== null) {
      // Practice on: it follows the input changed, and checks the work once
      // started on it.
      state.linkwork = {text: work, serial: state.input.serial};
      if (!state.practice.on) togglepractice();
    }
  }).catch(practicefailed);
  return true;
}

// The line that names the exercise in the box and its link to hand out;
// and what is wrong with a mistyped exercise link.
function showexercise() {
  const problem = $('linkproblem');
  problem.hidden = !state.linkproblem;
  say(problem, state.linkproblem ? state.linkproblem[state.lang] : '');
  const e = state.exercise;
  const line = $('exercise');
  const on = !!e && e.serial === state.input.serial;
  line.hidden = !on;
  if (!on) return;
  const w = words();
  say($('exercisename'), w.exercisename(e.seed, w['level' + e.level] || e.level));
  $('exerciselink').href = exercisehash(e.seed, e.level);
}

function newexercise() {
  const level = $('level').value;
  const last = state.exercise;
  // The next seed after the last exercise's, so that the verdicts alternate.
  const seed = last && /^\d+$/.test(last.seed) && last.seed !== '18446744073709551615'
                   ? (BigInt(last.seed) + 1n).toString()
                   : String(Math.floor(Math.random() * 1e9));
  const hash = exercisehash(seed, level);
  if (location.hash === hash) openexercise(hash);
  else location.hash = hash;
}

$('newexercise').addEventListener('click', newexercise);
window.addEventListener('hashchange', () => openexercise(location.hash));
