// The input over column numbers (indexes into Input::attributes), as the
// chase reads it: the form that the checks of a decomposition beside the
// lossless join (closure, preservation, keys, repair) work on.

#ifndef LOSSLESS_CHECKS_COLUMNS_H_
#define LOSSLESS_CHECKS_COLUMNS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chase/input.h"

namespace lossless {

// A dependency as the chase applies it.
struct ColumnDependency {
  size_t index = 0;            // its place in Input::dependencies
  std::vector<int32_t> left;   // its names that are attributes: ascending,
                               // each once; never empty
  std::vector<int32_t> right;  // its right names that are attributes and
                               // not on the left: ascending, each once;
                               // empty when it says nothing new
};

struct ColumnInput {
  size_t columns = 0;  // Input::attributes.size()
  // Per schema, in input order: its columns, ascending, each once.
  std::vector<std::vector<int32_t>> schemas;
  // The schemas with distinct sets of columns: per set, the index of its
  // first schema, ascending; and per schema, the place in that list of
  // its set. The checks take each set once.
  std::vector<size_t> distinct;
  std::vector<size_t> distinctof;
  // The dependencies with a left name among the attributes, input order.
  std::vector<ColumnDependency> dependencies;
  // The indexes of the others (empty left side, or only names in no
  // schema): they never apply in the chase and are left out of every
  // check.
  std::vector<size_t> leftout;
};

// The input over columns. Names outside Input::attributes are dropped from
// either side, as the chase drops them. Linear in the input.
ColumnInput columninput(const Input& input);

}  // namespace lossless

#endif  // LOSSLESS_CHECKS_COLUMNS_H_
