// Growing the chase's key table: the one part of it off the chase's
// hot path.

#include "core/chase_keys.h"

#include <algorithm>
#include <utility>

namespace lossless {

KeyTable::KeyTable(const Tableau& tableau, std::vector<size_t> lengths)
    : t_(tableau), lengths_(std::move(lengths)), distinguished_(lengths_.size()), table_(64) {}

// Doubles the table, dropping the entries whose key holds an absorbed
// class: no row has that key any more.
void KeyTable::grow() {
  std::vector<KeyEntry> old(table_.size() * 2);
  old.swap(table_);
  std::vector<int32_t> oldclasses;
  oldclasses.swap(classes_);
  size_t mask = table_.size() - 1;
  entries_ = 0;
  for (KeyEntry e : old) {
    if (e.row < 0) continue;
    size_t n = lengths_[static_cast<size_t>(e.dep)];
    const int32_t* k = oldclasses.data() + e.key;
    if (!std::all_of(k, k + n, [this](int32_t c) { return t_.live(c); })) continue;
    e.key = static_cast<uint32_t>(classes_.size());
    classes_.insert(classes_.end(), k, k + n);
    size_t s = static_cast<size_t>(e.hash) & mask;
    while (table_[s].row >= 0) s = (s + 1) & mask;
    table_[s] = e;
    ++entries_;
  }
}

}  // namespace lossless
