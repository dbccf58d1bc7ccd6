// Internal to the sections' sentences: the sections on the design of the
// relation (a minimal cover, the normal forms, the 3NF synthesis, the
// BCNF decomposition), each one's working as a textbook shows it, then
// its answer.

#ifndef LOSSLESS_SENTENCES_DESIGN_SENTENCES_H_
#define LOSSLESS_SENTENCES_DESIGN_SENTENCES_H_

#include "sentences/section_sentences.h"
#include "sentences/section_writing.h"

namespace lossless {

SectionText coversection(const SectionWriting& w);
SectionText normalformssection(const SectionWriting& w);
SectionText synthesissection(const SectionWriting& w);
SectionText bcnfsection(const SectionWriting& w);

}  // namespace lossless

#endif  // LOSSLESS_SENTENCES_DESIGN_SENTENCES_H_
