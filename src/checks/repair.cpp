// The search for a minimal schema that makes a lossy decomposition
// lossless.

#include "checks/repair.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

#include "chase/chase.h"
#include "chase/chase_plan.h"
#include "checks/closure.h"
#include "checks/keys.h"
#include "chase/tableau.h"

namespace lossless {

namespace {

// Counts the chase's changes, a cell each, which with the tableau's size
// make its cost, and ends the chase once they pass what it may spend
// (where it works by blocks of rows, once the block's work is done).
// In a trial, the cells its changes moved count too, as what the tableau
// noted to take them back.
struct Counter : ChaseListener {
  size_t steps = 0;
  size_t allowed = SIZE_MAX;
  const ChaseFixpoint* trial = nullptr;
  void step(const Step&) override { ++steps; }
  bool listrows() const override { return false; }
  bool enough() const override { return spent() > allowed; }
  size_t spent() const { return steps + (trial ? trial->noted() : 0); }
};

// The chases of the decomposition with S added, S kept as a mark per
// column. Schemas with equal columns are chased once: the verdict does
// not change, since a row equal to another can be mapped onto it. The
// decomposition is chased once to its fixpoint; a trial adds S's row to
// that and chases on from there, costing what the row changes.
struct Trials {
  std::vector<DependencyColumns> dependencies;
  std::vector<size_t> rowof;            // per row chased: the input's row
  std::vector<uint8_t> ins;
  std::unique_ptr<ChaseFixpoint> fixpoint;
  size_t size = 0;  // the units of the first chase's tableau and plan
  // The units of a trial's row beside its columns: the dependencies'
  // columns, which it is filed for at most once each.
  size_t rowunits = 1;
  size_t bound = 0;
  size_t work = 0;
  size_t chases = 0;
  bool stopped = false;
  int32_t fullrow = -1;  // of the last lossless chase, as an input row

  Trials(const Input& in, const ColumnInput& columns, size_t limit)
      : dependencies(dependencycolumns(in.attributes, in.dependencies)),
        ins(columns.columns, 1), bound(limit) {
    for (size_t s : columns.distinct) {
      size += columns.schemas[s].size() + 1;
      rowof.push_back(s);
    }
    rowof.push_back(in.decomposition.size());
    size += columns.columns;
    // The chase's plan finds each dependency's group among the rows that
    // hold its left columns.
    std::vector<size_t> holders(columns.columns, 1);
    for (size_t s : columns.distinct) {
      for (int32_t c : columns.schemas[s]) ++holders[static_cast<size_t>(c)];
    }
    for (const ColumnDependency& d : columns.dependencies) {
      size += d.left.size() + d.right.size();
      rowunits += 2 * (d.left.size() + d.right.size());
      for (int32_t c : d.left) size += 2 * holders[static_cast<size_t>(c)];
    }
  }

  // The first chase, to its end: 1 lossless, 0 lossy (then at its
  // fixpoint, for the trials).
  int first(const ColumnInput& columns) {
    // Built row by row from the schemas as they are, not copied first.
    Tableau t(std::vector<std::vector<int32_t>>(), columns.columns);
    size_t cells = 0;
    for (size_t s : columns.distinct) cells += columns.schemas[s].size();
    t.reserve(columns.distinct.size() + 1, cells + columns.columns);
    for (size_t s : columns.distinct) t.addrow(columns.schemas[s]);
    Counter counter;
    fixpoint = std::make_unique<ChaseFixpoint>(std::move(t), dependencies, &counter);
    ++chases;
    work += size + counter.steps;
    if (fixpoint->atfixpoint()) return 0;
    fullrow = static_cast<int32_t>(rowof[static_cast<size_t>(fixpoint->tableau().fullrow())]);
    return 1;
  }

  // The chase of the decomposition with s added: 1 lossless, 0 lossy, -1
  // past the bound (not begun when its row alone would pass it, or ended
  // where it passed it).
  int chase(const std::vector<int32_t>& s) {
    const size_t row = s.size() + rowunits;
    if (work + row > bound) {
      stopped = true;
      return -1;
    }
    ++chases;
    work += row;
    Counter counter;
    counter.allowed = bound - work;
    counter.trial = fixpoint.get();
    int32_t full = fixpoint->trial(s, &counter);
    const size_t spent = counter.spent();
    work += spent;
    if (spent > counter.allowed) {
      stopped = true;
      return -1;
    }
    if (full < 0) return 0;
    fullrow = static_cast<int32_t>(rowof[static_cast<size_t>(full)]);
    return 1;
  }

