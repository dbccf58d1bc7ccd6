#ifndef LOSSLESS_TABLEAU_H_
#define LOSSLESS_TABLEAU_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text.h"

namespace lossless {

// Cell value of a column's distinguished symbol. Row i's own symbol in a
// column is i + 1; values are compared only within one column.
const int32_t DISTINGUISHED = 0;

// One row per schema, one column per attribute; cell (i, j) is
// cells[i * cols + j].
struct Tableau {
  size_t rows = 0;
  size_t cols = 0;
  std::vector<int32_t> cells;
};

// Position of name in the sorted, duplicate-free attributes, or -1: the
// answer findind gives, found by binary search.
int32_t findcolumn(const NameList& attributes, std::string_view name);

// Row i holds DISTINGUISHED in the columns of schema i's names and i + 1
// in every other column.
Tableau buildtableau(const std::vector<NameList>& decomposition,
                     const NameList& attributes);

// True when the tableau has a column and some row is all DISTINGUISHED.
bool islossless(const Tableau& tableau);

}  // namespace lossless

#endif  // LOSSLESS_TABLEAU_H_
