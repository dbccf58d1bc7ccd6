// The tableau as classes of cells: building it from the schemas, finding
// a cell's class, and merging two classes.

#include "core/tableau.h"

#include <algorithm>
#include <functional>

#include "core/hashing.h"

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

const uint64_t EMPTY = ~uint64_t(0);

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
    rowstart_.push_back(schema_.size());
    row_state_.push_back(Row{NOBITS, static_cast<int32_t>(schema_.size() - begin), NOCELLS});
    if (fullrow_ < 0 && cols_ > 0 && schema_.size() - begin == cols_) {
      fullrow_ = static_cast<int32_t>(row_state_.size() - 1);
    }
  }
}

bool Tableau::inschema(size_t i, size_t j) const {
  const int32_t* begin = schemabegin(i);
  const int32_t* end = schemaend(i);
  int32_t c = static_cast<int32_t>(j);
  if (end - begin > 16) return std::binary_search(begin, end, c);
  for (; begin != end && *begin < c; ++begin) {
  }
  return begin != end && *begin == c;
}

int32_t Tableau::recorded(size_t i, size_t j) const {
  uint32_t at = row_state_[i].cells;
  if (at == NOCELLS) return -1;
  const RowCells& rc = cells_[at];
  if (rc.dense) return rc.slots[j];
  const int32_t column = static_cast<int32_t>(j);
  const size_t mask = rc.slots.size() / 2 - 1;
  for (size_t slot = mixhash(j) & mask;; slot = (slot + 1) & mask) {
    if (rc.slots[2 * slot] == column) return rc.slots[2 * slot + 1];
    if (rc.slots[2 * slot] < 0) return -1;
  }
}

void Tableau::record(size_t i, size_t j, int32_t c) {
  uint32_t& at = row_state_[i].cells;
  if (at == NOCELLS) {
    at = static_cast<uint32_t>(cells_.size());
    cells_.emplace_back();
    cells_.back().slots.assign(8, -1);
  }
  RowCells& rc = cells_[at];
  if (rc.dense) {
    if (rc.slots[j] < 0) ++rc.count;
    rc.slots[j] = c;
    return;
  }
  const int32_t column = static_cast<int32_t>(j);
  auto place = [](std::vector<int32_t>& slots, int32_t col, int32_t cls) {
    const size_t mask = slots.size() / 2 - 1;
    size_t slot = mixhash(static_cast<uint64_t>(col)) & mask;
    while (slots[2 * slot] >= 0 && slots[2 * slot] != col) slot = (slot + 1) & mask;
    bool fresh = slots[2 * slot] < 0;
    slots[2 * slot] = col;
    slots[2 * slot + 1] = cls;
    return fresh;
  };
  if (!place(rc.slots, column, c)) return;
  if (2 * ++rc.count <= rc.slots.size() / 2) return;
  // Full to half: twice the pairs, or a class per column where the pairs
  // would take as much room (8 bytes a pair, 4 a column).
  std::vector<int32_t> old;
  old.swap(rc.slots);
  if (2 * old.size() >= cols_) {
    rc.dense = true;
    rc.slots.assign(cols_, -1);
    for (size_t k = 0; k < old.size(); k += 2) {
      if (old[k] >= 0) rc.slots[static_cast<size_t>(old[k])] = old[k + 1];
    }
    return;
  }
  rc.slots.assign(2 * old.size(), -1);
  for (size_t k = 0; k < old.size(); k += 2) {
    if (old[k] >= 0) place(rc.slots, old[k], old[k + 1]);
  }
}

int32_t Tableau::slowclassof(size_t i, size_t j) const {
  if (row_state_[i].bits == NOBITS) {
    if (inschema(i, j)) return static_cast<int32_t>(j);
    if (!joined_.empty() && joined_[j].contains(static_cast<int32_t>(i))) {
      return static_cast<int32_t>(j);
    }
  }
  return recorded(i, j);
}

