// Text as LaTeX typesets it letter for letter, and what the document's
// sentences need beside: the widths of names, symbols as the tables write
// them, tuples that do not break and lists that can.

#include "writers/latex_form.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "explain/shown.h"

namespace lossless {

namespace {

void appendbyte(std::string& out, unsigned char byte) {
  const char* digits = "0123456789ABCDEF";
  out += "\\textbackslash{}x";
  out += digits[byte >> 4];
  out += digits[byte & 15];
}

// The code point of the valid UTF-8 sequence of length n at s.
uint32_t codepoint(const char* s, size_t n) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
  if (n == 2) return (uint32_t(u[0] & 0x1F) << 6) | (u[1] & 0x3F);
  if (n == 3) return (uint32_t(u[0] & 0x0F) << 12) | (uint32_t(u[1] & 0x3F) << 6) | (u[2] & 0x3F);
  return (uint32_t(u[0] & 0x07) << 18) | (uint32_t(u[1] & 0x3F) << 12) |
         (uint32_t(u[2] & 0x3F) << 6) | (u[3] & 0x3F);
}

// Whether pdflatex prints the character from UTF-8 input in T1 (and its
// companion TS1) fonts: Latin-1 and Latin Extended-A but the few letters T1
// lacks, and the dashes, quotes and arrows the sentences use. The soft
// hyphen would not show, so it is written as its bytes.
bool typeset(uint32_t c) {
  switch (c) {
    case 0xAD: case 0x126: case 0x127: case 0x138: case 0x13F: case 0x140: case 0x149:
    case 0x166: case 0x167: case 0x17F:
      return false;
    case 0x2013: case 0x2014: case 0x2018: case 0x2019: case 0x201C: case 0x201D:
    case 0x201E: case 0x2190: case 0x2192:
      return true;
    default:
      return c >= 0xA0 && c <= 0x17F;
  }
}

// The signs of the sections' sentences that T1 lacks, as LaTeX's math
// writes them; null for any other character.
const char* mathsignform(uint32_t c) {
  switch (c) {
    case 0x222A: return "$\\cup$";
    case 0x2229: return "$\\cap$";
    case 0x2286: return "$\\subseteq$";
    case 0x2284: return "$\\not\\subseteq$";
    case 0x2205: return "$\\emptyset$";
    case 0x2208: return "$\\in$";
    case 0x2260: return "$\\neq$";
    case 0x2212: return "$-$";
    case 0x22C6: return "$\\star$";
    case 0x207A: return "\\textsuperscript{+}";
    default: return nullptr;
  }
}

bool mathsign(uint32_t c) { return mathsignform(c) != nullptr; }

}  // namespace

// The width of text in points as the document sets it (Latin Modern
// Roman at 10 pt), from the advance of each character, so that a tableau
// is cut where its names make it wide; a character beyond ASCII is taken
// as wide as a capital M, which none is wider than.
double textwidth(std::string_view text) {
  // The advances of " " to "~", in points.
  static const double ASCII[95] = {
      3.33, 2.78, 5.00, 8.33, 5.00, 8.33, 7.78, 2.78, 3.89, 3.89, 5.00, 7.78, 2.78, 3.33,
      2.78, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 2.78, 2.78,
      7.78, 7.78, 7.78, 4.72, 7.78, 7.50, 7.08, 7.22, 7.64, 6.81, 6.53, 7.85, 7.50, 3.61,
      5.14, 7.78, 6.25, 9.17, 7.50, 7.78, 6.81, 7.78, 7.36, 5.56, 7.22, 7.50, 7.50, 10.28,
      7.50, 7.50, 6.11, 2.78, 5.00, 2.78, 5.00, 2.78, 2.78, 5.00, 5.56, 4.44, 5.56, 4.44,
      3.06, 5.00, 5.56, 2.78, 3.06, 5.28, 2.78, 8.33, 5.56, 5.00, 5.56, 5.28, 3.92, 3.94,
      3.89, 5.56, 5.28, 7.22, 5.28, 5.28, 4.44, 5.00, 5.56, 5.00, 5.00};
  double width = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    size_t n = validprefix(text, i);
    if (n == 0 || byte < 0x20 || byte == 0x7F) {
      width += 4 * 5.56;  // as \xHH
      ++i;
      continue;
    }
    if (n == 1) {
      width += ASCII[byte - 0x20];
    } else {
      uint32_t c = codepoint(text.data() + i, n);
      width += typeset(c) || mathsign(c) ? 9.17 : 4 * 5.56 * static_cast<double>(n);
    }
    i += n;
  }
  // Bold, underlined or framed text is a little wider; names are not, but
  // a margin covers a font's kerning and rounding.
  return width * 1.05 + 1;
}

