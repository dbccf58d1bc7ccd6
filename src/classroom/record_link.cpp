// The record read out of a file given to --work: the record itself, or
// the page's link that carries it.

#include "classroom/record_link.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

namespace {

int hexdigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Counts in count the parameters named work among the &-separated ones
// of part; the first of all, when part has it, its value in value.
void workvalues(std::string_view part, size_t& count, std::string_view& value) {
  size_t start = 0;
  while (start <= part.size()) {
    size_t end = std::min(part.find('&', start), part.size());
    std::string_view parameter = part.substr(start, end - start);
    if (parameter.substr(0, 5) == "work=" && count++ == 0) value = parameter.substr(5);
    start = end + 1;
  }
}

}  // namespace

LinkedRecord linkedrecord(std::string_view text, bool more) {
  LinkedRecord linked;
  std::vector<std::string_view> words = recordtokens(text);
  // The link: the word that gives work= in its query or its fragment.
  std::string_view link, value;
  size_t count = 0;
  if (!words.empty() && words[0].substr(0, 2) != "LP") {
    for (std::string_view word : words) {
      const size_t hash = std::min(word.find('#'), word.size());
      const size_t query = word.find('?');
      const bool first = count == 0;
      if (query < hash) workvalues(word.substr(query + 1, hash - query - 1), count, value);
      if (hash < word.size()) workvalues(word.substr(hash + 1), count, value);
      if (first && count > 0) link = word;
    }
  }
  if (count == 0) {
    linked.record = std::string(text.substr(0, PRACTICERECORDBYTES + 1));
    return linked;
  }
  if (count > 1) {
    linked.fault = LinkFault::twice;
    return linked;
  }
  // A link cut where the file was cut may have lost the record's end.
  if (more && link.data() + link.size() == text.data() + text.size()) {
    linked.fault = LinkFault::toolong;
    return linked;
  }
  std::string& record = linked.record;
  for (size_t i = 0; i < value.size() && record.size() <= PRACTICERECORDBYTES; ++i) {
    if (value[i] == '+') {
      record += ' ';
    } else if (value[i] != '%') {
      record += value[i];
    } else if (i + 2 < value.size() && hexdigit(value[i + 1]) >= 0 &&
               hexdigit(value[i + 2]) >= 0) {
      record += static_cast<char>(hexdigit(value[i + 1]) * 16 + hexdigit(value[i + 2]));
      i += 2;
    } else {
      linked.fault = LinkFault::escape;
      linked.position = static_cast<size_t>(value.data() + i - text.data()) + 1;
      linked.escape = std::string(value.substr(i, 3));
      record.clear();
      return linked;
    }
  }
  return linked;
}

}  // namespace lossless
