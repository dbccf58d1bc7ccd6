#include "tableau.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model.h"

namespace lossless {
namespace {

TEST(Buildtableau, CellsAreDistinguishedOrTheRowsOwnSymbol) {
  Tableau t = buildtableau({{"X", "Y"}, {"Y", "Z"}}, {"X", "Y", "Z"});
  EXPECT_EQ(t.rows, 2u);
  EXPECT_EQ(t.cols, 3u);
  EXPECT_EQ(t.cells, (std::vector<int32_t>{0, 0, 1, 2, 0, 0}));

  // Duplicate names, equal schemas, an empty schema, an empty name.
  t = buildtableau({{"A", "A"}, {"A"}, {}, {"", "B"}}, {"", "A", "B"});
  EXPECT_EQ(t.cells,
            (std::vector<int32_t>{1, 0, 1, 2, 0, 2, 3, 3, 3, 0, 4, 0}));
  EXPECT_EQ(t.cells[11], 0);
  EXPECT_EQ(t.cells[6], 3);

  t = buildtableau({{}, {}}, {});
  EXPECT_EQ(t.rows, 2u);
  EXPECT_EQ(t.cols, 0u);
  EXPECT_TRUE(t.cells.empty());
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
    EXPECT_EQ(buildtableau(dec, all).cells, modeltableau(dec, all).cells)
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
  EXPECT_EQ(buildtableau(dec, all).cells, modeltableau(dec, all).cells);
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
    size_t rows, cols;
    std::vector<int32_t> cells;
    bool want;
  } cases[] = {
      {2, 3, {0, 0, 1, 2, 0, 0}, false},
      {2, 3, {0, 0, 0, 2, 0, 0}, true},
      {2, 3, {0, 0, 1, 0, 0, 0}, true},
      {1, 1, {0}, true},
      {3, 0, {}, false},
      {0, 3, {}, false},
      {0, 0, {}, false},
      // A row that ends in 0 after a non-0 cell is not all 0.
      {2, 2, {1, 0, 2, 0}, false},
  };
  for (const Case& c : cases) {
    Tableau t{c.rows, c.cols, c.cells};
    EXPECT_EQ(islossless(t), c.want)
        << "rows " << c.rows << " cols " << c.cols;
  }
}

}  // namespace
}  // namespace lossless
