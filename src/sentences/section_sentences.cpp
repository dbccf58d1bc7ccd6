// The sections chosen, in their order: the decomposition's
// (analysis_sentences), then the design's (design_sentences).

#include "sentences/section_sentences.h"

#include "sentences/analysis_sentences.h"
#include "sentences/design_sentences.h"
#include "sentences/section_writing.h"

namespace lossless {

// Builds one SectionWriting and hands it to each section function in turn, collecting what they
// return. A section is added when it was asked for and its check's done flag is set, so one asked
// for but not done is left out without a word, and the result may be empty. The order of the tests
// is the order of the output.
std::vector<SectionText> sectionsentences(const Ending& ending, const Shown& shown,
                                           const Sections& sections, const Words& words) {
  const Checks& e = ending.checks;
  SectionWriting w(ending, shown, words);
  std::vector<SectionText> out;
  if (sections.preservation && e.preservationdone) out.push_back(preservationsection(w));
  if (sections.rule && e.ruledone) out.push_back(rulesection(w));
  if (sections.keys && e.keysdone) out.push_back(keyssection(w));
  if (sections.repair && e.repairdone) out.push_back(repairsection(w));
  if (sections.cover && e.coverdone) out.push_back(coversection(w));
  if (sections.normalforms && e.normalformsdone) out.push_back(normalformssection(w));
  if (sections.synthesis && e.synthesisdone) out.push_back(synthesissection(w));
  if (sections.bcnf && e.bcnfdone) out.push_back(bcnfsection(w));
  return out;
}

}  // namespace lossless
