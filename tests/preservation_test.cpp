#include "checks/preservation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "checks/columns.h"
#include "design/decomposition.h"
#include "support/brute_force.h"
#include "support/generators.h"
#include "support/relations.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// Checks the growth of d's test against the test by hand, schema for
// schema: the same passes, schemas and columns added, and the common part
// Z ∩ S as it stood; Z ends as reached, and for a lost dependency no
// schema grows it any further. Returns what is wrong, or "".
std::string checkgrowth(const Input& in, const ColumnDependency& dep,
                        const DependencyPreservation& d) {
  Mask reached = 0;
  std::vector<HandGrowth> want = modelgrowth(in, dep.index, reached);
  if (d.growth.size() != want.size()) return "not the growth by hand";
  Mask z = maskof(dep.left);
  for (size_t g = 0; g < want.size(); ++g) {
    const PreservationGrowth& step = d.growth[g];
    std::string at = "growth " + std::to_string(g) + ": ";
    if (step.round != want[g].pass || step.schema != want[g].schema ||
        maskof(step.added) != want[g].added) {
      return at + "not the step by hand";
    }
    if (maskof(step.common) != (z & schemamask(in, step.schema))) {
      return at + "the common part is not Z ∩ S";
    }
    z |= want[g].added;
  }
  if (maskof(d.reached) != reached) return "reached is not where the growth ends";
  if (!d.preserved) {
    for (size_t s = 0; s < in.decomposition.size(); ++s) {
      Mask schema = schemamask(in, s);
      if ((modelclosure(in, z & schema) & schema & ~z) != 0) return "Z is not the fixpoint";
    }
  }
  return "";
}

TEST(Preservation, SameAsProjectingTheDependencies) {
  std::mt19937 rng(5);
  size_t lost = 0, kept = 0;
  for (int n = 0; n < 3000; ++n) {
    Input in = n % 2 ? randominput(rng) : randomkeyed(rng);
    ColumnInput c = columninput(in);
    Preservation p = checkpreservation(c);
    std::string at = showinput(in);
    ASSERT_TRUE(p.complete) << at;
    ASSERT_EQ(p.dependencies.size(), c.dependencies.size()) << at;
    std::vector<size_t> wantlost;
    for (size_t k = 0; k < c.dependencies.size(); ++k) {
      const DependencyPreservation& d = p.dependencies[k];
      size_t index = c.dependencies[k].index;
      ASSERT_EQ(d.dependency, index) << at;
      ASSERT_TRUE(d.decided) << at;
      bool want = modelpreserved(in, index);
      ASSERT_EQ(d.preserved, want) << at << " dependency " << index;
      if (!want) wantlost.push_back(index);
      std::string bad = checkgrowth(in, c.dependencies[k], d);
      ASSERT_EQ(bad, "") << at << " dependency " << index;
      if (!want) {
        ASSERT_EQ(checkwitness(in, index, maskof(d.reached)), "") << at << " dependency " << index;
      }
      (want ? kept : lost)++;
    }
    ASSERT_EQ(p.lost, wantlost) << at;
    ASSERT_EQ(p.preserved, wantlost.empty()) << at;
  }
  // Both answers are common enough to be tested.
  EXPECT_GT(lost, 500u);
  EXPECT_GT(kept, 500u);
}

TEST(Preservation, TextbookCases) {
  struct Case {
    const char* what;
    const char* input;
    std::vector<size_t> lost;
  } cases[] = {
      {"D->A holds in no schema, yet follows from the three", "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\nD->A\n", {}},
      {"B->C is lost when B and C share no schema", "A,B\nA,C\n\nA->B\nB->C\n", {1}},
      {"the projection onto AC holds A->C", "A,B\nA,C\n\nA->B\nB->C\nA->C\n", {1}},
      {"a trivial dependency is preserved", "A,B\nC\n\nA,C->C\n", {}},
      {"city and street determine the zip, the zip the city", "C,Z\nS,Z\n\nC,S->Z\nZ->C\n", {0}},
  };
  for (const Case& c : cases) {
    Preservation p = checkpreservation(columninput(parse(c.input)));
    EXPECT_TRUE(p.complete) << c.what;
    EXPECT_EQ(p.lost, c.lost) << c.what;
    EXPECT_EQ(p.preserved, c.lost.empty()) << c.what;
  }
}

