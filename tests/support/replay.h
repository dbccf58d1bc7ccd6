// The replay of the steps that the chase records, each checked against
// the tableau as it stands.

#ifndef LOSSLESS_TESTS_SUPPORT_REPLAY_H_
#define LOSSLESS_TESTS_SUPPORT_REPLAY_H_

#include <string>
#include <vector>

#include "chase/chase.h"
#include "chase/input.h"
#include "chase/names.h"
#include "support/reference_chase.h"

namespace lossless {

// Replays steps on t, checking each against t as it stands: the two rows
// agree on the dependency's left columns and hold the two values in the
// column, the new one smaller, and the rows listed are exactly those that
// hold the old one. Returns what was wrong with the first bad step, or "".
std::string replay(Dense& t, const NameList& attributes,
                   const std::vector<Dependency>& dependencies,
                   const std::vector<Step>& steps);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_REPLAY_H_
