// The BCNF decomposition by splits.

#include "design/bcnf.h"

#include <algorithm>

#include "checks/closure.h"
#include "design/decomposition.h"

namespace lossless {

BcnfDecomposition bcnfdecompose(const Input& input, const ColumnInput& columns,
                                const BcnfOptions& options) {
  BcnfDecomposition out;
  // With no column there is nothing to split, and no schema to make.
  if (columns.columns == 0) return out;
  SchemaScratch scratch(columns);
  BcnfNode root;
  for (size_t c = 0; c < columns.columns; ++c) root.schema.push_back(static_cast<int32_t>(c));
  out.nodes.push_back(root);
  size_t splits = 0, work = 0, held = root.schema.size();
  // Depth first, left before right, so that the leaves come in the order
  // of the tree.
  std::vector<size_t> pending(1, 0);
  std::vector<size_t> leaves;
  while (!pending.empty()) {
    size_t n = pending.back();
    pending.pop_back();
    // Past the bound of the splits, a schema is still tested while the
    // tests' bound allows: found in BCNF, it is complete.
    BcnfViolation v;
    if (work <= options.work) {
      v = findbcnfviolation(scratch, out.nodes[n].schema, options.test);
      work += v.work;
    } else {
      v.complete = false;
    }
    if (!v.found || splits >= options.splits || held > options.columns) {
      out.nodes[n].complete = !v.found && v.complete;
      out.complete = out.complete && out.nodes[n].complete;
      leaves.push_back(n);
      continue;
    }
    ++splits;
    const std::vector<int32_t>& s = out.nodes[n].schema;
    std::vector<int32_t> closed = v.left;  // X+ ∩ S
    closed.insert(closed.end(), v.right.begin(), v.right.end());
    std::sort(closed.begin(), closed.end());
    BcnfNode first, second;
    first.schema = closed;
    std::set_difference(s.begin(), s.end(), v.right.begin(), v.right.end(),
                        std::back_inserter(second.schema));
    held += first.schema.size() + second.schema.size();
    BcnfNode& node = out.nodes[n];
    node.split = true;
    node.left = v.left;
    node.right = v.right;
    node.first = out.nodes.size();
    out.nodes.push_back(std::move(first));
    out.nodes.push_back(std::move(second));
    pending.push_back(out.nodes.size() - 1);
    pending.push_back(out.nodes.size() - 2);
  }
  // A leaf inside another (or equal to an earlier one) is dropped.
  // Only a leaf holding each of s's columns can hold s: the candidates are
  // those of s's rarest column.
  std::vector<int32_t> holder(leaves.size(), -1);
  std::vector<std::vector<size_t>> holders(columns.columns);
  for (size_t j = 0; j < leaves.size(); ++j) {
    for (int32_t c : out.nodes[leaves[j]].schema) holders[static_cast<size_t>(c)].push_back(j);
  }
  for (size_t i = 0; i < leaves.size(); ++i) {
    const std::vector<int32_t>& s = out.nodes[leaves[i]].schema;
    if (s.empty()) continue;
    const std::vector<size_t>* rarest = &holders[static_cast<size_t>(s.front())];
    for (int32_t c : s) {
      if (holders[static_cast<size_t>(c)].size() < rarest->size()) rarest = &holders[static_cast<size_t>(c)];
    }
    for (size_t k = 0; k < rarest->size() && holder[i] < 0; ++k) {
      size_t j = (*rarest)[k];
      const std::vector<int32_t>& t = out.nodes[leaves[j]].schema;
      if (j == i || t.size() < s.size() || (t.size() == s.size() && (j > i || t != s))) continue;
      if (std::includes(t.begin(), t.end(), s.begin(), s.end())) holder[i] = static_cast<int32_t>(j);
    }
  }
  std::vector<int32_t> placeof(leaves.size(), -1);
  for (size_t i = 0; i < leaves.size(); ++i) {
    if (holder[i] >= 0) continue;
    placeof[i] = static_cast<int32_t>(out.schemas.size());
    out.schemas.push_back(out.nodes[leaves[i]].schema);
  }
  for (size_t i = 0; i < leaves.size(); ++i) {
    size_t j = i;
    while (holder[j] >= 0) j = static_cast<size_t>(holder[j]);
    out.nodes[leaves[i]].schemaindex = placeof[j];
    out.nodes[leaves[i]].dropped = j != i;
  }
  if (columns.columns > 0) out.lossless = chaselossless(input, out.schemas);
  // A third of the test's bound: the splits have spent their own, and a
  // schema left unsplit by them may be as wide as R.
  PreservationOptions verdict = verdictonly();
  verdict.work /= 3;
  out.preservation = checkpreservation(withschemas(columns, out.schemas), verdict);
  return out;
}

}  // namespace lossless