int32_t Tableau::cell(size_t i, size_t j) const { return value(classof(i, j), i); }

void Tableau::row(size_t i, std::vector<int32_t>& values) const {
  values.assign(cols_, static_cast<int32_t>(i + 1));
  const uint32_t at = row_state_[i].bits;
  if (at != NOBITS) {
    const uint64_t* b = &bits_[at * words_];
    for (size_t w = 0; w < words_; ++w) {
      for (uint64_t word = b[w]; word; word &= word - 1) {
        values[w * 64 + static_cast<size_t>(__builtin_ctzll(word))] = DISTINGUISHED;
      }
    }
  } else {
    for (const int32_t* c = schemabegin(i); c != schemaend(i); ++c) values[*c] = DISTINGUISHED;
  }
  if (at == NOBITS && !joined_.empty()) {
    for (size_t j = 0; j < cols_; ++j) {
      if (joined_[j].contains(static_cast<int32_t>(i))) values[j] = DISTINGUISHED;
    }
  }
  eachrecorded(i, [&](size_t j, int32_t c) {
    if (values[j] != DISTINGUISHED) values[j] = value(c, i);
  });
}

int32_t Tableau::newclass(int32_t a, int32_t b, size_t j) {
  int32_t id = static_cast<int32_t>(cols_ + classes_.size());
  classes_.emplace_back();
  SharedClass& c = classes_.back();
  c.least = std::min(a, b);
  c.size = 2;
  c.rows = {a, b};
  record(static_cast<size_t>(a), j, id);
  record(static_cast<size_t>(b), j, id);
  return id;
}

void Tableau::addmember(SharedClass& c, int32_t row) {
  ++c.size;
  c.least = std::min(c.least, row);
  if (!c.bits.empty()) {
    c.bits[static_cast<size_t>(row) >> 6] |= uint64_t(1) << (row & 63);
    return;
  }
  c.rows.push_back(row);
  // A row takes 4 bytes in the list and a bit in the bit set, which
  // costs rows() / 8 bytes whatever the size: past rows() / 32 members
  // the bits are the smaller.
  if (c.rows.size() * 32 > rows()) {
    c.bits.assign(rows() / 64 + 1, 0);
    for (int32_t r : c.rows) c.bits[static_cast<size_t>(r) >> 6] |= uint64_t(1) << (r & 63);
    c.rows = std::vector<int32_t>();
  }
}

template <typename F>
void Tableau::eachrecorded(size_t i, F f) const {
  uint32_t at = row_state_[i].cells;
  if (at == NOCELLS) return;
  const RowCells& rc = cells_[at];
  if (rc.dense) {
    for (size_t j = 0; j < rc.slots.size(); ++j) {
      if (rc.slots[j] >= 0) f(j, rc.slots[j]);
    }
    return;
  }
  for (size_t k = 0; k < rc.slots.size(); k += 2) {
    if (rc.slots[k] >= 0) f(static_cast<size_t>(rc.slots[k]), rc.slots[k + 1]);
  }
}

template <typename F>
void Tableau::eachmember(const SharedClass& c, F f) const {
  if (c.bits.empty()) {
    for (int32_t r : c.rows) f(r);
    return;
  }
  for (size_t w = 0; w < c.bits.size(); ++w) {
    for (uint64_t word = c.bits[w]; word; word &= word - 1) {
      f(static_cast<int32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(word))));
    }
  }
}

