// The bounded forms: each item shown, and past the bound only counted, so
// that a dependency of a million names costs its first few.

#include "explain/bounded.h"

#include <string>
#include <vector>

#include "explain/visible.h"

namespace lossless {

std::string shownlist(const NameList& names, const BoundWords& words, const char* sep,
                      size_t max) {
  std::string s;
  for (size_t k = 0; k < names.size() && k < max; ++k) {
    if (k) s += sep;
    s += shownname(names[k], words.bytes);
  }
  if (names.size() > max) s += words.more(names.size() - max);
  return s;
}

std::string showndependency(const Dependency& dependency, const BoundWords& words) {
  return shownlist(dependency.left, words) + "->" + shownlist(dependency.right, words);
}

std::string cutlist(const std::vector<std::string>& items, size_t count, const BoundWords& words,
                    const char* sep) {
  std::string s;
  for (size_t k = 0; k < items.size(); ++k) {
    if (k) s += sep;
    s += items[k];
  }
  if (count > items.size()) s += words.more(count - items.size());
  return s;
}

}  // namespace lossless
