// The worker's side, after the engine's module (MODULE, gzipped, in
// base64) and its glue (createEngine): takes one message at a time —
//   {id, kind: 'languages'}           the engine's list of languages;
//   {id, kind: 'run', bytes, lang}    an input: its verdict with the report
//                                     as soon as it is known, then its
//                                     explanation in lang (text, page, the
//                                     whole result as JSON, LaTeX, and the
//                                     3NF and BCNF decompositions as input
//                                     files);
//   {id, kind: 'write', lang}         the last input's explanation again, in
//                                     lang, from the model kept of its run;
//   {id, kind: 'class', op, args}     the classroom's (see classwork)
// — and posts phase 'languages', 'decided', 'explained', 'class' or 'failed'.
// The chase runs once per input. A run that needs more memory than the
// module can have ends the module; the page gets a message and the next
// input a fresh module.
'use strict';

let engine = null;
let kept = 0;  // the Run of the last input, while the module lives
let practice = 0;  // the SessionRoom of the practice going on, likewise
let queue = Promise.resolve();

onmessage = (event) => {
  queue = queue.then(() => work(event.data));
};

async function instantiate() {
  const packed = Uint8Array.from(atob(MODULE), (c) => c.charCodeAt(0));
  // Straight from the bytes, not through a Blob: a worker of a page opened
  // from a file may not read a Blob (WebKit refuses every such read).
  const stream = new Response(packed).body.pipeThrough(new DecompressionStream('gzip'));
  const wasmBinary = new Uint8Array(await new Response(stream).arrayBuffer());
  return createEngine({wasmBinary, print() {}, printErr() {}, onAbort() {}});
}

function bytesat(m, at, size) {
  return m.HEAPU8.slice(at >>> 0, (at >>> 0) + (size >>> 0));
}

function cstring(m, at) {
  const heap = m.HEAPU8;
  let end = at;
  while (heap[end]) ++end;
  return new TextDecoder('utf-8').decode(heap.subarray(at, end));
}

function outofmemory(error, message, m) {
  return error instanceof RangeError || /OOM|memory|bad_alloc/i.test(message) ||
         (m && m.HEAPU8 && m.HEAPU8.length > 1.5 * 1024 * 1024 * 1024);
}

// Writes the kept Run's explanation in lang and posts it.
function explained(m, id, lang) {
  const code = new TextEncoder().encode(lang + '\0');
  const at = m._malloc(code.length);
  m.HEAPU8.set(code, at);
  const written = m._lossless_write(kept, at);
  m._free(at);
  if (!written) throw new Error(`no language ${lang}`);
  const text = bytesat(m, m._lossless_text(kept), m._lossless_textsize(kept));
  const page = bytesat(m, m._lossless_page(kept), m._lossless_pagesize(kept));
  const json = bytesat(m, m._lossless_json(kept), m._lossless_jsonsize(kept));
  const latex = bytesat(m, m._lossless_latex(kept), m._lossless_latexsize(kept));
  const synthesis = bytesat(m, m._lossless_synthesisfile(kept), m._lossless_synthesisfilesize(kept));
  const bcnf = bytesat(m, m._lossless_bcnffile(kept), m._lossless_bcnffilesize(kept));
  postMessage({id, phase: 'explained', lang, text, page, json, latex, synthesis, bcnf},
              [text.buffer, page.buffer, json.buffer, latex.buffer, synthesis.buffer, bcnf.buffer]);
}

// Reads the input into a new Run in place of the last one and decides it:
// by the explanation's one chase, keeping its model, or, when that does
// not fit, by the chase alone in a fresh module. The verdict is posted as
// soon as the chase has given it: the rest of the explanation's model (the
// exercise's other questions) is made after it, for the explanation.
async function decided(id, bytes) {
  let m = await engine;
  if (kept) m._lossless_free(kept);
  kept = 0;
  let told = false;
  const tell = (lossless, at, size) => {
    told = true;
    const report = bytesat(m, at, size);
    postMessage({id, phase: 'decided', lossless: lossless === 1, report}, [report.buffer]);
  };
  const read = () => {
    m.decided = tell;
    const input = new Uint8Array(bytes);
    const at = m._malloc(Math.max(input.length, 1));
    m.HEAPU8.set(input, at);
    kept = m._lossless_read(at, input.length);
    m._free(at);
  };
  read();
  try {
    m._lossless_decide(kept);
  } catch (error) {
    // Past the verdict, the explanation alone did not fit: said as such.
    if (told || !outofmemory(error, String((error && error.message) || error), m)) throw error;
    engine = instantiate();
    m = await engine;
    kept = 0;
    read();
    const lossless = m._lossless_decidealone(kept);
    tell(lossless, m._lossless_report(kept), m._lossless_reportsize(kept));
  }
  return m;
}

