// Internal to the sections' sentences: the sections on the design of the
// relation (a minimal cover, the normal forms, the 3NF synthesis, the
// BCNF decomposition), each one's working as a textbook shows it, then
// its answer.

#ifndef LOSSLESS_WRITERS_DESIGN_SENTENCES_H_
#define LOSSLESS_WRITERS_DESIGN_SENTENCES_H_

#include "writers/section_sentences.h"
#include "writers/section_writing.h"

namespace lossless {

SectionText coversection(const SectionWriting& w);
SectionText normalformssection(const SectionWriting& w);
SectionText synthesissection(const SectionWriting& w);
SectionText bcnfsection(const SectionWriting& w);

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_DESIGN_SENTENCES_H_
