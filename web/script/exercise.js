// Exercises by link: #exercise=SEED (and &level=binary|three|passes) puts
// the engine's exercise of that seed into the box, the same for everyone
// who follows the link; "New exercise" makes the next one (the seeds
// taking turns at lossless and lossy) and puts its link in the address.

const EXERCISELINK = /^#exercise=([^&]*)(?:&level=([a-z]*))?$/;

function exercisehash(seed, level) {
  return '#exercise=' + seed + (level && level !== 'any' ? '&level=' + level : '');
}

// Opens the exercise the address names; false when it names none.
function openexercise(hash) {
  const m = EXERCISELINK.exec(hash);
  if (!m) return false;
  let seed;
  try {
    seed = decodeURIComponent(m[1]);
  } catch (e) {
    seed = m[1];
  }
  classask('exercise', [seed, m[2] || 'any']).then((exercise) => {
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
  }).catch((e) => {
    pmessage(words().failed + String(e.message || e), 'bad');
  });
  return true;
}

// The line that names the exercise in the box and its link to hand out.
function showexercise() {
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
