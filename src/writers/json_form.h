// Internal to the explanation: the pieces of JSON the JSON writer is made
// of, for text that has no encoding of its own.

#ifndef LOSSLESS_WRITERS_JSON_FORM_H_
#define LOSSLESS_WRITERS_JSON_FORM_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

// text as a JSON string: each byte that is not part of valid UTF-8 written
// as \xHH (the document is UTF-8, and the text shows such a byte so), then
// escaped.
void appendjsonstring(std::string& out, std::string_view text);
void appendjsonbool(std::string& out, bool value);

// ,"NAMEmore":N after a list of count items cut to limit; nothing when
// it was not cut.
void appendmore(std::string& out, const char* name, size_t count, size_t limit);

// The names of columns (names per column) as an array, ordered by
// position (per column, its place), the first limit of them, and no more
// once their names take bytes (the first always written); with name, the
// number cut after it, as appendmore. Returns that number.
size_t appendnames(std::string& out, const std::vector<int32_t>& columns,
                   const std::vector<std::string>& names, const std::vector<size_t>& position,
                   size_t limit, const char* name, size_t bytes = SIZE_MAX);

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_JSON_FORM_H_
