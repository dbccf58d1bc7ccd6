// Every minimal schema that repairs a lossy decomposition, where the
// attributes are few enough to try each set of them: a teacher's exercise
// often has several right answers, and the one a student finds may be
// another than the repair's.

#ifndef LOSSLESS_CHECKS_MINIMALREPAIRS_H_
#define LOSSLESS_CHECKS_MINIMALREPAIRS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/columns.h"
#include "chase/input.h"

namespace lossless {

struct MinimalRepairOptions {
  size_t columns = 12;    // more attributes than this: none is sought
  size_t found = 20;      // the search stops at this many schemas
  size_t work = 4000000;  // and past this work (each chase's tableau cells
                          // and dependency columns, and its steps)
};

struct MinimalRepairs {
  // The minimal schemas found, each ascending, by size and then ascending
  // columns: schemas S, none holding another, such that the decomposition
  // with S added is lossless.
  std::vector<std::vector<int32_t>> schemas;
  bool complete = false;  // every one is listed: no bound stopped the search
  size_t work = 0;
};

// The minimal repairs of the lossy decomposition of input (columns is
// columninput(input)), sets of attributes tried by size: a set holding one
// found is skipped, any other is chased with the decomposition's distinct
// schemas. Empty and not complete past options.columns.
MinimalRepairs findminimalrepairs(const Input& input, const ColumnInput& columns,
                                  const MinimalRepairOptions& options = MinimalRepairOptions());

}  // namespace lossless

#endif  // LOSSLESS_CHECKS_MINIMALREPAIRS_H_
