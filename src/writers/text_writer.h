// Internal to the explanation: the writer of its text, the output of
// lossless-explain on a terminal.

#ifndef LOSSLESS_WRITERS_TEXT_WRITER_H_
#define LOSSLESS_WRITERS_TEXT_WRITER_H_

#include <memory>
#include <ostream>

#include "languages/languages.h"
#include "writers/writer.h"

namespace lossless {

// Writes the explanation to to as lines of text in language, as it is
// told: the tableau in columns aligned by the characters a terminal shows.
std::unique_ptr<Writer> maketextwriter(std::ostream& to, Language language);

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_TEXT_WRITER_H_
