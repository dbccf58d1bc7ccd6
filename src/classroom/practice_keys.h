// Keys practised: the student proposes a set of columns and is told its
// closure, whether it is a superkey, a proper part of it that already is
// one, and whether it is a key; then whether a list of keys is complete,
// with a key it misses. Every answer agrees with findkeys. Codes and data
// only; the wording is the languages'.
//
// Columns from 0, as Input::attributes (ascending names).

#ifndef LOSSLESS_CLASSROOM_PRACTICE_KEYS_H_
#define LOSSLESS_CLASSROOM_PRACTICE_KEYS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/columns.h"
#include "chase/input.h"
#include "checks/keys.h"

namespace lossless {

// The most keys a list checked for completeness may hold.
const size_t PRACTICEKEYS = 200;

enum class KeyMistake {
  none,
  nocolumn,     // a column given is not a column of the relation (column)
  // A proposal (none when it is a key).
  notsuperkey,  // its closure is not every column (missing: what it lacks)
  notminimal,   // a superkey, but a proper part is one too (part, column)
  // A list of keys.
  toomany,      // more than PRACTICEKEYS sets
  notakey,      // set number entry is no key (its own mistake in reason)
  repeated,     // set number entry is an earlier one again
  missing,      // the list lacks a key (part: one such key)
};

// The code's name as the language files key it.
const char* keymistakename(KeyMistake mistake);

struct KeyCheck {
  KeyMistake mistake = KeyMistake::none;
  KeyMistake reason = KeyMistake::none;  // notakey: notsuperkey or notminimal
  int32_t column = -1;    // nocolumn: the column; notminimal: one that can go
  size_t entry = 0;       // notakey, repeated: the set's place in the list, from 0
  // A proposal:
  std::vector<int32_t> closure;  // its closure
  bool superkey = false;
  bool key = false;
  std::vector<int32_t> lacking;  // notsuperkey: the columns its closure lacks
  // notminimal: a key inside the set; missing: a key not in the list.
  std::vector<int32_t> part;
  // The check's work: closurecost per closure taken, a unit per key a set
  // is held against.
  size_t work = 0;
};

// What the tool would do next: propose a key not yet listed, or nothing
// (the list is complete).
struct KeyHint {
  bool done = false;
  std::vector<int32_t> key;  // not done: a key to propose
};

class KeyPractice {
 public:
  // On an input that practicable refuses, a practice of no column, where
  // every set but the empty one is refused.
  explicit KeyPractice(const Input& input);

  const ColumnInput& columns() const { return columns_; }

  // The set proposed, ascending.
  KeyCheck propose(const std::vector<int32_t>& set) const;

  // The student's keys, each ascending, in their order: the first that is
  // not a key or repeats one, else the first key the list misses.
  // Complete exactly when for every key K listed and every dependency
  // X->Y, X ∪ (K − Y) holds a key listed (Lucchesi and Osborn); a set that
  // holds none is shrunk to the key named.
  KeyCheck complete(const std::vector<std::vector<int32_t>>& keys) const;

  KeyHint hint(const std::vector<std::vector<int32_t>>& keys) const;

  // The tool's own search, which every answer agrees with.
  const KeySearch& result() const { return result_; }

 private:
  bool superkey(const std::vector<int32_t>& set, size_t& work) const;
  std::vector<int32_t> shrink(std::vector<int32_t> set, size_t& work) const;

  ColumnInput columns_;
  KeySearch result_;
  size_t closurecost_ = 0;
};

}  // namespace lossless

#endif  // LOSSLESS_CLASSROOM_PRACTICE_KEYS_H_
