// Internal to the JSON writer: the members of the design of the relation
// (a minimal cover, the normal forms, the 3NF synthesis, the BCNF
// decomposition), each held to its own bytes.

#ifndef LOSSLESS_WRITERS_JSON_DESIGN_H_
#define LOSSLESS_WRITERS_JSON_DESIGN_H_

#include "explain/model.h"
#include "writers/json_document.h"

namespace lossless {

// Each appends its member's value (an object) to doc, flushing nothing;
// the README gives their members.
void appendcover(JsonDocument& doc, const MinimalCover& m);
void appendnormalforms(JsonDocument& doc, const NormalForms& f);
void appendsynthesis(JsonDocument& doc, const Synthesis& y);
void appendbcnf(JsonDocument& doc, const BcnfDecomposition& b);

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_JSON_DESIGN_H_
