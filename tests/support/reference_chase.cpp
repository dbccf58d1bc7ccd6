// The chase done the plain way, on a tableau held as one block of cells:
// the reference that the tool's chase and tableau are held to.

#include "support/reference_chase.h"

namespace lossless {

std::vector<int32_t> holdersof(const Dense& t, int32_t col, int32_t value) {
  std::vector<int32_t> holders;
  for (size_t i = 0; i < t.rows; ++i) {
    if (t.cells[i * t.cols + static_cast<size_t>(col)] == value) {
      holders.push_back(static_cast<int32_t>(i));
    }
  }
  return holders;
}

std::vector<int32_t> modelcolumns(const NameList& side,
                                  const NameList& attributes) {
  std::vector<int32_t> cols;
  for (std::string_view name : side) {
    // A negative index means that the name is no attribute. A name given twice gives its column
    // twice, which changes nothing in the chase.
    int32_t c = findind(attributes, name);
    if (c >= 0) cols.push_back(c);
  }
  return cols;
}

// Ends because a write can only lower a cell. The last pass, which finds nothing to change, is
// counted, so the result is at least 1. For W,X / Y,Z / W,X,Y with W->Z and Y->Z, pass 1 leaves a
// 1 in Z of the first row, pass 2 makes it 0 through W->Z, pass 3 changes nothing: 3.
size_t modelchase(Dense& t, const NameList& attributes,
                  const std::vector<Dependency>& dependencies) {
  auto cell = [&t](size_t i, int32_t c) -> int32_t& {
    return t.cells[i * t.cols + static_cast<size_t>(c)];
  };
  size_t passes = 0;
  bool changed = true;
  while (changed) {
    changed = false;
    ++passes;
    for (const Dependency& d : dependencies) {
      std::vector<int32_t> left = modelcolumns(d.left, attributes);
      std::vector<int32_t> right = modelcolumns(d.right, attributes);
      // Written as i + 1 < t.rows, since t.rows - 1 would wrap round for no rows.
      for (size_t i = 0; i + 1 < t.rows; ++i) {
        for (size_t k = i + 1; k < t.rows; ++k) {
          // A left side without a known name applies to no pair.
          bool agree = !left.empty();
          for (int32_t c : left) {
            if (cell(i, c) != cell(k, c)) {
              agree = false;
              break;
            }
          }
          if (!agree) continue;
          for (int32_t c : right) {
            if (cell(i, c) != cell(k, c)) changed = true;
            // Only these two cells change; other rows with the old symbol follow through later
            // pairs or passes.
            int32_t v = cell(i, c) <= cell(k, c) ? cell(i, c) : cell(k, c);
            cell(k, c) = v;
            cell(i, c) = v;
          }
        }
      }
    }
  }
  return passes;
}

Dense modeltableau(const std::vector<NameList>& decomposition,
                     const NameList& attributes) {
  Dense t;
  t.rows = decomposition.size();
  t.cols = attributes.size();
  t.cells.resize(t.rows * t.cols);
  for (size_t i = 0; i < t.rows; ++i) {
    for (size_t j = 0; j < t.cols; ++j) {
      bool found = findind(decomposition[i], attributes[j]) >= 0;
      // 0 is below each row's own symbol i + 1, so it wins when cells are made equal. Schema W,X
      // as the first of W, X, Y, Z gives 0 0 1 1.
      t.cells[i * t.cols + j] = found ? 0 : static_cast<int32_t>(i + 1);
    }
  }
  return t;
}

Dense densify(const Tableau& t) { return {t.rows(), t.cols(), cells(t)}; }

}  // namespace lossless
