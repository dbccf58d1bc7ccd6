#include "tableau.h"

#include <algorithm>

namespace lossless {

int32_t findcolumn(const NameList& attributes, std::string_view name) {
  auto it = std::lower_bound(
      attributes.begin(), attributes.end(), name,
      [](const std::string& a, std::string_view b) { return a < b; });
  if (it == attributes.end() || *it != name) return -1;
  return static_cast<int32_t>(it - attributes.begin());
}

Tableau buildtableau(const std::vector<NameList>& decomposition,
                     const NameList& attributes) {
  Tableau t;
  t.rows = decomposition.size();
  t.cols = attributes.size();
  t.cells.resize(t.rows * t.cols);
  for (size_t i = 0; i < t.rows; ++i) {
    int32_t* row = t.cells.data() + i * t.cols;
    std::fill(row, row + t.cols, static_cast<int32_t>(i + 1));
    for (const std::string& name : decomposition[i]) {
      // Every schema name is an attribute, so the lookup always succeeds.
      int32_t c = findcolumn(attributes, name);
      if (c >= 0) row[c] = DISTINGUISHED;
    }
  }
  return t;
}

bool islossless(const Tableau& t) {
  if (t.cols == 0) return false;
  for (size_t i = 0; i < t.rows; ++i) {
    const int32_t* row = t.cells.data() + i * t.cols;
    if (std::all_of(row, row + t.cols,
                    [](int32_t v) { return v == DISTINGUISHED; })) {
      return true;
    }
  }
  return false;
}

}  // namespace lossless
