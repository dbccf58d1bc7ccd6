// Internal to the JSON writer: the members of the decomposition's checks
// (preservation, the two-schema rule, the keys, the repair), each its
// answer with its working.

#ifndef LOSSLESS_WRITERS_JSON_CHECKS_H_
#define LOSSLESS_WRITERS_JSON_CHECKS_H_

#include "explain/model.h"
#include "writers/json_document.h"

namespace lossless {

// Each appends its member's value (an object) to doc; the README gives
// their members.
void appendpreservation(JsonDocument& doc, const Checks& e);
void appendrule(JsonDocument& doc, const TwoSchemaRule& r);
void appendkeys(JsonDocument& doc, const KeySearch& k);
void appendrepair(JsonDocument& doc, const Checks& e);

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_JSON_CHECKS_H_
