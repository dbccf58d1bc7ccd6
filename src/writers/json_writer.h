// Internal to the explanation: the writer of its JSON document, the whole
// result for a program to read (lossless-explain --json, the page's
// download).

#ifndef LOSSLESS_WRITERS_JSON_WRITER_H_
#define LOSSLESS_WRITERS_JSON_WRITER_H_

#include <memory>
#include <ostream>

#include "languages/languages.h"
#include "writers/writer.h"

namespace lossless {

// Writes the explanation to to as one UTF-8 JSON document, its notes in
// language: the verdict, the steps as told, the final tableau where it is
// printed, and every section's answer with its working. Names are as the
// text shows them. The README gives the members.
std::unique_ptr<Writer> makejsonwriter(std::ostream& to, Language language);

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_JSON_WRITER_H_
