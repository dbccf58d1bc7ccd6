#include "checks/repair.h"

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

// Checks a repair of a lossy input by the pairwise chase: lossless with S,
// lossy without any one of its columns, the row named all distinguished,
// and whether S is a (super)key by every subset. Returns what is wrong, or
// "".
std::string checkrepair(const Input& in, const Repair& r) {
  if (!r.needed) return "no repair sought for a lossy input";
  if (r.possible != !in.attributes.empty()) return "possible wrongly";
  if (!r.possible) return r.schema.empty() ? "" : "a schema where none can be";
  Mask s = maskof(r.schema);
  if (!modellossless(in, &s)) return "lossy with S";
  if (!r.minimal) return "not minimal on a small input";
  for (int32_t c : r.schema) {
    Mask less = s & ~(Mask(1) << c);
    if (modellossless(in, &less)) return "lossless without column " + std::to_string(c);
  }
  if (r.fullrow < 0 || !modelfullrow(in, s, static_cast<size_t>(r.fullrow))) {
    return "the row named is not all distinguished";
  }
  if (r.superkey != (modelclosure(in, s) == allof(in))) return "superkey wrongly";
  bool key = false;
  for (Mask k : modelkeys(in)) key = key || k == s;
  if (!r.keydecided || r.key != key) return "key wrongly";
  return "";
}

TEST(Repair, MinimalByThePairwiseChase) {
  std::mt19937 rng(13);
  size_t repaired = 0, nonkeys = 0;
  for (int n = 0; n < 1500; ++n) {
    Input in = n % 2 ? randominput(rng) : randomkeyed(rng);
    ColumnInput c = columninput(in);
    Repair r = findrepair(in, c);
    std::string at = showinput(in);
    if (modellossless(in)) {
      ASSERT_FALSE(r.needed) << at;
      ASSERT_TRUE(r.schema.empty()) << at;
      continue;
    }
    ASSERT_EQ(checkrepair(in, r), "") << at << ": S " << maskof(r.schema);
    repaired += r.possible;
    nonkeys += r.possible && !r.key;
  }
  EXPECT_GT(repaired, 300u);
  EXPECT_GT(nonkeys, 20u);
}

TEST(Repair, TextbookCases) {
  struct Case {
    const char* what;
    const char* input;
    std::vector<const char*> schema;
    bool key;
  } cases[] = {
      // A key alone is not enough: with A the rows A, B, A stay lossy.
      {"a key alone is not enough", "A\nB\n\nA->B\n", {"A", "B"}, false},
      {"no dependency: every attribute, the key", "A,B\nB,C\n\n", {"A", "B", "C"}, true},
      // The key AB is not enough: no row with B holds C's a.
      {"B->C, C->D: BC, no key", "A,B\nC,D\n\nB->C\nC->D\n", {"B", "C"}, false},
      {"A->C: every attribute, more than the key ABD", "A,B\nC,D\n\nA->C\n",
       {"A", "B", "C", "D"}, false},
  };
  for (const Case& c : cases) {
    Input in = parse(c.input);
    Repair r = findrepair(in, columninput(in));
    std::vector<int32_t> want;
    for (const char* name : c.schema) want.push_back(findcolumn(in.attributes, name));
    EXPECT_TRUE(r.needed) << c.what;
    EXPECT_EQ(r.schema, want) << c.what;
    EXPECT_EQ(r.key, c.key) << c.what;
    EXPECT_EQ(checkrepair(in, r), "") << c.what;
  }
}

TEST(Repair, NotNeededOrNotPossible) {
  Input lossless = parse("A,B\nB,C\n\nB->C\n");
  Repair r = findrepair(lossless, columninput(lossless));
  EXPECT_FALSE(r.needed);
  EXPECT_EQ(r.chases, 1u);
  Input none = parse(",\n,\n\n");
  r = findrepair(none, columninput(none));
  EXPECT_TRUE(r.needed);
  EXPECT_FALSE(r.possible);
  EXPECT_TRUE(r.schema.empty());
}

// Copies of schemas are chased once: a row named is never a later copy.
TEST(Repair, RowsOfCopies) {
  Input in = parse("C\nA,B\nA,B\n\nA->C\n");
  Repair r = findrepair(in, columninput(in));
  EXPECT_EQ(checkrepair(in, r), "");
  EXPECT_NE(r.fullrow, 2);
}

