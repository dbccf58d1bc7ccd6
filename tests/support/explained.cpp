// The sections' tests' explanation of an input, read and written as the
// program does.

#include "support/explained.h"

#include <sstream>
#include <stdexcept>

#include "chase/input.h"
#include "explain/sections.h"

namespace lossless {

ExplainOptions sectionoptions(const char* list, Language language) {
  ExplainOptions o;
  o.language = language;
  std::string wrong;
  if (!parsesections(list, o.sections, wrong)) {
    throw std::invalid_argument(std::string("no such list of sections: ") + list);
  }
  return o;
}

std::string explainedtext(const std::string& text, const ExplainOptions& options) {
  std::istringstream in(text);
  std::ostringstream out;
  explain(readinput(in), out, nullptr, options);
  return out.str();
}

}  // namespace lossless