// The text with bN written as the tables write it, b\textsubscript{N}, in
// latex already made by latexform: symbols in sentences as in the cells.
std::string subscripts(const std::string& latex) {
  std::string out;
  for (size_t i = 0; i < latex.size(); ++i) {
    char before = i ? latex[i - 1] : ' ';
    bool start = latex[i] == 'b' && (before == ' ' || before == '(' || before == '~') &&
                 i + 1 < latex.size() && latex[i + 1] >= '0' && latex[i + 1] <= '9';
    size_t end = i + 1;
    while (start && end < latex.size() && latex[end] >= '0' && latex[end] <= '9') ++end;
    char after = end < latex.size() ? latex[end] : ' ';
    if (start && (after == ' ' || after == ',' || after == ')' || after == ';' || after == '~')) {
      out += "b\\textsubscript{" + latex.substr(i + 1, end - i - 1) + "}";
      i = end - 1;
      continue;
    }
    out += latex[i];
  }
  return out;
}

// The text with the spaces of each tuple of up to TUPLEITEMS items, (a, b1),
// unbreakable, so that a tuple is never cut across lines.
const size_t TUPLEITEMS = 16;
std::string unbroken(const std::string& latex) {
  std::string out;
  size_t i = 0;
  while (i < latex.size()) {
    size_t close = latex[i] == '(' ? latex.find(')', i) : std::string::npos;
    size_t open = close == std::string::npos ? close : latex.find('(', i + 1);
    if (close == std::string::npos || (open != std::string::npos && open < close)) {
      out += latex[i++];
      continue;
    }
    std::string tuple = latex.substr(i, close + 1 - i);
    size_t items = 1;
    for (char c : tuple) items += c == ',';
    if (items <= TUPLEITEMS) {
      for (size_t at = tuple.find(", "); at != std::string::npos; at = tuple.find(", ", at)) {
        tuple.replace(at, 2, ",~");
      }
    }
    out += tuple;
    i = close + 1;
  }
  return out;
}

// The text with a break allowed after each comma that no space follows, so
// that a list written without spaces (a schema, a side) can end a line.
std::string breakable(const std::string& latex) {
  std::string out;
  for (size_t i = 0; i < latex.size(); ++i) {
    out += latex[i];
    char next = i + 1 < latex.size() ? latex[i + 1] : ' ';
    if (latex[i] == ',' && next != ' ' && next != '~' && next != '{') out += "\\allowbreak{}";
  }
  return out;
}

