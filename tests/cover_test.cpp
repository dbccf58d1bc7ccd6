#include "core/cover.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "core/columns.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

std::vector<MaskDependency> masks(const std::vector<CoverDependency>& cover, size_t without = SIZE_MAX) {
  std::vector<MaskDependency> out;
  for (size_t k = 0; k < cover.size(); ++k) {
    if (k != without) out.push_back({maskof(*cover[k].left), Mask(1) << cover[k].right});
  }
  return out;
}

// The cover is equivalent to the input's dependencies, minimal, in file
// order, and each step's closure is the true one.
TEST(Cover, EquivalentAndMinimalByEverySubset) {
  std::mt19937 rng(31);
  for (int n = 0; n < 2000; ++n) {
    Input in = n % 3 == 0 ? randominput(rng) : n % 3 == 1 ? randomkeyed(rng) : randomdesign(rng);
    ColumnInput c = columninput(in);
    MinimalCover cover = minimalcover(c);
    std::string at = showinput(in);
    ASSERT_TRUE(cover.complete) << at;
    std::vector<MaskDependency> mine = masks(cover.dependencies);
    Mask all = allof(in);
    for (Mask x = 0;; ++x) {
      ASSERT_EQ(modelclosureof(mine, x), modelclosure(in, x)) << at << " from " << x;
      if (x == all) break;
    }
    for (size_t k = 0; k < cover.dependencies.size(); ++k) {
      const CoverDependency& d = cover.dependencies[k];
      Mask left = maskof(*d.left), right = Mask(1) << d.right;
      ASSERT_EQ(left & right, 0u) << at;
      ASSERT_NE(left, 0u) << at;
      if (k > 0) {
        ASSERT_LE(cover.dependencies[k - 1].line, d.line) << at;
      }
      for (int32_t b : *d.left) {
        ASSERT_EQ(modelclosureof(mine, left & ~(Mask(1) << b)) & right, 0u)
            << at << " extraneous column " << b << " in dependency " << k;
      }
      ASSERT_EQ(modelclosureof(masks(cover.dependencies, k), left) & right, 0u)
          << at << " redundant dependency " << k;
    }
    for (const CoverStep& s : cover.steps) {
      if (s.kind == CoverStep::Kind::extraneous) {
        Mask rest = maskof(*s.left) & ~(Mask(1) << s.removed);
        ASSERT_EQ(maskof(s.closure), modelclosure(in, rest)) << at;
        ASSERT_NE(maskof(s.closure) & (Mask(1) << s.right), 0u) << at;
      } else if (s.kind == CoverStep::Kind::redundant) {
        ASSERT_NE(maskof(s.closure) & (Mask(1) << s.right), 0u) << at;
        ASSERT_EQ(maskof(s.closure) & ~modelclosure(in, maskof(*s.left)), 0u) << at;
      }
    }
  }
}

TEST(Cover, TextbookCases) {
  struct Case {
    const char* what;
    const char* input;
    const char* cover;  // X->A per dependency, names joined
  } cases[] = {
      {"A->BC, B->C, A->B, AB->C", "A,B,C\n\nA->B,C\nB->C\nA->B\nA,B->C\n", "A->B B->C"},
      {"an extraneous left column", "A,B,C\n\nA,B->C\nA->B\n", "A->C A->B"},
      {"a trivial line dropped", "A,B\n\nA,B->A\nA->B\n", "A->B"},
      {"no dependency", "A,B\n\n", ""},
      {"a cycle stays", "A,B,C\n\nA->B\nB->C\nC->A\n", "A->B B->C C->A"},
  };
  for (const Case& k : cases) {
    Input in = parse(k.input);
    MinimalCover cover = minimalcover(columninput(in));
    std::string got;
    for (const CoverDependency& d : cover.dependencies) {
      if (!got.empty()) got += " ";
      for (int32_t c : *d.left) got += std::string(in.attributes[static_cast<size_t>(c)]);
      got += "->" + std::string(in.attributes[static_cast<size_t>(d.right)]);
    }
    EXPECT_EQ(got, k.cover) << k.what;
  }
}

// Stopped by its bound, the set is still equivalent, and says so.
TEST(Cover, BoundLeavesAnEquivalentSet) {
  Input in = parse("A,B,C,D\n\nA,B->C,D\nA->B\nB->C\nA,B,C->D\n");
  CoverOptions tight;
  tight.work = 0;
  MinimalCover cover = minimalcover(columninput(in), tight);
  EXPECT_FALSE(cover.complete);
  std::vector<MaskDependency> mine = masks(cover.dependencies);
  for (Mask x = 0; x < 16; ++x) EXPECT_EQ(modelclosureof(mine, x), modelclosure(in, x));
}

}  // namespace
}  // namespace lossless
