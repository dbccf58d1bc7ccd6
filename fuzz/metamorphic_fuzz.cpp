// libFuzzer target: a small input grown by relations that keep its verdict,
// so that fuzzing reaches the paths of large inputs too. The first five
// bytes choose the relations and their scales and seed their choices; the
// rest is the small input, read as a file. The pairwise chase of the small
// input gives the answer that the grown one must keep (see holds).
//
// Byte 0, one bit per relation: 0 repeat schema lines, 1 add parts of
// schemas, 2 give schema 1 new names, 3 repeat dependency lines, 4 rename
// every name, 5 permute the schema lines, 6 permute the dependency lines, 7
// write the grown input as a file and read it back. They are applied in the
// order 0, 1, 3, 2, 4, 5, 6, 7. Bytes 1 and 2, a half byte each (low half
// first), the scales of the copies of schema lines, the parts, the new names
// and the copies of dependency lines. Below 12 a half byte is the count
// itself. From 12 up it asks for a large scale, which a draw grants only at
// times, so that most runs stay small and quick however often the fuzzer
// sets those bits: scale k's draw d is the number of zero bits that end
// field k of the hash of all the input's bytes (see draw), at least m with
// chance 1 in 2^m. With d of 7 or more (1 in 128) the scale is the largest:
// 700 copies, 1,500 parts, names enough for 4,097 columns, 40 copies; with
// d of 4 to 6 (7 in 128) large: ten copies a row, 100 parts, 300 names, 12
// copies; else the half byte's value. Copies and parts are cut to keep the
// tableau within half a million cells (122 rows beside 4,097 columns).
// Byte 3: bit 0 repeats the schema lines after the new names rather than
// before (copies made before lack them, and join the new columns one by
// one); bit 1 makes the parts empty schemas; bit 2 makes the largest new
// names 66,000, past 65,536, when a fifth draw is 4 or more (1 in 16).
// Byte 4 seeds the random choices.
//
// A change to any byte draws anew, so the fuzzer's mutations of a large
// input are mostly small ones: a corpus rich in large inputs does not keep
// it on slow runs.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "chase/input.h"
#include "support/generators.h"
#include "support/relations.h"

namespace {

using namespace lossless;

[[noreturn]] void fail(const std::string& what, const Input& small, const Changed& c) {
  std::fprintf(stderr, "relation broken: %s\n  relations: %s\n  small input: %s\n",
               what.c_str(), c.what.c_str(), showinput(small).c_str());
  std::abort();
}

Input read(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// The hash of the bytes: FNV-1a, mixed by MurmurHash3's finalizer so that
// every bit of it depends on every byte (FNV-1a's low bits follow the
// bytes' low bits alone).
uint64_t hashbytes(const uint8_t* data, size_t size) {
  uint64_t hash = 14695981039346656037u;
  for (size_t k = 0; k < size; ++k) hash = (hash ^ data[k]) * 1099511628211u;
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdu;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53u;
  return hash ^ (hash >> 33);
}

// Draw k (0 to 4) of a hash: the zero bits that end its field k of twelve
// bits, 12 for a field of zeros; at least d with chance 1 in 2^d.
int draw(uint64_t hash, int k) {
  uint64_t field = (hash >> (12 * k)) & 0xFFF;
  int zeros = 0;
  while (zeros < 12 && !((field >> zeros) & 1)) ++zeros;
  return zeros;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t control[5] = {0, 0, 0, 0, 0};
  size_t head = size < 5 ? size : 5;
  for (size_t k = 0; k < head; ++k) control[k] = data[k];
  const Input small =
      read(std::string(reinterpret_cast<const char*>(data) + head, size - head));
  // The pairwise chase is slow past a few dozen rows and columns.
  if (small.decomposition.size() > 24 || small.attributes.size() > 24 ||
      small.dependencies.size() > 24) {
    return 0;
  }

  const uint8_t relations = control[0];
  const uint64_t hash = hashbytes(data, size);
  auto scale = [&control, hash](int k, size_t large, size_t largest) -> size_t {
    size_t v = (control[1 + k / 2] >> (4 * (k % 2))) & 15;
    if (v < 12) return v;
    int d = draw(hash, k);
    return d >= 7 ? largest : d >= 4 ? large : v;
  };
  std::mt19937 rng(control[4]);
  const size_t rows = small.decomposition.size(), n = small.attributes.size();
  size_t copies = scale(0, 10 * rows, 700);
  size_t parts = scale(1, 100, 1500);
  size_t fresh =
      scale(2, 300, (control[3] & 4) && draw(hash, 4) >= 4 ? 66000 : 4097 > n ? 4097 - n : 1);
  size_t depcopies = scale(3, 12, 40);
  // At most half a million cells to compare, to keep every run short.
  bool widening = relations & 4;
  size_t cols = n + (widening ? fresh : 0);
  size_t most = (control[3] & 2) ? 0 : SIZE_MAX;
  size_t budget = 500000 / (cols + 1);
  if (!(relations & 1)) copies = 0;
  if (!(relations & 2)) parts = 0;
  if (rows + copies + parts > budget) {
    if (rows + parts > budget) parts = budget > rows ? budget - rows : 0;
    copies = budget > rows + parts ? budget - rows - parts : 0;
  }

  Changed c = unchanged(small);
  bool copiesfirst = !(control[3] & 1);
  if (copies && copiesfirst) repeatschemas(c, copies, rng);
  if (parts) addsubsets(c, parts, most, rng);
  // Before the widening, so that its long dependency stays one.
  if (relations & 8) repeatdependencies(c, depcopies, rng);
  if (widening) widen(c, fresh, rng);
  if (copies && !copiesfirst) repeatschemas(c, copies, rng);
  if (relations & 16) rename(c, rng);
  if (relations & 32) permuteschemas(c, rng);
  if (relations & 64) permutedependencies(c, rng);
  // Through a file where the names can be written so.
  if ((relations & 128) && writable(c.input)) {
    Input back = read(writeinput(c.input));
    if (!sameinput(back, c.input)) fail("the file written is not read back as it was", small, c);
    c.input = back;
    c.what += "through a file; ";
  }
  std::string bad = holds(small, c);
  if (!bad.empty()) fail(bad, small, c);
  return 0;
}
