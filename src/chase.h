#ifndef LOSSLESS_CHASE_H_
#define LOSSLESS_CHASE_H_

#include <cstddef>
#include <vector>

#include "input.h"
#include "tableau.h"
#include "text.h"

namespace lossless {

// Applies the dependencies, in input order, pass after pass, until a pass
// changes no cell. Applying one: every pair of rows that holds equal
// values in all its left columns (names outside attributes are dropped; no
// left column means it never applies) gets, in each right column, the
// smaller of its two values in both cells; pairs are visited in the order
// (0,1), (0,2) ... (r-2,r-1) and every write counts at once. Cells must lie
// in 0..rows, as buildtableau makes them; they stay there. Returns the
// number of passes, at least 1.
size_t chase(Tableau& tableau, const NameList& attributes,
             const std::vector<Dependency>& dependencies);

}  // namespace lossless

#endif  // LOSSLESS_CHASE_H_
