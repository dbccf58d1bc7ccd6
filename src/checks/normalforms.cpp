// The normal forms of the relation and of the decomposition's schemas.

#include "checks/normalforms.h"

#include <algorithm>
#include <set>

namespace lossless {

namespace {

// Ascending a - b.
std::vector<int32_t> minus(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  std::vector<int32_t> out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

bool within(const std::vector<int32_t>& small, const std::vector<int32_t>& big) {
  return std::includes(big.begin(), big.end(), small.begin(), small.end());
}

// A schema this small is waited for column by column in a closure, which
// then stops as soon as it is reached.
const size_t SMALL = 256;

// The closures one schema's test takes, within its bound.
class SchemaTest {
 public:
  SchemaTest(SchemaScratch& scratch, const std::vector<int32_t>& schema, size_t bound)
      : index_(scratch.index), schema_(schema), inschema_(scratch.inschema),
        start_(index_.work()), bound_(bound) {
    dependencies_ = scratch.inside(schema);
    own_ += schema.size() + dependencies_.size();
  }
  ~SchemaTest() {
    for (int32_t c : schema_) inschema_[static_cast<size_t>(c)] = 0;
  }
  SchemaTest(const SchemaTest&) = delete;
  SchemaTest& operator=(const SchemaTest&) = delete;

  // The dependencies whose left side lies in the schema, in file order.
  const std::vector<size_t>& dependencies() const { return dependencies_; }

  // The columns the rest of the schema does not determine, once the keys'
  // search has found them (ascending): no test needs to look for one of
  // them in a closure of the others.
  std::vector<int32_t>& fixed() { return fixed_; }
  bool isfixed(int32_t c) const { return std::binary_search(fixed_.begin(), fixed_.end(), c); }

  bool in(int32_t c) const { return inschema_[static_cast<size_t>(c)] != 0; }
  const std::vector<int32_t>& schema() const { return schema_; }

  // The closure of x, or for a small schema only until it holds the whole
  // schema: either way its part in the schema is x+ ∩ S.
  const std::vector<int32_t>& reach(const std::vector<int32_t>& x) {
    if (schema_.size() <= SMALL) return index_.closetoward(x.data(), x.data() + x.size(), schema_);
    return index_.close(x.data(), x.data() + x.size());
  }

  // X+ within the schema, ascending.
  std::vector<int32_t> closein(const std::vector<int32_t>& x) {
    const std::vector<int32_t>& c = reach(x);
    std::vector<int32_t> out;
    for (int32_t col : c) {
      if (in(col)) out.push_back(col);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Whether x+ holds the whole schema; stops as soon as it does.
  // (A closure counted against the schema, not one that waits for each of
  // its columns: that would cost the schema's size every time.)
  bool superkey(const std::vector<int32_t>& x) {
    size_t reached = 0;
    for (int32_t c : reach(x)) reached += in(c) ? 1 : 0;
    return reached == schema_.size();
  }

  bool determines(const std::vector<int32_t>& x, int32_t column) {
    std::vector<int32_t> wanted(1, column);
    index_.closetoward(x.data(), x.data() + x.size(), wanted);
    return index_.contains(column);
  }

  // x less each column (in turn) whose absence keeps column in the closure.
  std::vector<int32_t> shrink(std::vector<int32_t> x, int32_t column) {
    for (size_t k = 0; k < x.size() && !over();) {
      std::vector<int32_t> rest = x;
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
      if (determines(rest, column)) x.swap(rest);
      else ++k;
    }
    return x;
  }

  void count(size_t units) { own_ += units; }
  size_t work() const { return index_.work() - start_ + own_; }
  bool over() const { return work() > bound_; }

 private:
  ClosureIndex& index_;
  const std::vector<int32_t>& schema_;
  std::vector<uint8_t>& inschema_;
  std::vector<size_t> dependencies_;
  std::vector<int32_t> fixed_;
  size_t start_;
  size_t own_ = 0;
  size_t bound_;
};

// A violation found: left, and right as the columns of left+ in the
// schema outside left that pass keep.
template <typename Keep>
bool violation(SchemaTest& test, const std::vector<int32_t>& left, Keep keep,
               std::vector<int32_t>& outleft, std::vector<int32_t>& outright) {
  std::vector<int32_t> right;
  for (int32_t c : minus(test.closein(left), left)) {
    if (keep(c)) right.push_back(c);
  }
  if (right.empty()) return false;
  outleft = left;
  outright = std::move(right);
  return true;
}

// The dependencies inside the schema, in file order: the first whose left
// side is no superkey and determines a column outside it (a BCNF
// violation), and with isprime the first that determines a non-prime one
// (a 3NF violation). allkeys when every one's left side is a superkey:
// then no subset of the schema but a superkey determines anything in it
// outside itself, so the schema is in BCNF.
struct Inside {
  bool boyce = false, third = false, allkeys = false;
  std::vector<int32_t> boyceleft, boyceright, thirdleft, thirdright;
};

Inside inside(const ColumnInput& input, SchemaTest& test, const std::vector<uint8_t>* isprime) {
  Inside out;
  bool all = true;
  for (size_t k : test.dependencies()) {
    if (test.over()) return out;
    if (out.boyce && (out.third || !isprime)) return out;
    const ColumnDependency& d = input.dependencies[k];
    if (test.superkey(d.left)) continue;
    all = false;
    std::vector<int32_t> added = minus(test.closein(d.left), d.left);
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

// The pairs: 1 with a violation, 0 when no A is in (S - {A, B})+ (then S
// is in BCNF), -1 when they decide nothing (or the bound came first).
int pairs(SchemaTest& test, std::vector<int32_t>& left, std::vector<int32_t>& right) {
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
      if (hasi != hasj) {
        int32_t a = hasi ? s[i] : s[j];
        std::vector<int32_t> x = test.shrink(rest, a);
        return violation(test, x, [](int32_t) { return true; }, left, right) ? 1 : -1;
      }
      some = some || hasi;
    }
  }
  return some ? -1 : 0;
}

// The keys of the schema by subsets: the columns in every key, then
// subsets of the others by size, a superset of a key found skipped.
void schemakeys(SchemaTest& test, const SchemaScratch& scratch, const NormalFormOptions& options,
                SchemaNormalForm& nf) {
  const std::vector<int32_t>& s = test.schema();
  // With no dependency inside, nothing in the schema follows from the rest.
  if (test.dependencies().empty()) {
    nf.keys.push_back(s);
    return;
  }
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
  if (test.superkey(core)) {
    nf.keys.push_back(core);
    return;
  }
  std::vector<uint8_t> chosen(others.size(), 0);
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
    if (!open) return;
  }
}

// The minimal sets that meet every key (Berge's method, key by key); false
// when the bound came first.
bool transversals(SchemaTest& test, const std::vector<std::vector<int32_t>>& keys,
                  std::vector<std::vector<int32_t>>& out) {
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

// The largest sets without a key: 3NF and BCNF violations, both when
// wanted, by M - A -> A. Returns false when the bound came first.
bool largest(SchemaTest& test, const SchemaNormalForm& nf, const std::vector<uint8_t>& isprime,
             bool& third, std::vector<int32_t>& thirdleft, std::vector<int32_t>& thirdright,
             bool& boyce, std::vector<int32_t>& boyceleft, std::vector<int32_t>& boyceright) {
  std::vector<std::vector<int32_t>> ts;
  if (!transversals(test, nf.keys, ts)) return false;
  for (const std::vector<int32_t>& t : ts) {
    std::vector<int32_t> m = minus(test.schema(), t);
    for (size_t k = 0; k < m.size(); ++k) {
      if (test.over()) return false;
      if (third && boyce) return true;
      int32_t a = m[k];
      bool nonprime = !isprime[static_cast<size_t>(a)];
      if (boyce && (third || !nonprime)) continue;
      if (test.isfixed(a)) continue;
      std::vector<int32_t> rest = m;
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
      if (!test.determines(rest, a)) continue;
      std::vector<int32_t> x = test.shrink(rest, a);
      if (!boyce) {
        boyce = violation(test, x, [](int32_t) { return true; }, boyceleft, boyceright);
      }
      if (!third && nonprime) {
        third = violation(test, x, [&](int32_t c) { return !isprime[static_cast<size_t>(c)]; },
                          thirdleft, thirdright);
      }
    }
  }
  return true;
}

void setviolation(SchemaNormalForm& nf, NormalFormLevel form, const std::vector<int32_t>& left,
                  const std::vector<int32_t>& right) {
  nf.violated = true;
  nf.violates = form;
  nf.left = left;
  nf.right = right;
}

}  // namespace

SchemaScratch::SchemaScratch(const ColumnInput& in)
    : input(in), index(in), inschema(in.columns, 0), isprime(in.columns, 0),
      onright(in.columns, 0), usersstart_(in.columns + 1, 0), missing_(in.dependencies.size(), 0) {
  for (const ColumnDependency& d : in.dependencies) {
    for (int32_t c : d.left) ++usersstart_[static_cast<size_t>(c) + 1];
    for (int32_t c : d.right) onright[static_cast<size_t>(c)] = 1;
  }
  masks = maskdependencies(in);
  for (size_t c = 0; c < in.columns; ++c) usersstart_[c + 1] += usersstart_[c];
  users_.resize(usersstart_[in.columns]);
  std::vector<size_t> fill(usersstart_.begin(), usersstart_.end() - 1);
  for (size_t d = 0; d < in.dependencies.size(); ++d) {
    for (int32_t c : in.dependencies[d].left) users_[fill[static_cast<size_t>(c)]++] = d;
  }
}

std::vector<size_t> SchemaScratch::inside(const std::vector<int32_t>& schema) {
  std::vector<size_t> out;
  for (int32_t c : schema) {
    inschema[static_cast<size_t>(c)] = 1;
    for (size_t u = usersstart_[static_cast<size_t>(c)]; u < usersstart_[static_cast<size_t>(c) + 1]; ++u) {
      size_t d = users_[u];
      if (missing_[d] == 0) {
        missing_[d] = static_cast<int32_t>(input.dependencies[d].left.size());
        touched_.push_back(d);
      }
      if (--missing_[d] == 0) out.push_back(d);
    }
  }
  for (size_t d : touched_) missing_[d] = 0;
  touched_.clear();
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// The form of a schema on the projection onto it: false when the
// projection or its keys met the bound (nf then untouched but its work).
bool onprojection(SchemaScratch& scratch, SchemaTest& test, const std::vector<int32_t>& schema,
                  const NormalFormOptions& options, SchemaNormalForm& nf) {
  uint64_t smask = 0;
  for (int32_t c : schema) smask |= uint64_t(1) << c;
  SchemaProjection p = projectonto(scratch.masks, scratch.input.columns, smask, options.work / 2);
  test.count(p.work);
  if (!p.done) return false;
  bool complete = false;
  size_t used = 0;
  std::vector<uint64_t> keys =
      projectionkeys(p.dependencies, smask, options.keys, options.work / 2, complete, used);
  test.count(used);
  if (!complete) return false;
  auto columnsof = [](uint64_t m) {
    std::vector<int32_t> out;
    for (int32_t c = 0; c < 64; ++c) {
      if ((m >> c) & 1u) out.push_back(c);
    }
    return out;
  };
  std::sort(keys.begin(), keys.end());
  uint64_t prime = 0;
  for (uint64_t k : keys) {
    nf.keys.push_back(columnsof(k));
    prime |= k;
  }
  nf.prime = columnsof(prime & smask);
  auto nonprime = [&](uint64_t m) { return m & ~prime; };
  auto closein = [&](uint64_t x) {
    test.count(p.dependencies.size() + 1);
    return maskclosure(p.dependencies, x) & smask;
  };
  // 2NF: a key less one column that determines a non-prime column; the
  // smallest part that still does, as a textbook would name it.
  for (uint64_t k : keys) {
    for (int32_t c = 0; c < 64; ++c) {
      if (!((k >> c) & 1u) || k == (uint64_t(1) << c)) continue;
      uint64_t part = k & ~(uint64_t(1) << c);
      uint64_t added = nonprime(closein(part) & ~part);
      if (!added) continue;
      int32_t first = __builtin_ctzll(added);
      for (int32_t d = 0; d < 64; ++d) {
        uint64_t less = part & ~(uint64_t(1) << d);
        if (((part >> d) & 1u) && ((closein(less) >> first) & 1u)) part = less;
      }
      nf.form = NormalFormLevel::first;
      setviolation(nf, NormalFormLevel::second, columnsof(part),
                   columnsof(nonprime(closein(part) & ~part)));
      return true;
    }
  }
  // 3NF and BCNF: the dependencies of the projection, as the relation's.
  bool third = false, boyce = false;
  std::vector<int32_t> boyceleft, boyceright;
  for (const MaskDependencyOf& d : p.dependencies) {
    uint64_t reached = closein(d.left);
    if (reached == smask) continue;
    uint64_t added = reached & ~d.left;
    if (!boyce) {
      boyce = true;
      boyceleft = columnsof(d.left);
      boyceright = columnsof(added);
    }
    if (nonprime(added)) {
      third = true;
      nf.form = NormalFormLevel::second;
      setviolation(nf, NormalFormLevel::third, columnsof(d.left), columnsof(nonprime(added)));
      return true;
    }
  }
  if (boyce) {
    nf.form = NormalFormLevel::third;
    setviolation(nf, NormalFormLevel::boyce, boyceleft, boyceright);
  } else {
    nf.form = NormalFormLevel::boyce;
  }
  (void)third;
  return true;
}

// A BCNF violation on the projection onto schema: false when the
// projection met the bound.
bool bcnfonprojection(SchemaScratch& scratch, SchemaTest& test,
                      const std::vector<int32_t>& schema, const NormalFormOptions& options,
                      BcnfViolation& out) {
  uint64_t smask = 0;
  for (int32_t c : schema) smask |= uint64_t(1) << c;
  SchemaProjection p = projectonto(scratch.masks, scratch.input.columns, smask, options.work);
  test.count(p.work);
  if (!p.done) return false;
  for (const MaskDependencyOf& d : p.dependencies) {
    test.count(p.dependencies.size() + 1);
    uint64_t reached = maskclosure(p.dependencies, d.left) & smask;
    if (reached == smask) continue;
    out.found = true;
    for (int32_t c = 0; c < 64; ++c) {
      if ((d.left >> c) & 1u) out.left.push_back(c);
      else if ((reached >> c) & 1u) out.right.push_back(c);
    }
    break;
  }
  return true;
}

}  // namespace

namespace {

// A schema this narrow is tested without its projection first: its
// subsets are few, and eliminating many columns costs more.
const size_t NARROW = 8;

SchemaNormalForm formof(SchemaScratch& scratch, const std::vector<int32_t>& schema,
                        const NormalFormOptions& options, const KeySearch* keys, bool project) {
  const ColumnInput& input = scratch.input;
  SchemaNormalForm nf;
  nf.schema = schema;
  SchemaTest test(scratch, schema, options.work);
  const bool relation = keys && schema.size() == input.columns;
  if (relation) {
    nf.keys = keys->keys;
    nf.keyscomplete = keys->complete;
  } else if (project && !scratch.masks.empty() && !test.dependencies().empty() &&
             onprojection(scratch, test, schema, options, nf)) {
    nf.work = test.work();
    return nf;
  } else if (test.dependencies().empty()) {
    // No dependency applies inside: nothing in the schema follows from the
    // rest, so it is its own only key, and in BCNF.
    nf.keys.push_back(schema);
    nf.prime = schema;
    nf.form = NormalFormLevel::boyce;
    nf.work = test.work();
    return nf;
  } else {
    schemakeys(test, scratch, options, nf);
  }
  std::vector<uint8_t>& isprime = scratch.isprime;
  // Unmarked again on every way out.
  struct Unmark {
    std::vector<uint8_t>& marks;
    const std::vector<int32_t>& columns;
    ~Unmark() {
      for (int32_t c : columns) marks[static_cast<size_t>(c)] = 0;
    }
  } unmark{isprime, schema};
  for (const std::vector<int32_t>& k : nf.keys) {
    for (int32_t c : k) isprime[static_cast<size_t>(c)] = 1;
  }
  for (int32_t c : schema) {
    if (isprime[static_cast<size_t>(c)]) nf.prime.push_back(c);
  }
  auto nonprime = [&](int32_t c) { return !isprime[static_cast<size_t>(c)]; };
  auto any = [](int32_t) { return true; };
  std::vector<int32_t> left, right;

  // With every column prime, 2NF and 3NF hold: only BCNF is in question.
  const bool allprime = nf.keyscomplete && nf.prime.size() == schema.size();
  if (nf.keyscomplete && !allprime) {
    // 2NF: a key less one column that determines a non-prime column.
    for (const std::vector<int32_t>& k : nf.keys) {
      for (size_t i = 0; i < k.size() && k.size() > 1 && !nf.violated; ++i) {
        std::vector<int32_t> part = k;
        part.erase(part.begin() + static_cast<std::ptrdiff_t>(i));
        if (violation(test, part, nonprime, left, right)) {
          // The smallest part that still determines the first of them, as a
          // textbook would name it.
          std::vector<int32_t> smaller = test.shrink(left, right.front());
          violation(test, smaller, nonprime, left, right);
          setviolation(nf, NormalFormLevel::second, left, right);
        }
      }
      if (nf.violated) break;
    }
    if (nf.violated) {
      nf.form = NormalFormLevel::first;
      nf.complete = true;
      nf.work = test.work();
      return nf;
    }
  }

  // Whether a 3NF (BCNF) violation was found, and whether its absence is
  // known when none was.
  bool third = false, boyce = false, thirdknown = false, boyceknown = false;
  std::vector<int32_t> thirdleft, thirdright, boyceleft, boyceright;
  if (relation) {
    // The relation's own dependencies decide 3NF (with every key known)
    // and BCNF.
    // A left side is judged once however many lines it starts; past the
    // bound the forms are what was shown (see below).
    std::set<std::vector<int32_t>> judged;
    for (const ColumnDependency& d : input.dependencies) {
      if ((third && boyce) || test.over()) break;
      if (d.right.empty() || !judged.insert(d.left).second || test.superkey(d.left)) continue;
      if (!boyce) boyce = violation(test, d.left, any, boyceleft, boyceright);
      if (!third && nf.keyscomplete) {
        third = violation(test, d.left, nonprime, thirdleft, thirdright);
      }
    }
    boyceknown = true;
    thirdknown = nf.keyscomplete;
  } else {
    Inside found = inside(input, test, nf.keyscomplete && !allprime ? &isprime : nullptr);
    boyce = found.boyce;
    third = found.third;
    boyceleft = found.boyceleft;
    boyceright = found.boyceright;
    thirdleft = found.thirdleft;
    thirdright = found.thirdright;
    if (found.allkeys) {
      // S is in BCNF, and so in 3NF.
      boyceknown = thirdknown = true;
    } else if (!third && nf.keyscomplete) {
      // With every key known the largest sets without one decide both.
      third = third || allprime;  // none to look for
      bool done = largest(test, nf, isprime, third, thirdleft, thirdright, boyce, boyceleft,
                          boyceright);
      if (allprime) third = false;
      boyceknown = done;
      thirdknown = done;
    } else if (!boyce) {
      // Without them, the pairs may still find a BCNF violation, or show
      // there is none.
      int p = pairs(test, boyceleft, boyceright);
      boyce = p == 1;
      boyceknown = p >= 0;
      thirdknown = p == 0;
    }
  }
  if (test.over()) {
    boyceknown = boyceknown && boyce;
    thirdknown = thirdknown && third;
  }

  if (nf.keyscomplete && third) {
    nf.form = NormalFormLevel::second;
    setviolation(nf, NormalFormLevel::third, thirdleft, thirdright);
  } else if (!boyce && boyceknown) {
    nf.form = NormalFormLevel::boyce;
    nf.complete = nf.keyscomplete;
  } else if (boyce && thirdknown && nf.keyscomplete) {
    nf.form = NormalFormLevel::third;
    setviolation(nf, NormalFormLevel::boyce, boyceleft, boyceright);
  } else {
    // Undecided: the form shown to hold, and a BCNF violation found.
    nf.form = nf.keyscomplete ? NormalFormLevel::second : NormalFormLevel::first;
    if (boyce) setviolation(nf, NormalFormLevel::boyce, boyceleft, boyceright);
    nf.complete = false;
  }
  nf.work = test.work();
  return nf;
}

}  // namespace

SchemaNormalForm schemanormalform(SchemaScratch& scratch, const std::vector<int32_t>& schema,
                                  const NormalFormOptions& options, const KeySearch* keys) {
  bool wide = schema.size() >= NARROW;
  SchemaNormalForm nf = formof(scratch, schema, options, keys, options.project && wide);
  if (nf.complete || !options.project || wide || scratch.masks.empty()) return nf;
  // Narrow, yet past the bound without it: once more on the projection.
  SchemaNormalForm again = formof(scratch, schema, options, keys, true);
  again.work += nf.work;
  return again.complete ? again : nf;
}

BcnfViolation findbcnfviolation(SchemaScratch& scratch, const std::vector<int32_t>& schema,
                                const NormalFormOptions& options) {
  BcnfViolation out;
  SchemaTest test(scratch, schema, options.work);
  if (options.project && !scratch.masks.empty() && !test.dependencies().empty() &&
      bcnfonprojection(scratch, test, schema, options, out)) {
    out.work = test.work();
    return out;
  }
  Inside found = inside(scratch.input, test, nullptr);
  out.found = found.boyce;
  out.left = found.boyceleft;
  out.right = found.boyceright;
  if (!out.found && !found.allkeys) {
    int p = pairs(test, out.left, out.right);
    out.found = p == 1;
    if (p == -1) {
      SchemaNormalForm nf;
      schemakeys(test, scratch, options, nf);
      const std::vector<uint8_t>& isprime = scratch.isprime;  // all clear: not looked at
      bool third = true;  // not looked for
      std::vector<int32_t> unused, unusedright;
      out.complete = nf.keyscomplete && largest(test, nf, isprime, third, unused, unusedright,
                                                out.found, out.left, out.right);
    }
  }
  out.complete = out.complete && (out.found || !test.over());
  out.work = test.work();
  return out;
}

NormalForms normalforms(const ColumnInput& input, const KeySearch& keys,
                        const NormalFormOptions& options) {
  NormalForms out;
  SchemaScratch scratch(input);
  std::vector<int32_t> all;
  for (size_t c = 0; c < input.columns; ++c) all.push_back(static_cast<int32_t>(c));
  out.relation = schemanormalform(scratch, all, options, &keys);
  out.complete = out.relation.complete;
  std::vector<SchemaNormalForm> distinct;
  std::vector<uint8_t> tested;  // per distinct schema
  size_t work = out.relation.work;
  for (size_t s = 0; s < input.schemas.size(); ++s) {
    size_t d = input.distinctof[s];
    if (d >= distinct.size()) {
      if (work > options.total) {
        // Past the bound of all the schemas: not tested, nothing shown.
        SchemaNormalForm untested;
        untested.schema = input.schemas[s];
        untested.complete = untested.keyscomplete = false;
        distinct.push_back(std::move(untested));
        tested.push_back(0);
      } else {
        distinct.push_back(schemanormalform(scratch, input.schemas[s], options, &keys));
        tested.push_back(1);
        work += distinct.back().work;
      }
      d = distinct.size() - 1;
    }
    out.schemas.push_back(distinct[d]);
    out.untested += tested[d] ? 0 : 1;
    out.complete = out.complete && distinct[d].complete;
  }
  return out;
}

}  // namespace lossless
