// The normal form of the relation over all the attributes, and of each
// schema of the decomposition under the projection of the dependencies
// onto it: the highest of 1NF, 2NF, 3NF and BCNF it is in, with a
// violation of the next form. The relation's forms are decided by its own
// dependencies (each X->A with X no superkey breaks BCNF, and 3NF too
// when A is not prime). A schema S's are decided without projecting the
// dependencies: a BCNF violation is looked for among the dependencies
// inside S and by the pairs A, B of S (A in (S - {A, B})+ while B is not
// makes S - {A, B} -> A one); the keys of S by subsets of S, those that
// are in every key (not in the closure of the others) first; then S is in
// 3NF (BCNF) exactly when, for every largest subset M of S that holds no
// key, no non-prime column (no column) A of M is in (M - A)+. The M are
// the complements of the minimal sets that meet every key. Each search is
// bounded; a violation stated is always a true one.

#ifndef LOSSLESS_DESIGN_NORMALFORMS_H_
#define LOSSLESS_DESIGN_NORMALFORMS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/columns.h"
#include "checks/keys.h"
#include "design/normalforms_scratch.h"

namespace lossless {

enum class NormalFormLevel { first = 1, second = 2, third = 3, boyce = 4 };

struct NormalFormOptions {
  // The bound on the work of one schema's test (the closures' units, and
  // a unit per subset or set of columns looked at).
  size_t work = 2000000;
  size_t keys = 100;  // the keys of a schema listed at most
  // The bound on all the schemas' tests together: past it the schemas
  // left are not tested (not complete, no key listed).
  size_t total = 60000000;
  // Test on the projection where there are at most 64 columns (see above);
  // false keeps every schema to the tests without it.
  bool project = true;
};

struct SchemaNormalForm {
  std::vector<int32_t> schema;  // its columns, ascending
  // The highest form it is in; when not complete, the highest shown to
  // hold (it may be in a higher one).
  NormalFormLevel form = NormalFormLevel::first;
  bool complete = true;  // false only when the bound was met
  // A true violation of the next form (complete), or of a form above the
  // one shown (not complete); absent in BCNF. Left no superkey of the
  // schema; right the columns of left+ in the schema, outside left, that
  // break the form violated (for 2NF and 3NF the non-prime ones), never
  // empty. For 2NF, left is a proper part of a key.
  bool violated = false;
  NormalFormLevel violates = NormalFormLevel::boyce;
  std::vector<int32_t> left;
  std::vector<int32_t> right;
  // The keys of the schema (each ascending), all of them when keyscomplete,
  // and the prime columns, those in some key listed.
  std::vector<std::vector<int32_t>> keys;
  bool keyscomplete = true;
  std::vector<int32_t> prime;
  size_t work = 0;
};

struct NormalForms {
  SchemaNormalForm relation;             // over every column
  std::vector<SchemaNormalForm> schemas; // per schema, in input order
  bool complete = true;                  // every one complete
  size_t untested = 0;  // schemas left untested by NormalFormOptions::total
};

// The forms of input's relation (its keys, of findkeys, given) and of its
// schemas, each distinct set of columns tested once.
NormalForms normalforms(const ColumnInput& input, const KeySearch& keys,
                        const NormalFormOptions& options = NormalFormOptions());

// The form of schema (ascending columns of scratch's input) under its
// dependencies. One holding every column is the relation, for which keys
// (of findkeys) must be given.
SchemaNormalForm schemanormalform(SchemaScratch& scratch, const std::vector<int32_t>& schema,
                                  const NormalFormOptions& options = NormalFormOptions(),
                                  const KeySearch* keys = nullptr);

// A BCNF violation of schema alone, as SchemaNormalForm's left and right:
// the dependencies inside it (all their left sides superkeys: it is in
// BCNF), then its pairs, then (when those decide nothing) its keys. found
// false and complete true: it is in BCNF.
struct BcnfViolation {
  bool found = false;
  bool complete = true;
  std::vector<int32_t> left;
  std::vector<int32_t> right;
  size_t work = 0;
};
BcnfViolation findbcnfviolation(SchemaScratch& scratch, const std::vector<int32_t>& schema,
                                const NormalFormOptions& options = NormalFormOptions());

}  // namespace lossless

#endif  // LOSSLESS_DESIGN_NORMALFORMS_H_
