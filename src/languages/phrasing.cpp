// The pieces of sentences that no language's grammar changes.

#include "languages/phrasing.h"

namespace lossless {

std::string printed(std::string s) {
  if (s.empty()) return s;
  static const char* const LOWER[] = {"á", "é", "í", "ó", "ö", "ő", "ú", "ü", "ű"};
  static const char* const UPPER[] = {"Á", "É", "Í", "Ó", "Ö", "Ő", "Ú", "Ü", "Ű"};
  // Without a space, find gives npos and the whole string is the first word.
  std::string first = s.substr(0, s.find(' '));
  // One closing colon or comma is dropped, so that "note:" still counts as a word.
  if (!first.empty() && (first.back() == ':' || first.back() == ',')) first.pop_back();
  bool word = first.size() > 1 || first == "a";
  for (size_t i = 0; word && i < first.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(first[i]);
    // Bytes from 0x80 on are parts of UTF-8 letters and pass; the digit in "t1" or the "-" in
    // "a->b" fails, and the start stays as written.
    word = (c >= 'a' && c <= 'z') || c >= 0x80;
  }
  if (!word) {
  } else if (s[0] >= 'a' && s[0] <= 'z') {
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
  } else {
    // These accented letters take two bytes in UTF-8, hence the compare and replace of two; any
    // other first letter stays.
    for (size_t k = 0; k < 9; ++k) {
      if (s.compare(0, 2, LOWER[k]) == 0) {
        s.replace(0, 2, UPPER[k]);
        break;
      }
    }
  }
  char last = s.back();
  if (last != '.' && last != ':' && last != '!' && last != '?') s += '.';
  return s;
}

std::string spoken(const std::string& choices, const char* last) {
  std::string out = choices;
  size_t bar = out.rfind('|');
  if (bar == std::string::npos) return out;
  // The last bar goes first, while it can still be told apart: with " or ", "a|b|c" becomes "a|b
  // or c", then "a, b or c".
  out.replace(bar, 1, last);
  for (bar = out.find('|'); bar != std::string::npos; bar = out.find('|')) out.replace(bar, 1, ", ");
  return out;
}

std::string list(const std::vector<std::string>& items, const char* sep) {
  std::string s;
  for (size_t k = 0; k < items.size(); ++k) s += (k ? sep : "") + items[k];
  return s;
}

std::string numbers(const std::vector<size_t>& rows) {
  std::string s;
  for (size_t k = 0; k < rows.size(); ++k) s += (k ? ", " : "") + std::to_string(rows[k]);
  return s;
}

std::string grouped(size_t n, const char* sep, bool four) {
  std::string digits = std::to_string(n);
  if (digits.size() < (four ? 4u : 5u)) return digits;
  std::string s;
  for (size_t k = 0; k < digits.size(); ++k) {
    // A separator goes where a multiple of three digits is left: 12345 gets it at k = 2. Testing k
    // keeps 123456 from starting with one.
    if (k && (digits.size() - k) % 3 == 0) s += sep;
    s += digits[k];
  }
  return s;
}

std::string groupsof(const std::vector<std::vector<size_t>>& groups, const char* rows) {
  std::string s;
  for (size_t k = 0; k < groups.size(); ++k) {
    s += (k ? "; " : "") + std::string(rows) + numbers(groups[k]);
  }
  return s;
}

std::string wrapcommas(const std::string& items, size_t width, size_t indent) {
  std::string out;
  size_t start = 0;
  while (items.size() - start > width) {
    // The comma counts in the width: "A,B,C" at width 4 is cut at index 3, giving "A,B," and "C".
    size_t cut = items.rfind(',', start + width - 1);
    // A comma before start belongs to a line already written; the rest then goes out unbroken.
    if (cut == std::string::npos || cut < start) break;
    out.append(items, start, cut + 1 - start);
    out += "\n" + std::string(indent, ' ');
    start = cut + 1;
  }
  return out + items.substr(start);
}

}  // namespace lossless
