#include "chase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lossless {

namespace {

struct Columns {
  std::vector<int32_t> left;   // distinct left columns
  std::vector<int32_t> right;  // distinct right columns that are not left
};

std::vector<int32_t> columnsof(const NameList& side,
                               const NameList& attributes) {
  std::vector<int32_t> cols;
  for (const std::string& name : side) {
    int32_t c = findcolumn(attributes, name);
    if (c >= 0) cols.push_back(c);
  }
  // A column named twice tests or lowers the same cells twice, to the same
  // effect as once.
  std::sort(cols.begin(), cols.end());
  cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
  return cols;
}

Columns columnsof(const Dependency& d, const NameList& attributes) {
  Columns c;
  c.left = columnsof(d.left, attributes);
  // A right column that is also a left one is equal in every agreeing
  // pair already, so it never changes through this dependency.
  for (int32_t col : columnsof(d.right, attributes)) {
    if (!std::binary_search(c.left.begin(), c.left.end(), col)) {
      c.right.push_back(col);
    }
  }
  return c;
}

// Scratch space for grouping rows, sized once for the whole chase.
struct Work {
  std::vector<int32_t> group, order, bucket, mark, relabel, size, least,
      members;
};

// Groups the rows by their values in the left columns. Only rows that share
// their group with another row matter, so each column narrows the list of
// such rows (members) before the next one is looked at. Sets group[i] for
// every member i to its group's id and returns the bound of the ids in use,
// or 0 when no two rows agree.
int32_t group(const std::vector<int32_t>& left,
              const std::vector<std::vector<int32_t>>& bycol, size_t rows,
              Work& w) {
  // Values lie in 0..rows, so those of the first column serve as ids.
  const std::vector<int32_t>& first = bycol[left[0]];
  int32_t ids = static_cast<int32_t>(rows) + 1;
  std::fill(w.size.begin(), w.size.begin() + ids, 0);
  for (size_t i = 0; i < rows; ++i) ++w.size[first[i]];
  w.members.clear();
  for (size_t i = 0; i < rows; ++i) {
    if (w.size[first[i]] < 2) continue;
    w.members.push_back(static_cast<int32_t>(i));
    w.group[i] = first[i];
  }
  for (size_t l = 1; l < left.size() && !w.members.empty(); ++l) {
    const std::vector<int32_t>& col = bycol[left[l]];
    // Sort the members by this column's value (counting sort), then number
    // each (group, value) pair as it is first met within its value's run.
    std::fill(w.bucket.begin(), w.bucket.end(), 0);
    for (int32_t i : w.members) ++w.bucket[col[i] + 1];
    for (size_t v = 1; v < w.bucket.size(); ++v) w.bucket[v] += w.bucket[v - 1];
    for (int32_t i : w.members) w.order[w.bucket[col[i]]++] = i;
    std::fill(w.mark.begin(), w.mark.begin() + ids, -1);
    int32_t next = 0;
    for (size_t k = 0; k < w.members.size(); ++k) {
      int32_t i = w.order[k];
      int32_t g = w.group[i];
      if (w.mark[g] != col[i]) {
        w.mark[g] = col[i];
        w.relabel[g] = next++;
      }
      w.group[i] = w.relabel[g];
    }
    ids = next;
    std::fill(w.size.begin(), w.size.begin() + ids, 0);
    for (int32_t i : w.members) ++w.size[w.group[i]];
    size_t kept = 0;
    for (int32_t i : w.members) {
      if (w.size[w.group[i]] >= 2) w.members[kept++] = i;
    }
    w.members.resize(kept);
  }
  return w.members.empty() ? 0 : ids;
}

// Applies one dependency to all rows at once. Within a group every pair
// agrees, and the pair visits leave each right cell of the group at the
// group's least value there: the last row of the group gets that value from
// its pair with the first, then passes it to every other row. Rows of
// different groups never agree. So lowering every right cell of each group
// to the group's least value is exactly the pairwise result. Returns
// whether a cell changed; changedcols collects the columns that did.
bool apply(const Columns& c, std::vector<std::vector<int32_t>>& bycol,
           size_t rows, Work& w, std::vector<int32_t>& changedcols) {
  if (c.left.empty() || c.right.empty() || rows < 2) return false;
  int32_t ids = group(c.left, bycol, rows, w);
  if (ids == 0) return false;
  bool changed = false;
  for (int32_t col : c.right) {
    std::vector<int32_t>& cells = bycol[col];
    std::fill(w.least.begin(), w.least.begin() + ids,
              std::numeric_limits<int32_t>::max());
    for (int32_t i : w.members) {
      int32_t g = w.group[i];
      if (cells[i] < w.least[g]) w.least[g] = cells[i];
    }
    bool colchanged = false;
    for (int32_t i : w.members) {
      int32_t g = w.group[i];
      if (cells[i] != w.least[g]) {
        cells[i] = w.least[g];
        colchanged = true;
      }
    }
    if (colchanged) {
      changed = true;
      changedcols.push_back(col);
    }
  }
  return changed;
}

}  // namespace

size_t chase(Tableau& t, const NameList& attributes,
             const std::vector<Dependency>& dependencies) {
  const size_t rows = t.rows;
  std::vector<Columns> deps;
  deps.reserve(dependencies.size());
  std::vector<bool> used(t.cols, false);
  for (const Dependency& d : dependencies) {
    deps.push_back(columnsof(d, attributes));
    if (deps.back().left.empty()) continue;
    for (int32_t col : deps.back().left) used[col] = true;
    for (int32_t col : deps.back().right) used[col] = true;
  }

  // Columns the dependencies touch, each as one contiguous run of cells,
  // so that a column is read in order rather than at a row's stride.
  std::vector<std::vector<int32_t>> bycol(t.cols);
  for (size_t j = 0; j < t.cols; ++j) {
    if (!used[j]) continue;
    bycol[j].resize(rows);
    for (size_t i = 0; i < rows; ++i) bycol[j][i] = t.cells[i * t.cols + j];
  }

  Work w;
  for (std::vector<int32_t>* v :
       {&w.group, &w.order, &w.mark, &w.relabel, &w.size, &w.least}) {
    v->resize(rows + 1);
  }
  w.bucket.resize(rows + 2);

  // A dependency holds right after it is applied. If none of its columns
  // has changed since, it still holds and would change nothing: skip it.
  // Times count applications; changedat is when a column last changed.
  std::vector<int64_t> changedat(t.cols, -1);
  std::vector<int64_t> appliedat(deps.size(), -1);
  std::vector<int32_t> changedcols;
  int64_t now = 0;
  size_t passes = 0;
  bool changed = true;
  while (changed) {
    changed = false;
    ++passes;
    for (size_t d = 0; d < deps.size(); ++d) {
      const Columns& c = deps[d];
      if (appliedat[d] >= 0) {
        bool stale = false;
        for (const std::vector<int32_t>* side : {&c.left, &c.right}) {
          for (int32_t col : *side) {
            stale = stale || changedat[col] > appliedat[d];
          }
        }
        if (!stale) continue;
      }
      ++now;
      appliedat[d] = now;
      changedcols.clear();
      if (apply(c, bycol, rows, w, changedcols)) changed = true;
      for (int32_t col : changedcols) changedat[col] = now;
    }
  }

  for (size_t j = 0; j < t.cols; ++j) {
    if (!used[j]) continue;
    for (size_t i = 0; i < rows; ++i) t.cells[i * t.cols + j] = bycol[j][i];
  }
  return passes;
}

}  // namespace lossless
