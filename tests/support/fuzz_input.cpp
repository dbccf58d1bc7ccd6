// The decoding of a fuzzed byte string into the tool's input text.

#include "support/fuzz_input.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace lossless {

namespace {

// The cells a grown input's tableau may have: most runs stay quick, and
// one in sixteen (drawn by a hash of all the input's bytes, so that a
// mutation draws anew) may reach past 512 rows, the chase's block of rows.
const size_t GROWNCELLS = 16384;
const size_t LARGEGROWNCELLS = 131072;

}  // namespace

uint64_t fuzzhash(std::string_view bytes) {
  uint64_t h = 14695981039346656037u;
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return h;
}

FuzzedText fuzzedtext(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (size < 3 || data[0] != 0x01) return {text, false};
  size_t repeats = data[1] % 64 + 1, wide = data[2] % 16 + 1;
  bool shifted = (data[2] & 0x80) != 0;
  std::vector<std::string> lines;
  std::istringstream in(text.substr(3));
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  // The schema lines run to the first blank line after a line that is not.
  std::vector<bool> schema(lines.size(), false);
  bool seen = false;
  for (size_t j = 0; j < lines.size(); ++j) {
    bool blank = lines[j].find_first_not_of(' ') == std::string::npos;
    if (blank && seen) break;
    seen = seen || !blank;
    schema[j] = !blank;
  }
  // At most a column per distinct piece between commas, before widening.
  size_t rows = 0;
  std::unordered_set<std::string> pieces;
  for (size_t j = 0; j < lines.size(); ++j) {
    if (!schema[j]) continue;
    ++rows;
    std::istringstream names(lines[j]);
    for (std::string name; std::getline(names, name, ',');) pieces.insert(name);
  }
  size_t budget = fuzzhash(text) % 16 == 0 ? LARGEGROWNCELLS : GROWNCELLS;
  auto cells = [&] {
    return rows * repeats * pieces.size() * (wide + (shifted ? repeats - 1 : 0));
  };
  while (repeats > 1 && cells() > budget) --repeats;
  while (wide > 1 && cells() > budget) --wide;

  std::string out;
  for (size_t j = 0; j < lines.size(); ++j) {
    const std::string& line = lines[j];
    bool blank = line.find_first_not_of(' ') == std::string::npos;
    size_t copies = schema[j] ? repeats : 1;
    for (size_t copy = 0; copy < copies; ++copy) {
      // Every name, cut at "," and "->", widened.
      std::string l;
      size_t start = 0;
      while (start <= line.size()) {
        size_t comma = line.find(',', start), arrow = line.find("->", start);
        size_t end = std::min(comma, arrow);
        if (end == std::string::npos) end = line.size();
        std::string name = line.substr(start, end - start);
        for (size_t k = 0; k < wide; ++k) {
          if (k) l += ',';
          l += name;
          size_t suffix = k + (shifted ? copy : 0);
          if (suffix) l += "'" + std::to_string(suffix);
        }
        if (end == line.size()) break;
        l += end == arrow ? "->" : ",";
        start = end + (end == arrow ? 2 : 1);
      }
      out += blank ? line : l;
      out += '\n';
    }
  }
  return {out, true};
}

}  // namespace lossless
