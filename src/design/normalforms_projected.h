// Internal to the normal forms: a schema's tests on the projection of the
// dependencies onto it (at most 64 columns), its keys and its forms
// decided by the projection's own dependencies, as the relation's are by
// its own. Each within the test's bound.

#ifndef LOSSLESS_DESIGN_NORMALFORMS_PROJECTED_H_
#define LOSSLESS_DESIGN_NORMALFORMS_PROJECTED_H_

#include <cstdint>
#include <vector>

#include "design/normalforms.h"
#include "design/normalforms_scratch.h"

namespace lossless {

// The form of a schema on the projection onto it: false when the
// projection or its keys met the bound (nf then untouched but its work).
bool formonprojection(SchemaScratch& scratch, SchemaTest& test,
                      const std::vector<int32_t>& schema, const NormalFormOptions& options,
                      SchemaNormalForm& nf);

// A BCNF violation on the projection onto schema: false when the
// projection met the bound.
bool bcnfonprojection(SchemaScratch& scratch, SchemaTest& test,
                      const std::vector<int32_t>& schema, const NormalFormOptions& options,
                      BcnfViolation& out);

}  // namespace lossless

#endif  // LOSSLESS_DESIGN_NORMALFORMS_PROJECTED_H_
