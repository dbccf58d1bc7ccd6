// How a name shows: the bytes that would act on a terminal (C0 and C1
// controls, the 8-bit CSI among them), reorder a line (the bidirectional
// controls) or are no UTF-8 at all (a file in a Windows or ISO 8859 code
// page) are written as \xHH, byte by byte, so that the text and the page
// show the same and stay valid UTF-8; a very long name is shown by its
// start and its length, so that no line grows with one name.

#include "explain/visible.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "explain/shown.h"

namespace lossless {

namespace {

bool escaped(uint32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

// Appends what the character or stray byte at text[i] shows as; returns
// where the next one begins.
size_t appendunit(std::string& out, std::string_view text, size_t i) {
  uint32_t cp = 0;
  size_t n = validprefix(text, i, &cp);
  if (n == 0) {
    appendhex(out, static_cast<unsigned char>(text[i]));
    return i + 1;
  }
  if (escaped(cp)) {
    for (size_t k = 0; k < n; ++k) appendhex(out, static_cast<unsigned char>(text[i + k]));
  } else {
    out.append(text.data() + i, n);
  }
  return i + n;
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
  // name of megabytes costs its start.
  std::string s;
  size_t keep = 0;  // the whole characters within NAMESTART bytes
  for (size_t i = 0; i < name.size();) {
    i = appendunit(s, name, i);
    if (s.size() <= NAMESTART) keep = s.size();
    if (s.size() <= LONGNAME) continue;
    s.resize(keep);
    s += "\xE2\x80\xA6 (";
    s += std::to_string(name.size());
    s += " B)";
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
