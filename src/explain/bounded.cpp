// The bounded forms: each name shown, and past the bound only counted, so
// that a dependency of a million names costs its first few.

#include "explain/bounded.h"

#include <string>

#include "explain/visible.h"

namespace lossless {

std::string shownlist(const NameList& names, size_t max) {
  std::string s;
  for (size_t k = 0; k < names.size() && k < max; ++k) {
    if (k) s += ',';
    s += shownname(names[k]);
  }
  if (names.size() > max) s += ",\xE2\x80\xA6 (+" + std::to_string(names.size() - max) + ")";
  return s;
}

std::string showndependency(const Dependency& dependency) {
  return shownlist(dependency.left) + "->" + shownlist(dependency.right);
}

}  // namespace lossless
