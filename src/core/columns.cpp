// The input over column numbers.

#include "core/columns.h"

#include <algorithm>
#include <unordered_map>

#include "core/tableau.h"

namespace lossless {

namespace {

// Names for which findcolumn gives a negative number are dropped. The result is ascending without
// repeats, which the binary search in columninput and the schema comparison both rely on.
std::vector<int32_t> sortedcolumns(const NameList& names, const NameList& attributes) {
  std::vector<int32_t> cols;
  cols.reserve(names.size());
  for (const std::string& name : names) {
    int32_t c = findcolumn(attributes, name);
    if (c >= 0) cols.push_back(c);
  }
  std::sort(cols.begin(), cols.end());
  cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
  return cols;
}

// Hashes the schema an index stands for, not the index, so equal schemas at different positions
// meet in one bucket. The mix depends on column order, hence needs sorted schemas.
struct SchemaHash {
  const std::vector<std::vector<int32_t>>* schemas;
  size_t operator()(size_t i) const {
    uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (int32_t c : (*schemas)[i]) {
      h ^= static_cast<uint64_t>(c) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    }
    return static_cast<size_t>(h);
  }
};

struct SchemaEqual {
  const std::vector<std::vector<int32_t>>* schemas;
  bool operator()(size_t a, size_t b) const { return (*schemas)[a] == (*schemas)[b]; }
};

}  // namespace

ColumnInput columninput(const Input& input) {
  ColumnInput out;
  out.columns = input.attributes.size();
  out.schemas.reserve(input.decomposition.size());
  for (const NameList& s : input.decomposition) {
    // A schema left empty is still pushed, keeping positions equal to those in the decomposition.
    out.schemas.push_back(sortedcolumns(s, input.attributes));
  }
  for (size_t d = 0; d < input.dependencies.size(); ++d) {
    ColumnDependency dep;
    // Skipped dependencies shift later positions, so the input's own index is kept.
    dep.index = d;
    dep.left = sortedcolumns(input.dependencies[d].left, input.attributes);
    if (dep.left.empty()) {
      out.leftout.push_back(d);
      continue;
    }
    for (int32_t c : sortedcolumns(input.dependencies[d].right, input.attributes)) {
      // Left {0, 2} with right {1, 2} leaves right {1}; a right side emptied this way is still
      // kept.
      if (!std::binary_search(dep.left.begin(), dep.left.end(), c)) dep.right.push_back(c);
    }
    out.dependencies.push_back(std::move(dep));
  }
  return out;
}

std::vector<size_t> distinctschemas(const ColumnInput& input, std::vector<size_t>* of) {
  std::unordered_map<size_t, size_t, SchemaHash, SchemaEqual> seen(
      input.schemas.size(), SchemaHash{&input.schemas}, SchemaEqual{&input.schemas});
  std::vector<size_t> first;
  if (of) of->resize(input.schemas.size());
  for (size_t i = 0; i < input.schemas.size(); ++i) {
    // For schemas P, Q, P, first becomes {0, 1} and of {0, 1, 0}: a repeat's emplace fails and
    // yields the earlier number.
    auto it = seen.emplace(i, first.size());
    if (it.second) first.push_back(i);
    if (of) (*of)[i] = it.first->second;
  }
  return first;
}

}  // namespace lossless
