// The chase done the plain way, on a tableau held as one block of cells:
// the reference that the tool's chase and tableau are held to.

#ifndef LOSSLESS_TESTS_SUPPORT_REFERENCE_CHASE_H_
#define LOSSLESS_TESTS_SUPPORT_REFERENCE_CHASE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chase/input.h"
#include "chase/names.h"
#include "chase/tableau.h"

namespace lossless {

// Columns of a dependency side, by findind, names outside attributes
// dropped, in the order of the side.
std::vector<int32_t> modelcolumns(const NameList& side,
                                  const NameList& attributes);

// A tableau as one block of cells, row by row: cell (i, j) is
// cells[i * cols + j].
struct Dense {
  size_t rows = 0;
  size_t cols = 0;
  std::vector<int32_t> cells;
};

// The rows of t that hold value in column col, ascending.
std::vector<int32_t> holdersof(const Dense& t, int32_t col, int32_t value);

// The chase done the plain way: for every dependency, every pair of rows
// in order, lookups by findind, writes at once. The reference the fast
// chase is held to. Returns the number of passes.
size_t modelchase(Dense& tableau, const NameList& attributes,
                  const std::vector<Dependency>& dependencies);

// The tableau built by a scan of the schema for every cell.
Dense modeltableau(const std::vector<NameList>& decomposition,
                     const NameList& attributes);

// The tableau's cells as one block.
Dense densify(const Tableau& tableau);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_REFERENCE_CHASE_H_
