// The parts of the explanation a reader can choose, each answering one
// question of the exercise on a decomposition: the lossless join (the
// chase), dependency preservation, the two-schema rule, the keys and a
// repair for a lossy split; then the design of the relation: a minimal
// cover, the normal forms, the 3NF synthesis and the BCNF decomposition.

#ifndef LOSSLESS_EXPLAIN_SECTIONS_H_
#define LOSSLESS_EXPLAIN_SECTIONS_H_

#include <string>
#include <string_view>

namespace lossless {

struct Sections {
  bool lossless = true;
  bool preservation = true;
  bool rule = true;
  bool keys = true;
  bool repair = true;
  bool cover = true;
  bool normalforms = true;
  bool synthesis = true;
  bool bcnf = true;
};

// Every section's name, in the order they are written, separated by ",".
const char* sectionnames();

// Whether name is a section's name.
bool issection(std::string_view name);

// Reads a list of section names separated by "," (each once, any order,
// at least one) into sections. On a name that is none, or one repeated,
// returns false with that name in wrong.
bool parsesections(std::string_view list, Sections& sections, std::string& wrong);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_SECTIONS_H_
