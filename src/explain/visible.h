#ifndef LOSSLESS_EXPLAIN_VISIBLE_H_
#define LOSSLESS_EXPLAIN_VISIBLE_H_

// How a name of the input shows in the explanation's text and page: as
// valid UTF-8 that cannot act on a terminal or reorder what a reader sees,
// and no longer than a line can bear.

#include <cstddef>
#include <string>
#include <string_view>

namespace lossless {

// A shown name longer than this many bytes is shortened.
const size_t LONGNAME = 48;
// The bytes of its start that a shortened name keeps at most.
const size_t NAMESTART = 24;

// Appends text with every byte written as \xHH (two upper-case hex digits)
// that is a C0 control or DEL (0x00-0x1F, 0x7F), part of a C1 control
// written in UTF-8 (U+0080-U+009F, so U+009B, the CSI, is \xC2\x9B), part
// of a bidirectional control (U+202A-U+202E, U+2066-U+2069), or not part
// of valid UTF-8. Every other byte stays, a backslash too, so the result
// is valid UTF-8 and what it shows is text.
void appendvisible(std::string& out, std::string_view text);
std::string visible(std::string_view text);

// Whether text holds a byte that is not part of valid UTF-8.
bool hasinvalidutf8(std::string_view text);

// name as visible writes it, or, when that is longer than LONGNAME bytes,
// its first characters (NAMESTART bytes at most, never half an escape or
// half a character), "…" and the name's length in bytes, "(N B)", which
// reads alike in every language.
std::string shownname(std::string_view name);

// The characters a terminal shows for text written by appendvisible: each
// UTF-8 sequence counts once.
size_t visiblewidth(std::string_view text);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_VISIBLE_H_
