// The explanation's text of an input given as a file's text, with the
// sections a test chooses: what the sections' tests read.

#ifndef LOSSLESS_TESTS_SUPPORT_EXPLAINED_H_
#define LOSSLESS_TESTS_SUPPORT_EXPLAINED_H_

#include <string>

#include "explain/explain.h"

namespace lossless {

// The options that choose the sections of list, as --sections names them,
// in language. A list the option refuses throws std::invalid_argument
// naming it: a test that asks for one is wrong.
ExplainOptions sectionoptions(const char* list, Language language = Language::english);

// The text lossless-explain writes for the input file text under options.
std::string explainedtext(const std::string& text, const ExplainOptions& options);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_EXPLAINED_H_
