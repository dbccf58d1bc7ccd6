// Growing the chase's key table: the one part of it off the chase's
// hot path.

#include "core/chase_keys.h"

#include <algorithm>
#include <utility>

namespace lossless {

KeyTable::KeyTable(const Tableau& tableau, std::vector<size_t> lengths)
    : tableau_(tableau), lengths_(std::move(lengths)), distinguished_(lengths_.size()), table_(64) {}

// Doubles the table, dropping the entries whose key holds an absorbed
// class: no row has that key any more.
void KeyTable::grow() {
  std::vector<KeyEntry> old(table_.size() * 2);
  old.swap(table_);
  std::vector<int32_t> oldclasses;
  oldclasses.swap(classes_);
  entries_ = 0;
  for (KeyEntry entry : old) {
    if (entry.row < 0) continue;
    size_t n = lengths_[static_cast<size_t>(entry.dependency)];
    const int32_t* key = oldclasses.data() + entry.classesat;
    if (!std::all_of(key, key + n, [this](int32_t c) { return tableau_.live(c); })) continue;
    entry.classesat = static_cast<uint32_t>(classes_.size());
    classes_.insert(classes_.end(), key, key + n);
    Probe p(entry.hash, table_.size());
    while (table_[p.slot].row >= 0) p.next();
    table_[p.slot] = entry;
    ++entries_;
  }
}

}  // namespace lossless
