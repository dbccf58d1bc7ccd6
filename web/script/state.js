// The page's state: everything it keeps from one event to the next,
// declared here whole. The other parts read and change these fields and
// add none (the objects are sealed, so a misspelt field is an error).

// What the result area holds, and for which run.
function blankresult() {
  return Object.seal({
    decidedfor: 0,          // the id of the run whose verdict is shown, 0 for none
    lossless: undefined,    // the verdict shown, when there is one
    pending: false,         // the verdict is withheld: the input changed long ago
    error: null,            // why the input was not decided
    memory: false,          // ... because it needed more memory than there is
    explainerror: null,     // why the explanation of a decided input failed
    explainmemory: false,   // ... because it needed more memory than there is
    empty: false,           // the input has no schema: nothing to decide
  });
}

const state = Object.seal({
  lang: 'en',               // the code of the language the page is in
  languages: [],            // the engine's: [{code, name}], the first the default
  input: Object.seal({
    bytes: new Uint8Array(0),  // what is in the box, as the tool reads it
    // Where the bytes came from: 'typed', 'file' (name, size; large when
    // only its head is shown), 'paste' (a large one, kept apart: size,
    // large) or 'link'.
    source: {kind: 'typed'},
    serial: 0,              // counts the changes of the input
  }),
  worker: Object.seal({
    handle: null,           // the Worker, while one runs
    url: null,              // the blob: address it was started from
    job: null,              // {id, kind, started, serial, lang} of the job sent last, until it ends
    lastid: 0,
    kept: 0,                // the serial of the input whose model the worker keeps, 0 for none
  }),
  result: blankresult(),
  timers: Object.seal({debounce: 0, ticker: 0, practice: 0}),
  // The downloads' blob: addresses.
  urls: Object.seal({report: null, page: null, textfile: null, json: null, latex: null}),
  unframed: null,           // the explanation's page, while it waits to be framed
  answers: null,            // the result's JSON, parsed, while its answers are shown
  decompositions: null,     // with them, the 3NF and BCNF decompositions' input files (bytes)
  // Practice: the student's chase of the input in the box, checked.
  practice: Object.seal({
    on: false,              // the page checks the student's work instead of showing the answer
    serial: 0,              // the input's serial the practice is on
    data: null,             // the engine's state of it: names, tableau, moves made
    stage: 'initial',       // 'initial' (the tableau typed), 'steps', 'done' (a right verdict)
    entries: [],            // the initial tableau as typed: [row][column] {text, ok, why}
    pending: null,          // the move checked, waiting for its new symbols: {move, changes}
    reference: null,        // the tool's own chase, once the verdict is right
    // The answer last said to the student, and to the questions after the
    // chase: {texts: {language code: text}, kind 'ok' or 'bad'}, or null.
    message: null,
    questions: null,
    trykey: null,           // the answer to the key tried, likewise
    // The preservation test by hand: the dependency chosen and the answer.
    grow: null,             // {dependency, message} or null
    // The engine's session of every practice (PracticeSession): the names
    // over the attributes, the growing set's letter, the schemas, each
    // dependency's set grown, the two-schema rule's stage, the moves'
    // tokens and codes; every move goes to it, so that its record is the
    // student's whole work.
    session: null,
    rule: null,             // the answer to the two-schema rule's last step, as message is
    repair: null,           // the answer to the schema proposed as the repair, likewise
    hash: '',               // the input's hash, as the session's record holds it
    kept: null,             // what is said of the work kept in the browser, as message is
  }),
  // "Check a student's work": the record pasted and its replay, move by
  // move with each check, or why it was refused ({fault, position,
  // moves}); null when none is shown. And the work an exercise link
  // brought, to be checked once its practice has started.
  review: null,
  linkwork: null,
  copied: null,             // what "Copy my work" said, as practice.message is
  // The classroom's worker (practice and exercises), apart from the run's.
  classroom: Object.seal({handle: null, url: null, lastid: 0, waiting: new Map()}),
  exercise: null,           // the exercise last opened: {seed, level, serial of its input}
  linkproblem: null,        // what is wrong with the exercise link followed: {language code: text}, or null
});
