// The search for candidate keys.

#include "checks/keys.h"

#include <algorithm>

#include "checks/closure.h"

namespace lossless {

namespace {

// Shrinks a superkey to a key within a bound of work: drops each column
// that is not prime and that the others determine. Which columns could
// ever determine a column c is found first, backwards from c over the
// dependencies with it on their right: where none of them is in the
// superkey, c is needed and no closure is taken; else c goes when the
// closure of the rest, taken only until it reaches c, reaches it.
class Shrinker {
 public:
  Shrinker(const ColumnInput& input, ClosureIndex& index, const std::vector<uint8_t>& isprime)
      : input_(input), index_(index), isprime_(isprime), rightstart_(input.columns + 1, 0),
        inkey_(input.columns, 0), seen_(input.columns, 0) {
    for (const ColumnDependency& d : input.dependencies) {
      for (int32_t c : d.right) ++rightstart_[static_cast<size_t>(c) + 1];
    }
    for (size_t c = 0; c < input.columns; ++c) rightstart_[c + 1] += rightstart_[c];
    right_.resize(rightstart_[input.columns]);
    std::vector<size_t> fill(rightstart_.begin(), rightstart_.end() - 1);
    for (size_t d = 0; d < input.dependencies.size(); ++d) {
      for (int32_t c : input.dependencies[d].right) {
        right_[fill[static_cast<size_t>(c)]++] = static_cast<int32_t>(d);
      }
    }
    work_ = input.columns + right_.size();
  }

  // The work of the shrinking, in the closures' units, closures included.
  size_t spent() const { return work_ + index_.work(); }

  // Superkey (ascending, every prime column in it) less each column the
  // rest determines, columns taken in ascending order. Stops before a
  // test that would begin past bound: then the columns not yet tested
  // stay, and *minimal is false.
  std::vector<int32_t> shrink(std::vector<int32_t> superkey, size_t bound, bool* minimal) {
    *minimal = true;
    for (int32_t c : superkey) inkey_[static_cast<size_t>(c)] = 1;
    std::vector<int32_t> rest;
    for (size_t k = 0; k < superkey.size();) {
      int32_t c = superkey[k];
      if (isprime_[static_cast<size_t>(c)]) {
        ++k;
        continue;
      }
      if (spent() > bound) {
        *minimal = false;
        break;
      }
      if (!derivable(c)) {
        ++k;
        continue;
      }
      rest.assign(superkey.begin(), superkey.end());
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
      const std::vector<int32_t> wanted(1, c);
      index_.closetoward(rest.data(), rest.data() + rest.size(), wanted);
      if (index_.contains(c)) {
        inkey_[static_cast<size_t>(c)] = 0;
        superkey.swap(rest);
      } else {
        ++k;
      }
    }
    for (int32_t c : superkey) inkey_[static_cast<size_t>(c)] = 0;
    return superkey;
  }

 private:
  // Whether some column of the key other than c could help determine c:
  // one found backwards from c. The search ends at the first one found.
  bool derivable(int32_t c) {
    bool found = false;
    seen_[static_cast<size_t>(c)] = 1;
    visited_.assign(1, c);
    for (size_t next = 0; next < visited_.size() && !found; ++next) {
      size_t col = static_cast<size_t>(visited_[next]);
      work_ += 1 + rightstart_[col + 1] - rightstart_[col];
      for (size_t r = rightstart_[col]; r < rightstart_[col + 1] && !found; ++r) {
        const ColumnDependency& d = input_.dependencies[static_cast<size_t>(right_[r])];
        work_ += d.left.size();
        for (int32_t l : d.left) {
          size_t lc = static_cast<size_t>(l);
          if (seen_[lc]) continue;
          if (inkey_[lc]) {
            found = true;
            break;
          }
          seen_[lc] = 1;
          visited_.push_back(l);
        }
      }
    }
    for (int32_t v : visited_) seen_[static_cast<size_t>(v)] = 0;
    return found;
  }

