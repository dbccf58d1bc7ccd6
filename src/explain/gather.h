// Internal to the explanation: the one run of the chase per explanation,
// and what happened in it gathered and told to every channel as it goes.

#ifndef LOSSLESS_EXPLAIN_GATHER_H_
#define LOSSLESS_EXPLAIN_GATHER_H_

#include <functional>
#include <vector>

#include "chase/input.h"
#include "explain/filefacts.h"
#include "explain/sections.h"
#include "writers/writer.h"

namespace lossless {

// Chases the tableau of input pass by pass, the order of a chase by hand,
// and tells each channel the opening, the step lines and the ending. The
// lines past the greatest bound are only counted, and the rows of a change
// listed only as far as a sentence or a repeated tableau needs them, so
// that memory and work grow with what is shown, not with the chase; past
// that bound a tableau too large to show is chased in the fastest order.
// Returns the verdict, which is the one the tool gives for the same input.
// The text and the page write shown; the exercise's checks that computed
// asks for are made after the chase, once for every channel; with
// inputlines, and a decomposition made, the input's dependency lines kept
// for writing it as an input file (Checks::inputlines). decided, when
// given, is told the verdict as soon as the chase has given it, before the
// checks.
bool gather(const Input& input, const FileFacts& file, std::vector<Channel>& channels,
            const Sections& shown = Sections(), const Sections& computed = Sections(),
            bool inputlines = true, const std::function<void(bool lossless)>& decided = nullptr);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_GATHER_H_
