// A minimal cover of the dependencies, by the textbook's three steps in
// file order: the right sides split into single columns (a dependency
// that says nothing new dropped as trivial), each extraneous left column
// removed, each redundant dependency removed. Every step keeps the set
// equivalent to the input's, so a cover cut short by its bound is still
// a cover, only perhaps not minimal.

#ifndef LOSSLESS_DESIGN_COVER_H_
#define LOSSLESS_DESIGN_COVER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "checks/columns.h"

namespace lossless {

struct CoverOptions {
  // The bound on the closures' work (a unit per look at a column or a
  // dependency); past it the steps not yet taken are left out.
  size_t work = 50000000;
  // The steps, in their order, that keep the closure showing them; the
  // others keep none (the explanation tells no more than the first).
  size_t closureskept = 100;
};

// A left side, shared by the dependencies split from one line (and by
// the steps that name it), so that splitting a wide line X->Y holds X once
// and not once per attribute of Y.
using CoverLeft = std::shared_ptr<const std::vector<int32_t>>;

// X -> A, A not in X.
struct CoverDependency {
  CoverLeft left;             // ascending, never empty
  int32_t right = 0;
  size_t line = 0;            // the Input::dependencies line it comes from
};

// One step of the algorithm that changed the set.
struct CoverStep {
  enum class Kind {
    trivial,     // a line whose right side is on its left: dropped whole
    extraneous,  // a left column removed: right is in (left - removed)+
    repeated,    // the same as an earlier dependency: dropped
    redundant,   // it follows from the others: right is in left+ without it
  };
  Kind kind = Kind::trivial;
  size_t line = 0;                // as CoverDependency::line
  CoverLeft left;                 // the left side just before the step
  int32_t right = -1;             // -1 for trivial
  int32_t removed = -1;           // extraneous: the column removed
  std::vector<int32_t> closure;   // extraneous, redundant: the closure that
                                  // shows it, ascending (among the first
                                  // CoverOptions::closureskept steps)
};

struct MinimalCover {
  std::vector<CoverDependency> dependencies;  // in the order of their lines
  std::vector<CoverStep> steps;               // in the order they were taken
  bool complete = true;  // false: the bound stopped the steps (see above)
  size_t work = 0;       // in the units of the bound
};

// The minimal cover of input's dependencies (ColumnInput::leftout are not
// among them).
MinimalCover minimalcover(const ColumnInput& input, const CoverOptions& options = CoverOptions());

}  // namespace lossless

#endif  // LOSSLESS_DESIGN_COVER_H_
