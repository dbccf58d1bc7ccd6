// The search for candidate keys.

#include "core/keys.h"

#include <algorithm>

#include "core/closure.h"

namespace lossless {

namespace {

// Shrinks superkey (ascending, every prime column in it) to a key: drops
// each column that is not prime whose absence keeps the closure whole.
std::vector<int32_t> shrink(ClosureIndex& index, std::vector<int32_t> superkey,
                            const std::vector<uint8_t>& isprime) {
  std::vector<int32_t> rest;
  for (size_t k = 0; k < superkey.size();) {
    int32_t c = superkey[k];
    if (isprime[static_cast<size_t>(c)]) {
      ++k;
      continue;
    }
    rest.assign(superkey.begin(), superkey.end());
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    if (index.close(rest.data(), rest.data() + rest.size()).size() == index.columns()) {
      superkey.swap(rest);
    } else {
      ++k;
    }
  }
  return superkey;
}

// The columns by their place in the dependencies.
struct Kinds {
  std::vector<uint8_t> isprime;  // on no right side: in every key
  std::vector<int32_t> prime;
  std::vector<int32_t> nonkey;   // on a right side and no left side: in no key
  std::vector<int32_t> others;   // every column but the nonkey ones
};

Kinds kindsof(const ColumnInput& input) {
  Kinds k;
  const size_t cols = input.columns;
  std::vector<uint8_t> onleft(cols, 0), onright(cols, 0);
  for (const ColumnDependency& d : input.dependencies) {
    for (int32_t c : d.left) onleft[static_cast<size_t>(c)] = 1;
    for (int32_t c : d.right) onright[static_cast<size_t>(c)] = 1;
  }
  k.isprime.assign(cols, 0);
  for (size_t c = 0; c < cols; ++c) {
    int32_t col = static_cast<int32_t>(c);
    if (!onright[c]) {
      k.isprime[c] = 1;
      k.prime.push_back(col);
    } else if (!onleft[c]) {
      // What determines it never needs it, so dropping it keeps the
      // closure whole.
      k.nonkey.push_back(col);
      continue;
    }
    k.others.push_back(col);
  }
  return k;
}

// The first key: the prime columns, then, in ascending order, each column
// the closure has not reached yet (the closure grown in place), and of
// those added the ones that are not needed dropped again.
std::vector<int32_t> growkey(ClosureIndex& index, const Kinds& kinds) {
  std::vector<int32_t> key = kinds.prime;
  index.close(key.data(), key.data() + key.size());
  for (int32_t c : kinds.others) {
    if (index.contains(c)) continue;
    key.push_back(c);
    index.extend(&c, &c + 1);
  }
  std::sort(key.begin(), key.end());
  return shrink(index, key, kinds.isprime);
}

}  // namespace

std::vector<int32_t> firstkey(const ColumnInput& input) {
  Kinds kinds = kindsof(input);
  ClosureIndex index(input);
  return growkey(index, kinds);
}

KeySearch findkeys(const ColumnInput& input, const KeyOptions& options) {
  KeySearch out;
  const size_t cols = input.columns;
  Kinds kinds = kindsof(input);
  const std::vector<uint8_t>& isprime = kinds.isprime;
  out.prime = kinds.prime;
  out.nonkey = kinds.nonkey;
  ClosureIndex index(input);
  out.keys.push_back(growkey(index, kinds));

  // The search: keys[next] against every dependency.
  std::vector<uint8_t> member(cols, 0);
  std::vector<int32_t> candidate;
  bool stopped = false;
  for (size_t next = 0; next < out.keys.size() && !stopped; ++next) {
    for (const ColumnDependency& d : input.dependencies) {
      if (index.work() > options.work) {
        stopped = true;
        break;
      }
      const std::vector<int32_t>& key = out.keys[next];
      bool meets = false;
      for (int32_t c : d.right) meets = meets || std::binary_search(key.begin(), key.end(), c);
      if (!meets) continue;  // X ∪ (K − Y) holds K itself
      candidate.clear();
      std::set_difference(key.begin(), key.end(), d.right.begin(), d.right.end(),
                          std::back_inserter(candidate));
      size_t middle = candidate.size();
      candidate.insert(candidate.end(), d.left.begin(), d.left.end());
      std::inplace_merge(candidate.begin(), candidate.begin() + static_cast<std::ptrdiff_t>(middle),
                         candidate.end());
      candidate.erase(std::unique(candidate.begin(), candidate.end()), candidate.end());
      for (int32_t c : candidate) member[static_cast<size_t>(c)] = 1;
      bool holdsone = false;
      for (const std::vector<int32_t>& k : out.keys) {
        holdsone = std::all_of(k.begin(), k.end(),
                               [&](int32_t c) { return member[static_cast<size_t>(c)] != 0; });
        if (holdsone) break;
      }
      for (int32_t c : candidate) member[static_cast<size_t>(c)] = 0;
      if (holdsone) continue;
      if (out.keys.size() >= options.keys) {
        stopped = true;
        break;
      }
      out.keys.push_back(shrink(index, candidate, isprime));
    }
  }
  out.complete = !stopped;

  // A schema holds a key when its closure is whole; only one that holds
  // every prime column can.
  const std::vector<size_t>& distinct = input.distinct;
  const std::vector<size_t>& of = input.distinctof;
  std::vector<uint8_t> answer(distinct.size(), 0);
  for (size_t k = 0; k < distinct.size(); ++k) {
    const std::vector<int32_t>& s = input.schemas[distinct[k]];
    size_t primes = 0;
    for (int32_t c : s) primes += isprime[static_cast<size_t>(c)];
    answer[k] = primes == out.prime.size() &&
                index.close(s.data(), s.data() + s.size()).size() == cols;
  }
  out.schemaholdskey.resize(input.schemas.size());
  for (size_t i = 0; i < of.size(); ++i) out.schemaholdskey[i] = answer[of[i]] != 0;
  out.work = index.work();
  return out;
}

}  // namespace lossless
