// The search for every minimal repair of a lossy decomposition, set by set.

#include "checks/minimalrepairs.h"

#include <cstdint>

#include "chase/chase.h"
#include "chase/tableau.h"

namespace lossless {

namespace {

// Tallies the steps of one chase, known only once it has run, so that they are charged to the work
// afterwards.
struct StepCounter : ChaseListener {
  size_t steps = 0;
  void step(const Step&) override { ++steps; }
  bool listrows() const override { return false; }
};

}  // namespace

MinimalRepairs findminimalrepairs(const Input& input, const ColumnInput& columns,
                                  const MinimalRepairOptions& options) {
  MinimalRepairs out;
  size_t n = columns.columns;
  // A column set is a uint32_t with bit c for column c, so n stays below 31 whatever
  // options.columns allows; these returns leave complete false.
  if (n == 0 || n > options.columns || n >= 31) return out;
  std::vector<NameList> decomposition;
  for (size_t s : columns.distinct) {
    NameList names;
    for (int32_t c : columns.schemas[s]) names.push_back(input.attributes[static_cast<size_t>(c)]);
    decomposition.push_back(std::move(names));
  }
  // The last schema is a slot that each candidate set overwrites.
  decomposition.emplace_back();
  // The fixed cost of one chase: with 3 distinct schemas and 5 columns, (4 + 1) * 5 = 25, plus the
  // dependencies' columns.
  size_t size = (decomposition.size() + 1) * n;
  for (const ColumnDependency& d : columns.dependencies) size += d.left.size() + d.right.size();
  std::vector<uint32_t> found;
  for (size_t count = 1; count <= n; ++count) {
    // The sets of count columns in ascending order of their bits.
    uint32_t set = (1u << count) - 1;
    while (set < (1u << n)) {
      bool holds = false;
      // Smaller sets come first, so skipping supersets keeps the results minimal: after 011, 111
      // is skipped but 101 is tried.
      for (uint32_t f : found) holds = holds || (set & f) == f;
      if (!holds) {
        // Steps are not foreseen here, so the last chase may carry the work past the bound.
        if (out.work + size > options.work) return out;
        NameList& added = decomposition.back();
        added.clear();
        for (size_t c = 0; c < n; ++c) {
          if (set >> c & 1) added.push_back(input.attributes[c]);
        }
        Tableau tableau = buildtableau(decomposition, input.attributes);
        StepCounter counter;
        ChaseOptions o;
        o.listener = &counter;
        chase(tableau, input.attributes, input.dependencies, o);
        out.work += size + counter.steps;
        if (islossless(tableau)) {
          // Only a repair beyond options.found stops the search; exactly that many can still be
          // complete.
          if (found.size() == options.found) return out;
          found.push_back(set);
          std::vector<int32_t> schema;
          for (size_t c = 0; c < n; ++c) {
            if (set >> c & 1) schema.push_back(static_cast<int32_t>(c));
          }
          out.schemas.push_back(std::move(schema));
        }
      }
      // The next set of as many bits (Gosper's hack).
      uint32_t low = set & (~set + 1);
      // From 0110: low is 0010, ripple 1000, and the next set 1001.
      uint32_t ripple = set + low;
      set = (((ripple ^ set) >> 2) / low) | ripple;
      if (ripple == 0) break;
    }
  }
  out.complete = true;
  return out;
}

}  // namespace lossless
