// The one hash mix and the one probe of the open-addressing tables: the
// tableau's index of names, its sets of rows and its map from cells to
// nodes, and the chase's table of keys.

#ifndef LOSSLESS_CHASE_HASHING_H_
#define LOSSLESS_CHASE_HASHING_H_

#include <cstddef>
#include <cstdint>

namespace lossless {

// Spreads every bit of value over the whole result. A slot is picked by
// the low bits, and the values hashed are far from random: row numbers in
// sequence, cells row * cols + column, keys of a few small class numbers.
inline uint64_t mixhash(uint64_t value) {
  value ^= value >> 31;
  value *= 0x7fb5d329728ea185ULL;
  value ^= value >> 27;
  value *= 0x81dadef4bc2dd44dULL;
  value ^= value >> 33;
  return value;
}

// Linear probing in a table whose size is a power of two: slot is where a
// hash is looked for first, then each next slot in turn, wrapping around.
// The tables are kept at most half full, so a probe meets an empty slot
// soon.
struct Probe {
  Probe(uint64_t hash, size_t tablesize)
      : mask(tablesize - 1), slot(static_cast<size_t>(hash) & mask) {}
  void next() { slot = (slot + 1) & mask; }

  size_t mask;
  size_t slot;
};

}  // namespace lossless

#endif  // LOSSLESS_CHASE_HASHING_H_
