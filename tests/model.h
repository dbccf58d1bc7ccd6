#ifndef LOSSLESS_TESTS_MODEL_H_
#define LOSSLESS_TESTS_MODEL_H_

#include <cstddef>
#include <vector>

#include "input.h"
#include "tableau.h"
#include "text.h"

namespace lossless {

// Columns of a dependency side, by findind, names outside attributes
// dropped, in the order of the side.
std::vector<int32_t> modelcolumns(const NameList& side,
                                  const NameList& attributes);

// The chase done the plain way: for every dependency, every pair of rows
// in order, lookups by findind, writes at once. The reference the fast
// chase is held to. Returns the number of passes.
size_t modelchase(Tableau& tableau, const NameList& attributes,
                  const std::vector<Dependency>& dependencies);

// The tableau built by a scan of the schema for every cell.
Tableau modeltableau(const std::vector<NameList>& decomposition,
                     const NameList& attributes);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_MODEL_H_
