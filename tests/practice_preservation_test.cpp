#include "classroom/practice_preservation.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chase/input.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

Input read(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// Columns A B C D are 0 1 2 3. D->A follows from the chain around the
// schemas AB, BC, CD, growing from CD back to AB; B->C of AB, AC is lost.
const char* const CYCLE = "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\nD->A\n";
const char* const SPLIT = "A,B\nA,C\n\nA->B\nB->C\n";

TEST(PreservationPractice, StepsAndTheirReasons) {
  struct Case {
    const char* what;
    size_t dependency, schema;
    std::vector<int32_t> given;
    GrowthMistake want;
    std::vector<int32_t> wrong, missing;
  } cases[] = {
      {"no such dependency", 4, 3, {2}, GrowthMistake::nodependency, {}, {}},
      {"no such schema", 3, 4, {2}, GrowthMistake::noschema, {}, {}},
      {"schema 0 is none", 3, 0, {2}, GrowthMistake::noschema, {}, {}},
      {"no such column", 3, 3, {9}, GrowthMistake::nocolumn, {9}, {}},
      {"AB meets H = D nowhere", 3, 1, {}, GrowthMistake::addsnothing, {}, {}},
      {"D is in H already", 3, 3, {2, 3}, GrowthMistake::alreadyin, {3}, {}},
      {"A is not in CD", 3, 3, {0, 2}, GrowthMistake::notadded, {0}, {}},
      {"C missed", 3, 3, {}, GrowthMistake::missed, {}, {2}},
      {"CD adds C", 3, 3, {2}, GrowthMistake::none, {}, {}},
  };
  for (const Case& c : cases) {
    PreservationPractice p(read(CYCLE));
    GrowthCheck check = p.grow(c.dependency, c.schema, c.given);
    EXPECT_EQ(check.mistake, c.want) << c.what;
    EXPECT_EQ(check.wrong, c.wrong) << c.what;
    EXPECT_EQ(check.missing, c.missing) << c.what;
    if (c.want != GrowthMistake::none && c.dependency < 4) {
      EXPECT_EQ(p.grown(c.dependency), std::vector<int32_t>{3}) << c.what << ": H changed";
    }
  }
  // The data of a step: H ∩ S, its closure, what it adds.
  PreservationPractice p(read(CYCLE));
  GrowthCheck check = p.grow(3, 3, {2});
  EXPECT_EQ(check.common, std::vector<int32_t>{3});
  EXPECT_EQ(check.closure, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(check.added, std::vector<int32_t>{2});
  EXPECT_EQ(p.grown(3), (std::vector<int32_t>{2, 3}));
}

TEST(PreservationPractice, Declarations) {
  PreservationPractice p(read(CYCLE));
  GrowthCheck early = p.declare(3, true);
  EXPECT_EQ(early.mistake, GrowthMistake::premature);
  EXPECT_EQ(early.schema, 3u) << "AB and BC meet H = D nowhere: CD is the first that adds";
  EXPECT_EQ(p.declare(3, false).mistake, GrowthMistake::premature);
  EXPECT_EQ(p.grow(3, 3, {2}).mistake, GrowthMistake::none);
  EXPECT_EQ(p.grow(3, 2, {1}).mistake, GrowthMistake::none);
  EXPECT_EQ(p.grow(3, 1, {0}).mistake, GrowthMistake::none);
  EXPECT_EQ(p.declare(3, false).mistake, GrowthMistake::holds);
  EXPECT_FALSE(p.declared(3));
  EXPECT_EQ(p.declare(3, true).mistake, GrowthMistake::none);
  EXPECT_TRUE(p.declared(3));

  PreservationPractice lost(read(SPLIT));
  GrowthCheck wrong = lost.declare(1, true);
  EXPECT_EQ(wrong.mistake, GrowthMistake::notheld);
  EXPECT_EQ(wrong.missing, std::vector<int32_t>{2});
  GrowthCheck right = lost.declare(1, false);
  EXPECT_EQ(right.mistake, GrowthMistake::none);
  EXPECT_EQ(right.witness, std::vector<int32_t>{1});
  EXPECT_EQ(right.witness, lost.result().dependencies[1].reached);

  // A dependency whose left side has no attribute is not tested.
  PreservationPractice leftout(read("A,B\n\nQ->A\n->B\nA->B\n"));
  EXPECT_EQ(leftout.grow(0, 1, {0}).mistake, GrowthMistake::leftout);
  EXPECT_EQ(leftout.declare(1, true).mistake, GrowthMistake::leftout);
  EXPECT_EQ(leftout.hint(0).next, GrowthNext::none);
  EXPECT_EQ(leftout.declare(2, true).mistake, GrowthMistake::premature);
  EXPECT_EQ(leftout.grow(2, 1, {1}).mistake, GrowthMistake::none);
  EXPECT_EQ(leftout.declare(2, true).mistake, GrowthMistake::none);
}

TEST(PreservationPractice, RefusedInputsRefuseEveryStep) {
  std::string wide;
  for (int s = 0; s < 31; ++s) wide += "A" + std::to_string(s) + "\n";
  wide += "\nA0->A1\n";
  for (const std::string& text : {std::string(), wide}) {
    PreservationPractice p(read(text));
    EXPECT_EQ(p.grow(0, 1, {}).mistake, GrowthMistake::nodependency);
    EXPECT_EQ(p.declare(0, true).mistake, GrowthMistake::nodependency);
    EXPECT_EQ(p.hint(0).next, GrowthNext::none);
  }
}

// The practice played to its end on random inputs: by the hints, and in a
// random order of the schemas that add; every right answer is the tool's
// (checkpreservation) and the model's (projection, by brute force), every
// step is the step by hand, a lost one's witness is one, and the wrong
// answers beside the right ones are refused.
TEST(PreservationPractice, AgainstTheToolAndTheModel) {
  std::mt19937 rng(33);
  size_t lost = 0, kept = 0;
  for (int n = 0; n < 1500; ++n) {
    Input in = n % 2 ? randominput(rng) : randomkeyed(rng);
    std::string at = showinput(in);
    PreservationPractice hinted(in), shuffled(in);
    for (const DependencyPreservation& tool : hinted.result().dependencies) {
      size_t d = tool.dependency;
      ASSERT_TRUE(tool.decided) << at;
      bool preserved = modelpreserved(in, d);
      ASSERT_EQ(tool.preserved, preserved) << at;
      Mask reached = 0;
      std::vector<HandGrowth> byhand = modelgrowth(in, d, reached);
      size_t step = 0;
      for (;;) {
        GrowthHint hint = hinted.hint(d);
        if (hint.next != GrowthNext::grow) {
          ASSERT_EQ(hint.next, preserved ? GrowthNext::preserved : GrowthNext::lost) << at;
          break;
        }
        // Passes aside, the hint's schemas and columns are those by hand
        // whenever the hand's pass takes the first schema that adds.
        if (step < byhand.size() && byhand[step].schema + 1 == hint.schema) {
          ASSERT_EQ(maskof(hint.added), byhand[step].added) << at;
        }
        ++step;
        if (hint.added.size() > 1) {
          std::vector<int32_t> less(hint.added.begin() + 1, hint.added.end());
          GrowthCheck missed = hinted.grow(d, hint.schema, less);
          ASSERT_EQ(missed.mistake, GrowthMistake::missed) << at;
          ASSERT_EQ(missed.missing, std::vector<int32_t>{hint.added[0]}) << at;
        }
        ASSERT_EQ(hinted.grow(d, hint.schema, hint.added).mistake, GrowthMistake::none) << at;
      }
      GrowthCheck wrong = hinted.declare(d, !preserved);
      ASSERT_EQ(wrong.mistake, preserved ? GrowthMistake::holds : GrowthMistake::notheld) << at;
      GrowthCheck right = hinted.declare(d, preserved);
      ASSERT_EQ(right.mistake, GrowthMistake::none) << at;
      if (!preserved) {
        ASSERT_EQ(right.witness, tool.reached) << at;
        ASSERT_EQ(maskof(right.witness), reached) << at;
        ASSERT_EQ(checkwitness(in, d, maskof(right.witness)), "") << at;
      }
      (preserved ? kept : lost)++;

      // Any order of the schemas reaches the same verdict and, for a lost
      // one, the same fixpoint.
      for (;;) {
        std::vector<std::pair<size_t, std::vector<int32_t>>> adding;
        for (size_t s = 1; s <= in.decomposition.size(); ++s) {
          GrowthCheck probe = shuffled.grow(d, s, {});
          if (probe.mistake == GrowthMistake::missed) adding.push_back({s, probe.added});
          else ASSERT_EQ(probe.mistake, GrowthMistake::addsnothing) << at;
        }
        if (adding.empty()) break;
        const auto& pick = adding[rng() % adding.size()];
        ASSERT_EQ(shuffled.grow(d, pick.first, pick.second).mistake, GrowthMistake::none) << at;
      }
      ASSERT_EQ(shuffled.declare(d, preserved).mistake, GrowthMistake::none) << at;
      if (!preserved) {
        ASSERT_EQ(shuffled.grown(d), tool.reached) << at;
      }
    }
  }
  EXPECT_GT(lost, 300u);
  EXPECT_GT(kept, 300u);
}

}  // namespace
}  // namespace lossless
