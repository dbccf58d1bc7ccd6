#ifndef LOSSLESS_EXPLAIN_BOUNDED_H_
#define LOSSLESS_EXPLAIN_BOUNDED_H_

// Internal to the explanation: the forms that would otherwise grow with the
// input, a list of names and a dependency. Each shows its first names and
// how many more there are, in a form that reads alike in every language,
// so that a line is bounded as the number of lines is.

#include <cstddef>
#include <string>

#include "chase/input.h"
#include "chase/names.h"

namespace lossless {

// Names a list shows at most: a side of a dependency, the left names a
// step's rows agree on.
const size_t LISTNAMES = 8;

// names, each as shownname shows it, separated by ",": the first max of
// them, then ",… (+N)" for the N left out.
std::string shownlist(const NameList& names, size_t max = LISTNAMES);

// A dependency as written, LEFT->RIGHT, each side by shownlist.
std::string showndependency(const Dependency& dependency);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_BOUNDED_H_
