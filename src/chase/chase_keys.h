// The chase's tables of left keys. A row's key for a dependency is the
// classes of its left cells, in the order of its left columns; a row is
// filed under its key when that may have changed, and finding a row filed
// there before means the two agree. The key of distinguished classes
// only, which most agreeing rows have, never dies: it is kept per
// dependency, outside the hash table. Every other key lives in one open
// addressing table for all dependencies, its classes kept in one block. A
// merge absorbs classes and never revives them, so a key that holds an
// absorbed class is held by no row any more: it is compared as stored and
// matches no live key, and it is dropped when the table grows.

#ifndef LOSSLESS_CHASE_CHASE_KEYS_H_
#define LOSSLESS_CHASE_CHASE_KEYS_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "chase/hashing.h"
#include "chase/tableau.h"

namespace lossless {

// A row filed under a key.
struct KeyEntry {
  uint64_t hash = 0;
  int32_t row = -1;         // -1: empty
  int32_t dependency = 0;
  uint32_t classesat = 0;   // where the table keeps the key's classes
  uint32_t known = 0;       // bit k: the row's cell in right column k is distinguished
};

class KeyTable {
 public:
  // For dependencies whose left sides have these lengths, on tableau,
  // whose classes the keys hold.
  KeyTable(const Tableau& tableau, std::vector<size_t> lengths);

  // Files row under dependency d's key of distinguished classes only.
  // Returns the entry of the row filed there before, which agrees with it,
  // or null: when there was none, and when it is row itself.
  KeyEntry* filedistinguished(size_t d, int32_t row) {
    KeyEntry& entry = distinguished_[d];
    if (entry.row < 0) {
      if (noting_) filled_.push_back(d);
      entry.row = row;
      return nullptr;
    }
    return entry.row == row ? nullptr : &entry;
  }

  // The same under key, the classes of row's left cells for dependency d,
  // not all of them distinguished.
  KeyEntry* file(size_t d, const std::vector<int32_t>& key, int32_t row) {
    uint64_t hash = mixhash(d + 1);
    for (int32_t c : key) hash = mixhash(hash ^ static_cast<uint64_t>(c));
    Probe p(hash, table_.size());
    for (; table_[p.slot].row >= 0; p.next()) {
      KeyEntry& entry = table_[p.slot];
      if (entry.hash != hash || entry.dependency != static_cast<int32_t>(d)) continue;
      const int32_t* stored = classes_.data() + entry.classesat;
      size_t n = 0;
      while (n < key.size() && stored[n] == key[n]) ++n;
      if (n < key.size()) continue;
      return entry.row == row ? nullptr : &entry;
    }
    KeyEntry& entry = table_[p.slot];
    entry.hash = hash;
    entry.row = row;
    entry.dependency = static_cast<int32_t>(d);
    entry.classesat = static_cast<uint32_t>(classes_.size());
    entry.known = 0;
    classes_.insert(classes_.end(), key.begin(), key.end());
    if (noting_ && !grew_) inserted_.push_back(p.slot);
    if (2 * ++entries_ > table_.size()) grow();
    return nullptr;
  }

  // Notes in entry, filed in this table, that its row's cell in right
  // column k (k < 32) is distinguished; since the checkpoint, noted so
  // that the rollback takes it back with the cell.
  void setknown(KeyEntry& entry, size_t k) {
    if (noting_) noteknown(entry);
    entry.known |= uint32_t(1) << k;
  }

  // From here the rows filed are noted, so that rollback() brings the
  // table back to what it is now (with its tableau's rollback).
  void checkpoint();
  void rollback();
  bool noting() const { return noting_; }

 private:
  void grow();
  // Keeps entry's known bits before setknown changes them.
  void noteknown(const KeyEntry& entry);

  const Tableau& tableau_;
  std::vector<size_t> lengths_;         // per dependency
  std::vector<KeyEntry> distinguished_;  // per dependency
  std::vector<KeyEntry> table_;          // a power of two, at most half full
  std::vector<int32_t> classes_;
  size_t entries_ = 0;

  // The checkpoint: the sizes then, the slots and the distinguished keys
  // filled since, and the table as it was when it first grew since.
  bool noting_ = false;
  bool grew_ = false;
  size_t entriesthen_ = 0, classesthen_ = 0;
  std::vector<size_t> inserted_;
  std::vector<size_t> filled_;
  // Known bits as they were before a change since: per entry, where it
  // is (a slot of the table as it was at the checkpoint, or a
  // dependency's distinguished key, marked by the top bit) and its bits.
  static constexpr size_t DISTINGUISHEDKEY = size_t(1) << (sizeof(size_t) * 8 - 1);
  std::vector<std::pair<size_t, uint32_t>> knownthen_;
  std::vector<KeyEntry> tablethen_;
  std::vector<int32_t> classesgrown_;
};

}  // namespace lossless

#endif  // LOSSLESS_CHASE_CHASE_KEYS_H_
