// Building the chase's plan: the dependencies' columns, and the rows that
// hold each column, gathered in two sweeps over the schemas.

#include "core/chase_plan.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace lossless {

namespace {

// The columns of the names of side that are attributes, sorted, each once.
std::vector<int32_t> sorteddistinctcolumns(const NameList& side, const NameList& attributes) {
  std::vector<int32_t> columns;
  for (std::string_view name : side) {
    int32_t c = findcolumn(attributes, name);
    if (c >= 0) columns.push_back(c);
  }
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

}  // namespace

ChasePlan makechaseplan(const Tableau& tableau, const NameList& attributes,
                        const std::vector<Dependency>& dependencies) {
  ChasePlan plan;
  plan.dependencies.reserve(dependencies.size());
  for (const Dependency& dep : dependencies) {
    DependencyColumns columns;
    columns.left = sorteddistinctcolumns(dep.left, attributes);
    // A column on both sides is equal in every agreeing pair already.
    for (int32_t c : sorteddistinctcolumns(dep.right, attributes)) {
      if (!std::binary_search(columns.left.begin(), columns.left.end(), c)) {
        columns.right.push_back(c);
      }
    }
    plan.dependencies.push_back(std::move(columns));
  }

  const size_t cols = tableau.cols();
  plan.withleft.resize(cols);
  std::vector<bool> used(cols, false);
  for (size_t d = 0; d < plan.dependencies.size(); ++d) {
    if (!canapply(plan, d)) continue;
    for (int32_t c : plan.dependencies[d].left) {
      plan.withleft[static_cast<size_t>(c)].push_back(static_cast<int32_t>(d));
      used[static_cast<size_t>(c)] = true;
    }
    for (int32_t c : plan.dependencies[d].right) used[static_cast<size_t>(c)] = true;
  }

  // Counted first, then placed: one array for all columns.
  plan.holderstart.assign(cols + 1, 0);
  for (size_t i = 0; i < tableau.rows(); ++i) {
    for (const int32_t* c = tableau.schemabegin(i); c != tableau.schemaend(i); ++c) {
      if (used[static_cast<size_t>(*c)]) ++plan.holderstart[static_cast<size_t>(*c) + 1];
    }
  }
  for (size_t c = 0; c < cols; ++c) plan.holderstart[c + 1] += plan.holderstart[c];
  plan.holders.resize(plan.holderstart[cols]);
  std::vector<size_t> next(plan.holderstart.begin(), plan.holderstart.end() - 1);
  for (size_t i = 0; i < tableau.rows(); ++i) {
    for (const int32_t* c = tableau.schemabegin(i); c != tableau.schemaend(i); ++c) {
      if (used[static_cast<size_t>(*c)]) {
        plan.holders[next[static_cast<size_t>(*c)]++] = static_cast<int32_t>(i);
      }
    }
  }
  return plan;
}

// The holders of the left columns intersected, starting from the fewest,
// walked in order rather than row by row.
std::vector<int32_t> group(const ChasePlan& plan, size_t d) {
  const std::vector<int32_t>& left = plan.dependencies[d].left;
  int32_t rarest = left[0];
  for (int32_t c : left) {
    if (holdersend(plan, c) - holdersbegin(plan, c) <
        holdersend(plan, rarest) - holdersbegin(plan, rarest)) {
      rarest = c;
    }
  }
  std::vector<int32_t> rows(holdersbegin(plan, rarest), holdersend(plan, rarest));
  std::vector<int32_t> both;
  for (int32_t c : left) {
    if (c == rarest) continue;
    both.clear();
    std::set_intersection(rows.begin(), rows.end(), holdersbegin(plan, c), holdersend(plan, c),
                          std::back_inserter(both));
    rows.swap(both);
  }
  return rows;
}

std::vector<size_t> leftlengths(const ChasePlan& plan) {
  std::vector<size_t> lengths;
  lengths.reserve(plan.dependencies.size());
  for (const DependencyColumns& columns : plan.dependencies) lengths.push_back(columns.left.size());
  return lengths;
}

}  // namespace lossless
