#ifndef LOSSLESS_EXPLAIN_BOUNDED_H_
#define LOSSLESS_EXPLAIN_BOUNDED_H_

// The forms of the explanation that would otherwise grow with the input: a
// list of names, a dependency, the columns of one step. Each shows its
// first items and says how many more there are, so that a line is bounded
// as the number of lines is.

#include <cstddef>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/names.h"

namespace lossless {

// Names a list shows at most (a side of a dependency, a schema, the names
// in a note), and columns a step line shows at most.
const size_t LISTNAMES = 8;
const size_t STEPCOLUMNS = 10;

// The words the bounded forms need, in the explanation's language.
struct BoundWords {
  const char* bytes;               // the unit of a long name's length
  std::string (*more)(size_t n);   // after a cut list: " and N more"
};

// names, each as shownname shows it, separated by sep: the first max of
// them, then more(N) for the N left out.
std::string shownlist(const NameList& names, const BoundWords& words, const char* sep = ",",
                      size_t max = LISTNAMES);

// A dependency as written, LEFT->RIGHT, each side by shownlist.
std::string showndependency(const Dependency& dependency, const BoundWords& words);

// The items given, separated by sep, then more(count - items.size()) when
// items are the first of count.
std::string cutlist(const std::vector<std::string>& items, size_t count, const BoundWords& words,
                    const char* sep = ", ");

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_BOUNDED_H_
