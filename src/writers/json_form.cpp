// JSON's strings, flags and arrays of names, written straight into the
// document being made.

#include "writers/json_form.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "explain/shown.h"

namespace lossless {

// Appends JSON fragments to the end of a caller's string, leaving what is already there untouched.
// An array of names is put in display order, each name passes through the string escaper, and the
// count left out goes to the same helper that other cut lists use.
void appendjsonstring(std::string& out, std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    size_t n = validprefix(text, i);
    if (n == 0) {
      // \xHH, its backslash escaped.
      std::string hex;
      appendhex(hex, static_cast<unsigned char>(text[i]));
      out += "\\\\" + hex.substr(1);
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(text.data() + i, n);
      i += n;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += text[i];
    } else if (c < 0x20 || c == 0x7F) {
      static const char* const HEX = "0123456789abcdef";
      out += "\\u00";
      out += HEX[c >> 4];
      out += HEX[c & 15];
    } else {
      out += text[i];
    }
    ++i;
  }
  out += '"';
}

void appendjsonbool(std::string& out, bool value) { out += value ? "true" : "false"; }

void appendmore(std::string& out, const char* name, size_t count, size_t limit) {
  // Returning here also keeps the unsigned subtraction below from wrapping.
  if (count <= limit) return;
  out += ",\"";
  out += name;
  out += "more\":";
  appendnumber(out, count - limit);
}

size_t appendnames(std::string& out, const std::vector<int32_t>& columns,
                   const std::vector<std::string>& names, const std::vector<size_t>& position,
                   size_t limit, const char* name, size_t bytes) {
  // Sorts a copy, as columns is const; each column must index both position and names, unchecked.
  std::vector<int32_t> sorted = columns;
  std::sort(sorted.begin(), sorted.end(), [&position](int32_t a, int32_t b) {
    return position[static_cast<size_t>(a)] < position[static_cast<size_t>(b)];
  });
  out += '[';
  const size_t start = out.size();
  size_t k = 0;
  // Size is tested before adding, so the last name may overshoot: with bytes 10, two quoted names
  // of 8 bytes give 17.
  for (; k < sorted.size() && k < limit && (k == 0 || out.size() - start < bytes); ++k) {
    if (k) out += ',';
    appendjsonstring(out, names[static_cast<size_t>(sorted[k])]);
  }
  out += ']';
  // Passes k, not limit, since bytes may have stopped the list sooner.
  if (name) appendmore(out, name, sorted.size(), k);
  return sorted.size() - k;
}

}  // namespace lossless
