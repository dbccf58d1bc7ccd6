// The projection of the dependencies onto a schema, for inputs of at most
// 64 columns (sets as bit masks): the columns outside the schema
// eliminated one by one, each dependency X->B with another's left side
// Z holding B making (X ∪ Z − B)->C, then every dependency that names B
// dropped, and those that another with a smaller left side and the same
// right column implies. What follows within the schema stays exactly the
// same, so the result is a cover of the projection; it can grow
// exponentially, so it is bounded. Over it the keys of the schema come by
// the method of Lucchesi and Osborn, and its own dependencies decide its
// normal forms.

#ifndef LOSSLESS_DESIGN_PROJECTION_H_
#define LOSSLESS_DESIGN_PROJECTION_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/columns.h"

namespace lossless {

// X -> A over masks: column A, A not in X.
struct MaskDependencyOf {
  uint64_t left = 0;
  int32_t right = 0;
};

// The input's dependencies split into single right columns; empty when
// it has more than 64 columns.
std::vector<MaskDependencyOf> maskdependencies(const ColumnInput& input);

// The closure of start under dependencies.
uint64_t maskclosure(const std::vector<MaskDependencyOf>& dependencies, uint64_t start);

struct SchemaProjection {
  bool done = false;  // false: the bound came first, and nothing below holds
  std::vector<MaskDependencyOf> dependencies;  // a cover of the projection
  size_t work = 0;    // a unit per dependency made or compared
};

// The projection of dependencies (over columns columns) onto schema,
// within work units.
SchemaProjection projectonto(const std::vector<MaskDependencyOf>& dependencies, size_t columns,
                       uint64_t schema, size_t work);

// The candidate keys of schema under its projection (each a mask,
// the first found by shrinking the schema), at most maxkeys, within work
// units: complete false when either bound came first.
std::vector<uint64_t> projectionkeys(const std::vector<MaskDependencyOf>& projection,
                                     uint64_t schema, size_t maxkeys, size_t work,
                                     bool& complete, size_t& used);

}  // namespace lossless

#endif  // LOSSLESS_DESIGN_PROJECTION_H_
