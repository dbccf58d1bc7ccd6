#ifndef LOSSLESS_EXPLAIN_EXPLAIN_H_
#define LOSSLESS_EXPLAIN_EXPLAIN_H_

#include <cstddef>
#include <ostream>
#include <string_view>

#include "core/input.h"

namespace lossless {

enum class Language { english, hungarian };

// What the reader does not keep about the raw file but a user should hear
// of, since it changes what the names are.
struct FileFacts {
  bool bom = false;     // begins with a UTF-8 byte order mark
  bool cronly = false;  // its lines end with CR alone
};

struct ExplainOptions {
  Language language = Language::english;
  // Step lines written at most; past them one line says how many more
  // steps the chase took. SIZE_MAX lifts the bound.
  size_t steps = 10000;
  FileFacts file;  // what the raw file showed, for the notes
};

// Explains the tableau test of input as a person would do it by hand, in
// the symbols of the textbook (a for the distinguished symbol, bN for row
// N's own, rows from 1), columns in the order the names first appear in
// the schemas: the initial tableau, how each dependency was understood
// where that differs from what was written, the chase pass by pass with
// one line per dependency and pair of rows, the final tableau, when lossy
// the counterexample, and the verdict last. A tableau too large to read is
// given by its size. Names are shown with their control bytes as \xHH.
// The text goes to text, streamed as the chase goes; with html, the same
// as one self-contained UTF-8 HTML page, names escaped. Returns the
// verdict, which is the one the tool gives for the same input.
bool explain(const Input& input, std::ostream& text, std::ostream* html,
             const ExplainOptions& options = ExplainOptions());

// The facts about the file of these bytes, read from its first 64 KiB.
FileFacts filefacts(std::string_view file);

// The language the environment asks for: Hungarian when the first of the
// three variables that is set (not null, not empty) starts with "hu".
Language languagefor(const char* lc_all, const char* lc_messages, const char* lang);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_EXPLAIN_H_
