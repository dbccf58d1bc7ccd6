// The exercise's checks, each the core's own: preservation, the two-schema
// rule, the keys and the repair, the minimal cover, the normal forms and
// the two decompositions, over the input as the chase reads it.

#include "explain/checks.h"

#include <string>
#include <string_view>

#include "core/columns.h"

namespace lossless {

Checks gatherchecks(const Input& input, bool lossless, const Sections& sections) {
  Checks e;
  if (!sections.preservation && !sections.rule && !sections.keys && !sections.repair &&
      !sections.cover && !sections.normalforms && !sections.synthesis && !sections.bcnf) {
    return e;
  }
  ColumnInput columns = columninput(input);
  if (sections.preservation) {
    e.preservation = checkpreservation(columns);
    e.preservationdone = true;
  }
  if (sections.rule) {
    e.rule = twoschemarule(columns);
    e.ruledone = true;
  }
  // The normal forms and the synthesis need the keys, the synthesis the
  // cover, whether or not their own sections are asked for.
  if (sections.keys || sections.normalforms || sections.synthesis) {
    e.keys = findkeys(columns);
    e.keysdone = sections.keys;
  }
  if (sections.repair) {
    // A lossless decomposition needs none, and its chase is already known.
    // The first key is the keys' own when they were found.
    RepairOptions options;
    if (e.keysdone) options.key = &e.keys.keys.front();
    if (!lossless) e.repair = findrepair(input, columns, options);
    e.repairdone = true;
  }
  if (sections.cover || sections.synthesis) {
    e.cover = minimalcover(columns);
    e.coverdone = sections.cover;
  }
  if (sections.normalforms) {
    e.normalforms = normalforms(columns, e.keys);
    e.normalformsdone = true;
  }
  if (sections.synthesis) {
    e.synthesis = synthesize(input, columns, e.cover, e.keys);
    e.synthesisdone = true;
  }
  if (sections.bcnf) {
    e.bcnf = bcnfdecompose(input, columns);
    e.bcnfdone = true;
  }
  if (sections.synthesis || sections.bcnf) {
    for (std::string_view n : input.attributes) e.inputnames.emplace_back(n);
    for (const Dependency& d : input.dependencies) {
      std::string line;
      for (size_t k = 0; k < d.left.size(); ++k) {
        if (k) line += ',';
        line += d.left[k].empty() ? " " : std::string(d.left[k]);
      }
      line += "->";
      for (size_t k = 0; k < d.right.size(); ++k) {
        if (k) line += ',';
        line += d.right[k].empty() ? " " : std::string(d.right[k]);
      }
      e.inputlines.push_back(std::move(line));
    }
  }
  e.leftout = std::move(columns.leftout);
  e.dependencies = std::move(columns.dependencies);
  return e;
}

}  // namespace lossless
