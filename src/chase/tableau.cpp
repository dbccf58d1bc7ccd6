// The tableau as classes of cells: building it from the schemas, finding
// a cell's class, and its distinguished cells (the shared classes and
// their merges are in tableau_classes.cpp).

#include "chase/tableau.h"

#include <algorithm>
#include <functional>

#include "chase/hashing.h"

namespace lossless {

namespace {

// Open-addressing index from name to column: one probe or few per name,
// where a binary search would cost log n comparisons at scattered places.
// std::hash mixes a name's bytes itself.
struct Index {
  std::vector<int32_t> slots;  // column, or -1 for an empty slot
};

Index makeindex(const NameList& attributes) {
  Index ix;
  size_t size = 16;
  while (size < 2 * attributes.size()) size *= 2;
  ix.slots.assign(size, -1);
  std::hash<std::string_view> hash;
  for (size_t j = 0; j < attributes.size(); ++j) {
    Probe p(hash(attributes[j]), size);
    while (ix.slots[p.slot] >= 0) p.next();
    ix.slots[p.slot] = static_cast<int32_t>(j);
  }
  return ix;
}

int32_t lookup(const Index& ix, const NameList& attributes,
               std::string_view name) {
  for (Probe p(std::hash<std::string_view>()(name), ix.slots.size()); ix.slots[p.slot] >= 0;
       p.next()) {
    if (attributes[static_cast<size_t>(ix.slots[p.slot])] == name) return ix.slots[p.slot];
  }
  return -1;
}

// a < b as the bytes compare, unsigned, a name before its longer names.
// Names are short most often: a loop over their first bytes costs less
// than a call of memcmp, which is what a binary search makes many of.
bool before(std::string_view a, std::string_view b) {
  size_t common = std::min(a.size(), b.size());
  if (common > 16) return a < b;
  for (size_t k = 0; k < common; ++k) {
    if (a[k] != b[k]) return static_cast<unsigned char>(a[k]) < static_cast<unsigned char>(b[k]);
  }
  return a.size() < b.size();
}

}  // namespace

bool Tableau::RowSet::contains(int32_t row) const {
  if (!bits.empty()) return (bits[static_cast<size_t>(row) >> 6] >> (row & 63)) & 1;
  if (slots.empty()) return false;
  for (Probe p(mixhash(static_cast<uint64_t>(row)), slots.size());; p.next()) {
    if (slots[p.slot] == row) return true;
    if (slots[p.slot] < 0) return false;
  }
}

void Tableau::RowSet::insert(int32_t row, size_t rows) {
  // A hash slot costs 8 bytes per member at half load, a bit set one bit
  // per row: past rows / 64 members the bits are the smaller.
  if (bits.empty() && (count + 1) * 64 > rows) {
    bits.assign(rows / 64 + 1, 0);
    for (int32_t r : slots) {
      if (r >= 0) bits[static_cast<size_t>(r) >> 6] |= uint64_t(1) << (r & 63);
    }
    slots = std::vector<int32_t>();
  }
  ++count;
  if (!bits.empty()) {
    bits[static_cast<size_t>(row) >> 6] |= uint64_t(1) << (row & 63);
    return;
  }
  auto place = [this](int32_t r) {
    Probe p(mixhash(static_cast<uint64_t>(r)), slots.size());
    while (slots[p.slot] >= 0) p.next();
    slots[p.slot] = r;
  };
  if (2 * count > slots.size()) {
    std::vector<int32_t> old(std::max<size_t>(16, 2 * slots.size()), -1);
    old.swap(slots);
    for (int32_t r : old) {
      if (r >= 0) place(r);
    }
  }
  place(row);
}

constexpr uint32_t Tableau::NOBITS;
constexpr uint32_t Tableau::NOCELLS;

Tableau::Tableau() : rowstart_(1, 0) {}

Tableau::Tableau(const std::vector<NameList>& decomposition,
                 const NameList& attributes)
    : cols_(attributes.size()) {
  size_t total = 0;
  for (const NameList& s : decomposition) total += s.size();
  schema_.reserve(total);
  rowstart_.reserve(decomposition.size() + 1);
  rowstart_.push_back(0);
  row_state_.reserve(decomposition.size());
  // One bit per column for a row that gains a distinguished cell, where
  // that is at most 512 bytes a row.
  if (cols_ > 0 && cols_ <= 4096) {
    words_ = (cols_ + 63) / 64;
  }
  Index ix;  // made when the first short schema needs it
  for (const NameList& names : decomposition) {
    size_t begin = schema_.size();
    if (names.size() >= 4096) {
      // A long schema is sorted and walked beside the sorted attributes:
      // memory is read in order, where a lookup per name would jump. Its
      // names are made distinct as they are gathered, since a long line
      // may repeat a few names many times.
      DistinctNames distinct;
      for (std::string_view name : names) distinct.add(name);
      NameList sorted = distinct.sorted();
      size_t j = 0;
      for (std::string_view name : sorted) {
        while (j < attributes.size() && attributes[j] < name) ++j;
        if (j < attributes.size() && attributes[j] == name) {
          schema_.push_back(static_cast<int32_t>(j));
        }
      }
    } else {
      if (ix.slots.empty()) ix = makeindex(attributes);
      for (std::string_view name : names) {
        int32_t c = lookup(ix, attributes, name);
        if (c >= 0) schema_.push_back(c);
      }
      auto first = schema_.begin() + static_cast<std::ptrdiff_t>(begin);
      std::sort(first, schema_.end());
      schema_.erase(std::unique(first, schema_.end()), schema_.end());
    }
    endrow(begin);
  }
}

Tableau::Tableau(const std::vector<std::vector<int32_t>>& schemas, size_t columns)
    : cols_(columns) {
  size_t total = 0;
  for (const std::vector<int32_t>& s : schemas) total += s.size();
  schema_.reserve(total);
  rowstart_.reserve(schemas.size() + 1);
  rowstart_.push_back(0);
  row_state_.reserve(schemas.size());
  if (cols_ > 0 && cols_ <= 4096) words_ = (cols_ + 63) / 64;
  for (const std::vector<int32_t>& s : schemas) {
    size_t begin = schema_.size();
    schema_.insert(schema_.end(), s.begin(), s.end());
    endrow(begin);
  }
}

void Tableau::endrow(size_t begin) {
  rowstart_.push_back(schema_.size());
  row_state_.push_back(Row{NOBITS, static_cast<int32_t>(schema_.size() - begin), NOCELLS});
  if (fullrow_ < 0 && cols_ > 0 && schema_.size() - begin == cols_) {
    fullrow_ = static_cast<int32_t>(row_state_.size() - 1);
  }
}

bool Tableau::inschema(size_t i, size_t j) const {
  const int32_t* begin = schemabegin(i);
  const int32_t* end = schemaend(i);
  int32_t c = static_cast<int32_t>(j);
  if (end - begin > 16) {
    // Without branches to mispredict: a wide schema (the repair's row) is
    // looked into at nearly every step.
    size_t n = static_cast<size_t>(end - begin);
    while (n > 1) {
      const size_t half = n / 2;
      begin = begin[half] <= c ? begin + half : begin;
      n -= half;
    }
    return *begin == c;
  }
  for (; begin != end && *begin < c; ++begin) {
  }
  return begin != end && *begin == c;
}

int32_t Tableau::slowclassof(size_t i, size_t j) const {
  if (row_state_[i].bits == NOBITS) {
    if (inschema(i, j)) return static_cast<int32_t>(j);
    if (!joined_.empty() && joined_[j].contains(static_cast<int32_t>(i))) {
      return static_cast<int32_t>(j);
    }
  }
  // Where rows hold bits, a member absorbed into the distinguished class
  // got its bit, which classof found first.
  const int32_t c = recorded(i, j);
  return words_ ? c : resolved(c, j);
}

int32_t Tableau::cell(size_t i, size_t j) const { return value(classof(i, j), i); }

// Records that cell (row, j) is distinguished now.
void Tableau::join(int32_t row, size_t j) {
  if (words_ == 0) {
    if (joined_.empty()) joined_.resize(cols_);
    if (noting_.on && noting_.joined) touchcolumn(j, row);
    joined_[j].insert(row, rows());
    return;
  }
  touchrow(static_cast<size_t>(row));
  rowbitsof(static_cast<size_t>(row))[j >> 6] |= uint64_t(1) << (j & 63);
}

void Tableau::schemabits(size_t i, uint64_t* columns) const {
  std::fill(columns, columns + words_, 0);
  for (const int32_t* c = schemabegin(i); c != schemaend(i); ++c) {
    columns[*c >> 6] |= uint64_t(1) << (*c & 63);
  }
}

uint64_t* Tableau::rowbitsof(size_t i) {
  uint32_t& at = row_state_[i].bits;
  if (at == NOBITS) {
    at = static_cast<uint32_t>(bits_.size() / words_);
    bits_.resize(bits_.size() + words_, 0);
    schemabits(i, &bits_[at * words_]);
  }
  return &bits_[at * words_];
}

void Tableau::distinguishedcells(size_t i, uint64_t* columns) const {
  uint32_t at = row_state_[i].bits;
  if (at != NOBITS) {
    std::copy(bits_.begin() + static_cast<std::ptrdiff_t>(at * words_),
              bits_.begin() + static_cast<std::ptrdiff_t>((at + 1) * words_), columns);
    return;
  }
  schemabits(i, columns);
}

void Tableau::distinguishcells(size_t i, const uint64_t* columns, size_t count) {
  touchrow(i);
  uint64_t* b = rowbitsof(i);
  for (size_t w = 0; w < words_; ++w) b[w] |= columns[w];
  row_state_[i].dcount = static_cast<int32_t>(count);
  int32_t row = static_cast<int32_t>(i);
  if (count == cols_ && (fullrow_ < 0 || row < fullrow_)) fullrow_ = row;
}

void Tableau::distinguish(int32_t row) {
  touchrow(static_cast<size_t>(row));
  if (++row_state_[static_cast<size_t>(row)].dcount == static_cast<int32_t>(cols_) &&
      (fullrow_ < 0 || row < fullrow_)) {
    fullrow_ = row;
  }
}

int32_t findcolumn(const NameList& attributes, std::string_view name) {
  size_t first = 0, count = attributes.size();
  while (count > 0) {
    size_t half = count / 2;
    if (before(attributes[first + half], name)) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  if (first == attributes.size() || attributes[first] != name) return -1;
  return static_cast<int32_t>(first);
}

Tableau buildtableau(const std::vector<NameList>& decomposition,
                     const NameList& attributes) {
  return Tableau(decomposition, attributes);
}

bool islossless(const Tableau& t) { return t.cols() > 0 && t.fullrow() >= 0; }

std::vector<int32_t> cells(const Tableau& t) {
  std::vector<int32_t> all, row;
  all.reserve(t.rows() * t.cols());
  for (size_t i = 0; i < t.rows(); ++i) {
    t.row(i, row);
    all.insert(all.end(), row.begin(), row.end());
  }
  return all;
}

}  // namespace lossless
