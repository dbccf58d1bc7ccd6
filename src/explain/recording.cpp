// The replay of a kept explanation: its step lines and the count of those
// past its bound go through a fresh channel, which gives the writer the
// same events as the chase would have at any bound up to the kept one.

#include "explain/recording.h"

#include <algorithm>

namespace lossless {

void Recording::replay(Writer& writer, size_t bound) const {
  Channel channel(writer, std::min(bound, bound_));
  channel.begin(opening_);
  for (const auto& [pass, line] : steps_) channel.step(pass, line);
  if (more_.steps > 0) {
    channel.unshown(more_.firstpass, 1);
    channel.unshown(more_.lastpass, more_.steps - 1);
  }
  channel.end(ending_);
}

}  // namespace lossless
