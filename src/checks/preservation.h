// Whether a decomposition preserves the dependencies, by the polynomial
// test rather than by projecting them: for a dependency X->Y, Z starts as
// X and, schema by schema, Z grows by (Z ∩ S)+ ∩ S until it stops
// growing; X->Y is preserved exactly when then Y ⊆ Z. For a lost one the
// final Z gives a witness (see DependencyPreservation::reached).

#ifndef LOSSLESS_CHECKS_PRESERVATION_H_
#define LOSSLESS_CHECKS_PRESERVATION_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/columns.h"

namespace lossless {

struct PreservationOptions {
  // The bound on the work of the whole test (a unit per look at a column,
  // a schema or a dependency); past it the dependencies not yet decided
  // stay so.
  size_t work = 100000000;
  // What is kept of the working, which the explanation shows only in
  // part: the growth and the final Z of the first `detailed` dependencies,
  // of each at most `growths` entries; of the others their counts alone.
  size_t detailed = 200;
  size_t growths = 100;
  // Whether Preservation::dependencies is kept at all: a verdict alone
  // needs no entry per dependency line, which on many lines outweighs the
  // rest of the test.
  bool entries = true;
};

// One schema S growing Z.
struct PreservationGrowth {
  size_t round = 0;             // from 1: the pass over the schemas it came in
  size_t schema = 0;            // its place in Input::decomposition (the
                                // first of schemas with the same columns)
  std::vector<int32_t> common;  // Z ∩ S just before, ascending
  std::vector<int32_t> added;   // ((Z ∩ S)+ ∩ S) − Z, ascending, never empty
};

struct DependencyPreservation {
  size_t dependency = 0;  // its place in Input::dependencies
  bool decided = false;   // false: the work bound came first; nothing below holds
  bool preserved = false;
  // The schemas that grew Z, in order: exactly the passes of the test by
  // hand, each taking the schemas in input order (one equal to an earlier
  // schema skipped), with the schemas that add nothing left out, ending
  // as soon as Z holds Y or when a pass adds nothing. Only the first
  // PreservationOptions::growths of them, and none past the first
  // PreservationOptions::detailed dependencies; growths counts them all.
  std::vector<PreservationGrowth> growth;
  size_t growths = 0;
  // The pass and the schema of the last growth, kept or not (0 with none).
  size_t lastround = 0;
  size_t lastschema = 0;
  // Z at the end, ascending. For a lost dependency it is the fixpoint, and
  // the witness: two tuples over all the attributes, t1 DISTINGUISHED in
  // every column and t2 DISTINGUISHED in these columns and 1 in the
  // others. On every schema their projections satisfy every dependency
  // that holds there (one whose left side lies in Z ∩ S has its right side
  // in (Z ∩ S)+ ∩ S ⊆ Z), yet together they agree on X and not on Y.
  // Empty past the first PreservationOptions::detailed dependencies.
  std::vector<int32_t> reached;
};

struct Preservation {
  // One per ColumnInput::dependencies, in order (ColumnInput::leftout are
  // not checked); empty when PreservationOptions::entries is false.
  std::vector<DependencyPreservation> dependencies;
  std::vector<size_t> lost;  // Input::dependencies indexes of the lost ones
  bool complete = true;      // every dependency decided
  bool preserved = false;    // complete and none lost
  size_t work = 0;           // the work done, in the units of the bound
};

// The test for each of input's dependencies. Schemas with equal columns
// are taken once. The work grows with, per dependency, the schemas that
// meet Z times their size, plus the closures taken.
Preservation checkpreservation(const ColumnInput& input,
                               const PreservationOptions& options = PreservationOptions());

}  // namespace lossless

#endif  // LOSSLESS_CHECKS_PRESERVATION_H_
