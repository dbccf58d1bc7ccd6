// Keys practised: a proposal's closure and standing, a list's completeness.

#include "classroom/practice_keys.h"

#include <algorithm>

#include "checks/closure.h"
#include "classroom/practice.h"
#include "classroom/practice_sets.h"

namespace lossless {

namespace {

const char* const KEYNAMES[] = {"",         "nocolumn", "notsuperkey", "notminimal",
                                "toomany",  "notakey",  "repeated",    "missing"};

}  // namespace

const char* keymistakename(KeyMistake mistake) { return KEYNAMES[static_cast<int>(mistake)]; }

KeyPractice::KeyPractice(const Input& input) {
  if (practicable(input) != Refusal::none) return;
  columns_ = columninput(input);
  result_ = findkeys(columns_);
  closurecost_ = closurecost(columns_);
}

bool KeyPractice::superkey(const std::vector<int32_t>& set, size_t& work) const {
  work += closurecost_;
  return closure(columns_, set).columns.size() == columns_.columns;
}

// Drops each column (ascending) whose absence keeps a superkey one: a key.
std::vector<int32_t> KeyPractice::shrink(std::vector<int32_t> set, size_t& work) const {
  for (size_t i = 0; i < set.size();) {
    std::vector<int32_t> less = set;
    less.erase(less.begin() + static_cast<std::ptrdiff_t>(i));
    if (superkey(less, work)) {
      set.swap(less);
    } else {
      ++i;
    }
  }
  return set;
}

KeyCheck KeyPractice::propose(const std::vector<int32_t>& set) const {
  KeyCheck check;
  if ((check.column = outside(set, columns_.columns)) >= 0) {
    check.mistake = KeyMistake::nocolumn;
    return check;
  }
  check.closure = closure(columns_, set).columns;
  check.work += closurecost_;
  check.superkey = check.closure.size() == columns_.columns;
  if (!check.superkey) {
    check.mistake = KeyMistake::notsuperkey;
    std::vector<int32_t> all(columns_.columns);
    for (size_t c = 0; c < all.size(); ++c) all[c] = static_cast<int32_t>(c);
    check.lacking = setminus(all, check.closure);
    return check;
  }
  // Being a superkey only grows with the set, so a proper part is one
  // exactly when some set short of one column is.
  for (size_t i = 0; i < set.size(); ++i) {
    std::vector<int32_t> less = set;
    less.erase(less.begin() + static_cast<std::ptrdiff_t>(i));
    if (superkey(less, check.work)) {
      check.mistake = KeyMistake::notminimal;
      check.column = set[i];
      check.part = shrink(less, check.work);
      return check;
    }
  }
  check.key = true;
  return check;
}

KeyCheck KeyPractice::complete(const std::vector<std::vector<int32_t>>& keys) const {
  KeyCheck check;
  if (keys.size() > PRACTICEKEYS) {
    check.mistake = KeyMistake::toomany;
    return check;
  }
  for (size_t k = 0; k < keys.size(); ++k) {
    KeyCheck one = propose(keys[k]);
    check.work += one.work;
    if (one.mistake == KeyMistake::nocolumn) {
      one.entry = k;
      one.work = check.work;
      return one;
    }
    if (one.mistake != KeyMistake::none) {
      one.reason = one.mistake;
      one.mistake = KeyMistake::notakey;
      one.entry = k;
      one.work = check.work;
      return one;
    }
    check.work += k;  // held against the earlier ones
    if (std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(k), keys[k]) !=
        keys.begin() + static_cast<std::ptrdiff_t>(k)) {
      check.mistake = KeyMistake::repeated;
      check.entry = k;
      return check;
    }
  }
  // The keys as masks (practicable inputs have at most 30 columns), so
  // that a set is held against the list in a word per key.
  std::vector<uint32_t> masks;
  auto maskof = [](const std::vector<int32_t>& set) {
    uint32_t mask = 0;
    for (int32_t c : set) mask |= uint32_t(1) << c;
    return mask;
  };
  for (const std::vector<int32_t>& key : keys) masks.push_back(maskof(key));
  auto holdsone = [&masks, &maskof, &check](const std::vector<int32_t>& set) {
    check.work += masks.size();
    uint32_t mask = maskof(set);
    for (uint32_t key : masks) {
      if ((key & ~mask) == 0) return true;
    }
    return false;
  };
  // An empty list misses the first key; else the search of Lucchesi and
  // Osborn from the keys listed: at most PRACTICEKEYS × 100 sets, each
  // held against the list, and one closure per column of the set shrunk.
  std::vector<int32_t> found;
  bool missing = keys.empty();
  if (missing && !result_.keys.empty()) found = result_.keys.front();
  for (size_t k = 0; !missing && k < keys.size(); ++k) {
    for (const ColumnDependency& d : columns_.dependencies) {
      std::vector<int32_t> set = setunion(d.left, setminus(keys[k], d.right));
      if (!holdsone(set)) {
        found = shrink(set, check.work);
        missing = true;
        break;
      }
    }
  }
  if (missing) {
    check.mistake = KeyMistake::missing;
    check.part = found;
  }
  return check;
}

KeyHint KeyPractice::hint(const std::vector<std::vector<int32_t>>& keys) const {
  KeyHint hint;
  std::vector<std::vector<int32_t>> sound;
  for (const std::vector<int32_t>& k : keys) {
    if (propose(k).key && std::find(sound.begin(), sound.end(), k) == sound.end() &&
        sound.size() < PRACTICEKEYS) {
      sound.push_back(k);
    }
  }
  KeyCheck check = complete(sound);
  hint.done = check.mistake == KeyMistake::none;
  hint.key = check.part;
  return hint;
}

}  // namespace lossless
