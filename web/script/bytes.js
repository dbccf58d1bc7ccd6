// Bytes and their encodings: the input's bytes shown as text, the
// explanation's page as text, and the base64url of a #input= link.

// Bytes as text: UTF-8 where they all are, else mixed.
function utf8(u8) {
  try {
    return new TextDecoder('utf-8', {fatal: true}).decode(u8);
  } catch (e) {
    return mixed(u8);
  }
}

// Bytes as text where they are not all UTF-8: each valid UTF-8 sequence
// as its character, every other byte as its windows-1252 character, so a
// Latin-1 name shows as written beside UTF-8 words.
function mixed(u8) {
  const single = new TextDecoder('windows-1252');
  const multi = new TextDecoder('utf-8');
  let out = '';
  let run = 0;
  let i = 0;
  const flush = (end) => {
    if (end > run) out += multi.decode(u8.subarray(run, end));
  };
  while (i < u8.length) {
    const c = u8[i];
    let n = 0;
    if (c < 0x80) n = 1;
    else if (c >= 0xc2 && c <= 0xdf) n = 2;
    else if (c >= 0xe0 && c <= 0xef) n = 3;
    else if (c >= 0xf0 && c <= 0xf4) n = 4;
    let ok = n > 0 && i + n <= u8.length;
    for (let k = 1; ok && k < n; ++k) ok = (u8[i + k] & 0xc0) === 0x80;
    if (ok && n === 3) {
      const d = u8[i + 1];
      ok = !(c === 0xe0 && d < 0xa0) && !(c === 0xed && d >= 0xa0);
    } else if (ok && n === 4) {
      const d = u8[i + 1];
      ok = !(c === 0xf0 && d < 0x90) && !(c === 0xf4 && d >= 0x90);
    }
    if (ok) {
      i += n;
    } else {
      flush(i);
      out += single.decode(u8.subarray(i, i + 1));
      run = ++i;
    }
  }
  flush(i);
  return out;
}

// The explanation's page as text: it is always UTF-8 (a byte of a name
// that is not is written out as \xHH there).
function pagetext(page) {
  return new TextDecoder('utf-8').decode(page);
}

function base64url(u8) {
  let s = '';
  for (let i = 0; i < u8.length; i += 0x8000) {
    s += String.fromCharCode.apply(null, u8.subarray(i, i + 0x8000));
  }
  return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function unbase64url(s) {
  const b = atob(s.replace(/-/g, '+').replace(/_/g, '/'));
  const u8 = new Uint8Array(b.length);
  for (let i = 0; i < b.length; ++i) u8[i] = b.charCodeAt(i);
  return u8;
}

// The bytes a #input= address carries, or null when it carries none.
function hashinput(hash) {
  const m = /^#input=([A-Za-z0-9_-]*)$/.exec(hash);
  if (!m) return null;
  try {
    return unbase64url(m[1]);
  } catch (e) {
    return null;
  }
}
