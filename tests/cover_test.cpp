#include "design/cover.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "checks/columns.h"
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

// A line X->Y of wide sides, split into |Y| dependencies: they share one
// left side, their extraneous tests are one closure per column of X for
// all of them, and the redundancy test costs the grouped set; so the
// cover of two such lines (one repeated) is complete well within the
// bound, and the answer is the model's on a narrow version.
TEST(Cover, WideLinesShareTheirWork) {
  for (size_t width : {size_t(2), size_t(300)}) {
    std::string g1, g2;
    for (size_t i = 0; i < width; ++i) {
      g1 += (i ? "," : "") + ("G" + std::to_string(i));
      g2 += (i ? "," : "") + ("H" + std::to_string(i));
    }
    std::string text = "x," + g1 + "\n" + g1 + "," + g2 + "\n\nx->" + g1 + "\n" + g1 + "->" + g2 +
                       "\n" + g1 + "->" + g2 + "\n";
    Input in = parse(text);
    MinimalCover cover = minimalcover(columninput(in));
    EXPECT_TRUE(cover.complete) << width;
    ASSERT_EQ(cover.dependencies.size(), 2 * width) << width;
    // G->H_i stays whole: no column of G alone determines H_i.
    const CoverLeft& shared = cover.dependencies[width].left;
    EXPECT_EQ(shared->size(), width);
    for (size_t k = width; k < 2 * width; ++k) {
      EXPECT_EQ(cover.dependencies[k].left.get(), shared.get()) << width;
    }
    size_t repeated = 0;
    for (const CoverStep& s : cover.steps) repeated += s.kind == CoverStep::Kind::repeated;
    EXPECT_EQ(repeated, width);
    EXPECT_LT(cover.work, 40 * width * width + 1000) << width;
  }
}

// Only the first steps keep the closure that shows them.
TEST(Cover, ClosuresKeptForTheFirstSteps) {
  Input in = parse("A,B,C,D\n\nA,B->C,D\nA->B\nA->C\nA->D\nA->B\n");
  CoverOptions options;
  options.closureskept = 1;
  MinimalCover cover = minimalcover(columninput(in), options);
  MinimalCover whole = minimalcover(columninput(in));
  ASSERT_EQ(cover.steps.size(), whole.steps.size());
  ASSERT_GE(cover.steps.size(), 3u);
  for (size_t k = 0; k < cover.steps.size(); ++k) {
    if (whole.steps[k].closure.empty()) continue;
    EXPECT_EQ(cover.steps[k].closure.empty(), k >= 1) << k;
  }
  ASSERT_EQ(cover.dependencies.size(), whole.dependencies.size());
}

}  // namespace
}  // namespace lossless
