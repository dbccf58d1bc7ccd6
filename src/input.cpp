#include "input.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace lossless {

namespace {

// Reads the next line into line, without its line end. Returns true when
// the end of the file was met: the line had no line end, or nothing was
// left (then the line is empty, hence blank).
bool readline(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) {
    line.clear();
    return true;
  }
  if (in.eof()) return true;  // a last line without LF keeps a final CR
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return false;
}

bool blank(std::string_view line) { return trim(line).empty(); }

// A name with its first eight bytes packed big-endian, so that most of the
// sort reads one array in order instead of bytes scattered over memory.
struct Entry {
  std::string_view name;
  uint64_t head;
};

Entry entry(std::string_view name) {
  uint64_t head = 0;
  for (size_t i = 0; i < 8; ++i) {
    head <<= 8;
    if (i < name.size()) head |= static_cast<unsigned char>(name[i]);
  }
  return {name, head};
}

// The radix of e at byte depth: 0 where the name has ended, else the byte
// + 1. So a name comes before every longer name that begins with it, and
// bytes count as unsigned values.
size_t radix(const Entry& e, size_t depth) {
  if (depth >= e.name.size()) return 0;
  if (depth < 8) return ((e.head >> (56 - 8 * depth)) & 0xFF) + 1;
  return static_cast<unsigned char>(e.name[depth]) + 1;
}

bool less(const Entry& a, const Entry& b) {
  if (a.head != b.head) return a.head < b.head;
  // Equal heads: names of up to eight bytes differ only in length (a
  // shorter one is padded with zero bytes).
  if (a.name.size() <= 8 || b.name.size() <= 8) {
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    return false;
  }
  return a.name.substr(8) < b.name.substr(8);
}

// Sorts names ascending by unsigned bytes, a prefix first: a radix sort on
// the leading bytes, so that the time grows with the bytes that tell the
// names apart rather than with n log n comparisons.
void sortnames(std::vector<Entry>& names) {
  struct Range {
    size_t begin, end, depth;
  };
  std::vector<Entry> scratch(names.size());
  std::vector<Range> todo = {{0, names.size(), 0}};
  while (!todo.empty()) {
    Range r = todo.back();
    todo.pop_back();
    auto first = names.begin() + static_cast<std::ptrdiff_t>(r.begin);
    auto last = names.begin() + static_cast<std::ptrdiff_t>(r.end);
    if (r.end - r.begin < 64) {
      std::sort(first, last, less);
      continue;
    }
    size_t start[258] = {};
    for (auto it = first; it != last; ++it) ++start[radix(*it, r.depth) + 1];
    for (size_t b = 1; b < 258; ++b) start[b] += start[b - 1];
    size_t next[257];
    std::copy(start, start + 257, next);
    for (auto it = first; it != last; ++it) {
      scratch[r.begin + next[radix(*it, r.depth)]++] = *it;
    }
    std::copy(scratch.begin() + static_cast<std::ptrdiff_t>(r.begin),
              scratch.begin() + static_cast<std::ptrdiff_t>(r.end), first);
    // Bucket 0 holds the names that end here: all equal, nothing to sort.
    for (size_t b = 1; b < 257; ++b) {
      if (start[b + 1] - start[b] > 1) {
        todo.push_back({r.begin + start[b], r.begin + start[b + 1], r.depth + 1});
      }
    }
  }
}

NameList sortedattributes(const std::vector<NameList>& decomposition) {
  // Views into the finished decomposition, which does not change while
  // they live.
  size_t count = 0;
  for (const NameList& schema : decomposition) count += schema.size();
  std::vector<Entry> names;
  names.reserve(count);
  for (const NameList& schema : decomposition) {
    for (const std::string& name : schema) names.push_back(entry(name));
  }
  sortnames(names);
  NameList attributes;
  for (size_t i = 0; i < names.size(); ++i) {
    const Entry& e = names[i];
    if (i > 0 && !less(names[i - 1], e)) continue;  // sorted: equal to it
    if (e.name.size() > 8) {
      attributes.emplace_back(e.name);
      continue;
    }
    // A short name is whole in its head: no read of the scattered original.
    char bytes[8];
    for (size_t k = 0; k < 8; ++k) bytes[k] = static_cast<char>(e.head >> (56 - 8 * k));
    attributes.emplace_back(bytes, e.name.size());
  }
  return attributes;
}

Dependency splitdependency(std::string_view line) {
  size_t p = line.find("->");
  if (p == std::string_view::npos) return {sorfelbontas(line, ','), {}};
  return {sorfelbontas(line.substr(0, p), ','),
          sorfelbontas(line.substr(p + 2), ',')};
}

}  // namespace

Input readinput(std::istream& in) {
  Input result;
  std::string line;
  bool end = readline(in, line);
  while (blank(line) && !end) end = readline(in, line);
  while (!blank(line)) {
    result.decomposition.push_back(sorfelbontas(line, ','));
    if (end) break;
    end = readline(in, line);
  }
  result.attributes = sortedattributes(result.decomposition);
  // A file that ended in or right after the schemas has no dependencies.
  if (!blank(line)) return result;
  while (blank(line) && !end) end = readline(in, line);
  while (!blank(line)) {
    result.dependencies.push_back(splitdependency(line));
    if (end) break;
    end = readline(in, line);
  }
  return result;
}

}  // namespace lossless
