// The candidate keys of the relation over all the attributes: the minimal
// sets of columns whose closure is every column. One key is always found
// in polynomial time (within the bound of work, else a superkey that
// holds it); the others by the search of Lucchesi and Osborn
// (from a key K and a dependency X->Y, the set X ∪ (K − Y) holds a key;
// one that holds no key found yet is shrunk to a new one), while the keys
// and the work stay within bounds.

#ifndef LOSSLESS_CHECKS_KEYS_H_
#define LOSSLESS_CHECKS_KEYS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/columns.h"

namespace lossless {

struct KeyOptions {
  size_t keys = 100;        // the search stops at this many keys
  size_t work = 20000000;   // and past this work (the closures' units),
                            // the first key's shrinking included
};

struct KeySearch {
  // The keys, each ascending. The first is found in polynomial time: the
  // prime columns, then each column (ascending) that their closure, grown
  // as they are added, has not reached, then of those added each one
  // (ascending) dropped whose absence keeps the closure whole, while the
  // bound of work allows (see firstminimal). Never empty: with no column
  // the one key is empty.
  std::vector<std::vector<int32_t>> keys;
  bool complete = false;  // every key is listed; false when a bound stopped the search
  // Whether the first is a key: false when the bound of work came before
  // each of its columns was tested, so that it is only a superkey (and
  // the search is not complete).
  bool firstminimal = true;
  // The columns in every key (on no dependency's right side) and those in
  // none (on a right side and no left side), ascending.
  std::vector<int32_t> prime;
  std::vector<int32_t> nonkey;
  // Per schema, in input order: whether its columns hold a key (its
  // closure is every column). Found from the keys when they are complete,
  // else by a closure per schema while the work stays within the bound
  // once more; past it schemasdecided is false and the schemas not
  // reached are marked false.
  std::vector<bool> schemaholdskey;
  bool schemasdecided = true;
  size_t work = 0;  // the work done, in the units of the bound
};

// The keys of input's relation, and which schemas hold one. Always ends
// with at least the first key (one closure grown over all the columns,
// then, within the bound, a test per column added to the prime ones: a
// search backwards from it for a column that could determine it, and
// only where one is found a closure of the others); the schemas are
// tested once per distinct set of columns, each only if it holds every
// prime column.
KeySearch findkeys(const ColumnInput& input, const KeyOptions& options = KeyOptions());

// The first key of findkeys alone, shrunk within work (KeyOptions::work);
// *minimal, when given, is KeySearch::firstminimal, and *spent the work
// done.
std::vector<int32_t> firstkey(const ColumnInput& input, size_t work = KeyOptions().work,
                              bool* minimal = nullptr, size_t* spent = nullptr);

}  // namespace lossless

#endif  // LOSSLESS_CHECKS_KEYS_H_
