// The worker's side, after the engine's module (MODULE, gzipped, in
// base64) and its glue (createEngine): takes one input at a time, runs the
// tool's units on its bytes, and posts the verdict with the report as soon
// as it is known, then the explanation.
// A run that needs more memory than the module can have ends the module;
// the page gets a message and the next input a fresh module.
'use strict';

let engine = null;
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

function part(m, run, k) {
  const at = m._lossless_part(run, k) >>> 0;
  const size = m._lossless_partsize(run, k) >>> 0;
  return m.HEAPU8.slice(at, at + size);
}

function outofmemory(error, message, m) {
  return error instanceof RangeError || /OOM|memory|bad_alloc/i.test(message) ||
         (m && m.HEAPU8 && m.HEAPU8.length > 1.5 * 1024 * 1024 * 1024);
}

async function work({id, bytes, lang}) {
  let m = null;
  try {
    if (!engine) engine = instantiate();
    m = await engine;
    const input = new Uint8Array(bytes);
    const at = m._malloc(Math.max(input.length, 1));
    m.HEAPU8.set(input, at);
    const run = m._lossless_read(at, input.length);
    m._free(at);
    const lossless = m._lossless_decide(run) === 1;
    const report = part(m, run, 0);
    postMessage({id, phase: 'decided', lossless, report}, [report.buffer]);
    m._lossless_explain(run, lang === 'hu' ? 1 : 0);
    const text = part(m, run, 1);
    const page = part(m, run, 2);
    m._lossless_free(run);
    postMessage({id, phase: 'explained', text, page}, [text.buffer, page.buffer]);
  } catch (error) {
    engine = null;
    const message = String((error && error.message) || error);
    postMessage({id, phase: 'failed', memory: outofmemory(error, message, m), message});
  }
}
