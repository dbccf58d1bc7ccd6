// Internal to the explanation: how names and symbols show in it. A name's
// control bytes show as \xHH, so that none reaches a terminal or a page.

#ifndef LOSSLESS_EXPLAIN_SHOWN_H_
#define LOSSLESS_EXPLAIN_SHOWN_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lossless {

void appendnumber(std::string& s, size_t n);
// a, or bN for the value N.
void appendsymbol(std::string& s, int32_t value);
// Appends byte as \xHH, two upper-case hex digits.
void appendhex(std::string& s, unsigned char byte);
// name with each control byte (0x00-0x1F, 0x7F) written as \xHH.
std::string shown(std::string_view name);
// The length of the valid UTF-8 character at s[i], or 0.
size_t validprefix(std::string_view s, size_t i);
bool validutf8(std::string_view s);
// The characters a terminal shows for text: a UTF-8 sequence counts once
// when the names are UTF-8, else every byte.
size_t shownwidth(std::string_view text, bool utf8);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_SHOWN_H_
