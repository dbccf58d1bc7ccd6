// The classroom's worker, apart from the one that runs the box's input (so
// that a run never stops a practice): the engine's practice session and its
// exercises, each operation answered in order by the engine's JSON.

// Sends an operation (see worker.js) and gives a promise of its answer.
function classask(op, args = [], bytes) {
  const c = state.classroom;
  if (!c.handle) {
    const src = document.getElementById('engine').textContent;
    c.url = URL.createObjectURL(new Blob([src], {type: 'text/javascript'}));
    c.handle = new Worker(c.url);
    c.handle.onmessage = (e) => {
      const m = e.data;
      const waiting = c.waiting.get(m.id);
      if (!waiting) return;
      c.waiting.delete(m.id);
      if (m.phase === 'class') waiting.resolve(JSON.parse(m.answer));
      else waiting.reject(new Error(m.message || 'failed'));
    };
    c.handle.onerror = (e) => {
      e.preventDefault();
      for (const w of c.waiting.values()) w.reject(new Error(e.message || 'worker error'));
      c.waiting.clear();
      c.handle.terminate();
      URL.revokeObjectURL(c.url);
      c.handle = null;
      c.url = null;
      state.practice.data = null;
    };
  }
  const id = ++c.lastid;
  return new Promise((resolve, reject) => {
    c.waiting.set(id, {resolve, reject});
    const copy = bytes ? bytes.slice() : null;
    c.handle.postMessage({id, kind: 'class', op, args, bytes: copy && copy.buffer},
                         copy ? [copy.buffer] : []);
  });
}