// The bound: past it S is what was found so far, not minimal, and still
// makes the decomposition lossless.
TEST(Repair, StopsAtTheBound) {
  Input in = parse("A,B\nC,D\nE,F\n\nA->C\n");
  RepairOptions o;
  o.work = 1;
  Repair r = findrepair(in, columninput(in), o);
  EXPECT_TRUE(r.needed);
  EXPECT_TRUE(r.possible);
  EXPECT_FALSE(r.minimal);
  EXPECT_EQ(r.schema.size(), 6u);
  EXPECT_EQ(r.fullrow, 3);
  Mask s = maskof(r.schema);
  EXPECT_TRUE(modellossless(in, &s));
}

// A trial's own chase is ended by the bound: {A0}, then {A_i, A_(i+1)}
// and the chain A_i->A_(i+1), repaired by {A0, A1}, whose trial makes a
// change per schema. For each bound the repair past it is lossless with
// S and not minimal; on some, a trial was begun within the bound and
// ended past it, the work then beyond the bound.
TEST(Repair, StopsATrialOnTheWay) {
  const int n = 14;
  std::string text = "A0\n";
  for (int i = 1; i < n; ++i) text += "A" + std::to_string(i) + ",A" + std::to_string(i + 1) + "\n";
  text += "\n";
  for (int i = 0; i < n; ++i) text += "A" + std::to_string(i) + "->A" + std::to_string(i + 1) + "\n";
  Input in = parse(text);
  ColumnInput c = columninput(in);
  std::vector<int32_t> key = {findcolumn(in.attributes, "A0")};
  RepairOptions o;
  o.key = &key;
  Repair whole = findrepair(in, c, o);
  ASSERT_EQ(checkrepair(in, whole), "");
  ASSERT_EQ(whole.schema.size(), 2u);
  o.work = 0;
  const size_t first = findrepair(in, c, o).work;
  size_t ended = 0;
  for (size_t bound = 1; first + bound < whole.work; ++bound) {
    o.work = bound;
    Repair r = findrepair(in, c, o);
    std::string at = "bound " + std::to_string(bound);
    ASSERT_FALSE(r.minimal) << at;
    Mask s = maskof(r.schema);
    ASSERT_TRUE(modellossless(in, &s)) << at;
    ASSERT_TRUE(r.fullrow >= 0 && modelfullrow(in, s, static_cast<size_t>(r.fullrow))) << at;
    if (r.work > first + bound) ++ended;
  }
  EXPECT_GT(ended, 0u);
}

// The families that made the repair slow or large, small: each repair
// minimal by the pairwise chase.
TEST(Repair, FamiliesAsTheModel) {
  for (const std::string& text : {twowide(4), pairsteps(6), singlechain(8), keycycles(3, true)}) {
    Input in = parse(text);
    Repair r = findrepair(in, columninput(in));
    EXPECT_EQ(checkrepair(in, r), "") << text;
  }
}

// 1,000 schemas of 30 attributes and 100 dependencies: every trial is made.
TEST(Repair, CompleteOnAThousandSchemas) {
  std::mt19937 rng(17);
  std::string text;
  auto name = [](size_t k) { return "A" + std::to_string(k); };
  for (int s = 0; s < 1000; ++s) {
    size_t k = 1 + rng() % 3;
    for (size_t j = 0; j < k; ++j) text += (j ? "," : "") + name(rng() % 30);
    text += "\n";
  }
  text += "\n";
  for (int d = 0; d < 100; ++d) {
    text += name(rng() % 30) + "," + name(rng() % 30) + "->" + name(rng() % 30) + "\n";
  }
  Input in = parse(text);
  ASSERT_EQ(in.attributes.size(), 30u);
  Repair r = findrepair(in, columninput(in));
  ASSERT_TRUE(r.needed);
  EXPECT_TRUE(r.minimal);
  // Checked by the tool's chase: lossless with S, lossy without any one.
  auto lossless = [&](const std::vector<int32_t>& s) {
    std::vector<NameList> dec = in.decomposition;
    NameList names;
    for (int32_t c : s) names.push_back(in.attributes[static_cast<size_t>(c)]);
    dec.push_back(names);
    Tableau t = buildtableau(dec, in.attributes);
    chase(t, in.attributes, in.dependencies);
    return islossless(t);
  };
  EXPECT_TRUE(lossless(r.schema));
  for (size_t k = 0; k < r.schema.size(); ++k) {
    std::vector<int32_t> less = r.schema;
    less.erase(less.begin() + static_cast<std::ptrdiff_t>(k));
    EXPECT_FALSE(lossless(less)) << k;
  }
}

}  // namespace
}  // namespace lossless
