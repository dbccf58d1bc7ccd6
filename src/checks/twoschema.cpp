// The rule for a split into two schemas.

#include "checks/twoschema.h"

#include <algorithm>
#include <iterator>

namespace lossless {

TwoSchemaRule twoschemarule(const ColumnInput& input) {
  TwoSchemaRule out;
  // Repeated lines are one schema of the decomposition: the chase's
  // verdict is the same with each taken once. Two lines stay two schemas,
  // equal or not.
  if (input.schemas.size() != 2 && input.distinct.size() != 2) return out;
  out.applies = true;
  if (input.schemas.size() != 2) {
    out.first = input.distinct[0];
    out.second = input.distinct[1];
  }
  const std::vector<int32_t>& first = input.schemas[out.first];
  const std::vector<int32_t>& second = input.schemas[out.second];
  std::set_intersection(first.begin(), first.end(), second.begin(), second.end(),
                        std::back_inserter(out.common));
  std::set_difference(first.begin(), first.end(), second.begin(), second.end(),
                      std::back_inserter(out.onlyfirst));
  std::set_difference(second.begin(), second.end(), first.begin(), first.end(),
                      std::back_inserter(out.onlysecond));
  out.closure = closure(input, out.common, true);
  const std::vector<int32_t>& plus = out.closure.columns;
  out.holdsfirst = std::includes(plus.begin(), plus.end(), out.onlyfirst.begin(), out.onlyfirst.end());
  out.holdssecond =
      std::includes(plus.begin(), plus.end(), out.onlysecond.begin(), out.onlysecond.end());
  out.lossless = input.columns > 0 && (out.holdsfirst || out.holdssecond);
  return out;
}

}  // namespace lossless
