// How many step lines a writer is shown: those up to its bound, each pass
// told as its first line shown comes, so that a pass whose lines are all
// past the bound never appears; past it, only the passes of the first and
// the last line are kept, for the sentence that counts them. And what the
// writers that draw tableaux mark in a cell after a step.

#include "writers/writer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lossless {

void Channel::step(size_t pass, const StepLine& line) {
  if (lines_ < bound_ && bound_ != SIZE_MAX && writer_->full()) bound_ = lines_;
  if (lines_ >= bound_) {
    unshown(pass, 1);
    return;
  }
  ++lines_;
  if (told_ != pass) {
    told_ = pass;
    writer_->pass(pass);
  }
  writer_->step(line);
}

void Channel::unshown(size_t pass, size_t count) {
  if (count == 0) return;
  if (lines_ <= bound_ && lines_ + count > bound_) {
    firstpast_ = pass;
    writer_->flush();
  }
  lines_ += count;
  lastpast_ = pass;
}

void Channel::end(const Ending& ending) {
  More more;
  if (lines_ > bound_) {
    more.steps = lines_ - bound_;
    more.firstpass = firstpast_;
    more.lastpass = lastpast_;
    more.reordered = ending.reordered;
    more.none = bound_ == 0;
    // A lossy chase ends with a pass that changes nothing; past the steps
    // not shown it keeps its heading, so that its sentence is not read as
    // the earlier pass's.
    if (!ending.lossless && !ending.reordered && ending.passes > lastpast_) {
      more.nextpass = ending.passes;
    }
  } else if (told_ != ending.passes) {
    writer_->pass(ending.passes);
  }
  writer_->end(ending, more);
}

CellMarks cellmarks(const Shown& shown, const StepLine* step, int32_t row, int32_t column) {
  CellMarks marks;
  if (!step) return marks;
  marks.agrees = row == step->first || row == step->second;
  for (const StepLine::Clause& k : step->clauses) {
    marks.changed = marks.changed ||
                    (k.column == column && std::binary_search(k.rows.begin(), k.rows.end(), row));
  }
  ColumnRun left = shown.leftcols[step->dependency];
  marks.left = marks.agrees && std::find(left.begin(), left.end(), column) != left.end();
  return marks;
}

}  // namespace lossless
