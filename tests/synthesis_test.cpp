#include "design/synthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "checks/columns.h"
#include "design/cover.h"
#include "checks/keys.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// 3NF in every schema, lossless, preserving, no schema inside another,
// the key added a key of the relation: by the models.
TEST(Synthesis, ThirdNormalFormLosslessPreserving) {
  std::mt19937 rng(43);
  for (int n = 0; n < 1500; ++n) {
    Input in = n % 2 ? randomdesign(rng) : randomkeyed(rng);
    ColumnInput c = columninput(in);
    if (c.columns == 0) continue;
    KeySearch keys = findkeys(c);
    Synthesis s = synthesize(in, c, minimalcover(c), keys);
    std::string at = showinput(in);
    Input made = withdecomposition(in, s.schemas);
    ASSERT_EQ(made.attributes.size(), in.attributes.size()) << at;
    ASSERT_TRUE(s.lossless) << at;
    ASSERT_TRUE(modellossless(made)) << at;
    ASSERT_TRUE(s.preservation.preserved) << at;
    // Only the verdict is told: nothing kept per dependency line.
    ASSERT_TRUE(s.preservation.dependencies.empty()) << at;
    for (size_t d = 0; d < made.dependencies.size(); ++d) {
      if (sidemask(made, made.dependencies[d].left) == 0) continue;
      ASSERT_TRUE(modelpreserved(made, d)) << at << " dependency " << d + 1;
    }
    for (size_t i = 0; i < s.schemas.size(); ++i) {
      Mask si = maskof(s.schemas[i]);
      ASSERT_GE(modelnormalform(in, si), 3) << at << " schema " << i + 1;
      for (size_t j = 0; j < s.schemas.size(); ++j) {
        if (i == j) continue;
        ASSERT_NE(si & ~maskof(s.schemas[j]), 0u) << at << " inside another";
      }
    }
    if (s.keyadded) {
      std::vector<Mask> all = modelkeys(in);
      ASSERT_TRUE(std::count(all.begin(), all.end(), maskof(s.schemas.back())) == 1) << at;
    }
  }
}

TEST(Synthesis, TextbookCase) {
  // R(A,B,C,D,E), F = {A->B, B->C, C,D->E}: (A,B), (B,C), (C,D,E), and
  // the key (A,D) added.
  Input in = parse("A,B,C,D,E\n\nA->B\nB->C\nC,D->E\n");
  ColumnInput c = columninput(in);
  Synthesis s = synthesize(in, c, minimalcover(c), findkeys(c));
  std::vector<std::vector<int32_t>> want = {{0, 1}, {1, 2}, {2, 3, 4}, {0, 3}};
  EXPECT_EQ(s.schemas, want);
  EXPECT_TRUE(s.keyadded);
  EXPECT_TRUE(s.lossless);
  EXPECT_TRUE(s.preservation.preserved);
}

}  // namespace
}  // namespace lossless