TEST(Preservation, GrowthOfTheCycle) {
  // Attributes A B C D are columns 0 to 3.
  Input in = parse("A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\nD->A\n");
  Preservation p = checkpreservation(columninput(in));
  const DependencyPreservation& d = p.dependencies[3];
  ASSERT_TRUE(d.preserved);
  ASSERT_EQ(d.growth.size(), 3u);
  // Pass 1 takes C,D (from D); pass 2 then B,C and A,B.
  EXPECT_EQ(d.growth[0].round, 1u);
  EXPECT_EQ(d.growth[0].schema, 2u);
  EXPECT_EQ(d.growth[0].common, (std::vector<int32_t>{3}));
  EXPECT_EQ(d.growth[0].added, (std::vector<int32_t>{2}));
  EXPECT_EQ(d.growth[1].round, 2u);
  EXPECT_EQ(d.growth[1].schema, 1u);
  EXPECT_EQ(d.growth[1].added, (std::vector<int32_t>{1}));
  EXPECT_EQ(d.growth[2].schema, 0u);
  EXPECT_EQ(d.growth[2].added, (std::vector<int32_t>{0}));
}

TEST(Preservation, WitnessOfALostDependency) {
  Input in = parse("A,B\nA,C\n\nA->B\nB->C\n");
  Preservation p = checkpreservation(columninput(in));
  ASSERT_EQ(p.lost, (std::vector<size_t>{1}));
  // The tuples agree on B only: (a, a, a) and (b, a, b).
  EXPECT_EQ(p.dependencies[1].reached, (std::vector<int32_t>{1}));
  EXPECT_TRUE(p.dependencies[1].growth.empty());
  EXPECT_EQ(checkwitness(in, 1, maskof(p.dependencies[1].reached)), "");
}

TEST(Preservation, LeavesOutWhatNeverApplies) {
  Input in = parse("A,B\nB,C\n\n->C\nQ->C\nA->C\n");
  ColumnInput c = columninput(in);
  Preservation p = checkpreservation(c);
  EXPECT_EQ(c.leftout, (std::vector<size_t>{0, 1}));
  ASSERT_EQ(p.dependencies.size(), 1u);
  EXPECT_EQ(p.dependencies[0].dependency, 2u);
  EXPECT_EQ(p.lost, (std::vector<size_t>{2}));
}

TEST(Preservation, StopsAtTheBound) {
  Input in = parse(chain(200, 200));
  PreservationOptions o;
  o.work = 1000;
  Preservation p = checkpreservation(columninput(in), o);
  EXPECT_FALSE(p.complete);
  EXPECT_FALSE(p.preserved);
  EXPECT_TRUE(p.lost.empty());
  ASSERT_EQ(p.dependencies.size(), 200u);
  EXPECT_FALSE(p.dependencies.back().decided);
  Preservation whole = checkpreservation(columninput(in));
  EXPECT_TRUE(whole.complete);
  EXPECT_TRUE(whole.preserved);
}

// Many schemas in the order that makes a pass by hand take one step only:
// the schemas are taken again only when Z grew on them, not once per pass.
TEST(Preservation, ManySchemasStayQuick) {
  // Schema i holds Ai, Bi, Ai+1, listed backwards; Ai -> Bi -> Ai+1 are
  // preserved. Ci is alone with D, so A0 -> Ci and B(n-2) -> Ci are lost,
  // after Z ran through every schema.
  const size_t n = 3000;
  auto name = [](const char* a, size_t i) { return a + std::to_string(i); };
  std::string text;
  for (size_t i = n; i-- > 0;) {
    text += name("A", i) + "," + name("B", i) + "," + name("A", i + 1) + "\n";
    text += name("C", i) + ",D\n";
  }
  text += "\n";
  for (size_t i = 0; i < n; ++i) {
    text += name("A", i) + "->" + name("B", i) + "\n";
    text += name("B", i) + "->" + name("A", i + 1) + "\n";
  }
  for (size_t i = 0; i < 50; ++i) {
    text += "A0->" + name("C", i) + "\n" + name("B", n - 2) + "->" + name("C", i) + "\n";
  }
  Input in = parse(text);
  PreservationOptions all;
  all.detailed = all.growths = SIZE_MAX;
  Preservation p = checkpreservation(columninput(in), all);
  EXPECT_TRUE(p.complete);
  ASSERT_EQ(p.lost.size(), 100u);
  EXPECT_EQ(p.lost[0], 2 * n);
  const DependencyPreservation& first = p.dependencies[2 * n];
  EXPECT_EQ(first.growth.size(), n);
  EXPECT_EQ(first.growth.back().round, n);
  EXPECT_EQ(first.reached.size(), 2 * n + 1);
  EXPECT_LT(p.work, 50000000u);
}

