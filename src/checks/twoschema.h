// The rule for a split into two schemas: R1, R2 is lossless exactly when
// the closure of R1 ∩ R2 holds R1 − R2 or R2 − R1. It gives the verdict of
// the chase without a tableau.

#ifndef LOSSLESS_CHECKS_TWOSCHEMA_H_
#define LOSSLESS_CHECKS_TWOSCHEMA_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/closure.h"
#include "checks/columns.h"

namespace lossless {

struct TwoSchemaRule {
  // Exactly two schema lines, or lines that repeat exactly two distinct
  // schemas; nothing below holds otherwise.
  bool applies = false;
  size_t first = 0;               // R1 and R2: the first line of each, in
  size_t second = 1;              // Input::decomposition
  std::vector<int32_t> common;    // R1 ∩ R2, ascending
  Closure closure;                // of common, with its record
  std::vector<int32_t> onlyfirst;   // R1 − R2, ascending
  std::vector<int32_t> onlysecond;  // R2 − R1, ascending
  bool holdsfirst = false;        // the closure holds R1 − R2
  bool holdssecond = false;       // the closure holds R2 − R1
  // holdsfirst or holdssecond, and some attribute at all: with no column
  // the chase finds no row all distinguished, and neither does the rule.
  // Equal schemas, or an empty one beside the other, are lossless: one of
  // the differences is empty.
  bool lossless = false;
};

// The rule for input when it has two schemas, on two lines or repeated.
TwoSchemaRule twoschemarule(const ColumnInput& input);

}  // namespace lossless

#endif  // LOSSLESS_CHECKS_TWOSCHEMA_H_
