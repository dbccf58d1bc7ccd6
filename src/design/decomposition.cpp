// The checks of a decomposition made by the tool.

#include "design/decomposition.h"

#include "chase/chase.h"
#include "chase/tableau.h"

namespace lossless {

// Hands a decomposition given as column numbers to the two tests. For preservation, the options
// drop the details and the schemas replace the input's own beside its dependencies; for
// losslessness, the columns become attribute names, from which a new tableau is built and chased.
PreservationOptions verdictonly() {
  PreservationOptions options;
  options.detailed = 0;
  options.growths = 0;
  options.entries = false;
  return options;
}

ColumnInput withschemas(const ColumnInput& columns,
                        const std::vector<std::vector<int32_t>>& schemas) {
  ColumnInput out;
  out.columns = columns.columns;
  out.schemas = schemas;
  // Each schema stands for itself: three give 0, 1, 2 in both lists, and equal ones would not be
  // merged.
  for (size_t s = 0; s < schemas.size(); ++s) {
    out.distinct.push_back(s);
    out.distinctof.push_back(s);
  }
  out.dependencies = columns.dependencies;
  out.leftout = columns.leftout;
  return out;
}

bool chaselossless(const Input& input, const std::vector<std::vector<int32_t>>& schemas) {
  std::vector<NameList> decomposition;
  for (const std::vector<int32_t>& s : schemas) {
    NameList names;
    for (int32_t c : s) names.push_back(input.attributes[static_cast<size_t>(c)]);
    decomposition.push_back(std::move(names));
  }
  Tableau t = buildtableau(decomposition, input.attributes);
  // The chase works on t in place, so the verdict is read only afterwards.
  chase(t, input.attributes, input.dependencies);
  return islossless(t);
}

}  // namespace lossless
