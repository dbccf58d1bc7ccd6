// A reader of the English text that lossless-explain writes, which checks
// every line of it against the tool itself.

#ifndef LOSSLESS_TESTS_SUPPORT_EXPLANATION_CHECK_H_
#define LOSSLESS_TESTS_SUPPORT_EXPLANATION_CHECK_H_

#include <cstdint>
#include <string>
#include <vector>

#include "chase/input.h"

namespace lossless {

// The attributes in the order the explanation shows them: as they first
// appear in the schemas, read line by line.
std::vector<int32_t> shownorder(const Input& input);

// What in text a terminal must not get raw: a byte that is no UTF-8, a C0
// control but the line end, DEL, a C1 control (U+0080-U+009F), a line or
// paragraph separator (U+2028, U+2029) or a format character (Cf: the
// bidirectional controls, the zero-width ones, U+FEFF...); "" for none.
std::string unsafebytes(const std::string& text);

// A name as the explanation shows it: a backslash as \\, a C0 control,
// DEL and each byte that is no UTF-8 as \xHH, each other control, format
// character, separator, space but U+0020 and the ellipsis as \u{HHHH};
// when that is over 48 bytes, the characters that fit into 24 bytes, "…"
// and "(N B, #H)", H the name's FNV-1a hash of 32 bits in eight hex digits.
std::string modelshown(std::string_view name);

// Checks the English text that explain wrote for input against the tool
// itself: nothing unsafebytes finds is in it; the initial tableau printed
// (or, too large, the one built), columns in the order shown, is the one
// built; replayed on it, every step line is justified at its moment (its
// rows, ascending, agree on the left columns named, and share the values
// named there; it is whole: every right column the rows differ in, in the
// order shown, the first ten listed and the rest counted; in each one
// holds the new symbol and the other the old, greater one; the rows listed
// are the first ten holders of the old one, and "and N more" counts the
// rest); unless the lines were cut short,
// the result is the final tableau printed; when lossy that satisfies every
// dependency and is the counterexample's relation, when lossless the row
// named is all a; and the verdict, the chase's last line (the exercise's
// other sections follow it), is the tool's. Returns what is wrong, or "".
std::string checkexplanation(const Input& input, const std::string& text);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_EXPLANATION_CHECK_H_
