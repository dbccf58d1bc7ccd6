// The worker client: the worker runs the engine from the script the page
// carries (started from a blob: address, since the page fetches nothing);
// runs go to it one at a time and what comes back goes to the callback,
// marked with the run's id.

// A run still going after this many milliseconds when another is sent is
// stopped with its worker rather than waited for.
const PATIENCE = 300;

// Starts a worker for client (state.worker); its messages go to received.
function startworker(client, received) {
  const src = document.getElementById('engine').textContent;
  // The address is kept while the worker lives: not every browser has read
  // the script by the time the constructor returns.
  client.url = URL.createObjectURL(new Blob([src], {type: 'text/javascript'}));
  client.handle = new Worker(client.url);
  client.handle.onmessage = (e) => received(e.data);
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
}

// Sends bytes to be run in language lang, for the input of the serial
// given; returns the run's id. Its messages (phase 'decided', then
// 'explained' or 'failed') come to received.
function ask(client, {bytes, lang, serial}, received) {
  if (client.job && Date.now() - client.job.started > PATIENCE) stopworker(client);
  if (!client.handle) startworker(client, received);
  const id = ++client.lastid;
  client.job = {id, started: Date.now(), serial, lang};
  try {
    const copy = bytes.slice();
    client.handle.postMessage({id, bytes: copy.buffer, lang}, [copy.buffer]);
  } catch (e) {
    // No memory for the copy that goes to the worker.
    received({id, phase: 'failed', memory: e instanceof RangeError, message: String(e.message || e)});
  }
  return id;
}
