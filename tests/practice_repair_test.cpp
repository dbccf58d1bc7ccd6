/*
 * Checks the practice of the rule for two schemas and the check of a schema proposed to repair a
 * lossy decomposition. RulePractice is led through its stages in order: the common attributes,
 * their closure, then the verdict. checkrepair takes one extra schema and answers in a single
 * call. Both are first tried on inputs small enough to chase by hand, then compared with a
 * brute-force model on random ones.
 */
#include "classroom/practice_repair.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chase/input.h"
#include "classroom/practice.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

Input read(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// A B C are 0 1 2: AB, BC with B->C is lossless (B+ = BC holds C).
const char* const LOSSLESS = "A,B\nB,C\n\nB->C\n";
// AB, AC with B->C is lossy: A+ = A holds neither B nor C.
const char* const LOSSY = "A,B\nA,C\n\nB->C\n";

// Only a right answer moves the stage on. Wrong sets, an unknown column and a verdict given too
// early leave it where it was, and the same RulePractice goes on to the next step.
TEST(RulePractice, StagesInOrder) {
  RulePractice p(read(LOSSLESS));
  EXPECT_EQ(p.stage(), RuleStage::common);
  RuleCheck early = p.declare(true);
  EXPECT_EQ(early.mistake, RuleMistake::otherstage);
  EXPECT_EQ(early.stage, RuleStage::common);
  EXPECT_TRUE(early.lacking.empty()) << "the answer is not given away";
  // The hint follows the stage: here the common attribute B, after the first right answer its
  // closure B C.
  EXPECT_EQ(p.hint().set, std::vector<int32_t>{1});
  EXPECT_EQ(p.answer({1, 2}).extra, std::vector<int32_t>{2});
  EXPECT_EQ(p.answer({}).lacking, std::vector<int32_t>{1});
  EXPECT_EQ(p.answer({5}).mistake, RuleMistake::nocolumn);
  EXPECT_EQ(p.stage(), RuleStage::common);
  EXPECT_EQ(p.answer({1}).mistake, RuleMistake::none);
  EXPECT_EQ(p.stage(), RuleStage::closure);
  EXPECT_EQ(p.hint().set, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(p.answer({1}).lacking, std::vector<int32_t>{2});
  EXPECT_EQ(p.answer({1, 2}).mistake, RuleMistake::none);
  EXPECT_EQ(p.stage(), RuleStage::verdict);
  RuleHint hint = p.hint();
  EXPECT_TRUE(hint.lossless);
  // The closure B C holds the second schema but lacks A of the first; one of the two is enough for
  // a lossless verdict.
  EXPECT_FALSE(hint.holdsfirst);
  EXPECT_TRUE(hint.holdssecond);
  EXPECT_EQ(p.answer({1}).mistake, RuleMistake::otherstage);
  EXPECT_EQ(p.declare(false).mistake, RuleMistake::verdict);
  EXPECT_EQ(p.declare(true).mistake, RuleMistake::none);
  EXPECT_EQ(p.stage(), RuleStage::done);
  EXPECT_EQ(p.declare(true).mistake, RuleMistake::done);

  RulePractice three(read("A\nB\nC\n\n"));
  EXPECT_EQ(three.answer({}).mistake, RuleMistake::notwo);
  EXPECT_EQ(three.declare(false).mistake, RuleMistake::notwo);
}

TEST(RulePractice, VerdictIsTheChasesOnRandomPairs) {
  std::mt19937 rng(35);
  size_t pairs = 0;
  for (int n = 0; n < 3000; ++n) {
    Input in = n % 2 ? randominput(rng) : randomkeyed(rng);
    if (in.decomposition.size() != 2 || practicable(in) != Refusal::none) continue;
    ++pairs;
    RulePractice p(in);
    std::string at = showinput(in);
    Mask common = schemamask(in, 0) & schemamask(in, 1);
    ASSERT_EQ(p.hint().set, columnsof(common)) << at;
    ASSERT_EQ(p.answer(columnsof(common)).mistake, RuleMistake::none) << at;
    ASSERT_EQ(p.hint().set, columnsof(modelclosure(in, common))) << at;
    ASSERT_EQ(p.answer(p.hint().set).mistake, RuleMistake::none) << at;
    bool lossless = modellossless(in);
    // The wrong verdict is tried first: it must be refused and still leave the stage open for the
    // right one.
    ASSERT_EQ(p.declare(!lossless).mistake, RuleMistake::verdict) << at;
    ASSERT_EQ(p.declare(lossless).mistake, RuleMistake::none) << at;
  }
  EXPECT_GT(pairs, 100u);
}

TEST(RepairCheck, ProposalsChased) {
  RepairCheck none = checkrepair(read(LOSSLESS), {0});
  EXPECT_EQ(none.mistake, RuleMistake::notneeded);
  EXPECT_TRUE(none.lossless);

  Input lossy = read(LOSSY);
  // A,B is a key, yet its row gets C only as row 1 has it, b1.
  RepairCheck still = checkrepair(lossy, {0, 1});
  // A superkey is not enough here. B->C makes the C of the new row equal to that of row 1, but
  // neither is a, so no row fills up.
  EXPECT_EQ(still.mistake, RuleMistake::stilllossy);
  EXPECT_FALSE(still.lossless);
  EXPECT_TRUE(still.superkey);
  EXPECT_EQ(still.repair, (std::vector<int32_t>{1, 2})) << "B,C: row 1 gets C's a by B->C";
  RepairCheck whole = checkrepair(lossy, {0, 1, 2});
  EXPECT_EQ(whole.mistake, RuleMistake::none);
  // Rows count from 1, so 3 is the row of the added schema, full from the start as it holds A, B
  // and C.
  EXPECT_EQ(whole.fullrow, 3u);
  EXPECT_TRUE(whole.superkey);
  EXPECT_EQ(whole.droppable, 0) << "B,C is enough";
  RepairCheck bad = checkrepair(lossy, {3});
  EXPECT_EQ(bad.mistake, RuleMistake::nocolumn);
  EXPECT_EQ(bad.column, 3);
  EXPECT_EQ(checkrepair(read(""), {}).mistake, RuleMistake::refused);
}

// Random proposals on random lossy inputs: the verdict, the full row and
// the column that could go are the model chase's.
TEST(RepairCheck, AgainstTheModel) {
  std::mt19937 rng(36);
  size_t repaired = 0, still = 0;
  for (int n = 0; n < 4000; ++n) {
    Input in = n % 2 ? randominput(rng) : randomkeyed(rng);
    if (practicable(in) != Refusal::none || modellossless(in)) continue;
    std::string at = showinput(in);
    Mask all = allof(in);
    // Any subset of the attributes may come up, the empty one and the full one included.
    Mask extra = static_cast<Mask>(rng()) & all;
    RepairCheck check = checkrepair(in, columnsof(extra));
    ASSERT_EQ(check.lossless, modellossless(in, &extra)) << at;
    ASSERT_EQ(check.superkey, modelclosure(in, extra) == all) << at;
    Mask repair = maskof(check.repair);
    // The repair offered must work by itself, whether or not the proposal did, and does not depend
    // on the proposal.
    ASSERT_TRUE(modellossless(in, &repair)) << at;
    ASSERT_EQ(repairhint(in), check.repair) << at;
    if (check.lossless) {
      ++repaired;
      // The model counts rows from 0, the check from 1.
      ASSERT_TRUE(modelfullrow(in, extra, check.fullrow - 1)) << at;
      bool anygoes = false;
      // Tries the proposal without each of its columns in turn. A droppable column must be
      // reported exactly when one exists; which one is left open, so the one named is tested by
      // itself below.
      for (int32_t c : columnsof(extra)) {
        Mask less = extra & ~(Mask(1) << c);
        anygoes = anygoes || modellossless(in, &less);
      }
      ASSERT_EQ(check.droppable >= 0, anygoes) << at;
      if (check.droppable >= 0) {
        Mask less = extra & ~(Mask(1) << check.droppable);
        ASSERT_TRUE(modellossless(in, &less)) << at;
      }
    } else {
      ++still;
      ASSERT_EQ(check.mistake, RuleMistake::stilllossy) << at;
    }
  }
  // Both outcomes have to come up often, or one branch above would go nearly untested.
  EXPECT_GT(repaired, 100u);
  EXPECT_GT(still, 100u);
}

}  // namespace
}  // namespace lossless
