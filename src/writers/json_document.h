// Internal to the JSON writer: the document being made, which the chase's
// part (json_writer), the checks' members (json_checks) and the design's
// (json_design) append to in turn, and the bound on its lists they share.

#ifndef LOSSLESS_WRITERS_JSON_DOCUMENT_H_
#define LOSSLESS_WRITERS_JSON_DOCUMENT_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "explain/model.h"

namespace lossless {

// Items of a list written at most: attributes, dependencies, the rule's
// closure steps, the schemas' key flags, the other repairs, the items of
// each design member.
const size_t ITEMS = 10000;

// The JSON document as it is written to its stream: the bytes not yet
// written (out, which every member appends to), the count of the bytes so
// far, and the count of lists cut (shortened), each of which has its count
// of what was left out beside it.
class JsonDocument {
 public:
  // to and shown must outlive it.
  JsonDocument(std::ostream& to, const Shown& shown);

  // Writes out to the stream.
  void flush();

  // The bytes of the document so far.
  size_t written() const { return flushed_ + out.size(); }

  // ,"NAMEmore":N after a list of count items cut to limit, the cut
  // counted in shortened; nothing when it was not cut.
  void more(const char* name, size_t count, size_t limit);

  // The names of columns, as appendnames writes them, a cut counted in
  // shortened.
  void columnlist(const std::vector<int32_t>& columns, size_t limit, const char* name,
                  size_t bytes = SIZE_MAX);

  // A set of a check's working, which may be cut, as member "name".
  void member(const char* name, const std::vector<int32_t>& columns);

  // Indexes as an array of numbers counted from 1.
  void numbers(const std::vector<size_t>& indexes);

  const Shown& shown;
  std::string out;        // not yet written
  size_t shortened = 0;   // lists cut, each with its count beside it

 private:
  std::ostream& to_;
  std::vector<size_t> position_;  // column -> shown position
  size_t flushed_ = 0;            // bytes written to to_
};

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_JSON_DOCUMENT_H_
