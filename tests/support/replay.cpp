// The replay of the steps that the chase records, each checked against
// the tableau as it stands.

#include "support/replay.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace lossless {

std::string replay(Dense& t, const NameList& attributes,
                   const std::vector<Dependency>& dependencies,
                   const std::vector<Step>& steps) {
  auto cell = [&t](int32_t i, int32_t c) -> int32_t& {
    return t.cells[static_cast<size_t>(i) * t.cols + static_cast<size_t>(c)];
  };
  // Each dependency's columns looked up once, at its first step, in a map
  // of the names (each to its first column, as modelcolumns finds it): a
  // long chase takes thousands of steps over thousands of names.
  std::vector<std::vector<int32_t>> lefts(dependencies.size()), rights(dependencies.size());
  std::vector<bool> looked(dependencies.size(), false);
  std::unordered_map<std::string_view, int32_t> columnof;
  auto columns = [&](const NameList& side) {
    if (columnof.empty()) {
      for (size_t j = 0; j < attributes.size(); ++j) {
        columnof.emplace(attributes[j], static_cast<int32_t>(j));
      }
    }
    std::vector<int32_t> cols;
    for (std::string_view name : side) {
      auto at = columnof.find(name);
      if (at != columnof.end()) cols.push_back(at->second);
    }
    return cols;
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
    if (!looked[s.dependency]) {
      lefts[s.dependency] = columns(d.left);
      rights[s.dependency] = columns(d.right);
      looked[s.dependency] = true;
    }
    const std::vector<int32_t>& left = lefts[s.dependency];
    if (left.empty()) return at + "a dependency with no left column applied";
    for (int32_t c : left) {
      if (cell(s.newrow, c) != cell(s.oldrow, c)) return at + "rows do not agree";
    }
    const std::vector<int32_t>& right = rights[s.dependency];
    if (std::find(right.begin(), right.end(), s.column) == right.end()) {
      return at + "column not on the right side";
    }
    if (cell(s.newrow, s.column) != s.newvalue || cell(s.oldrow, s.column) != s.oldvalue) {
      return at + "rows do not hold the values named";
    }
    if (s.newvalue >= s.oldvalue) return at + "new value not smaller";
    std::vector<int32_t> holders = holdersof(t, s.column, s.oldvalue);
    if (holders != s.rows) return at + "rows listed are not the holders of the old value";
    for (int32_t i : holders) cell(i, s.column) = s.newvalue;
  }
  return "";
}

}  // namespace lossless
