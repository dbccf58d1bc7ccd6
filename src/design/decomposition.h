// A decomposition the tool makes itself (3NF synthesis, BCNF
// decomposition), as sets of columns, checked again by the same tests as
// a decomposition read from a file: the chase and the preservation test.

#ifndef LOSSLESS_DESIGN_DECOMPOSITION_H_
#define LOSSLESS_DESIGN_DECOMPOSITION_H_

#include <cstdint>
#include <vector>

#include "checks/columns.h"
#include "chase/input.h"
#include "checks/preservation.h"

namespace lossless {

// The preservation test of a decomposition made here, of which only the
// verdict and the lines lost are told: none of its working kept.
PreservationOptions verdictonly();

// The input's dependencies over these schemas (each ascending, distinct
// from the others) in place of its own: what the preservation test reads.
ColumnInput withschemas(const ColumnInput& columns,
                        const std::vector<std::vector<int32_t>>& schemas);

// The chase's verdict on these schemas (columns of input) under input's
// dependencies: true for lossless.
bool chaselossless(const Input& input, const std::vector<std::vector<int32_t>>& schemas);

}  // namespace lossless

#endif  // LOSSLESS_DESIGN_DECOMPOSITION_H_
