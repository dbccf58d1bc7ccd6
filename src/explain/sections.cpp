// The names of the explanation's sections, as the option lists them.

#include "explain/sections.h"

#include <string>
#include <string_view>

namespace lossless {

namespace {

struct Named {
  const char* name;
  bool Sections::*flag;
};

// Ties each name to the member it switches, so reading a list needs no branch per section. A name
// added here must also go into sectionnames(), which spells the list out by itself.
const Named NAMED[] = {
    {"lossless", &Sections::lossless}, {"preservation", &Sections::preservation},
    {"rule", &Sections::rule},         {"keys", &Sections::keys},
    {"repair", &Sections::repair},     {"cover", &Sections::cover},
    {"normalforms", &Sections::normalforms}, {"synthesis", &Sections::synthesis},
    {"bcnf", &Sections::bcnf},
};

}  // namespace

const char* sectionnames() { return "lossless,preservation,rule,keys,repair,cover,normalforms,synthesis,bcnf"; }

bool issection(std::string_view name) {
  for (const Named& n : NAMED) {
    if (name == n.name) return true;
  }
  return false;
}

bool parsesections(std::string_view list, Sections& sections, std::string& wrong) {
  Sections chosen;
  // A new Sections has every flag on, so all are cleared before the named ones are set.
  for (const Named& n : NAMED) chosen.*n.flag = false;
  bool seen[sizeof NAMED / sizeof NAMED[0]] = {};
  size_t start = 0;
  while (true) {
    size_t comma = list.find(',', start);
    // With no further comma the length is npos, which takes the rest of the list. An empty list,
    // or a comma at the end, yields an empty name and is refused.
    std::string_view name = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
    size_t k = 0;
    while (k < sizeof NAMED / sizeof NAMED[0] && name != NAMED[k].name) ++k;
    if (k == sizeof NAMED / sizeof NAMED[0] || seen[k]) {
      wrong = std::string(name);
      return false;
    }
    seen[k] = true;
    chosen.*NAMED[k].flag = true;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Assigned only once the whole list has been read, so a refused list leaves the caller's
  // sections as they were.
  sections = chosen;
  return true;
}

}  // namespace lossless
