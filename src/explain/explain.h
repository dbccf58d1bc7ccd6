// The explanation's interface, for its callers (lossless-explain, the page's
// entry, the fuzzer, the tests): the tableau test of an input explained step
// by step into any of its outputs (the text, the page) in any of its
// languages, the chase run once however many outputs there are; and an
// explanation kept to be written again, in another language, without it.

#ifndef LOSSLESS_EXPLAIN_EXPLAIN_H_
#define LOSSLESS_EXPLAIN_EXPLAIN_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "chase/input.h"
#include "explain/filefacts.h"
#include "languages/languages.h"
#include "explain/sections.h"

namespace lossless {

struct ExplainOptions {
  Language language = Language::english;
  // Step lines written at most; past them one line says how many more
  // steps the chase took. SIZE_MAX lifts the bound. An output may show
  // fewer (the page 1000).
  size_t steps = 10000;
  FileFacts file;  // what the raw file showed, for the notes
  // The sections the text and the page write, after the counts and the
  // notes; the JSON holds every one.
  Sections sections;
  // Told the verdict as soon as the chase has given it, before the
  // exercise's other questions are answered (most of an explanation's
  // time on a large input), so that a caller can show it at once.
  std::function<void(bool lossless)> decided;
};

// One output: its format by name, "text" or "page", and where it goes; an
// output to no stream is not written.
struct Output {
  std::string_view format;
  std::ostream* to;
};

// True when format is the name of an output.
bool isformat(std::string_view format);

class Recording;

// An explanation kept by explain: what it showed, with the step lines up
// to its bound, so that its memory grows with that bound (keep none under
// steps = SIZE_MAX).
struct Explanation {
  Explanation();
  ~Explanation();
  Explanation(Explanation&&) noexcept;
  Explanation& operator=(Explanation&&) noexcept;

  std::unique_ptr<Recording> recording;  // null until one is kept
};

// Explains the tableau test of input as a person would do it by hand, in
// the symbols of the textbook (a for the distinguished symbol, bN for row
// N's own, rows from 1), columns in the order the names first appear in
// the schemas: the initial tableau, how each dependency was understood
// where that differs from what was written, the chase pass by pass with
// one line per dependency and pair of rows, the final tableau, when lossy
// the counterexample, and the verdict last. A tableau too large to read is
// given by its size. Names are shown with their control bytes as \xHH.
// "text" is that text, "page" the same as one self-contained UTF-8 HTML
// page, names escaped; each is streamed as the chase goes. With keep, the
// explanation is also kept there. Returns the verdict, which is the one
// the tool gives for the same input. Throws std::invalid_argument for a
// format that is no output's.
bool explain(const Input& input, const std::vector<Output>& outputs,
             const ExplainOptions& options = ExplainOptions(), Explanation* keep = nullptr);

// The text to text and, with html, the page.
bool explain(const Input& input, std::ostream& text, std::ostream* html,
             const ExplainOptions& options = ExplainOptions());

// Writes the kept explanation into outputs in language, byte for byte as
// explain would with the options it was kept with but language. Returns
// its verdict. Throws std::invalid_argument when kept holds none, or for a
// format that is no output's.
bool rewrite(const Explanation& kept, const std::vector<Output>& outputs, Language language);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_EXPLAIN_H_