// The family whose long dependencies need a pass per schema, small: each
// answer and growth the model's; keeping the working of fewer
// dependencies, and fewer entries of each, changes only what is kept, the
// counts staying whole.
TEST(Preservation, LongGrowthAsTheModel) {
  Input in = parse(longgrowth(6));
  ColumnInput c = columninput(in);
  Preservation p = checkpreservation(c);
  PreservationOptions few;
  few.detailed = 2;
  few.growths = 1;
  Preservation kept = checkpreservation(c, few);
  ASSERT_TRUE(p.complete);
  ASSERT_EQ(kept.lost, p.lost);
  for (size_t k = 0; k < c.dependencies.size(); ++k) {
    const DependencyPreservation& d = p.dependencies[k];
    size_t index = c.dependencies[k].index;
    EXPECT_EQ(d.preserved, modelpreserved(in, index)) << index;
    EXPECT_EQ(checkgrowth(in, c.dependencies[k], d), "") << index;
    EXPECT_EQ(d.growths, d.growth.size()) << index;
    const DependencyPreservation& e = kept.dependencies[k];
    EXPECT_EQ(e.preserved, d.preserved) << index;
    EXPECT_EQ(e.growths, d.growths) << index;
    EXPECT_EQ(e.growth.size(), k < 2 ? std::min<size_t>(d.growths, 1) : 0) << index;
    EXPECT_EQ(e.reached.empty(), k >= 2) << index;
  }
  EXPECT_EQ(p.dependencies[6].growths, 6u);  // A0->A6: one schema a pass
}

// The verdict alone, as the decompositions made here are told: the same
// answer with no entry per dependency line, a line held by one schema
// decided without passes; stopped by its bound, only lines truly lost.
TEST(Preservation, AVerdictAloneKeepsNoEntryPerLine) {
  std::mt19937 rng(9);
  size_t stopped = 0;
  for (int n = 0; n < 1000; ++n) {
    Input in = n % 2 ? randominput(rng) : randomkeyed(rng);
    ColumnInput c = columninput(in);
    Preservation p = checkpreservation(c);
    PreservationOptions verdict = verdictonly();
    if (n % 3 == 0) verdict.work = 30 + n % 50;  // some stopped short
    Preservation v = checkpreservation(c, verdict);
    std::string at = showinput(in);
    ASSERT_TRUE(p.complete) << at;
    ASSERT_TRUE(v.dependencies.empty()) << at;
    if (!v.complete) {
      ++stopped;
      for (size_t d : v.lost) {
        ASSERT_TRUE(std::count(p.lost.begin(), p.lost.end(), d) == 1) << at << " line " << d;
      }
      ASSERT_FALSE(v.preserved) << at;
      continue;
    }
    ASSERT_EQ(v.lost, p.lost) << at;
    ASSERT_EQ(v.preserved, p.preserved) << at;
  }
  EXPECT_GT(stopped, 50u);
}

// A made decomposition holds most lines in one schema: along a chain,
// decided at once where the passes take a closure along the whole chain
// for every line, and so run out of their bound.
TEST(Preservation, AVerdictOfLinesHeldByOneSchema) {
  std::string text;
  const size_t n = 3000;
  for (size_t i = 0; i < n; ++i) text += "A" + std::to_string(i) + ",A" + std::to_string(i + 1) + "\n";
  text += "\n";
  for (size_t i = 0; i < n; ++i) text += "A" + std::to_string(i) + "->A" + std::to_string(i + 1) + "\n";
  ColumnInput c = columninput(parse(text));
  PreservationOptions bound = verdictonly();
  bound.work = 1000000;
  Preservation v = checkpreservation(c, bound);
  EXPECT_TRUE(v.complete);
  EXPECT_TRUE(v.preserved);
  EXPECT_LT(v.work, 100000u);
}

// The relations that keep the set of dependencies keep what is lost: a
// copy or a part of a schema adds nothing that the schema did not, names
// are only names, and widened names are reached through their schema
// alone. They grow small inputs to the sizes where the test takes its
// large-input paths.
TEST(PreservationRelations, KeepWhatIsLost) {
  struct Relation {
    const char* what;
    void (*apply)(Changed&, std::mt19937&);
  } relations[] = {
      {"repeat schemas", [](Changed& c, std::mt19937& g) { repeatschemas(c, 1 + g() % 2000, g); }},
      {"add subsets", [](Changed& c, std::mt19937& g) { addsubsets(c, 1 + g() % 500, SIZE_MAX, g); }},
      {"rename", [](Changed& c, std::mt19937& g) { rename(c, g); }},
      {"permute schemas", [](Changed& c, std::mt19937& g) { permuteschemas(c, g); }},
      {"widen", [](Changed& c, std::mt19937& g) { widen(c, 1 + g() % 2000, g); }},
  };
  std::mt19937 rng(19);
  for (int round = 0; round < 400; ++round) {
    Input small = randomsmall(rng);
    Changed c = unchanged(small);
    for (int k = 0; k < 3; ++k) relations[rng() % std::size(relations)].apply(c, rng);
    Preservation want = checkpreservation(columninput(small));
    Preservation got = checkpreservation(columninput(c.input));
    std::string at = c.what + "\n  small input: " + showinput(small);
    ASSERT_TRUE(got.complete) << at;
    ASSERT_EQ(got.lost.size(), want.lost.size()) << at;
    ASSERT_EQ(got.preserved, want.preserved) << at;
  }
}

}  // namespace
}  // namespace lossless
