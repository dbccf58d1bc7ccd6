// The explanation's text: how symbols show, and the tableau in columns
// aligned by the characters a terminal shows, read row by row from
// the chase's own classes, or by its size where it is too large to read.
// Lines are gathered and written in large pieces.

#include "explain/explanation.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "core/names.h"

namespace lossless {

void appendnumber(std::string& s, size_t n) {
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

size_t validprefix(std::string_view s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 1, cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 2, cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 3, cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n >= s.size()) return 0;
  for (size_t k = 1; k <= n; ++k) {
    unsigned char t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (t & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF.
  if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
      (n == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
    return 0;
  }
  return n + 1;
}

FileFacts filefacts(std::string_view file) {
  // A file of CR line ends is one line; its start shows it, without a walk
  // through a large file that has LFs further on.
  std::string_view head = file.substr(0, 1 << 16);
  FileFacts f;
  f.bom = head.substr(0, 3) == "\xEF\xBB\xBF";
  f.cronly = head.find('\n') == std::string_view::npos && head.find('\r') != std::string_view::npos;
  return f;
}

void Explainer::texttable(bool final) {
  if (!printable_) {
    line(w_.toolarge(t_.rows(), t_.cols(), MAXROWS, MAXCOLS));
    if (final && t_.fullrow() >= 0) line(w_.allrow(static_cast<size_t>(t_.fullrow()) + 1));
    return;
  }
  std::string& s = line_;
  // Pads a field that shows shown characters to w, and separates it.
  auto pad = [&s](size_t shown, size_t w) {
    s.append(w > shown ? w - shown : 0, ' ');
    s += "  ";
  };
  s = w_.row;
  pad(visiblewidth(w_.row), widths_.back());
  for (size_t p = 0; p < order_.size(); ++p) {
    const std::string& name = names_[static_cast<size_t>(order_[p])];
    s += name;
    pad(visiblewidth(name), widths_[p]);
  }
  s += w_.schema;
  line(s);
  for (size_t i = 0; i < t_.rows(); ++i) {
    s.clear();
    appendnumber(s, i + 1);
    pad(s.size(), widths_.back());
    t_.row(i, values_);
    for (size_t p = 0; p < order_.size(); ++p) {
      size_t start = s.size();
      appendsymbol(s, values_[static_cast<size_t>(order_[p])]);
      pad(s.size() - start, widths_[p]);
    }
    s += shownlist(in_.decomposition[i], bound_, ",", MAXCOLS);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    line(s);
  }
}

}  // namespace lossless
