#include "tableau.h"

#include <algorithm>
#include <functional>

namespace lossless {

namespace {

// Open-addressing index from name to column: one probe or few per name,
// where a binary search would cost log n comparisons at scattered places.
struct Index {
  std::vector<int32_t> slots;  // column, or -1 for an empty slot
  size_t mask = 0;
};

Index makeindex(const NameList& attributes) {
  Index ix;
  size_t size = 16;
  while (size < 2 * attributes.size()) size *= 2;
  ix.slots.assign(size, -1);
  ix.mask = size - 1;
  std::hash<std::string_view> hash;
  for (size_t j = 0; j < attributes.size(); ++j) {
    size_t h = hash(attributes[j]) & ix.mask;
    while (ix.slots[h] >= 0) h = (h + 1) & ix.mask;
    ix.slots[h] = static_cast<int32_t>(j);
  }
  return ix;
}

int32_t lookup(const Index& ix, const NameList& attributes,
               std::string_view name) {
  size_t h = std::hash<std::string_view>()(name) & ix.mask;
  while (ix.slots[h] >= 0) {
    if (attributes[static_cast<size_t>(ix.slots[h])] == name) return ix.slots[h];
    h = (h + 1) & ix.mask;
  }
  return -1;
}

}  // namespace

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
  Index ix;  // made when the first short schema needs it
  for (size_t i = 0; i < t.rows; ++i) {
    const NameList& schema = decomposition[i];
    int32_t* row = t.cells.data() + i * t.cols;
    std::fill(row, row + t.cols, static_cast<int32_t>(i + 1));
    if (schema.size() >= 4096) {
      // A long schema is sorted and walked beside the sorted attributes:
      // memory is read in order, where a lookup per name would jump.
      NameList names = sortednames({schema.begin(), schema.end()});
      size_t j = 0;
      for (const std::string& name : names) {
        while (j < attributes.size() && attributes[j] < name) ++j;
        if (j < attributes.size() && attributes[j] == name) row[j] = DISTINGUISHED;
      }
      continue;
    }
    if (ix.slots.empty()) ix = makeindex(attributes);
    for (const std::string& name : schema) {
      // Every schema name is an attribute, so the lookup always succeeds.
      int32_t c = lookup(ix, attributes, name);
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