// Runs fn with a copy of text (UTF-8, NUL-ended) in the module's memory.
function withstring(m, text, fn) {
  const code = new TextEncoder().encode(text + '\0');
  const at = m._malloc(code.length);
  m.HEAPU8.set(code, at);
  try {
    return fn(at);
  } finally {
    m._free(at);
  }
}

// The classroom's operations, each answered by the engine's JSON text,
// posted as it is (phase 'class', answer): 'start' a session of every
// practice on bytes in place of the one before ({session, chase}), then
// on it 'state' (the same); the chase's finer checks, which only read it:
// 'initial' [row, column, text], 'check' [dependency, first, second],
// 'symbol' [the same, column, text], 'next' (the step the tool would take
// next); every move, the chase's made, undone, redone and its verdict as
// the other practices' ('play' [the move's token]); 'hint' [what],
// 'record', 'replay' [record, 1 to keep it as the session, 0 to check
// it only], 'linked' [a record or a link with one: the record]; and 'exercise' [seed text, level name].
function classwork(m, id, op, args, bytes) {
  let answer;
  if (op === 'exercise') {
    answer = withstring(m, args[0], (seed) => withstring(m, args[1], (level) =>
        cstring(m, m._lossless_exercise(seed, level))));
  } else {
    if (op === 'start') {
      if (practice) m._lossless_sessionfree(practice);
      practice = 0;
      const input = new Uint8Array(bytes);
      const at = m._malloc(Math.max(input.length, 1));
      m.HEAPU8.set(input, at);
      practice = m._lossless_session(at, input.length);
      m._free(at);
    }
    if (!practice) throw new Error('no practice');
    const p = practice;
    const [a, b, c, d, e] = args || [];
    const call = {
      start: () => m._lossless_sessionstate(p),
      state: () => m._lossless_sessionstate(p),
      initial: () => withstring(m, c, (t) => m._lossless_practiceinitial(p, a, b, t)),
      check: () => m._lossless_practicecheck(p, a, b, c),
      symbol: () => withstring(m, e, (t) => m._lossless_practicesymbol(p, a, b, c, d, t)),
      next: () => m._lossless_practicenext(p),
      play: () => withstring(m, a, (t) => m._lossless_sessionplay(p, t)),
      hint: () => withstring(m, a, (t) => m._lossless_sessionhint(p, t)),
      record: () => m._lossless_sessionrecord(p),
      replay: () => withstring(m, a, (t) => m._lossless_sessionreplay(p, t, b ? 1 : 0)),
      linked: () => withstring(m, a, (t) => m._lossless_sessionlinked(p, t)),
    }[op];
    if (!call) throw new Error(`no classroom operation ${op}`);
    answer = cstring(m, call());
  }
  postMessage({id, phase: 'class', answer});
}

async function work({id, kind, bytes, lang, op, args}) {
  let m = null;
  try {
    if (!engine) engine = instantiate();
    m = await engine;
    if (kind === 'class') {
      classwork(m, id, op, args, bytes);
      return;
    }
    if (kind === 'languages') {
      postMessage({id, phase: 'languages', list: cstring(m, m._lossless_languages())});
      return;
    }
    if (kind === 'run') m = await decided(id, bytes);
    else if (!kept) throw new Error('no input to write again');
    explained(m, id, lang);
  } catch (error) {
    engine = null;
    kept = 0;
    practice = 0;
    const message = String((error && error.message) || error);
    postMessage({id, phase: 'failed', memory: outofmemory(error, message, m), message});
  }
}
