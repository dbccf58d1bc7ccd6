// Building the chase's plan: the dependencies' columns, and the rows that
// hold each column, gathered in two sweeps over the schemas.

#include "chase/chase_plan.h"

#include "chase/hashing.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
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

// The names' bytes hashed, each name ended, so that lists of equal names
// alone hash alike.
uint64_t texthash(const NameList& names) {
  uint64_t hash = names.size();
  std::hash<std::string_view> bytes;
  for (std::string_view name : names) hash = mixhash(hash ^ bytes(name));
  return hash;
}

// The dependencies that can apply, one per left side, in the order of its
// first; each right column tagged with the first dependency that has it.
// Grouped by a sort of their numbers rather than a map of left sides:
// most left sides are the only ones of their kind, and cost no
// allocation of their own then.
std::vector<DependencyColumns> joinedbyleft(std::vector<DependencyColumns>& columns,
                                            size_t cols) {
  std::vector<int32_t> order;
  for (size_t d = 0; d < columns.size(); ++d) {
    if (!columns[d].left.empty() && !columns[d].right.empty()) {
      order.push_back(static_cast<int32_t>(d));
    }
  }
  auto leftof = [&columns](int32_t d) -> const std::vector<int32_t>& {
    return columns[static_cast<size_t>(d)].left;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&leftof](int32_t x, int32_t y) { return leftof(x) < leftof(y); });
  // Each group as [begin, end) of order, its first dependency first.
  std::vector<std::pair<size_t, size_t>> groups;
  for (size_t k = 0; k < order.size(); ++k) {
    if (k == 0 || leftof(order[k]) != leftof(order[k - 1])) groups.push_back({k, k});
    groups.back().second = k + 1;
  }
  std::sort(groups.begin(), groups.end(), [&order](const auto& x, const auto& y) {
    return order[x.first] < order[y.first];
  });
  std::vector<DependencyColumns> joined(groups.size());
  std::vector<int32_t> mark(cols, -1);
  std::vector<std::pair<int32_t, int32_t>> right;
  for (size_t j = 0; j < groups.size(); ++j) {
    auto [begin, end] = groups[j];
    DependencyColumns& one = columns[static_cast<size_t>(order[begin])];
    if (end - begin == 1) {
      joined[j].left.swap(one.left);
      joined[j].right.swap(one.right);
      joined[j].origin = order[begin];
      continue;
    }
    right.clear();
    for (size_t k = begin; k < end; ++k) {
      for (int32_t c : columns[static_cast<size_t>(order[k])].right) {
        if (mark[static_cast<size_t>(c)] == static_cast<int32_t>(j)) continue;
        mark[static_cast<size_t>(c)] = static_cast<int32_t>(j);
        right.emplace_back(c, order[k]);
      }
    }
    std::sort(right.begin(), right.end());
    joined[j].left = one.left;
    for (auto [c, d] : right) {
      joined[j].right.push_back(c);
      joined[j].from.push_back(d);
    }
  }
  return joined;
}

}  // namespace

std::vector<DependencyColumns> dependencycolumns(const NameList& attributes,
                                                 const std::vector<Dependency>& dependencies) {
  // A dependency repeated in the file is found by its text's hash and
  // looked up once: a side may hold thousands of names. The hashes are
  // sorted, so that each dependency meets the first of its hash.
  std::vector<std::pair<uint64_t, size_t>> hashes(dependencies.size());
  for (size_t d = 0; d < dependencies.size(); ++d) {
    const Dependency& dep = dependencies[d];
    hashes[d] = {mixhash(texthash(dep.left) ^ mixhash(texthash(dep.right) + 1)), d};
  }
  std::sort(hashes.begin(), hashes.end());
  std::vector<size_t> first(dependencies.size());
  for (size_t k = 0; k < hashes.size(); ++k) {
    bool same = k > 0 && hashes[k].first == hashes[k - 1].first;
    first[hashes[k].second] = same ? first[hashes[k - 1].second] : hashes[k].second;
  }
  std::vector<DependencyColumns> columns(dependencies.size());
  for (size_t d = 0; d < dependencies.size(); ++d) {
    const Dependency& dep = dependencies[d];
    columns[d].origin = static_cast<int32_t>(d);
    size_t earlier = first[d];
    if (earlier != d && dependencies[earlier].left == dep.left &&
        dependencies[earlier].right == dep.right) {
      columns[d].left = columns[earlier].left;
      columns[d].right = columns[earlier].right;
      continue;
    }
    columns[d].left = sorteddistinctcolumns(dep.left, attributes);
    // A column on both sides is equal in every agreeing pair already.
    for (int32_t c : sorteddistinctcolumns(dep.right, attributes)) {
      if (!std::binary_search(columns[d].left.begin(), columns[d].left.end(), c)) {
        columns[d].right.push_back(c);
      }
    }
  }
  return columns;
}

