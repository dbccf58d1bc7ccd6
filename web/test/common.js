// What the browser tests and the benchmark share besides the drivers: the
// large generated input, the base64url of a link, and how the page shows
// the explanation's bytes as text.
'use strict';

// schemas schema lines of 2 to 18 names out of 200, then 200 dependencies
// of one or two left and one to three right names: about 9 MB for 200,000
// schemas. The same bytes on every call.
function bigschemas(schemas) {
  let seed = 12345;
  const next = () => {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    return seed >>> 8;
  };
  const names = (n) => Array.from({length: n}, () => 'A' + (next() % 200)).join(',');
  const lines = [];
  for (let i = 0; i < schemas; ++i) lines.push(names(2 + next() % 17));
  lines.push('');
  for (let d = 0; d < 200; ++d) lines.push(names(1 + next() % 2) + '->' + names(1 + next() % 3));
  return Buffer.from(lines.join('\n') + '\n', 'latin1');
}

function base64url(bytes) {
  return Buffer.from(bytes).toString('base64url');
}

// The explanation's bytes as the page shows them: UTF-8 where they are
// valid UTF-8, every other byte as its windows-1252 character.
function decodetext(bytes) {
  const utf8 = new TextDecoder('utf-8', {fatal: true});
  try {
    return utf8.decode(bytes);
  } catch (e) {
    // mixed below
  }
  const single = new TextDecoder('windows-1252');
  let out = '';
  for (let i = 0; i < bytes.length;) {
    let done = false;
    for (const n of [1, 2, 3, 4]) {
      if (i + n > bytes.length) break;
      try {
        out += utf8.decode(bytes.subarray(i, i + n));
        i += n;
        done = true;
        break;
      } catch (e) {
        // longer, or not UTF-8
      }
    }
    if (!done) out += single.decode(bytes.subarray(i, ++i));
  }
  return out;
}

module.exports = {bigschemas, base64url, decodetext};
