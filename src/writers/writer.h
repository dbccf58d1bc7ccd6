// Internal to the explanation: what each of its outputs implements, a
// Writer, told of the explanation in events as the chase goes; and the
// Channel through which a writer gets them, which decides how many step
// lines it is shown. A writer knows its format and its language, never the
// chase; the list of formats is formats.cpp.

#ifndef LOSSLESS_WRITERS_WRITER_H_
#define LOSSLESS_WRITERS_WRITER_H_

#include <cstddef>
#include <cstdint>

#include "explain/model.h"

namespace lossless {

// Told, in this order: begin once; then for each pass it is shown, pass
// and that pass's steps; flush at most once; end once.
class Writer {
 public:
  virtual ~Writer() = default;
  // What is told before the chase; opening stays valid until end returns.
  virtual void begin(const Opening& opening) = 0;
  // A pass begins whose steps follow; or, once every step was given, the
  // last pass when none of its steps was (the one that changed nothing).
  virtual void pass(size_t number) = 0;
  // The next step line, in the pass last begun.
  virtual void step(const StepLine& line) = 0;
  // No step line follows, and end may be long in coming: what the writer
  // holds back can go out now.
  virtual void flush() {}
  // Whether the writer's output has grown as far as step lines may take it
  // (unless it is to show every one): the lines that follow are counted.
  virtual bool full() const { return false; }
  // What is told after the chase; more says what was not given.
  virtual void end(const Ending& ending, const More& more) = 0;
};

// Hands one writer the explanation's step lines up to its bound and counts
// the rest; a pass reaches it only with a step, or at the end as Writer::pass
// says. The live chase and a kept explanation drive a writer alike.
// What a tableau shown after step marks in cell (row, column): whether
// row is one of the step's two rows, whether the cell is one of its
// dependency's left cells in them, and whether the step changed it. With
// no step, nothing is marked.
struct CellMarks {
  bool agrees = false;
  bool left = false;
  bool changed = false;
};
CellMarks cellmarks(const Shown& shown, const StepLine* step, int32_t row, int32_t column);

class Channel {
 public:
  Channel(Writer& writer, size_t bound) : writer_(&writer), bound_(bound) {}

  size_t bound() const { return bound_; }
  void begin(const Opening& opening) { writer_->begin(opening); }
  // The next step line of the explanation, in pass.
  // Past the writer's fill, unless the bound is SIZE_MAX, the bound becomes
  // the lines given.
  void step(size_t pass, const StepLine& line);
  // The next count step lines, in pass, that were not kept (past every
  // bound).
  void unshown(size_t pass, size_t count);
  void end(const Ending& ending);

 private:
  Writer* writer_;
  size_t bound_;
  size_t lines_ = 0;      // step lines so far, given or not
  size_t told_ = 0;       // the pass last given, 0 for none
  size_t firstpast_ = 0;  // the passes of the first and the last line
  size_t lastpast_ = 0;   // past the bound
};

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_WRITER_H_
