// libFuzzer target: a small input grown by relations that keep its verdict,
// so that fuzzing reaches the paths of large inputs too. The first five
// bytes choose the relations and their scales and seed their choices; the
// rest is the small input, read as a file. The pairwise chase of the small
// input gives the answer that the grown one must keep (see holds).
//
// Byte 0, one bit per relation: 0 repeat schema lines, 1 add parts of
// schemas, 2 give schema 1 new names, 3 repeat dependency lines, 4 rename
// every name, 5 permute the schema lines, 6 permute the dependency lines,
// 7 write the grown input as a file and read it back. They are applied in
// the order 0, 1, 3, 2, 4, 5, 6, 7. Bytes 1 and 2, a half byte each, the
// scales of the copies of schema lines, the parts, the new names and the
// copies of dependency lines: below 12 the count itself, so that most runs
// are quick; 12 to 14 large; 15 the largest, past 4,096 columns (or 65,536
// names with bit 2 of byte 3) and hundreds of rows. Byte 3: bit 0 repeats
// the schema lines after the new names rather than before (copies made
// before lack them, and join the new columns one by one); bit 1 makes the
// parts empty schemas. Byte 4 seeds the random choices.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "core/input.h"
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
  auto scale = [&control](int k, size_t large, size_t largest) -> size_t {
    size_t v = (control[1 + k / 2] >> (4 * (k % 2))) & 15;
    return v < 12 ? v : v < 15 ? large : largest;
  };
  std::mt19937 rng(control[4]);
  const size_t rows = small.decomposition.size(), n = small.attributes.size();
  size_t copies = scale(0, 10 * rows, 700);
  size_t parts = scale(1, 100, 1500);
  size_t fresh = scale(2, 300, (control[3] & 4) ? 66000 : 4097 > n ? 4097 - n : 1);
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
