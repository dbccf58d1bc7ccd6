// Internal to the explanation: an explanation kept as the events a writer
// is told, to be told again to writers of any format and language without
// running the chase again.

#ifndef LOSSLESS_EXPLAIN_RECORDING_H_
#define LOSSLESS_EXPLAIN_RECORDING_H_

#include <cstddef>
#include <utility>
#include <vector>

#include "explain/model.h"
#include "writers/writer.h"

namespace lossless {

// Keeps what it is told through a channel of some bound: the opening, the
// step lines up to that bound with their passes, the ending, and of the
// lines past the bound their count and passes. Its memory grows with the
// bound, not with the chase.
class Recording : public Writer {
 public:
  explicit Recording(size_t bound) : bound_(bound) {}

  // The bound of the channel it is to be told through.
  size_t bound() const { return bound_; }
  bool lossless() const { return ending_.lossless; }

  // Tells writer what it was told, as a channel of bound (at most its own)
  // would have told it from the same run of the chase. (A tableau too large
  // to show is chased in the fastest order past the greatest bound, so a
  // run of a smaller one may count other steps past it.)
  void replay(Writer& writer, size_t bound) const;

  void begin(const Opening& opening) override { opening_ = opening; }
  void pass(size_t number) override { pass_ = number; }
  void step(const StepLine& line) override { steps_.emplace_back(pass_, line); }
  void end(const Ending& ending, const More& more) override {
    ending_ = ending;
    more_ = more;
  }

 private:
  size_t bound_;
  Opening opening_;
  size_t pass_ = 0;
  std::vector<std::pair<size_t, StepLine>> steps_;  // with its pass
  Ending ending_;
  More more_;
};

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_RECORDING_H_
