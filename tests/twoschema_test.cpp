/*
 * Holds the two-schema rule to the full chase: random and hand-written inputs go through
 * columninput to twoschemarule, and the same Input is chased on its own tableau for a second
 * verdict. The random test also compares the common part, the closure and each schema's own
 * attributes, as masks, with the brute-force models.
 */
#include "checks/twoschema.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "chase/chase.h"
#include "checks/columns.h"
#include "chase/tableau.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// The chase changes the tableau in place, so islossless must read it afterwards. The attributes
// must be those of the decomposition: a column no schema has would keep every row from being all
// distinguished.
bool chased(const Input& in) {
  Tableau t = buildtableau(in.decomposition, in.attributes);
  chase(t, in.attributes, in.dependencies);
  return islossless(t);
}

TEST(TwoSchemaRule, SameAsTheChase) {
  std::mt19937 rng(3);
  size_t lossless = 0;
  for (int n = 0; n < 5000; ++n) {
    Input in = n % 2 ? randominput(rng) : randomkeyed(rng);
    // Cuts longer decompositions and pads shorter ones with empty schemas.
    in.decomposition.resize(2);
    // Equal schemas and empty ones, often.
    if (rng() % 5 == 0) in.decomposition[1] = in.decomposition[0];
    if (rng() % 7 == 0) in.decomposition[rng() % 2].clear();
    // Taken again once the schemas are final, since both verdicts read the attributes.
    in.attributes = attributesof(in.decomposition);
    ColumnInput c = columninput(in);
    TwoSchemaRule r = twoschemarule(c);
    std::string at = showinput(in);
    ASSERT_TRUE(r.applies) << at;
    ASSERT_EQ(r.lossless, chased(in)) << at;
    ASSERT_EQ(maskof(r.common), schemamask(in, 0) & schemamask(in, 1)) << at;
    ASSERT_EQ(maskof(r.closure.columns), modelclosure(in, maskof(r.common))) << at;
    ASSERT_EQ(maskof(r.onlyfirst), schemamask(in, 0) & ~schemamask(in, 1)) << at;
    ASSERT_EQ(maskof(r.onlysecond), schemamask(in, 1) & ~schemamask(in, 0)) << at;
    lossless += r.lossless;
  }
  // Of 5000 rounds, over 1000 must come out each way, so a rule with a constant verdict cannot
  // pass.
  EXPECT_GT(lossless, 1000u);
  EXPECT_LT(lossless, 4000u);
}

// In the first case the common part {A} closes to {A,B}, which holds the first schema but lacks C
// of the second. The last expects ->A to add nothing to an empty common part.
TEST(TwoSchemaRule, TextbookCases) {
  struct Case {
    const char* input;
    bool holdsfirst, holdssecond, lossless;
  } cases[] = {
      {"A,B\nA,C\n\nA->B\n", true, false, true},
      {"A,B\nB,C\n\nA->B\n", false, false, false},
      {"A,B\nB,C\n\nB->C\n", false, true, true},
      {"A,B,C\nA,B,C\n\n", true, true, true},
      {",\nA,B\n\n", true, false, true},
      {",\n,\n\n", true, true, false},  // no attribute: no row all distinguished
      {"A\nB\n\n->A\n", false, false, false},
  };
  for (const Case& c : cases) {
    Input in = parse(c.input);
    TwoSchemaRule r = twoschemarule(columninput(in));
    EXPECT_TRUE(r.applies) << c.input;
    EXPECT_EQ(r.holdsfirst, c.holdsfirst) << c.input;
    EXPECT_EQ(r.holdssecond, c.holdssecond) << c.input;
    EXPECT_EQ(r.lossless, c.lossless) << c.input;
    EXPECT_EQ(r.lossless, chased(in)) << c.input;
  }
}

TEST(TwoSchemaRule, RecordsTheClosure) {
  Input in = parse("A,B,C\nA,D\n\nA->D\nD->B\n");
  TwoSchemaRule r = twoschemarule(columninput(in));
  // From the common A (0), A->D adds 3, then D->B adds 1: columns come sorted, steps in the order
  // applied. C (2) is never reached, so only the second schema is held.
  EXPECT_EQ(r.closure.columns, (std::vector<int32_t>{0, 1, 3}));
  ASSERT_EQ(r.closure.steps.size(), 2u);
  EXPECT_EQ(r.closure.steps[0].dependency, 0u);
  EXPECT_EQ(r.closure.steps[1].dependency, 1u);
  EXPECT_TRUE(r.holdssecond);
  EXPECT_FALSE(r.holdsfirst);
}

TEST(TwoSchemaRule, OnlyForTwoSchemas) {
  EXPECT_FALSE(twoschemarule(columninput(parse("A\n\n"))).applies);
  EXPECT_FALSE(twoschemarule(columninput(parse("A\nB\nC\n\n"))).applies);
  // Three equal lines leave one distinct schema, whereas a pair of equal lines does apply in the
  // random test.
  EXPECT_FALSE(twoschemarule(columninput(parse("A\nA\nA\n\n"))).applies);
}

// Lines that repeat two distinct schemas are those two: R1 and R2 are the
// first line of each, and the rule's verdict is the chase's.
TEST(TwoSchemaRule, RepeatedLinesLeavingTwoSchemas) {
  struct Case {
    const char* input;
    // Line indexes from 0; order and spaces within a line do not matter, so "B, A" repeats "A,B".
    size_t first, second;
    bool lossless;
  } cases[] = {
      {"A,B\nA,B\nB,C\n\nB->C\n", 0, 2, true},
      {"A,B\nB,C\nB, A\nC,B\n\nA->C\n", 0, 1, false},
      {"B,C\nB,C\nA,B\nB,C\n\nB->A\n", 0, 2, true},
  };
  for (const Case& c : cases) {
    Input in = parse(c.input);
    TwoSchemaRule r = twoschemarule(columninput(in));
    ASSERT_TRUE(r.applies) << c.input;
    EXPECT_EQ(r.first, c.first) << c.input;
    EXPECT_EQ(r.second, c.second) << c.input;
    EXPECT_EQ(r.lossless, c.lossless) << c.input;
    EXPECT_EQ(r.lossless, chased(in)) << c.input;
  }
}

}  // namespace
}  // namespace lossless
