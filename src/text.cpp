#include "text.h"

namespace lossless {

std::string_view trim(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string_view();
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

NameList sorfelbontas(std::string_view line, char sep) {
  NameList names;
  // pos is where the rest of the line starts; the separator that is
  // thought appended stands at line.size(), so past it nothing is left.
  size_t pos = 0;
  while (pos <= line.size()) {
    size_t p = line.find(sep, pos);
    if (p == std::string_view::npos) p = line.size();
    if (p == pos) break;  // a field of zero bytes ends the cut
    names.emplace_back(trim(line.substr(pos, p - pos)));
    pos = p + 1;
  }
  return names;
}

int32_t findind(const NameList& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace lossless
