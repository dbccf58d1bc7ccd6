// What the chase of one input works from and never changes: each
// dependency's columns, which dependencies each column is on the left of,
// and which rows' schemas hold each column. Built once, before the first
// step; shared by the chase's units only.

#ifndef LOSSLESS_CHASE_CHASE_PLAN_H_
#define LOSSLESS_CHASE_CHASE_PLAN_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chase/input.h"
#include "chase/names.h"
#include "chase/tableau.h"

namespace lossless {

// A dependency's names as columns of the tableau; names that are no
// attribute are dropped.
struct DependencyColumns {
  std::vector<int32_t> left;   // sorted, distinct
  std::vector<int32_t> right;  // sorted, distinct, none of them on the left
  // In a plan of joined dependencies: per right column, the first
  // dependency of the file that has it; else empty, all of them being
  // from the file's dependency origin.
  std::vector<int32_t> from;
  int32_t origin = 0;
};

struct ChasePlan {
  // In file order; or, joined, one per left side of the file's that can
  // apply, in the order of their first dependency.
  std::vector<DependencyColumns> dependencies;
  // Per dependency: its columns are those of the one before it, so that
  // taken right after that one it finds every agreeing pair equal on its
  // right side already. Never so in a joined plan.
  std::vector<bool> repeats;
  // Per column: the dependencies that can apply (see canapply) with that
  // column on their left, ascending.
  std::vector<std::vector<int32_t>> withleft;
  // Per column of a dependency that can apply: the rows whose schema holds
  // it, ascending, at holders[holderstart[c] .. holderstart[c + 1]).
  // Empty for every other column.
  std::vector<size_t> holderstart;
  std::vector<int32_t> holders;
};

// The plan for chasing tableau, built from attributes and dependencies.
// Joined, the dependencies of one left side are chased as one, whose
// right side is all of theirs: the same changes, each made once, where
// the order of the work is free.
ChasePlan makechaseplan(const Tableau& tableau, const NameList& attributes,
                        const std::vector<Dependency>& dependencies, bool joined = false);

// The dependencies' names as columns of attributes, in file order: the
// part of a plan that is the same for every tableau over attributes.
std::vector<DependencyColumns> dependencycolumns(const NameList& attributes,
                                                 const std::vector<Dependency>& dependencies);

// The plan for chasing tableau, from dependencycolumns' columns.
ChasePlan makechaseplan(const Tableau& tableau, std::vector<DependencyColumns> columns,
                        bool joined = false);

// The file's dependency that right column k of plan dependency d is
// from, as a step tells it.
inline int32_t origin(const ChasePlan& plan, size_t d, size_t k) {
  const DependencyColumns& columns = plan.dependencies[d];
  return columns.from.empty() ? columns.origin : columns.from[k];
}

// The dependencies that can apply, an order in which a dependency comes
// after those whose right side holds one of its left columns, where they
// are not on a cycle with it; those on a cycle in file order.
std::vector<int32_t> producersfirst(const ChasePlan& plan);

// Whether dependency d can ever change a cell: it has a left column (with
// none it never applies) and a right column.
inline bool canapply(const ChasePlan& plan, size_t d) {
  return !plan.dependencies[d].left.empty() && !plan.dependencies[d].right.empty();
}

// The rows whose schema holds column c, ascending.
inline const int32_t* holdersbegin(const ChasePlan& plan, int32_t c) {
  return plan.holders.data() + plan.holderstart[static_cast<size_t>(c)];
}
inline const int32_t* holdersend(const ChasePlan& plan, int32_t c) {
  return plan.holders.data() + plan.holderstart[static_cast<size_t>(c) + 1];
}

// Dependency d's group, for one that can apply: the rows whose schema
// holds its whole left side, ascending. They agree on it from the start.
std::vector<int32_t> group(const ChasePlan& plan, size_t d);

// The number of left columns of each dependency, in file order.
std::vector<size_t> leftlengths(const ChasePlan& plan);

}  // namespace lossless

#endif  // LOSSLESS_CHASE_CHASE_PLAN_H_
