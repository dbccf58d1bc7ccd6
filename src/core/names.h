// The text helpers every reading step rests on: trim, sorfelbontas (line
// splitting) and findind (find index), and the writing and sorting of
// names.

#ifndef LOSSLESS_CORE_NAMES_H_
#define LOSSLESS_CORE_NAMES_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

// Names in the order of their line; duplicates and empty names allowed.
typedef std::vector<std::string> NameList;

// The text without its leading and trailing spaces (0x20 only; tabs, CR
// and every other byte stay). The result views the argument's bytes.
std::string_view trim(std::string_view text);

// Cuts line into trimmed fields at sep, as if sep were appended to it.
// A field of zero bytes ends the cut: it and everything after it are
// dropped. A field of spaces gives an empty name. Linear in the line.
NameList sorfelbontas(std::string_view line, char sep);

// Index of the first element of list equal to name (exact bytes), or -1.
int32_t findind(const NameList& list, std::string_view name);

// Writes the names in order, a "," before each but the first.
void writenames(std::ostream& out, const NameList& names);

// The same, as a text.
std::string joinednames(const NameList& names);

// The distinct names among names, ascending by their bytes as unsigned
// values, a name before every longer name that begins with it. The time
// grows with the bytes that tell the names apart, not with n log n
// comparisons at scattered places.
NameList sortednames(const std::vector<std::string_view>& names);

// The same, as views of the given names' bytes.
std::vector<std::string_view> sortedviews(const std::vector<std::string_view>& names);

}  // namespace lossless

#endif  // LOSSLESS_CORE_NAMES_H_
