#include "tableau.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "chase.h"
#include "metamorphic.h"
#include "model.h"

namespace lossless {
namespace {

TEST(Buildtableau, CellsAreDistinguishedOrTheRowsOwnSymbol) {
  Tableau t = buildtableau({{"X", "Y"}, {"Y", "Z"}}, {"X", "Y", "Z"});
  EXPECT_EQ(t.rows(), 2u);
  EXPECT_EQ(t.cols(), 3u);
  EXPECT_EQ(cells(t), (std::vector<int32_t>{0, 0, 1, 2, 0, 0}));

  // Duplicate names, equal schemas, an empty schema, an empty name.
  t = buildtableau({{"A", "A"}, {"A"}, {}, {"", "B"}}, {"", "A", "B"});
  EXPECT_EQ(cells(t),
            (std::vector<int32_t>{1, 0, 1, 2, 0, 2, 3, 3, 3, 0, 4, 0}));
  EXPECT_EQ(t.cell(3, 2), 0);
  EXPECT_EQ(t.cell(2, 0), 3);

  t = buildtableau({{}, {}}, {});
  EXPECT_EQ(t.rows(), 2u);
  EXPECT_EQ(t.cols(), 0u);
  EXPECT_TRUE(cells(t).empty());
}

TEST(Buildtableau, SameAsACellByCellScan) {
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    NameList pool = {"", "A", "a", "AB", "B", "\xE9", "b c"};
    std::vector<NameList> dec(rng() % 6);
    std::vector<std::string> all;
    for (NameList& s : dec) {
      s.resize(rng() % 5);
      for (std::string& n : s) n = pool[rng() % pool.size()];
      all.insert(all.end(), s.begin(), s.end());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    EXPECT_EQ(cells(buildtableau(dec, all)), modeltableau(dec, all).cells)
        << "round " << round;
  }
}

// Long schemas take another way through the build than short ones.
TEST(Buildtableau, LongSchemasSameAsACellByCellScan) {
  std::mt19937 rng(11);
  std::vector<NameList> dec(3);
  for (int i = 0; i < 6000; ++i) {
    dec[0].push_back("n" + std::to_string(rng() % 5000));
    dec[2].push_back("n" + std::to_string(rng() % 300) + std::string(rng() % 12, 'x'));
  }
  dec[1] = {"n1", "n2"};
  std::vector<std::string> all;
  for (const NameList& s : dec) all.insert(all.end(), s.begin(), s.end());
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  EXPECT_EQ(cells(buildtableau(dec, all)), modeltableau(dec, all).cells);
}

TEST(Findcolumn, AgreesWithFindind) {
  NameList attrs = {"", "A", "AB", "B", "a", "\xE9"};
  for (const char* name : {"", "A", "AB", "B", "a", "\xE9", "AA", "b", " ",
                           "A ", "\xE9\xE9", "0"}) {
    EXPECT_EQ(findcolumn(attrs, name), findind(attrs, name))
        << "name: [" << name << "]";
  }
  EXPECT_EQ(findcolumn({}, "A"), -1);
}

TEST(Islossless, SomeRowAllDistinguishedAndAtLeastOneColumn) {
  struct Case {
    const char* what;
    std::vector<NameList> dec;
    std::vector<Dependency> deps;
    bool want;
  } cases[] = {
      {"no row holds every attribute", {{"X", "Y"}, {"Y", "Z"}}, {}, false},
      {"after the chase", {{"X", "Y"}, {"Y", "Z"}}, {{{"Y"}, {"Z"}}}, true},
      {"a schema of every attribute", {{"X"}, {"X", "Y"}}, {}, true},
      {"one schema", {{"A"}}, {}, true},
      {"no attributes", {{}, {}, {}}, {{{"A"}, {"B"}}}, false},
      {"no rows", {}, {}, false},
      {"all but the last column", {{"A", "B"}, {"C"}}, {}, false},
  };
  for (const Case& c : cases) {
    NameList attrs;
    for (const NameList& s : c.dec) attrs.insert(attrs.end(), s.begin(), s.end());
    std::sort(attrs.begin(), attrs.end());
    attrs.erase(std::unique(attrs.begin(), attrs.end()), attrs.end());
    Tableau t = buildtableau(c.dec, attrs);
    chase(t, attrs, c.deps);
    EXPECT_EQ(islossless(t), c.want) << c.what;
  }
}


// Past 4,096 columns a row keeps no bit per column: the cells that join the
// distinguished class are kept per column, in a hash set of rows while
// they are few and in a bit set of rows once they are many. Schema 1 gets
// thousands of new names, and hundreds of rows are added: copies, which
// come to agree with their rows, so that columns fill up and turn dense;
// or empty schemas (the empty part of any schema) and a few copies, so
// that columns keep a few members in a hash set to the end.
TEST(TableauRelations, PastFourThousandColumns) {
  struct Scale {
    const char* what;
    size_t copies, perrow;  // copies, and copies per row of the small input
    size_t parts, most;     // parts of rows, and their most names
  } scales[] = {
      {"dense columns", 600, 0, 0, 0},
      {"dense columns, parts of rows", 650, 0, 40, SIZE_MAX},
      {"sparse columns", 0, 6, 1500, 0},
      {"sparse columns", 0, 6, 1500, 0},
  };
  std::mt19937 rng(4096);
  for (const Scale& scale : scales) {
    Input small = widenable(randomsmall, rng);
    Changed c = unchanged(small);
    // Copies of schema 1 made before it is widened lack the new names, and
    // agree with it on its own names: they join every new column.
    repeatschemas(c, scale.copies + scale.perrow * small.decomposition.size(), rng);
    addsubsets(c, scale.parts, scale.most, rng);
    widen(c, 4097 - small.attributes.size() + rng() % 8, rng);
    if (scale.parts) rename(c, rng);
    permuteschemas(c, rng);
    ASSERT_EQ(holds(small, c), "") << scale.what << ": " << c.what
                                   << "\n  small input: " << showinput(small);
  }
}


// The same past 4,096 columns on many small inputs, where the chase's
// agreements rest on cells that joined the distinguished class: the rows
// are few, and each column's set of such rows is a bit set from its first
// member on; with a hundred rows and more it starts as a hash set.
TEST(TableauRelations, ManyInputsPastFourThousandColumns) {
  std::mt19937 rng(4097);
  for (int round = 0; round < 80; ++round) {
    Input small = widenable(round % 2 ? randomkeyed : randomsmall, rng);
    Changed c = unchanged(small);
    size_t rows = small.decomposition.size();
    repeatschemas(c, round % 10 == 0 ? 12 * rows : rng() % (2 * rows), rng);
    if (round % 10 == 0) addsubsets(c, 100, 0, rng);
    widen(c, 4097 - small.attributes.size(), rng);
    if (round % 3 == 0) permutedependencies(c, rng);
    if (round % 4 == 0) permuteschemas(c, rng);
    ASSERT_EQ(holds(small, c), "") << "round " << round << ": " << c.what
                                   << "\n  small input: " << showinput(small);
  }
}

}  // namespace
}  // namespace lossless
