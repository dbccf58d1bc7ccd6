// Internal to the sections' sentences: the sections on the decomposition
// given, after the verdict (dependency preservation, the two-schema rule,
// the keys, the repair of a lossy one), each check's working as a
// textbook shows it, then its answer.

#ifndef LOSSLESS_SENTENCES_ANALYSIS_SENTENCES_H_
#define LOSSLESS_SENTENCES_ANALYSIS_SENTENCES_H_

#include <string>
#include <vector>

#include "sentences/section_sentences.h"
#include "sentences/section_writing.h"

namespace lossless {

SectionText preservationsection(const SectionWriting& w);
SectionText rulesection(const SectionWriting& w);
SectionText keyssection(const SectionWriting& w);
SectionText repairsection(const SectionWriting& w);

// The name of the set the preservation test grows, among the attributes'
// names as shown: a letter that is no attribute's name, so that "{Z} ⊆ H"
// never reads as an attribute.
std::string growingsetname(const std::vector<std::string>& names);

}  // namespace lossless

#endif  // LOSSLESS_SENTENCES_ANALYSIS_SENTENCES_H_