ChasePlan makechaseplan(const Tableau& tableau, const NameList& attributes,
                        const std::vector<Dependency>& dependencies, bool joined) {
  return makechaseplan(tableau, dependencycolumns(attributes, dependencies), joined);
}

ChasePlan makechaseplan(const Tableau& tableau, std::vector<DependencyColumns> columns,
                        bool joined) {
  ChasePlan plan;
  plan.dependencies = joined ? joinedbyleft(columns, tableau.cols()) : std::move(columns);
  plan.repeats.assign(plan.dependencies.size(), false);
  for (size_t d = 1; d < plan.dependencies.size() && !joined; ++d) {
    plan.repeats[d] = plan.dependencies[d].left == plan.dependencies[d - 1].left &&
                      plan.dependencies[d].right == plan.dependencies[d - 1].right;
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

namespace lossless {

// Tarjan's strongly connected components over dependencies and columns
// (a dependency leads to its right columns, a column to the dependencies
// with it on the left), without recursion: a chain of dependencies may be
// as long as the file. A component is complete once every component it
// leads to is, so they come out consumers first.
std::vector<int32_t> producersfirst(const ChasePlan& plan) {
  const size_t deps = plan.dependencies.size();
  const size_t nodes = deps + plan.withleft.size();
  auto edges = [&plan, deps](size_t node) -> const std::vector<int32_t>& {
    return node < deps ? plan.dependencies[node].right : plan.withleft[node - deps];
  };
  auto target = [deps](size_t node, int32_t edge) {
    return node < deps ? deps + static_cast<size_t>(edge) : static_cast<size_t>(edge);
  };
  const int32_t NONE = -1;
  std::vector<int32_t> index(nodes, NONE), low(nodes, 0);
  std::vector<bool> onstack(nodes, false);
  std::vector<size_t> stack;
  std::vector<std::pair<size_t, size_t>> calls;  // node, next edge
  std::vector<int32_t> emitted, component;
  int32_t counter = 0;
  for (size_t root = 0; root < deps; ++root) {
    if (index[root] != NONE || !canapply(plan, root)) continue;
    calls.push_back({root, 0});
    while (!calls.empty()) {
      auto& [node, next] = calls.back();
      if (next == 0 && index[node] == NONE) {
        index[node] = low[node] = counter++;
        stack.push_back(node);
        onstack[node] = true;
      }
      const std::vector<int32_t>& out = edges(node);
      if (next < out.size()) {
        size_t to = target(node, out[next++]);
        if (index[to] == NONE) {
          calls.push_back({to, 0});
        } else if (onstack[to]) {
          low[node] = std::min(low[node], index[to]);
        }
        continue;
      }
      size_t done = node;
      calls.pop_back();
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[done]);
      if (low[done] != index[done]) continue;
      component.clear();
      size_t member;
      do {
        member = stack.back();
        stack.pop_back();
        onstack[member] = false;
        if (member < deps) component.push_back(static_cast<int32_t>(member));
      } while (member != done);
      std::sort(component.begin(), component.end());
      emitted.insert(emitted.end(), component.begin(), component.end());
    }
  }
  // Reversed: producers first, and within a cycle the last in the file.
  std::reverse(emitted.begin(), emitted.end());
  return emitted;
}

}  // namespace lossless