  // Whether the decomposition with S less block is lossless.
  int without(const std::vector<int32_t>& block) {
    for (int32_t c : block) ins[static_cast<size_t>(c)] = 0;
    std::vector<int32_t> s;
    for (size_t c = 0; c < ins.size(); ++c) {
      if (ins[c]) s.push_back(static_cast<int32_t>(c));
    }
    for (int32_t c : block) ins[static_cast<size_t>(c)] = 1;
    return chase(s);
  }

  // Drops block from S if it can go at once, else tries its halves; a
  // column is kept only when S without it alone is lossy.
  void tryremove(const std::vector<int32_t>& block) {
    if (block.empty() || stopped) return;
    int verdict = without(block);
    if (verdict < 0) return;
    if (verdict == 1) {
      for (int32_t c : block) ins[static_cast<size_t>(c)] = 0;
      return;
    }
    if (block.size() == 1) return;
    size_t half = block.size() / 2;
    tryremove(std::vector<int32_t>(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(half)));
    tryremove(std::vector<int32_t>(block.begin() + static_cast<std::ptrdiff_t>(half), block.end()));
  }
};

}  // namespace

Repair findrepair(const Input& input, const ColumnInput& columns, const RepairOptions& options) {
  Repair out;
  Trials trials(input, columns, options.work);
  // Whether a repair is needed is always found out.
  if (trials.first(columns) == 1) {
    out.chases = trials.chases;
    out.work = trials.work;
    return out;
  }
  out.needed = true;
  // The bound is on the search for S, beside that first chase.
  trials.bound = options.work + std::min(trials.work, SIZE_MAX - options.work);
  if (columns.columns == 0) return out;
  out.possible = true;
  // S as every column makes its own row all distinguished from the start.
  trials.fullrow = static_cast<int32_t>(input.decomposition.size());
  std::vector<int32_t> key, outside;
  if (options.key) {
    key = *options.key;
  } else {
    size_t spent = 0;
    key = firstkey(columns, trials.bound - std::min(trials.bound, trials.work), nullptr, &spent);
    trials.work += spent;
  }
  for (size_t c = 0; c < columns.columns; ++c) {
    if (!std::binary_search(key.begin(), key.end(), static_cast<int32_t>(c))) {
      outside.push_back(static_cast<int32_t>(c));
    }
  }
  trials.tryremove(outside);
  trials.tryremove(key);
  for (size_t c = 0; c < columns.columns; ++c) {
    if (trials.ins[c]) out.schema.push_back(static_cast<int32_t>(c));
  }
  out.minimal = !trials.stopped;
  out.fullrow = trials.fullrow;
  out.chases = trials.chases;
  out.work = trials.work;

  // Whether S is a key: its closure whole, and without any one of its
  // columns not. A column on no right side can never go; one on a right
  // side and on no left side always can.
  ClosureIndex index(columns);
  const std::vector<int32_t>& s = out.schema;
  out.superkey = index.close(s.data(), s.data() + s.size()).size() == columns.columns;
  std::vector<uint8_t> onleft(columns.columns, 0), onright(columns.columns, 0);
  for (const ColumnDependency& d : columns.dependencies) {
    for (int32_t c : d.left) onleft[static_cast<size_t>(c)] = 1;
    for (int32_t c : d.right) onright[static_cast<size_t>(c)] = 1;
  }
  out.keydecided = true;
  out.key = out.superkey;
  for (int32_t c : s) {
    if (onright[static_cast<size_t>(c)] && !onleft[static_cast<size_t>(c)]) out.key = false;
  }
  std::vector<int32_t> rest;
  for (size_t k = 0; k < s.size() && out.key; ++k) {
    if (!onright[static_cast<size_t>(s[k])]) continue;
    if (index.work() > options.work) {
      out.keydecided = false;
      out.key = false;
      break;
    }
    rest.assign(s.begin(), s.end());
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    out.key = index.close(rest.data(), rest.data() + rest.size()).size() != columns.columns;
  }
  return out;
}

}  // namespace lossless