namespace {

// The letters of Latin Extended-A that T1 builds from a letter and an
// accent: pdflatex prints them, but text copied out of the PDF would be
// the letter and the accent apart.
bool composed(uint32_t c) {
  static const uint16_t LETTERS[] = {
      0x100, 0x101, 0x108, 0x109, 0x10A, 0x10B, 0x110, 0x112, 0x113, 0x114, 0x115, 0x116,
      0x117, 0x11C, 0x11D, 0x120, 0x121, 0x122, 0x123, 0x124, 0x125, 0x128, 0x129, 0x12A,
      0x12B, 0x12C, 0x12D, 0x12E, 0x12F, 0x134, 0x135, 0x136, 0x137, 0x13B, 0x13C, 0x145,
      0x146, 0x14C, 0x14D, 0x14E, 0x14F, 0x156, 0x157, 0x15C, 0x15D, 0x162, 0x163, 0x168,
      0x169, 0x16A, 0x16B, 0x16C, 0x16D, 0x172, 0x173, 0x174, 0x175, 0x176, 0x177};
  return std::binary_search(std::begin(LETTERS), std::end(LETTERS), c);
}

// The text of a word as the PDF's copy gives it (its ActualText) when it
// holds such a letter: its code points in UTF-16BE hex. Empty when it holds
// none, or holds what is printed as \xHH.
std::string actualtext(std::string_view word) {
  const char* digits = "0123456789ABCDEF";
  std::string hex;
  bool any = false;
  for (size_t i = 0; i < word.size();) {
    size_t n = validprefix(word, i);
    unsigned char byte = static_cast<unsigned char>(word[i]);
    if (n == 0 || byte < 0x20 || byte == 0x7F) return "";
    uint32_t c = n == 1 ? byte : codepoint(word.data() + i, n);
    if (n > 1 && !typeset(c) && !mathsign(c) && c != 0x2026) return "";
    any = any || composed(c);
    uint32_t units[2] = {c, 0};
    size_t count = 1;
    if (c > 0xFFFF) {
      units[0] = 0xD800 + ((c - 0x10000) >> 10);
      units[1] = 0xDC00 + ((c - 0x10000) & 0x3FF);
      count = 2;
    }
    for (size_t u = 0; u < count; ++u) {
      for (int shift = 12; shift >= 0; shift -= 4) hex += digits[(units[u] >> shift) & 15];
    }
    i += n;
  }
  return any ? hex : "";
}

std::string latexchars(std::string_view text);

}  // namespace

std::string latexform(std::string_view text) {
  // Word by word, so that a word with a letter T1 composes is marked with
  // the text its copy must give (for pdflatex; other engines skip it).
  std::string out;
  for (size_t start = 0; start < text.size();) {
    bool space = text[start] == ' ';
    size_t end = start;
    while (end < text.size() && (text[end] == ' ') == space) ++end;
    std::string_view piece = text.substr(start, end - start);
    std::string actual = space ? "" : actualtext(piece);
    if (actual.empty()) {
      out += latexchars(piece);
    } else {
      out += "\\ifdefined\\pdfliteral\\pdfliteral direct{/Span<</ActualText<FEFF" + actual +
             ">>>BDC}\\fi " + latexchars(piece) +
             "\\ifdefined\\pdfliteral\\pdfliteral direct{EMC}\\fi{}";
    }
    start = end;
  }
  return out;
}

namespace {

std::string latexchars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t n = validprefix(text, i);
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (n == 0 || byte < 0x20 || byte == 0x7F) {
      appendbyte(out, byte);
      ++i;
      continue;
    }
    if (n > 1) {
      uint32_t c = codepoint(text.data() + i, n);
      if (c == 0x2026) {
        // Spaced dots, as three periods typed in a name do not print: the
        // mark of a name or a list cut short cannot be typed (a name's own
        // ellipsis is escaped before it reaches here).
        out += "\\ldots{}";
      } else if (const char* sign = mathsignform(c)) {
        out += sign;
      } else if (typeset(c)) {
        out.append(text.data() + i, n);
      } else {
        for (size_t k = 0; k < n; ++k) appendbyte(out, static_cast<unsigned char>(text[i + k]));
      }
      i += n;
      continue;
    }
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (text[i]) {
      case '\\': out += "\\textbackslash{}"; break;
      case '{': case '}': case '$': case '&': case '#': case '_': case '%':
        out += '\\';
        out += text[i];
        break;
      case '^': out += "\\textasciicircum{}"; break;
      case '~': out += "\\textasciitilde{}"; break;
      case '<': out += "\\textless{}"; break;
      case '>': out += "\\textgreater{}"; break;
      case '|': out += "\\textbar{}"; break;
      case '"': out += "\\textquotedbl{}"; break;
      case '\'': out += "\\textquotesingle{}"; break;
      case '`': out += "\\textasciigrave{}"; break;
      // An optional argument where a command before might take one.
      case '[': out += "{[}"; break;
      case ']': out += "{]}"; break;
      // Ligatures: -- and ,, would print as one dash or one quote.
      case '-': out += next == '-' ? "-{}" : "-"; break;
      case ',': out += next == ',' ? ",{}" : ","; break;
      // Spaces in a row would print as one.
      case ' ': out += next == ' ' ? "~" : " "; break;
      default: out += text[i];
    }
    ++i;
  }
  return out;
}

}  // namespace

}  // namespace lossless
