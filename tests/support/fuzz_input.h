// The input a fuzz target's byte string stands for, shared by the targets
// that read it as the tool's input, so that a finding of one replays in
// the other.

#ifndef LOSSLESS_TESTS_SUPPORT_FUZZ_INPUT_H_
#define LOSSLESS_TESTS_SUPPORT_FUZZ_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lossless {

struct FuzzedText {
  std::string text;
  // Whether the bytes asked for the text to be grown (mode byte 0x01).
  bool grown = false;
};

// The text that data stands for. Most byte strings stand for themselves;
// one that begins with the mode byte 0x01 and two bytes R and W stands for
// the text after them grown: each schema line repeated R % 64 + 1 times,
// and each name of every line widened into W % 16 + 1 names (n, n'1,
// n'2, ...), shifted by the copy's number when W has its high bit, so that
// a short input reaches tableaux past 200 rows and 60 columns. The copies,
// then the widening, are cut until the tableau's cells are within 16,384,
// or 131,072 for one input in sixteen (drawn by fuzzhash of the bytes).
FuzzedText fuzzedtext(const uint8_t* data, size_t size);

// FNV-1a of the bytes: a draw that a mutation of any byte makes anew.
uint64_t fuzzhash(std::string_view bytes);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_FUZZ_INPUT_H_
