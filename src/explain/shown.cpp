// How symbols and numbers show in the explanation: a symbol as a or bN, a
// byte as \xHH.

#include "explain/shown.h"

#include <charconv>
#include <string>
#include <string_view>

#include "chase/tableau.h"

namespace lossless {

void appendnumber(std::string& s, size_t n) {
  // A 64-bit number has at most 20 digits, so the conversion cannot run out of room. to_chars
  // writes no terminator, so the length comes from the end pointer.
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  s.append(digits, static_cast<size_t>(end - digits));
}

void appendsymbol(std::string& s, int32_t v) {
  if (v == DISTINGUISHED) {
    s += 'a';
    return;
  }
  s += 'b';
  appendnumber(s, static_cast<size_t>(v));
}

void appendhex(std::string& s, unsigned char byte) {
  s += "\\x";
  s += "0123456789ABCDEF"[byte >> 4];
  s += "0123456789ABCDEF"[byte & 15];
}

// Returns the length in bytes of the UTF-8 character starting at i, or 0 if there is none; i must
// be inside s. codepoint may be null and is written only on success.
size_t validprefix(std::string_view s, size_t i, uint32_t* codepoint) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  uint32_t cp;
  if (c < 0x80) {
    if (codepoint) *codepoint = c;
    return 1;
  }
  if (c >= 0xC2 && c <= 0xDF) {
    n = 1, cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 2, cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 3, cp = c & 0x07;
  } else {
    return 0;
  }
  // i + n is the place of the last byte needed, so a character cut off by the end of s gives 0.
  if (i + n >= s.size()) return 0;
  for (size_t k = 1; k <= n; ++k) {
    unsigned char t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
    cp = (cp << 6) | (t & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF.
  if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
      (n == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
    return 0;
  }
  if (codepoint) *codepoint = cp;
  return n + 1;
}

}  // namespace lossless
