// The pieces of sentences that no language's grammar changes.

#include "explain/phrasing.h"

namespace lossless {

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

// Grouping starts at four digits when four is set, otherwise at five: 1234 is split into 1 and 234
// only with four, while 12345 becomes 12, sep, 345 either way.
std::string grouped(size_t n, const char* sep, bool four) {
  std::string digits = std::to_string(n);
  if (digits.size() < (four ? 4u : 5u)) return digits;
  std::string s;
  for (size_t k = 0; k < digits.size(); ++k) {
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
    // The search ends at the last byte the line may hold, so a line with its closing comma takes
    // at most width bytes, the indent not counted.
    size_t cut = items.rfind(',', start + width - 1);
    // No comma, or only one from an earlier line, means the next item does not fit in width; the
    // rest then goes out unbroken.
    if (cut == std::string::npos || cut < start) break;
    out.append(items, start, cut + 1 - start);
    out += "\n" + std::string(indent, ' ');
    start = cut + 1;
  }
  return out + items.substr(start);
}

}  // namespace lossless
