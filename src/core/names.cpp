// The text helpers, the list of names, and the sort of names by their
// bytes that the reader and the tableau use on long lists.

#include "core/names.h"

#include <algorithm>

namespace lossless {

namespace {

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
  // Equal heads: a name of up to eight bytes is a beginning of the other
  // (the shorter one is padded with zero bytes), so the length decides.
  if (a.name.size() <= 8 || b.name.size() <= 8) {
    return a.name.size() < b.name.size();
  }
  return a.name.substr(8) < b.name.substr(8);
}

// Sorts names ascending by unsigned bytes, a prefix first: a radix sort on
// the leading bytes, so that the time grows with the bytes that tell the
// names apart rather than with n log n comparisons.
void sortentries(std::vector<Entry>& names) {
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

std::vector<Entry> distinctsorted(const std::vector<std::string_view>& names) {
  std::vector<Entry> entries;
  entries.reserve(names.size());
  for (std::string_view name : names) entries.push_back(entry(name));
  sortentries(entries);
  // Sorted, so a name is a duplicate when it is not greater than the last.
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) { return !less(a, b); }),
                entries.end());
  return entries;
}

}  // namespace

void NameList::push_back(std::string_view name) {
  // append copes with bytes of bytes_ itself.
  bytes_.append(name.data(), name.size());
  ends_.push_back(bytes_.size());
}

void NameList::reserve(size_t names, size_t bytes) {
  ends_.reserve(ends_.size() + names);
  bytes_.reserve(bytes_.size() + bytes);
}

void NameList::clear() {
  bytes_.clear();
  ends_.clear();
}

bool operator<(const NameList& a, const NameList& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

void DistinctNames::batch() {
  size_t before = names_.size();
  names_ = sortedviews(names_);
  kept_ = names_.size();
  batches_ = 2 * kept_ < before;
}

std::string_view trim(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string_view();
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

NameList sorfelbontas(std::string_view line, char sep) {
  NameList names;
  // One allocation each for a long line, rather than a copy at every
  // doubling: the names hold at most the line's bytes but its separators.
  size_t seps = static_cast<size_t>(std::count(line.begin(), line.end(), sep));
  names.reserve(seps + 1, line.size() - seps);
  // pos is where the rest of the line starts; the separator that is
  // thought appended stands at line.size(), so past it nothing is left.
  size_t pos = 0;
  while (pos <= line.size()) {
    size_t p = line.find(sep, pos);
    if (p == std::string_view::npos) p = line.size();
    if (p == pos) break;  // a field of zero bytes ends the cut
    names.push_back(trim(line.substr(pos, p - pos)));
    pos = p + 1;
  }
  return names;
}

int32_t findind(const NameList& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name) return static_cast<int32_t>(i);
  }
  return -1;
}

void writenames(std::ostream& out, const NameList& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out.put(',');
    std::string_view name = names[i];
    out.write(name.data(), static_cast<std::streamsize>(name.size()));
  }
}

std::string joinednames(const NameList& names) {
  std::string s;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) s += ',';
    s += names[i];
  }
  return s;
}

NameList sortednames(const std::vector<std::string_view>& names) {
  std::vector<Entry> entries = distinctsorted(names);
  size_t bytes = 0;
  for (const Entry& e : entries) bytes += e.name.size();
  NameList sorted;
  sorted.reserve(entries.size(), bytes);
  for (const Entry& e : entries) {
    if (e.name.size() > 8) {
      sorted.push_back(e.name);
      continue;
    }
    // A short name is whole in its head: no read of the scattered original.
    char head[8];
    for (size_t k = 0; k < 8; ++k) head[k] = static_cast<char>(e.head >> (56 - 8 * k));
    sorted.push_back(std::string_view(head, e.name.size()));
  }
  return sorted;
}

std::vector<std::string_view> sortedviews(const std::vector<std::string_view>& names) {
  std::vector<Entry> entries = distinctsorted(names);
  std::vector<std::string_view> sorted;
  sorted.reserve(entries.size());
  for (const Entry& e : entries) sorted.push_back(e.name);
  return sorted;
}

}  // namespace lossless
