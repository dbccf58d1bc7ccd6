// The exercise's checks, each the core's own: preservation, the two-schema
// rule, the keys and the repair, over the input as the chase reads it.

#include "explain/checks.h"

#include "core/columns.h"

namespace lossless {

Checks gatherchecks(const Input& input, bool lossless, const Sections& sections) {
  Checks e;
  if (!sections.preservation && !sections.rule && !sections.keys && !sections.repair) return e;
  ColumnInput columns = columninput(input);
  if (sections.preservation) {
    e.preservation = checkpreservation(columns);
    e.preservationdone = true;
  }
  if (sections.rule) {
    e.rule = twoschemarule(columns);
    e.ruledone = true;
  }
  if (sections.keys) {
    e.keys = findkeys(columns);
    e.keysdone = true;
  }
  if (sections.repair) {
    // A lossless decomposition needs none, and its chase is already known.
    // The first key is the keys' own when they were found.
    RepairOptions options;
    if (e.keysdone) options.key = &e.keys.keys.front();
    if (!lossless) e.repair = findrepair(input, columns, options);
    e.repairdone = true;
  }
  e.leftout = std::move(columns.leftout);
  e.dependencies = std::move(columns.dependencies);
  return e;
}

}  // namespace lossless
