// Internal to the explanation: the writer of a decomposition the tool made
// (the 3NF synthesis or the BCNF decomposition) as an input file of
// lossless, so that the tool can check it again.

#ifndef LOSSLESS_WRITERS_DECOMPOSITION_WRITER_H_
#define LOSSLESS_WRITERS_DECOMPOSITION_WRITER_H_

#include <memory>
#include <ostream>

#include "languages/languages.h"
#include "writers/writer.h"

namespace lossless {

// Write to to, at the end, one schema line per schema of the synthesis
// (the BCNF decomposition), its names as the input has them joined by
// ",", then a blank line and the input's dependency lines, each line
// ended by LF. The language is not used: the file holds only names.
std::unique_ptr<Writer> makesynthesisfile(std::ostream& to, Language language);
std::unique_ptr<Writer> makebcnffile(std::ostream& to, Language language);

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_DECOMPOSITION_WRITER_H_
