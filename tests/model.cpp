#include "model.h"

#include <algorithm>

namespace lossless {

std::vector<int32_t> modelcolumns(const NameList& side,
                                  const NameList& attributes) {
  std::vector<int32_t> cols;
  for (const std::string& name : side) {
    int32_t c = findind(attributes, name);
    if (c >= 0) cols.push_back(c);
  }
  return cols;
}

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
      for (size_t i = 0; i + 1 < t.rows; ++i) {
        for (size_t k = i + 1; k < t.rows; ++k) {
          bool agree = !left.empty();
          for (int32_t c : left) {
            if (cell(i, c) != cell(k, c)) {
              agree = false;
              break;
            }
          }
          if (!agree) continue;
          for (int32_t c : modelcolumns(d.right, attributes)) {
            if (cell(i, c) != cell(k, c)) changed = true;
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
      t.cells[i * t.cols + j] = found ? 0 : static_cast<int32_t>(i + 1);
    }
  }
  return t;
}

Dense densify(const Tableau& t) { return {t.rows(), t.cols(), cells(t)}; }

std::string replay(Dense& t, const NameList& attributes,
                   const std::vector<Dependency>& dependencies,
                   const std::vector<Step>& steps) {
  auto cell = [&t](int32_t i, int32_t c) -> int32_t& {
    return t.cells[static_cast<size_t>(i) * t.cols + static_cast<size_t>(c)];
  };
  for (size_t n = 0; n < steps.size(); ++n) {
    const Step& s = steps[n];
    std::string at = "step " + std::to_string(n) + ": ";
    if (s.dependency >= dependencies.size()) return at + "no such dependency";
    if (s.newrow < 0 || s.oldrow < 0 || static_cast<size_t>(s.newrow) >= t.rows ||
        static_cast<size_t>(s.oldrow) >= t.rows || s.column < 0 ||
        static_cast<size_t>(s.column) >= t.cols) {
      return at + "row or column out of range";
    }
    const Dependency& d = dependencies[s.dependency];
    std::vector<int32_t> left = modelcolumns(d.left, attributes);
    if (left.empty()) return at + "a dependency with no left column applied";
    for (int32_t c : left) {
      if (cell(s.newrow, c) != cell(s.oldrow, c)) return at + "rows do not agree";
    }
    std::vector<int32_t> right = modelcolumns(d.right, attributes);
    if (std::find(right.begin(), right.end(), s.column) == right.end()) {
      return at + "column not on the right side";
    }
    if (cell(s.newrow, s.column) != s.newvalue || cell(s.oldrow, s.column) != s.oldvalue) {
      return at + "rows do not hold the values named";
    }
    if (s.newvalue >= s.oldvalue) return at + "new value not smaller";
    std::vector<int32_t> holders;
    for (size_t i = 0; i < t.rows; ++i) {
      if (cell(static_cast<int32_t>(i), s.column) == s.oldvalue) {
        holders.push_back(static_cast<int32_t>(i));
      }
    }
    if (holders != s.rows) return at + "rows listed are not the holders of the old value";
    for (int32_t i : holders) cell(i, s.column) = s.newvalue;
  }
  return "";
}

}  // namespace lossless
