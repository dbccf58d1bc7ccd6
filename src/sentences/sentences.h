// Internal to the explanation: the sentences of its text made from the
// model in one language, for the writers that write sentences (the text,
// the page). The lines are the text's; where one is indented, the page
// shows it without the indent.

#ifndef LOSSLESS_SENTENCES_SENTENCES_H_
#define LOSSLESS_SENTENCES_SENTENCES_H_

#include <string>
#include <vector>

#include "explain/model.h"
#include "languages/words.h"

namespace lossless {

// The counts of schemas, attributes and dependencies.
std::string countsentence(const Opening& opening, const Words& words);
// What an empty part of the input means: no schemas, attributes or
// dependencies.
std::vector<std::string> edgesentences(const Opening& opening, const Words& words);
// The notes, each beginning "note: ", and how many more there were; the
// names quoted as the terminal quotes them, or as a printed page in the
// language does when printed.
std::vector<std::string> notesentences(const Opening& opening, const Words& words,
                                       bool printed = false);
// A step line, without the text's indent.
std::string stepsentence(const StepLine& line, const Shown& shown, const Words& words);
// The steps that were not shown.
std::string moresentence(const More& more, const Words& words);
// What the chase ended with: the row of all a and why it means lossless,
// or that nothing changes any more.
std::vector<std::string> endsentences(const Ending& ending, const Words& words);
// Why lossy: the counterexample, its first line unindented and the rest
// indented; or why no row can be all a. None when lossless.
std::vector<std::string> whysentences(const Ending& ending, const Shown& shown,
                                      const Words& words);
// The counterexample's reading of the final tableau as r, without its
// label: every dependency satisfied, or every one that applies here.
std::string counterbody(const Shown& shown, const Words& words);
// Which rows of the tableau are one tuple of r, or "" when none are.
std::string sametuplesentence(const Ending& ending, const Shown& shown, const Words& words);
// The head of the projection of r onto schema (from 0).
std::string projectionhead(size_t schema, const Ending& ending, const Shown& shown,
                           const Words& words);
// The verdict.
const char* verdictsentence(const Ending& ending, const Words& words);

}  // namespace lossless

#endif  // LOSSLESS_SENTENCES_SENTENCES_H_
