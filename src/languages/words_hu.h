// Internal to the explanation: the grammar of the Hungarian sentences that
// is worth a test of its own.

#ifndef LOSSLESS_LANGUAGES_WORDS_HU_H_
#define LOSSLESS_LANGUAGES_WORDS_HU_H_

#include <cstddef>

namespace lossless {

// The article before a number read aloud: "az" when it begins with a vowel
// (egy, egyezer..., öt...), else "a".
const char* article(size_t number);

}  // namespace lossless

#endif  // LOSSLESS_LANGUAGES_WORDS_HU_H_
