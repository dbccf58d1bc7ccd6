// The JSON document's buffer and the pieces every member writes with it:
// sets of names cut to their bytes, counts of what a list left out.

#include "writers/json_document.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "writers/json_form.h"
#include "explain/shown.h"

namespace lossless {

namespace {

// Names of a set in a check's working written at most; and so that the
// document stays within a few MB beside the input, as the text does, no
// more once they take SETBYTES.
const size_t NAMES = 1000;
const size_t SETBYTES = 4096;

}  // namespace

JsonDocument::JsonDocument(std::ostream& to, const Shown& shown)
    : shown(shown), to_(to) {
  position_.assign(shown.cols, 0);
  for (size_t p = 0; p < shown.order.size(); ++p) {
    position_[static_cast<size_t>(shown.order[p])] = p;
  }
}

void JsonDocument::flush() {
  to_.write(out.data(), static_cast<std::streamsize>(out.size()));
  flushed_ += out.size();
  out.clear();
}

void JsonDocument::more(const char* name, size_t count, size_t limit) {
  if (count > limit) ++shortened;
  appendmore(out, name, count, limit);
}

void JsonDocument::columnlist(const std::vector<int32_t>& columns, size_t limit,
                              const char* name, size_t bytes) {
  if (appendnames(out, columns, shown.names, position_, limit, name, bytes) > 0) {
    ++shortened;
  }
}

void JsonDocument::member(const char* name, const std::vector<int32_t>& columns) {
  out += ",\"";
  out += name;
  out += "\":";
  columnlist(columns, NAMES, name, SETBYTES);
}

void JsonDocument::numbers(const std::vector<size_t>& indexes) {
  out += '[';
  for (size_t k = 0; k < indexes.size(); ++k) {
    if (k) out += ',';
    appendnumber(out, indexes[k] + 1);
  }
  out += ']';
}

}  // namespace lossless
