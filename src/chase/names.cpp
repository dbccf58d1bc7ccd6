// The text helpers, the list of names, and the sort of names by their
// bytes that the reader and the tableau use on long lists.

#include "chase/names.h"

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

NameList::NameList(const NameList& other) {
  if (other.size_ == 0) return;
  regrow(other.size_, other.used_);
  std::copy(other.block_.get(), other.block_.get() + other.size_, block_.get());
  std::copy(other.bytes(), other.bytes() + other.used_, bytes());
  size_ = other.size_;
  used_ = other.used_;
}

void NameList::swap(NameList& other) noexcept {
  std::swap(block_, other.block_);
  std::swap(size_, other.size_);
  std::swap(namecap_, other.namecap_);
  std::swap(used_, other.used_);
  std::swap(bytecap_, other.bytecap_);
}

std::unique_ptr<size_t[]> NameList::regrow(size_t namecap, size_t bytecap) {
  const size_t word = sizeof(size_t);
  std::unique_ptr<size_t[]> block(new size_t[namecap + (bytecap + word - 1) / word]);
  char* bytes = reinterpret_cast<char*>(block.get() + namecap);
  if (size_ > 0) {
    std::copy(block_.get(), block_.get() + size_, block.get());
    std::copy(this->bytes(), this->bytes() + used_, bytes);
  }
  block.swap(block_);
  namecap_ = namecap;
  bytecap_ = bytecap;
  return block;
}

void NameList::push_back(std::string_view name) {
  size_t at = size_ == 0 ? 0 : used_ + 1;
  std::unique_ptr<size_t[]> old;  // name may view it: kept to the end
  if (size_ == namecap_ || at + name.size() > bytecap_) {
    // What is full doubles; what has room stays as it is.
    size_t namecap = size_ == namecap_ ? std::max(2 * namecap_, size_t(4)) : namecap_;
    size_t bytecap = at + name.size() > bytecap_
                         ? std::max({2 * bytecap_, at + name.size(), size_t(32)})
                         : bytecap_;
    old = regrow(namecap, bytecap);
  }
  char* bytes = this->bytes();
  if (size_ > 0) bytes[used_] = ',';
  std::copy(name.begin(), name.end(), bytes + at);
  used_ = at + name.size();
  block_[size_++] = used_;
}

void NameList::reserve(size_t names, size_t bytes) {
  // The separators: one before each name but the first.
  size_t bytecap = used_ + bytes + names;
  if (size_ + names > namecap_ || bytecap > bytecap_) {
    regrow(std::max(size_ + names, namecap_), std::max(bytecap, bytecap_));
  }
}

void NameList::clear() {
  size_ = 0;
  used_ = 0;
}

bool operator==(const NameList& a, const NameList& b) {
  return a.size_ == b.size_ && a.used_ == b.used_ &&
         std::equal(a.block_.get(), a.block_.get() + a.size_, b.block_.get()) &&
         std::equal(a.bytes(), a.bytes() + a.used_, b.bytes());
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
  std::string_view joined = names.joined();
  out.write(joined.data(), static_cast<std::streamsize>(joined.size()));
}

std::string joinednames(const NameList& names) { return std::string(names.joined()); }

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
