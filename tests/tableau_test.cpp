#include "tableau.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "chase.h"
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

}  // namespace
}  // namespace lossless
