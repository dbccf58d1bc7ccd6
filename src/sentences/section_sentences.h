// Internal to the explanation: the sentences of the exercise's sections
// after the verdict (preservation, the two-schema rule, the keys, the
// repair; the cover, the normal forms, the synthesis, the BCNF
// decomposition), for the writers that write sentences (the text, the
// page).

#ifndef LOSSLESS_SENTENCES_SECTION_SENTENCES_H_
#define LOSSLESS_SENTENCES_SECTION_SENTENCES_H_

#include <string>
#include <vector>

#include "explain/model.h"
#include "explain/sections.h"
#include "languages/words.h"

namespace lossless {

// One section: its heading, its lines (each indented by two spaces per
// level, as the text writes them) and its one-line answer, without the
// "answer: " before it.
struct SectionText {
  const char* name;  // as --sections names it
  std::string heading;
  std::vector<std::string> lines;
  std::string answer;
};

// The sections of sections beside lossless that ending's checks hold,
// in their order. Every list is cut to its first items and every line to a
// bounded length but for its names, so that the sections stay small on
// any input.
std::vector<SectionText> sectionsentences(const Ending& ending, const Shown& shown,
                                           const Sections& sections, const Words& words);

}  // namespace lossless

#endif  // LOSSLESS_SENTENCES_SECTION_SENTENCES_H_
