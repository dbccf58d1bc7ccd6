// A schema's normal forms on the projection of the dependencies onto it.

#include "design/normalforms_projected.h"

#include <algorithm>

#include "design/normalforms_subsets.h"
#include "design/projection.h"

namespace lossless {

// Packs a schema's columns into a 64-bit mask, projects the dependencies onto it, and decides the
// normal form from the projected dependencies alone. One entry point finds the keys first, since
// the prime columns decide 2NF and 3NF, then tests the forms from the lowest up. The other needs
// no keys and stops at the first left side that is no superkey. Both return false when the work
// bound is met, before any form or violation is written, so another test can still decide.
bool formonprojection(SchemaScratch& scratch, SchemaTest& test,
                      const std::vector<int32_t>& schema, const NormalFormOptions& options,
                      SchemaNormalForm& nf) {
  uint64_t smask = 0;
  for (int32_t c : schema) smask |= uint64_t(1) << c;
  // Half the bound goes to the projection and half to the key search below, so neither can use up
  // the other's share.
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
  // Orders the keys by mask value: {0, 1} is 3 and comes before {2}, which is 4.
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
      // One gained column is followed while the part shrinks. With key {0, 1, 2} and 1->3, the
      // part {1, 2} keeps 1, as {2} does not reach 3, then drops 2. The right side is closed again
      // afterwards, as the smaller part may determine less.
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
    // A non-prime column settles the form at once, 2NF having passed above. A prime one breaks
    // only BCNF, so its violation is kept while later dependencies are tried.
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

bool bcnfonprojection(SchemaScratch& scratch, SchemaTest& test,
                      const std::vector<int32_t>& schema, const NormalFormOptions& options,
                      BcnfViolation& out) {
  uint64_t smask = 0;
  for (int32_t c : schema) smask |= uint64_t(1) << c;
  // The projection gets the whole bound here, as no key search follows.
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

}  // namespace lossless
