// Internal to the explanation: how symbols and numbers show in it (names
// show as visible.h says).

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
// The length of the valid UTF-8 character at s[i], or 0; with codepoint,
// the character's code point there too.
size_t validprefix(std::string_view s, size_t i, uint32_t* codepoint = nullptr);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_SHOWN_H_
