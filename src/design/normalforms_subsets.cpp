// A schema's normal forms by its subsets, without the projection.

#include "design/normalforms_subsets.h"

#include <algorithm>
#include <iterator>

namespace lossless {

namespace {

// Ascending a - b.
std::vector<int32_t> minus(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  std::vector<int32_t> out;
  // Both inputs must be ascending, here and in the inclusion test below.
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

bool within(const std::vector<int32_t>& small, const std::vector<int32_t>& big) {
  return std::includes(big.begin(), big.end(), small.begin(), small.end());
}

// The minimal sets that meet every key (Berge's method, key by key); false
// when the bound came first.
bool transversals(SchemaTest& test, const std::vector<std::vector<int32_t>>& keys,
                  std::vector<std::vector<int32_t>>& out) {
  // The empty set meets every key of none. With keys {1, 2} and {2, 3} it grows to {1} and {2},
  // then to {2}, {1, 2} and {1, 3}, of which {1, 2} is dropped for holding {2}.
  out.assign(1, std::vector<int32_t>());
  for (const std::vector<int32_t>& key : keys) {
    std::vector<std::vector<int32_t>> next;
    for (const std::vector<int32_t>& t : out) {
      test.count(t.size() + key.size());
      bool meets = false;
      for (int32_t c : key) meets = meets || std::binary_search(t.begin(), t.end(), c);
      if (meets) {
        next.push_back(t);
        continue;
      }
      for (int32_t c : key) {
        std::vector<int32_t> grown = t;
        grown.insert(std::upper_bound(grown.begin(), grown.end(), c), c);
        next.push_back(std::move(grown));
      }
    }
    // Smaller sets come first, so a set's subsets are already in out when it is checked for being
    // minimal.
    std::sort(next.begin(), next.end(),
              [](const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
                return a.size() != b.size() ? a.size() < b.size() : a < b;
              });
    next.erase(std::unique(next.begin(), next.end()), next.end());
    out.clear();
    for (std::vector<int32_t>& t : next) {
      bool minimal = true;
      for (const std::vector<int32_t>& kept : out) {
        test.count(kept.size());
        if (within(kept, t)) {
          minimal = false;
          break;
        }
      }
      if (minimal) out.push_back(std::move(t));
      if (test.over()) return false;
    }
  }
  return true;
}

}  // namespace

bool violationof(SchemaTest& test, const std::vector<int32_t>& left,
                 const std::vector<uint8_t>* isprime, std::vector<int32_t>& outleft,
                 std::vector<int32_t>& outright) {
  std::vector<int32_t> right;
  for (int32_t c : minus(test.closein(left), left)) {
    if (!isprime || !(*isprime)[static_cast<size_t>(c)]) right.push_back(c);
  }
  // Returns before the outputs are written, so a violation stored there earlier survives.
  if (right.empty()) return false;
  outleft = left;
  outright = std::move(right);
  return true;
}

void setviolation(SchemaNormalForm& nf, NormalFormLevel form, const std::vector<int32_t>& left,
                  const std::vector<int32_t>& right) {
  nf.violated = true;
  nf.violates = form;
  nf.left = left;
  nf.right = right;
}

InsideViolations insideviolations(const ColumnInput& input, SchemaTest& test,
                                  const std::vector<uint8_t>* isprime) {
  InsideViolations out;
  bool all = true;
  for (size_t k : test.dependencies()) {
    if (test.over()) return out;
    // Everything wanted is found. allkeys stays false, which is right, as a left side that is no
    // superkey was seen.
    if (out.boyce && (out.third || !isprime)) return out;
    const ColumnDependency& d = input.dependencies[k];
    if (test.superkey(d.left)) continue;
    all = false;
    std::vector<int32_t> added = minus(test.closein(d.left), d.left);
    // No violation, yet allkeys must be false. In schema {A, C, D, E} with A->B and BC->D, only
    // A->B is inside and A adds nothing, but AC->D still breaks BCNF.
    if (added.empty()) continue;
    if (!out.boyce) {
      out.boyce = true;
      out.boyceleft = d.left;
      out.boyceright = added;
    }
    if (!out.third && isprime) {
      std::vector<int32_t> right;
      for (int32_t c : added) {
        if (!(*isprime)[static_cast<size_t>(c)]) right.push_back(c);
      }
      if (!right.empty()) {
        out.third = true;
        out.thirdleft = d.left;
        out.thirdright = std::move(right);
      }
    }
  }
  out.allkeys = all;
  return out;
}

// If X->A breaks BCNF and X+ lacks B, then X lies in S - {A, B}, whose closure therefore holds A.
// So when no pair's closure holds either of its columns, there is no violation.
int pairviolation(SchemaTest& test, std::vector<int32_t>& left, std::vector<int32_t>& right) {
  const std::vector<int32_t>& s = test.schema();
  bool some = false;
  for (size_t i = 0; i < s.size(); ++i) {
    for (size_t j = i + 1; j < s.size(); ++j) {
      if (test.over()) return -1;
      std::vector<int32_t> rest;
      for (size_t k = 0; k < s.size(); ++k) {
        if (k != i && k != j) rest.push_back(s[k]);
      }
      std::vector<int32_t> c = test.closein(rest);
      bool hasi = std::binary_search(c.begin(), c.end(), s[i]);
      bool hasj = std::binary_search(c.begin(), c.end(), s[j]);
      // The rest determines one column of the pair and not the other, so it is no superkey, and
      // neither is the smaller left side shrink makes of it.
      if (hasi != hasj) {
        int32_t a = hasi ? s[i] : s[j];
        std::vector<int32_t> x = test.shrink(rest, a);
        return violationof(test, x, nullptr, left, right) ? 1 : -1;
      }
      // Here both are in or both are out. When both are in, the rest is a superkey and may hide a
      // violation with a smaller left side, so the answer stays open.
      some = some || hasi;
    }
  }
  return some ? -1 : 0;
}

void schemakeys(SchemaTest& test, const SchemaScratch& scratch, const NormalFormOptions& options,
                SchemaNormalForm& nf) {
  const std::vector<int32_t>& s = test.schema();
  // With no dependency inside, nothing in the schema follows from the rest.
  if (test.dependencies().empty()) {
    nf.keys.push_back(s);
    return;
  }
  // Core takes the columns the rest of the schema does not determine, which are therefore in every
  // key. Both lists follow the schema's ascending order, which isfixed needs for its binary
  // search.
  std::vector<int32_t> core, others;
  for (size_t k = 0; k < s.size(); ++k) {
    // A column on no right side follows from nothing else.
    if (!scratch.onright[static_cast<size_t>(s[k])]) {
      core.push_back(s[k]);
      continue;
    }
    if (test.over()) {
      nf.keyscomplete = false;
      return;
    }
    std::vector<int32_t> rest = s;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    (test.determines(rest, s[k]) ? others : core).push_back(s[k]);
  }
  test.fixed() = core;
  // Every key contains core, so if core is a superkey it is the only key. The search below starts
  // at one added column and would never try core alone.
  if (test.superkey(core)) {
    nf.keys.push_back(core);
    return;
  }
  std::vector<uint8_t> chosen(others.size(), 0);
  // Sizes go up, so a superkey that holds no key found earlier is itself minimal, and no shrinking
  // is needed.
  for (size_t size = 1; size <= others.size(); ++size) {
    std::vector<size_t> pick(size);
    for (size_t k = 0; k < size; ++k) pick[k] = k;
    bool open = false;  // some subset of this size holds no key found
    while (true) {
      std::vector<int32_t> t = core;
      for (size_t k : pick) t.push_back(others[k]);
      std::sort(t.begin(), t.end());
      bool holds = false;
      for (const std::vector<int32_t>& key : nf.keys) {
        test.count(key.size());
        if (within(key, t)) {
          holds = true;
          break;
        }
      }
      if (!holds) {
        open = true;
        // Tested only for a subset that holds no known key, so reaching options.keys does not mark
        // the list incomplete when only supersets of keys remain.
        if (test.over() || nf.keys.size() >= options.keys) {
          nf.keyscomplete = false;
          return;
        }
        if (test.superkey(t)) nf.keys.push_back(t);
      }
      // The next subset of this size, in lexicographic order.
      size_t k = size;
      while (k > 0 && pick[k - 1] == others.size() - size + k - 1) --k;
      if (k == 0) break;
      ++pick[k - 1];
      for (size_t m = k; m < size; ++m) pick[m] = pick[m - 1] + 1;
    }
    // Every subset of this size holds a key, so every larger one does too.
    if (!open) return;
  }
}

bool largestwithoutkey(SchemaTest& test, const SchemaNormalForm& nf,
                       const std::vector<uint8_t>& isprime, bool& third,
                       std::vector<int32_t>& thirdleft, std::vector<int32_t>& thirdright,
                       bool& boyce, std::vector<int32_t>& boyceleft,
                       std::vector<int32_t>& boyceright) {
  std::vector<std::vector<int32_t>> ts;
  if (!transversals(test, nf.keys, ts)) return false;
  for (const std::vector<int32_t>& t : ts) {
    // With 1,2->3 and 3->2 on {1, 2, 3}, the keys are {1, 2} and {1, 3}, the sets meeting both are
    // {1} and {2, 3}, and m is {2, 3}, then {1}. From {2, 3}, 3->2 breaks BCNF but not 3NF, as 2
    // is prime.
    std::vector<int32_t> m = minus(test.schema(), t);
    for (size_t k = 0; k < m.size(); ++k) {
      if (test.over()) return false;
      if (third && boyce) return true;
      int32_t a = m[k];
      bool nonprime = !isprime[static_cast<size_t>(a)];
      // With a BCNF violation in hand, only a non-prime column can still add something, and only
      // while a 3NF one is wanted.
      if (boyce && (third || !nonprime)) continue;
      if (test.isfixed(a)) continue;
      std::vector<int32_t> rest = m;
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
      if (!test.determines(rest, a)) continue;
      // m holds no key, so no part of it is a superkey and x->a is a true violation. This rests on
      // nf.keys being all the keys.
      std::vector<int32_t> x = test.shrink(rest, a);
      if (!boyce) {
        boyce = violationof(test, x, nullptr, boyceleft, boyceright);
      }
      if (!third && nonprime) {
        third = violationof(test, x, &isprime, thirdleft, thirdright);
      }
    }
  }
  return true;
}

}  // namespace lossless
