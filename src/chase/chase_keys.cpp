// Growing the chase's key table: the one part of it off the chase's
// hot path.

#include "chase/chase_keys.h"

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
  if (noting_ && tableau_.noteslost()) {
    // Its tableau cannot be taken back: neither can the table.
    tablethen_ = std::vector<KeyEntry>();
    classesgrown_ = std::vector<int32_t>();
    grew_ = true;
  } else if (noting_ && !grew_) {
    // The table as it was at its first growth since the checkpoint, kept
    // for the rollback; the slots filed after it need not be noted.
    grew_ = true;
    tablethen_.swap(old);
    classesgrown_.swap(oldclasses);
  }
}

void KeyTable::noteknown(const KeyEntry& entry) {
  if (&entry >= distinguished_.data() && &entry < distinguished_.data() + distinguished_.size()) {
    const size_t d = static_cast<size_t>(&entry - distinguished_.data());
    knownthen_.emplace_back(DISTINGUISHEDKEY | d, entry.known);
    return;
  }
  // A table grown since is dropped whole at the rollback.
  if (grew_) return;
  knownthen_.emplace_back(static_cast<size_t>(&entry - table_.data()), entry.known);
}

void KeyTable::checkpoint() {
  noting_ = true;
  grew_ = false;
  entriesthen_ = entries_;
  classesthen_ = classes_.size();
}

void KeyTable::rollback() {
  if (grew_) {
    table_.swap(tablethen_);
    classes_.swap(classesgrown_);
    tablethen_ = std::vector<KeyEntry>();
    classesgrown_ = std::vector<int32_t>();
  }
  // The table is now as it was at the checkpoint but for what was filed
  // and known since; the first bits kept of an entry are put back last.
  for (auto then = knownthen_.rbegin(); then != knownthen_.rend(); ++then) {
    if (then->first & DISTINGUISHEDKEY) {
      distinguished_[then->first & ~DISTINGUISHEDKEY].known = then->second;
    } else {
      table_[then->first].known = then->second;
    }
  }
  knownthen_.clear();
  for (auto slot = inserted_.rbegin(); slot != inserted_.rend(); ++slot) table_[*slot] = KeyEntry();
  for (size_t d : filled_) distinguished_[d] = KeyEntry();
  classes_.resize(classesthen_);
  entries_ = entriesthen_;
  inserted_.clear();
  filled_.clear();
  noting_ = false;
  grew_ = false;
}

}  // namespace lossless
