// The worker client: the worker runs the engine from the script the page
// carries (started from a blob: address, since the page fetches nothing);
// jobs go to it one at a time and what comes back goes to the callback,
// marked with the job's id. The worker keeps the model of the last input
// it ran, so that its explanation can be written again in another
// language without another chase; the client knows which input that is.

// A job still going after this many milliseconds when another is sent is
// stopped with its worker rather than waited for.
const PATIENCE = 300;

// Starts a worker for client (state.worker); its messages go to received.
function startworker(client, received) {
  const src = document.getElementById('engine').textContent;
  // The address is kept while the worker lives: not every browser has read
  // the script by the time the constructor returns.
  client.url = URL.createObjectURL(new Blob([src], {type: 'text/javascript'}));
  client.handle = new Worker(client.url);
  client.handle.onmessage = (e) => {
    const m = e.data;
    const job = client.job;
    if (job && m.id === job.id) {
      if (m.phase === 'decided') client.kept = job.serial;
      if (m.phase === 'failed') client.kept = 0;
    }
    received(m);
  };
  client.handle.onerror = (e) => {
    e.preventDefault();
    const id = client.job ? client.job.id : client.lastid;
    stopworker(client);
    received({id, phase: 'failed', memory: false, message: e.message || 'worker error'});
  };
}

function stopworker(client) {
  if (client.handle) client.handle.terminate();
  if (client.url) URL.revokeObjectURL(client.url);
  client.handle = null;
  client.url = null;
  client.kept = 0;
}

// Sends a job (kind, serial, lang, and the fields and the buffers to move
// that make() gives); returns its id. A job that cannot be sent fails at
// once, through received.
function send(client, {kind, serial = 0, lang = ''}, make, received) {
  if (client.job && Date.now() - client.job.started > PATIENCE) stopworker(client);
  if (!client.handle) startworker(client, received);
  const id = ++client.lastid;
  client.job = {id, kind, started: Date.now(), serial, lang};
  try {
    const [fields, transfer] = make();
    client.handle.postMessage({id, kind, lang, ...fields}, transfer);
  } catch (e) {
    // No memory for the copy that goes to the worker.
    received({id, phase: 'failed', memory: e instanceof RangeError, message: String(e.message || e)});
  }
  return id;
}

// Asks for the engine's list of languages (phase 'languages').
function asklanguages(client, received) {
  return send(client, {kind: 'languages'}, () => [{}, []], received);
}

// Sends bytes to be run in language lang, for the input of the serial
// given. Its messages (phase 'decided', then 'explained' or 'failed') come
// to received.
function ask(client, {bytes, lang, serial}, received) {
  client.kept = 0;
  return send(client, {kind: 'run', serial, lang}, () => {
    const copy = bytes.slice();
    return [{bytes: copy.buffer}, [copy.buffer]];
  }, received);
}

// Asks for the explanation of the input of the serial given in language
// lang, from the model the worker kept of its run (phase 'explained' or
// 'failed'); returns 0, sending nothing, when the worker holds no model of
// that input.
function rewrite(client, {lang, serial}, received) {
  if (client.job && Date.now() - client.job.started > PATIENCE) stopworker(client);
  if (!client.handle || client.kept !== serial) return 0;
  return send(client, {kind: 'write', serial, lang}, () => [{}, []], received);
}