  const ColumnInput& input_;
  ClosureIndex& index_;
  const std::vector<uint8_t>& isprime_;
  std::vector<size_t> rightstart_;  // dependencies with c on the right: right_[rightstart_[c]..]
  std::vector<int32_t> right_;
  std::vector<uint8_t> inkey_, seen_;
  std::vector<int32_t> visited_;
  size_t work_ = 0;
};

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
// those added the ones that are not needed dropped again, within bound.
std::vector<int32_t> growkey(ClosureIndex& index, Shrinker& shrinker, const Kinds& kinds,
                             size_t bound, bool* minimal) {
  std::vector<int32_t> key = kinds.prime;
  index.close(key.data(), key.data() + key.size());
  for (int32_t c : kinds.others) {
    if (index.contains(c)) continue;
    key.push_back(c);
    index.extend(&c, &c + 1);
  }
  std::sort(key.begin(), key.end());
  return shrinker.shrink(key, bound, minimal);
}

}  // namespace

std::vector<int32_t> firstkey(const ColumnInput& input, size_t work, bool* minimal,
                              size_t* spent) {
  Kinds kinds = kindsof(input);
  ClosureIndex index(input);
  Shrinker shrinker(input, index, kinds.isprime);
  bool shrunk = false;
  std::vector<int32_t> key = growkey(index, shrinker, kinds, work, &shrunk);
  if (minimal) *minimal = shrunk;
  if (spent) *spent = shrinker.spent();
  return key;
}

KeySearch findkeys(const ColumnInput& input, const KeyOptions& options) {
  KeySearch out;
  const size_t cols = input.columns;
  Kinds kinds = kindsof(input);
  const std::vector<uint8_t>& isprime = kinds.isprime;
  out.prime = kinds.prime;
  out.nonkey = kinds.nonkey;
  ClosureIndex index(input);
  Shrinker shrinker(input, index, isprime);
  out.keys.push_back(growkey(index, shrinker, kinds, options.work, &out.firstminimal));

  // The search: keys[next] against every dependency. Every key and every
  // candidate holds the prime columns, so only the others are compared.
  std::vector<std::vector<int32_t>> extras;  // per key: its columns not prime
  auto extrasof = [&](const std::vector<int32_t>& key) {
    std::vector<int32_t> e;
    for (int32_t c : key) {
      if (!isprime[static_cast<size_t>(c)]) e.push_back(c);
    }
    return e;
  };
  extras.push_back(extrasof(out.keys[0]));
  std::vector<uint8_t> member(cols, 0);
  std::vector<int32_t> candidate, full;
  size_t compared = 0;  // the work of comparing candidates with the keys
  bool stopped = !out.firstminimal;
  for (size_t next = 0; next < out.keys.size() && !stopped; ++next) {
    for (const ColumnDependency& d : input.dependencies) {
      if (shrinker.spent() + compared > options.work) {
        stopped = true;
        break;
      }
      const std::vector<int32_t>& extra = extras[next];
      compared += d.right.size() + 1;
      bool meets = false;
      for (int32_t c : d.right) meets = meets || std::binary_search(extra.begin(), extra.end(), c);
      if (!meets) continue;  // X ∪ (K − Y) holds K itself
      candidate.clear();
      std::set_difference(extra.begin(), extra.end(), d.right.begin(), d.right.end(),
                          std::back_inserter(candidate));
      for (int32_t c : d.left) {
        if (!isprime[static_cast<size_t>(c)]) candidate.push_back(c);
      }
      std::sort(candidate.begin(), candidate.end());
      candidate.erase(std::unique(candidate.begin(), candidate.end()), candidate.end());
      compared += candidate.size();
      for (int32_t c : candidate) member[static_cast<size_t>(c)] = 1;
      bool holdsone = false;
      for (const std::vector<int32_t>& e : extras) {
        compared += e.size() + 1;
        holdsone = std::all_of(e.begin(), e.end(),
                               [&](int32_t c) { return member[static_cast<size_t>(c)] != 0; });
        if (holdsone) break;
      }
      for (int32_t c : candidate) member[static_cast<size_t>(c)] = 0;
      if (holdsone) continue;
      if (out.keys.size() >= options.keys) {
        stopped = true;
        break;
      }
      full.clear();
      std::merge(kinds.prime.begin(), kinds.prime.end(), candidate.begin(), candidate.end(),
                 std::back_inserter(full));
      bool minimal = false;
      std::vector<int32_t> key =
          shrinker.shrink(full, options.work - std::min(options.work, compared), &minimal);
      if (!minimal) {
        // A superkey cut short may hold a key already listed.
        stopped = true;
        break;
      }
      out.keys.push_back(std::move(key));
      extras.push_back(extrasof(out.keys.back()));
    }
  }
  out.complete = !stopped;

  // A schema holds a key when it holds every prime column and, with every
  // key listed, the rest of some key; else when its closure is whole.
  const std::vector<size_t>& distinct = input.distinct;
  const std::vector<size_t>& of = input.distinctof;
  std::vector<uint8_t> answer(distinct.size(), 0);
  std::vector<size_t> keysstart(cols + 1, 0);  // keys of column c: keysof[keysstart[c]..]
  std::vector<int32_t> keysof, hits(extras.size(), 0), hit;
  bool anyprimekey = false;  // some key is the prime columns alone
  for (const std::vector<int32_t>& e : extras) {
    anyprimekey = anyprimekey || e.empty();
    for (int32_t c : e) ++keysstart[static_cast<size_t>(c) + 1];
  }
  for (size_t c = 0; c < cols; ++c) keysstart[c + 1] += keysstart[c];
  keysof.resize(keysstart[cols]);
  {
    std::vector<size_t> fill(keysstart.begin(), keysstart.end() - 1);
    for (size_t k = 0; k < extras.size(); ++k) {
      for (int32_t c : extras[k]) keysof[fill[static_cast<size_t>(c)]++] = static_cast<int32_t>(k);
    }
  }
  const size_t bound = shrinker.spent() + compared + options.work;
  out.schemasdecided = true;
  for (size_t k = 0; k < distinct.size(); ++k) {
    const std::vector<int32_t>& s = input.schemas[distinct[k]];
    size_t primes = 0;
    for (int32_t c : s) primes += isprime[static_cast<size_t>(c)];
    compared += s.size();
    if (primes != out.prime.size()) continue;
    if (out.complete) {
      bool holds = anyprimekey;
      hit.clear();
      for (int32_t c : s) {
        size_t from = keysstart[static_cast<size_t>(c)], to = keysstart[static_cast<size_t>(c) + 1];
        compared += to - from;
        for (size_t h = from; h < to; ++h) {
          size_t key = static_cast<size_t>(keysof[h]);
          if (hits[key]++ == 0) hit.push_back(static_cast<int32_t>(key));
          holds = holds || static_cast<size_t>(hits[key]) == extras[key].size();
        }
      }
      for (int32_t key : hit) hits[static_cast<size_t>(key)] = 0;
      answer[k] = holds;
    } else if (shrinker.spent() + compared <= bound) {
      answer[k] = index.close(s.data(), s.data() + s.size()).size() == cols;
    } else {
      out.schemasdecided = false;
    }
  }
  out.schemaholdskey.resize(input.schemas.size());
  for (size_t i = 0; i < of.size(); ++i) out.schemaholdskey[i] = answer[of[i]] != 0;
  out.work = shrinker.spent() + compared;
  return out;
}

}  // namespace lossless
