#include "chase.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "model.h"

namespace lossless {
namespace {

std::string show(const Tableau& t) {
  std::ostringstream s;
  for (size_t i = 0; i < t.rows; ++i) {
    s << (i ? " / " : "");
    for (size_t j = 0; j < t.cols; ++j) {
      s << (j ? "," : "") << t.cells[i * t.cols + j];
    }
  }
  return s.str();
}

struct Chased {
  std::string tableau;
  size_t passes;
};

Chased chased(const std::vector<NameList>& dec,
              const std::vector<Dependency>& deps) {
  NameList attrs;
  for (const NameList& s : dec) attrs.insert(attrs.end(), s.begin(), s.end());
  std::sort(attrs.begin(), attrs.end());
  attrs.erase(std::unique(attrs.begin(), attrs.end()), attrs.end());
  Tableau t = buildtableau(dec, attrs);
  size_t passes = chase(t, attrs, deps);
  return {show(t), passes};
}

TEST(Chase, WorkedExampleTakesThreePasses) {
  Chased c = chased({{"W", "X"}, {"Y", "Z"}, {"W", "X", "Y"}},
                    {{{"W"}, {"Z"}}, {{"Y"}, {"Z"}}});
  EXPECT_EQ(c.tableau, "0,0,1,0 / 2,2,0,0 / 0,0,0,0");
  EXPECT_EQ(c.passes, 3u);
}

TEST(Chase, Cases) {
  struct Case {
    const char* what;
    std::vector<NameList> dec;
    std::vector<Dependency> deps;
    std::string want;
    size_t passes;
  } cases[] = {
      {"the overview's run", {{"X", "Y"}, {"Y", "Z"}}, {{{"Y"}, {"Z"}}},
       "0,0,0 / 2,0,0", 2},
      {"no dependencies", {{"X", "Y"}, {"Y", "Z"}}, {}, "0,0,1 / 2,0,0", 1},
      {"no rows", {}, {{{"A"}, {"B"}}}, "", 1},
      {"one row", {{"A"}}, {{{"A"}, {"A"}}}, "0", 1},
      {"no attributes", {{}, {}}, {{{"A"}, {"B"}}}, " / ", 1},
      {"empty left side", {{"A"}, {"B"}}, {{{}, {"A", "B"}}}, "0,1 / 2,0", 1},
      {"unknown left side", {{"A", "B"}, {"A"}}, {{{"a"}, {"B"}}},
       "0,0 / 0,2", 1},
      {"empty right side", {{"A", "B"}, {"A"}}, {{{"A"}, {}}}, "0,0 / 0,2", 1},
      {"unknown names dropped, left", {{"W", "X"}, {"W", "Y"}},
       {{{"W", "Q"}, {"X"}}}, "0,0,1 / 0,0,0", 2},
      {"unknown names dropped, right", {{"W", "X"}, {"W", "Y"}},
       {{{"W"}, {"X", "Q"}}}, "0,0,1 / 0,0,0", 2},
      {"names written twice", {{"W", "X"}, {"W", "Y"}},
       {{{"W", "W"}, {"X", "X"}}}, "0,0,1 / 0,0,0", 2},
      {"a column on both sides", {{"W", "X"}, {"W", "Y"}},
       {{{"W"}, {"W", "Y"}}}, "0,0,0 / 0,2,0", 2},
      {"later dependency enables earlier one",
       {{"W", "X"}, {"X", "Y"}, {"Y", "Z"}}, {{{"Y"}, {"Z"}}, {{"X"}, {"Y"}}},
       "0,0,0,0 / 2,0,0,0 / 3,3,0,0", 3},
      {"same, opposite order", {{"W", "X"}, {"X", "Y"}, {"Y", "Z"}},
       {{{"X"}, {"Y"}}, {{"Y"}, {"Z"}}}, "0,0,0,0 / 2,0,0,0 / 3,3,0,0", 2},
      {"lower row's symbol wins", {{"A", "C"}, {"A"}, {"B"}},
       {{{"A"}, {"B"}}}, "0,1,0 / 0,1,2 / 3,0,3", 2},
      {"two left columns", {{"A", "B"}, {"A", "B", "C"}, {"A", "C"}},
       {{{"A", "B"}, {"C"}}}, "0,0,0 / 0,0,0 / 0,3,0", 2},
  };
  for (const Case& c : cases) {
    Chased got = chased(c.dec, c.deps);
    EXPECT_EQ(got.tableau, c.want) << c.what;
    EXPECT_EQ(got.passes, c.passes) << c.what;
  }
}

TEST(Chase, OnlyTheAgreeingPairChanges) {
  // Rows 0 and 2 agree on A and both get 1 in C; rows 1 and 2 agree on B,
  // so row 1 gets 1 only through its own pair with row 2.
  NameList attrs = {"A", "B", "C"};
  Tableau t{3, 3, {0, 1, 1, 2, 0, 2, 0, 0, 3}};
  std::vector<Dependency> deps = {{{"A"}, {"C"}}, {{"B"}, {"C"}}};
  EXPECT_EQ(chase(t, attrs, deps), 2u);
  EXPECT_EQ(show(t), "0,1,1 / 2,0,1 / 0,0,1");
}

// Random decompositions and dependency lists, fast chase against the
// pairwise one: same tableau, same number of passes.
TEST(Chase, SameAsThePairwiseChase) {
  std::mt19937 rng(12345);
  const NameList pool = {"A", "B", "C", "D", "E", "F", "G", "Q", "a"};
  for (int round = 0; round < 3000; ++round) {
    size_t rows = rng() % 12;
    size_t names = 2 + rng() % 6;
    std::vector<NameList> dec(rows);
    for (NameList& s : dec) {
      size_t k = rng() % 4;
      for (size_t i = 0; i < k; ++i) s.push_back(pool[rng() % names]);
    }
    std::vector<Dependency> deps(rng() % 7);
    for (Dependency& d : deps) {
      size_t l = rng() % 4, r = rng() % 4;
      // "Q" and "a" rarely or never stand in a schema: unknown names.
      for (size_t i = 0; i < l; ++i) d.left.push_back(pool[rng() % pool.size()]);
      for (size_t i = 0; i < r; ++i) d.right.push_back(pool[rng() % pool.size()]);
    }
    if (!deps.empty() && rng() % 4 == 0) deps.push_back(deps[rng() % deps.size()]);

    NameList attrs;
    for (const NameList& s : dec) attrs.insert(attrs.end(), s.begin(), s.end());
    std::sort(attrs.begin(), attrs.end());
    attrs.erase(std::unique(attrs.begin(), attrs.end()), attrs.end());
    Tableau fast = buildtableau(dec, attrs);
    Tableau model = fast;
    size_t fastpasses = chase(fast, attrs, deps);
    size_t modelpasses = modelchase(model, attrs, deps);
    ASSERT_EQ(show(fast), show(model)) << "round " << round;
    ASSERT_EQ(fastpasses, modelpasses) << "round " << round;
  }
}

// Tableaux not built from schemas, with values anywhere in 0..rows, so that
// large groups with many distinct values occur.
TEST(Chase, SameAsThePairwiseChaseOnArbitraryCells) {
  std::mt19937 rng(99);
  for (int round = 0; round < 2000; ++round) {
    size_t rows = rng() % 30, cols = 1 + rng() % 5;
    NameList attrs;
    for (size_t j = 0; j < cols; ++j) attrs.push_back(std::string(1, 'A' + j));
    Tableau t{rows, cols, std::vector<int32_t>(rows * cols)};
    int32_t spread = 1 + rng() % 4;
    for (int32_t& v : t.cells) v = static_cast<int32_t>(rng() % (rows + 1)) % spread;
    std::vector<Dependency> deps(1 + rng() % 5);
    for (Dependency& d : deps) {
      size_t l = rng() % 4, r = 1 + rng() % 3;
      for (size_t i = 0; i < l; ++i) d.left.push_back(attrs[rng() % cols]);
      for (size_t i = 0; i < r; ++i) d.right.push_back(attrs[rng() % cols]);
    }
    Tableau model = t;
    size_t fastpasses = chase(t, attrs, deps);
    size_t modelpasses = modelchase(model, attrs, deps);
    ASSERT_EQ(show(t), show(model)) << "round " << round;
    ASSERT_EQ(fastpasses, modelpasses) << "round " << round;
  }
}

}  // namespace
}  // namespace lossless
