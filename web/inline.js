// node inline.js WEBDIR ENGINE.js EXAMPLE VERSION OUT.html
//
// Makes the one self-contained page: page.html with the style, the page's
// script (its parts in script/, joined in one scope), the worker's script
// (the engine's module, gzipped and in base64, the engine's glue, then
// worker.js) and the bundled example put in place.
// The page's policy lets only its own script run (by its hash), the worker
// start from a blob: and the module compile; it allows no fetch of any
// kind.
'use strict';

const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const vm = require('vm');
const zlib = require('zlib');

const [webdir, enginefile, examplefile, version, out] = process.argv.slice(2);
const read = (f) => fs.readFileSync(f, 'utf8');

const escape = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// Script text inside a script element ends at the first "</script"; "<!--"
// and "<script" change how the parser reads it. None may be in the text.
function scriptsafe(what, s) {
  const bad = /<\/script|<!--|<script/i.exec(s);
  if (bad) throw new Error(`${what} holds "${bad[0]}" and cannot be inlined`);
  return s;
}

const style = read(path.join(webdir, 'style.css'));
// The page's script, its parts in the order they build on one another
// (page.js, the start, last), in one function's scope: each part's names
// are the others' and nothing is left on the window. Compiled here once,
// so that a clash of names fails the build, not the page.
const SCRIPT = ['words.js', 'bytes.js', 'state.js', 'client.js', 'view.js', 'classroom.js',
                'session.js', 'reasons.js', 'practice.js', 'hints.js', 'questions.js', 'further.js',
                'exercise.js', 'work.js', 'page.js'];
const script = scriptsafe('the page\'s script', "(() => {\n'use strict';\n" +
    SCRIPT.map((f) => read(path.join(webdir, 'script', f))).join('\n') + '})();\n');
new vm.Script(script, {filename: 'script'});
const wasm = zlib.gzipSync(fs.readFileSync(enginefile.replace(/\.js$/, '.wasm')), {level: 9});
const engine = scriptsafe('the worker', `const MODULE = '${wasm.toString('base64')}';\n` +
                          read(enginefile) + '\n' + read(path.join(webdir, 'worker.js')));
const example = read(examplefile);
const hash = crypto.createHash('sha256').update(script, 'utf8').digest('base64');
const policy = [
  "default-src 'none'",
  `script-src 'sha256-${hash}' 'wasm-unsafe-eval'`,
  'worker-src blob:',
  "style-src 'unsafe-inline'",
  'img-src data:',
  "form-action 'none'",
  "base-uri 'none'",
].join('; ');

// Replaced in one pass, so that nothing put in is read for markers again.
const parts = {
  POLICY: policy, STYLE: style, EXAMPLE: escape(example), VERSION: escape(version),
  ENGINE: engine, SCRIPT: script,
};
const page = read(path.join(webdir, 'page.html')).replace(/@([A-Z]+)@/g, (m, k) => {
  if (!(k in parts)) throw new Error(`page.html: unknown marker ${m}`);
  return parts[k];
});
fs.writeFileSync(out + '.part', page);
fs.renameSync(out + '.part', out);
