// Sets of columns as the practices beside the chase take and give them:
// ascending column numbers (indexes into Input::attributes), and the short
// text a set is written in, in a session's record and by the page: the
// numbers joined by ".", "-" for the empty set.

#ifndef LOSSLESS_CLASSROOM_PRACTICE_SETS_H_
#define LOSSLESS_CLASSROOM_PRACTICE_SETS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/columns.h"

namespace lossless {

// The set written as text: decimal numbers of at most six digits joined
// by "."; "-" or "" for the empty set. Into set ascending, each once
// (repeats allowed in the text). False, set untouched, for anything else.
bool readset(std::string_view text, std::vector<int32_t>& set);

// The set (ascending) as readset reads it; "-" when empty.
std::string writeset(const std::vector<int32_t>& set);

// Set operations on ascending lists.
std::vector<int32_t> setunion(const std::vector<int32_t>& a, const std::vector<int32_t>& b);
std::vector<int32_t> setminus(const std::vector<int32_t>& a, const std::vector<int32_t>& b);
std::vector<int32_t> setmeet(const std::vector<int32_t>& a, const std::vector<int32_t>& b);
bool setholds(const std::vector<int32_t>& a, const std::vector<int32_t>& b);  // b ⊆ a

// The work of one closure under input's dependencies, in the units of
// ClosureIndex::work (a look at a column or a dependency), at most: what
// the practices count per closure they take.
size_t closurecost(const ColumnInput& input);

// The first column of set that is columns or more, or -1.
int32_t outside(const std::vector<int32_t>& set, size_t columns);

}  // namespace lossless

#endif  // LOSSLESS_CLASSROOM_PRACTICE_SETS_H_
