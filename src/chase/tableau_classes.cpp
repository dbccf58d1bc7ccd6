// The tableau's shared classes: where a row keeps the classes of its
// cells that share one, what a class keeps of its rows, and the merge of
// two classes.

#include "chase/tableau.h"

#include <algorithm>
#include <utility>

#include "chase/hashing.h"

namespace lossless {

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

template <typename F>
void Tableau::eachrecordedmember(const SharedClass& c, size_t j, bool cells, F f) {
  // A few members are fetched soon enough as they come.
  if (c.bits.empty() && c.rows.size() <= 16) {
    for (int32_t r : c.rows) f(r);
    return;
  }
  std::vector<int32_t>& members = members_;
  members.clear();
  eachmember(c, [&](int32_t r) { members.push_back(r); });
  const size_t n = members.size();
  const size_t hash = mixhash(j);
  for (size_t k = 0; k < n; ++k) {
    // Each stage needs the one before it in cache: the state, then the
    // cells, then the slot.
    if (k + 8 < n) {
      const size_t r = static_cast<size_t>(members[k + 8]);
      __builtin_prefetch(&row_state_[r]);
      if (noting_.on && r < noting_.rows) __builtin_prefetch(&noting_.rowat[r]);
    }
    if (!cells) {
      f(members[k]);
      continue;
    }
    if (k + 4 < n) {
      const uint32_t at = row_state_[static_cast<size_t>(members[k + 4])].cells;
      if (at != NOCELLS) __builtin_prefetch(&cells_[at]);
    }
    if (k + 2 < n) {
      const uint32_t at = row_state_[static_cast<size_t>(members[k + 2])].cells;
      if (at != NOCELLS) {
        const RowCells& rc = cells_[at];
        const size_t slot = rc.dense ? j : 2 * (hash & (rc.slots.size() / 2 - 1));
        if (slot < rc.slots.size()) __builtin_prefetch(rc.slots.data() + slot);
      }
    }
    f(members[k]);
  }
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

void Tableau::record(size_t i, size_t j, int32_t c, int32_t before) {
  touchrow(i);
  uint32_t& at = row_state_[i].cells;
  if (at == NOCELLS) {
    at = static_cast<uint32_t>(cells_.size());
    cells_.emplace_back();
    cells_.back().slots.assign(8, -1);
  }
  RowCells& rc = cells_[at];
  if (noting_.on && i < noting_.rows && at < noting_.cells) savecell(i, j, rc, before);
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

int32_t Tableau::newclass(int32_t a, int32_t b, size_t j) {
  int32_t id = static_cast<int32_t>(cols_ + classes_.size());
  classes_.emplace_back();
  SharedClass& c = classes_.back();
  c.least = std::min(a, b);
  c.size = 2;
  c.rows = {a, b};
  record(static_cast<size_t>(a), j, id, -1);
  record(static_cast<size_t>(b), j, id, -1);
  return id;
}

void Tableau::addmember(SharedClass& c, int32_t row) {
  // Kept whole when its list is to become bits.
  touchclass(static_cast<size_t>(&c - classes_.data()),
             !c.bits.empty() || (c.rows.size() + 1) * 32 > rows());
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
    if (values[j] != DISTINGUISHED) values[j] = value(resolved(c, j), i);
  });
}

std::vector<uint64_t> Tableau::sharedcells() const {
  std::vector<uint64_t> cells;
  for (size_t i = 0; i < rows(); ++i) {
    eachrecorded(i, [&](size_t j, int32_t c) {
      if (static_cast<size_t>(resolved(c, j)) >= cols_) {
        cells.push_back(static_cast<uint64_t>(i) * cols_ + j);
      }
    });
  }
  return cells;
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
    // The members keep their record of the class, which from here means
    // the distinguished one; each still counts as a cell moved.
    const size_t k = static_cast<size_t>(other) - cols_;
    SharedClass absorbed = takeclass(k);
    eachrecordedmember(absorbed, j, false, [&](int32_t r) {
      if (words_) join(r, j);
      if (noting_.on && static_cast<size_t>(r) < noting_.rows &&
          row_state_[static_cast<size_t>(r)].cells < noting_.cells) {
        count(1);
      }
      refile.push_back(r);
      distinguish(r);
      if (changed) changed->push_back(r);
    });
    keepclass(k, std::move(absorbed));
    classes_[k].distinguished = true;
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
    record(static_cast<size_t>(row), j, c, -1);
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
  SharedClass from = takeclass(ky);
  eachrecordedmember(from, j, true, [&](int32_t r) {
    record(static_cast<size_t>(r), j, x, y);
    addmember(classes_[kx], r);
    refile.push_back(r);
  });
  keepclass(ky, std::move(from));
  m.merged = x;
  return m;
}

}  // namespace lossless
