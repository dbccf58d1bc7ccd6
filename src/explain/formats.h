// Internal to the explanation: the list of its outputs, a row per format
// with its writer. An output more is its writer's file and a row here.

#ifndef LOSSLESS_EXPLAIN_FORMATS_H_
#define LOSSLESS_EXPLAIN_FORMATS_H_

#include <cstddef>
#include <memory>
#include <ostream>
#include <string_view>

#include "languages/languages.h"
#include "writers/writer.h"

namespace lossless {

struct Format {
  const char* name;  // as an Output names it
  // Step lines it shows at most, however many ExplainOptions::steps allows.
  size_t maxsteps;
  std::unique_ptr<Writer> (*make)(std::ostream& to, Language language);
  // It writes the whole result, every section's answer, whichever are
  // chosen for the others.
  bool whole = false;
  // It writes the input's dependency lines back, as an input file.
  bool inputlines = false;
};

// The format of the list called name, or null.
const Format* formatnamed(std::string_view name);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_FORMATS_H_
