#ifndef LOSSLESS_EXPLAIN_VISIBLE_H_
#define LOSSLESS_EXPLAIN_VISIBLE_H_

// How a name of the input shows in every output of the explanation: as
// valid UTF-8 that cannot act on a terminal or reorder what a reader sees,
// that no other name shows as, and no longer than a line can bear.

#include <cstddef>
#include <string>
#include <string_view>

namespace lossless {

// A shown name longer than this many bytes is shortened.
const size_t LONGNAME = 48;
// The bytes of its start that a shortened name keeps at most.
const size_t NAMESTART = 24;

// Appends text as a name shows, so that the result is valid UTF-8, shows
// as text, and reads back as text's bytes alone:
// - a backslash as \\;
// - a C0 control or DEL (0x00-0x1F, 0x7F), and every byte that is not
//   part of valid UTF-8, as \xHH (two upper-case hex digits);
// - a C1 control (U+0080-U+009F), a line or paragraph separator (U+2028,
//   U+2029), a format character (Cf: the bidirectional controls, the
//   zero-width ones, U+FEFF, U+00AD...), a space other than U+0020 (U+00A0,
//   U+2000-U+200A...), and U+2026, the ellipsis the explanation cuts with,
//   as \u{HHHH}, the code point in four to six upper-case hex digits;
// - every other character as itself.
void appendvisible(std::string& out, std::string_view text);
std::string visible(std::string_view text);

// Whether text holds a byte that is not part of valid UTF-8.
bool hasinvalidutf8(std::string_view text);

// name as visible writes it, or, when that is longer than LONGNAME bytes,
// its first characters (NAMESTART bytes at most, never half an escape or
// half a character), "…", and in parentheses the name's length in bytes
// and a hash of all of it, "(N B, #hhhhhhhh)": FNV-1a of 32 bits, eight
// lower-case hex digits. It reads alike in every language, and two long
// names of the same start and length show apart but by a chance of one in
// four billion.
std::string shownname(std::string_view name);

// The characters a terminal shows for text written by appendvisible: each
// UTF-8 sequence counts once.
size_t visiblewidth(std::string_view text);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_VISIBLE_H_