// Records that cell (row, j) is distinguished now.
void Tableau::join(int32_t row, size_t j) {
  if (words_ == 0) {
    if (joined_.empty()) joined_.resize(cols_);
    joined_[j].insert(row, rows());
    return;
  }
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

std::vector<uint64_t> Tableau::sharedcells() const {
  std::vector<uint64_t> cells;
  for (size_t i = 0; i < rows(); ++i) {
    eachrecorded(i, [&](size_t j, int32_t c) {
      if (static_cast<size_t>(c) >= cols_) cells.push_back(static_cast<uint64_t>(i) * cols_ + j);
    });
  }
  return cells;
}

void Tableau::distinguishcells(size_t i, const uint64_t* columns, size_t count) {
  uint64_t* b = rowbitsof(i);
  for (size_t w = 0; w < words_; ++w) b[w] |= columns[w];
  row_state_[i].dcount = static_cast<int32_t>(count);
  int32_t row = static_cast<int32_t>(i);
  if (count == cols_ && (fullrow_ < 0 || row < fullrow_)) fullrow_ = row;
}

void Tableau::distinguish(int32_t row) {
  if (++row_state_[static_cast<size_t>(row)].dcount == static_cast<int32_t>(cols_) &&
      (fullrow_ < 0 || row < fullrow_)) {
    fullrow_ = row;
  }
}

Tableau::Merged Tableau::merge(size_t j, int32_t a, int32_t x, int32_t b,
                               int32_t y, std::vector<int32_t>& refile,
                               std::vector<int32_t>* changed) {
  Merged m;
  const int32_t d = static_cast<int32_t>(j);
  if ((x >= 0 && x == y) || (x < 0 && y < 0 && a == b)) return m;
  int32_t vx = value(x, static_cast<size_t>(a)), vy = value(y, static_cast<size_t>(b));
  m.changed = true;
  m.oldvalue = std::max(vx, vy);
  m.newvalue = std::min(vx, vy);
  m.merged = d;
  if (changed) changed->clear();
  if (x == d || y == d) {
    // The distinguished class takes the other one over, whatever its size.
    int32_t other = x == d ? y : x;
    int32_t row = x == d ? b : a;
    if (other < 0) {
      distinguishalone(row, j);
      refile.push_back(row);
      if (changed) changed->push_back(row);
      return m;
    }
    SharedClass& absorbed = classes_[static_cast<size_t>(other) - cols_];
    eachmember(absorbed, [&](int32_t r) {
      // Found by its record too, but the bit is nearer.
      record(static_cast<size_t>(r), j, d);
      if (words_) join(r, j);
      refile.push_back(r);
      distinguish(r);
      if (changed) changed->push_back(r);
    });
    absorbed = SharedClass();
    if (changed) std::sort(changed->begin(), changed->end());
    return m;
  }

  if (x < 0 && y < 0) {
    x = newclass(a, b, j);
    refile.push_back(a);
    refile.push_back(b);
    if (changed) changed->push_back(std::max(a, b));
    m.merged = x;
    return m;
  }
  if (x < 0 || y < 0) {
    // A cell that was alone agreed with no row; now it may.
    int32_t c = x < 0 ? y : x;
    int32_t row = x < 0 ? a : b;
    SharedClass& into = classes_[static_cast<size_t>(c) - cols_];
    if (changed) {
      if (row < into.least) {
        eachmember(into, [&](int32_t r) { changed->push_back(r); });
        std::sort(changed->begin(), changed->end());
      } else {
        changed->push_back(row);
      }
    }
    addmember(into, row);
    record(static_cast<size_t>(row), j, c);
    refile.push_back(row);
    m.merged = c;
    return m;
  }
  size_t kx = static_cast<size_t>(x) - cols_, ky = static_cast<size_t>(y) - cols_;
  if (changed) {
    eachmember(classes_[classes_[kx].least > classes_[ky].least ? kx : ky],
               [&](int32_t r) { changed->push_back(r); });
    std::sort(changed->begin(), changed->end());
  }
  // The smaller class is relabelled, so a cell changes class O(log n) times.
  if (classes_[kx].size < classes_[ky].size) {
    std::swap(x, y);
    std::swap(kx, ky);
  }
  SharedClass from = std::move(classes_[ky]);
  classes_[ky] = SharedClass();
  eachmember(from, [&](int32_t r) {
    record(static_cast<size_t>(r), j, x);
    addmember(classes_[kx], r);
    refile.push_back(r);
  });
  m.merged = x;
  return m;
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
