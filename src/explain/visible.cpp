// How a name shows: every byte and character that would act on a
// terminal, reorder or break a line, not show at all, or pass for a space
// or for the explanation's own mark of a cut is written as an escape that
// begins with a backslash, and the name's own backslashes are doubled, so
// that what is shown reads back as the name's bytes and two names never
// show alike; a very long name is shown by its start, its length and a
// hash of it, so that no line grows with one name.

#include "explain/visible.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "explain/shown.h"

namespace lossless {

namespace {

// The characters beyond ASCII written as \u{HHHH}: the C1 controls, the
// line and paragraph separators, every format character (Cf) of Unicode
// 15.1 (the bidirectional marks, embeddings, overrides and isolates, the
// zero-width ones, the byte order mark, the soft hyphen, the tags...) and
// U+2065, unassigned among them; every space but the ASCII one, which
// shows as it does; and U+2026, the ellipsis, which marks a name or a
// list cut short.
bool hidden(uint32_t cp) {
  static const uint32_t RANGES[][2] = {
      {0x0080, 0x00A0}, {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C},
      {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2},
      {0x1680, 0x1680}, {0x180E, 0x180E}, {0x2000, 0x200F}, {0x2026, 0x2026},
      {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF},
      {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
      {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
  };
  for (const auto& r : RANGES) {
    if (cp < r[0]) return false;
    if (cp <= r[1]) return true;
  }
  return false;
}

void appendcodepoint(std::string& out, uint32_t cp) {
  static const char HEX[] = "0123456789ABCDEF";
  out += "\\u{";
  int shift = cp > 0xFFFF ? 16 : 12;
  if (cp > 0xFFFFF) shift = 20;
  for (; shift >= 0; shift -= 4) out += HEX[(cp >> shift) & 15];
  out += '}';
}

// Appends what the character or stray byte at text[i] shows as; returns
// where the next one begins.
size_t appendunit(std::string& out, std::string_view text, size_t i) {
  uint32_t cp = 0;
  size_t n = validprefix(text, i, &cp);
  if (n == 0 || cp < 0x20 || cp == 0x7F) {
    appendhex(out, static_cast<unsigned char>(text[i]));
    return i + 1;
  }
  if (cp == '\\') {
    out += "\\\\";
  } else if (hidden(cp)) {
    appendcodepoint(out, cp);
  } else {
    out.append(text.data() + i, n);
  }
  return i + n;
}

// FNV-1a, 32 bits: fixed, so that a name shows alike on every platform
// and in every run.
uint32_t namehash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

}  // namespace

void appendvisible(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size();) i = appendunit(out, text, i);
}

std::string visible(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  appendvisible(s, text);
  return s;
}

bool hasinvalidutf8(std::string_view text) {
  uint32_t cp;
  for (size_t i = 0; i < text.size();) {
    size_t n = validprefix(text, i, &cp);
    if (n == 0) return true;
    i += n;
  }
  return false;
}

std::string shownname(std::string_view name) {
  // Shown character by character, and only as far as the bound, so that a
  // name of megabytes costs its start and one pass of the hash.
  std::string s;
  size_t keep = 0;  // the whole characters within NAMESTART bytes
  for (size_t i = 0; i < name.size();) {
    i = appendunit(s, name, i);
    if (s.size() <= NAMESTART) keep = s.size();
    if (s.size() <= LONGNAME) continue;
    s.resize(keep);
    s += "\xE2\x80\xA6 (";
    s += std::to_string(name.size());
    s += " B, #";
    uint32_t h = namehash(name);
    for (int shift = 28; shift >= 0; shift -= 4) s += "0123456789abcdef"[(h >> shift) & 15];
    s += ')';
    return s;
  }
  return s;
}

size_t visiblewidth(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace lossless
