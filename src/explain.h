#ifndef LOSSLESS_EXPLAIN_H_
#define LOSSLESS_EXPLAIN_H_

#include <cstddef>
#include <ostream>

#include "input.h"

namespace lossless {

enum class Language { english, hungarian };

struct ExplainOptions {
  Language language = Language::english;
  // Step lines written at most; past them one line says how many more
  // steps the chase took. SIZE_MAX lifts the bound.
  size_t steps = 10000;
};

// Explains the tableau test of input as a person would do it by hand, in
// the symbols of the textbook (a for the distinguished symbol, bN for row
// N's own, rows from 1): the initial tableau, how each dependency was
// understood where a name is in no schema, the chase pass by pass with one
// line per step, the final tableau and the verdict, and when lossy the
// counterexample. The text goes to text, streamed as the chase goes; with
// html, the same as one self-contained HTML page, names escaped. Returns
// the verdict, which is the one the tool gives for the same input.
bool explain(const Input& input, std::ostream& text, std::ostream* html,
             const ExplainOptions& options = ExplainOptions());

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_H_
