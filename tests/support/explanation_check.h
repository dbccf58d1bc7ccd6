// A reader of the English text that lossless-explain writes, which checks
// every line of it against the tool itself.

#ifndef LOSSLESS_TESTS_SUPPORT_EXPLANATION_CHECK_H_
#define LOSSLESS_TESTS_SUPPORT_EXPLANATION_CHECK_H_

#include <cstdint>
#include <string>
#include <vector>

#include "core/input.h"

namespace lossless {

// The attributes in the order the explanation shows them: as they first
// appear in the schemas, read line by line.
std::vector<int32_t> shownorder(const Input& input);

// Checks the English text that explain wrote for input against the tool
// itself: no control byte is in it; the initial tableau printed, columns
// in the order shown, is the one built; replayed on it, every step line is
// justified at its moment (its rows, ascending, agree on the left columns
// named; in each of its columns one holds the new symbol and the other the
// old, greater one; the rows listed are the first ten holders of the old
// one, and "and N more" counts the rest); unless the lines were cut short,
// the result is the final tableau printed; when lossy that satisfies every
// dependency and is the counterexample's relation, when lossless the row
// named is all a; and the verdict, the chase's last line (the exercise's
// other sections follow it), is the tool's. Returns what is wrong, or "".
std::string checkexplanation(const Input& input, const std::string& text);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_EXPLANATION_CHECK_H_
