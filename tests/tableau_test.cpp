#include "chase/tableau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "chase/chase.h"
#include "support/generators.h"
#include "support/reference_chase.h"
#include "support/relations.h"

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
      for (size_t k = rng() % 5; k > 0; --k) s.push_back(pool[rng() % pool.size()]);
      all.insert(all.end(), s.begin(), s.end());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    NameList attrs(all.begin(), all.end());
    EXPECT_EQ(cells(buildtableau(dec, attrs)), modeltableau(dec, attrs).cells)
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
  NameList attrs(all.begin(), all.end());
  EXPECT_EQ(cells(buildtableau(dec, attrs)), modeltableau(dec, attrs).cells);
}

// Long lines that repeat their names: a few names over and over, and
// names that are first distinct and then repeat; each row holds exactly
// the columns of its names, as the binary search finds them.
TEST(Buildtableau, LongRepeatingSchemasHoldEachNameOnce) {
  std::mt19937 rng(13);
  std::vector<NameList> dec(4);
  for (int i = 0; i < 300000; ++i) dec[0].push_back(i % 3 == 0 ? "" : i % 3 == 1 ? "A" : "B c");
  for (int i = 0; i < 200000; ++i) {
    dec[1].push_back("m" + std::to_string(i < 70000 ? i : static_cast<int>(rng() % 100)));
  }
  dec[2] = {"A", "Z"};
  for (int i = 0; i < 100000; ++i) dec[3].push_back(i % 2 ? "Z" : "m5");
  NameList attrs = attributesof(dec);
  Tableau t = buildtableau(dec, attrs);
  ASSERT_EQ(t.rows(), dec.size());
  ASSERT_EQ(t.cols(), attrs.size());
  for (size_t i = 0; i < dec.size(); ++i) {
    std::set<int32_t> want;
    for (std::string_view n : dec[i]) want.insert(findcolumn(attrs, n));
    EXPECT_EQ(std::vector<int32_t>(t.schemabegin(i), t.schemaend(i)),
              std::vector<int32_t>(want.begin(), want.end()))
        << "row " << i;
  }
  // Every other cell holds the row's own symbol.
  std::vector<int32_t> all = cells(t);
  for (size_t i = 0; i < dec.size(); ++i) {
    const int32_t* schema = t.schemabegin(i);
    for (size_t j = 0; j < attrs.size(); ++j) {
      bool in = schema != t.schemaend(i) && *schema == static_cast<int32_t>(j);
      if (in) ++schema;
      ASSERT_EQ(all[i * attrs.size() + j], in ? 0 : static_cast<int32_t>(i + 1))
          << "row " << i << ", column " << j;
    }
  }
}

TEST(Findcolumn, AgreesWithFindind) {
  NameList attrs = {"", "A", "AB", "B", "a", "\xE9"};
  for (const char* name : {"", "A", "AB", "B", "a", "\xE9", "AA", "b", " ",
                           "A ", "\xE9\xE9", "0"}) {
    EXPECT_EQ(findcolumn(attrs, name), findind(attrs, name))
        << "name: [" << name << "]";
  }
  EXPECT_EQ(findcolumn({}, "A"), -1);
  // Long names that share their first bytes, and bytes past 0x7F.
  std::string stem(20, 'n');
  NameList longs = {stem, stem + "\x01", stem + "a", stem + "a\xE9", stem + "\xE9", "o"};
  for (const std::string& name : {stem, stem + "\x01", stem + "a", stem + "a\xE9", stem + "\xE9",
                                  std::string("o"), stem.substr(1), stem + "b", stem + "\xE9\xE9", stem + "a\x7F",
                                  std::string("n"), std::string()}) {
    EXPECT_EQ(findcolumn(longs, name), findind(longs, name)) << "name: [" << name << "]";
  }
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
    NameList attrs = attributesof(c.dec);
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
// that columns keep a few members in a hash set to the end; or those
// copies after the empty schemas, so that the sets hold the last rows.
TEST(TableauRelations, PastFourThousandColumns) {
  struct Scale {
    const char* what;
    size_t copies, perrow;  // copies, and copies per row of the small input
    size_t parts, most;     // parts of rows, and their most names
    bool copieslast;        // the copies after the parts, in place
  } scales[] = {
      {"dense columns", 600, 0, 0, 0, false},
      {"dense columns, parts of rows", 200, 0, 40, SIZE_MAX, false},
      {"sparse columns", 0, 6, 700, 0, false},
      {"copies last", 0, 3, 250, 0, true},
  };
  std::mt19937 rng(4096);
  for (const Scale& scale : scales) {
    Input small = widenable(randomsmall, rng);
    Changed c = unchanged(small);
    size_t copies = scale.copies + scale.perrow * small.decomposition.size();
    // Copies of schema 1 made before it is widened lack the new names, and
    // agree with it on its own names: they join every new column.
    if (!scale.copieslast) repeatschemas(c, copies, rng);
    addsubsets(c, scale.parts, scale.most, rng);
    if (scale.copieslast) repeatschemas(c, copies, rng);
    widen(c, 4097 - small.attributes.size() + rng() % 8, rng);
    if (scale.parts && !scale.copieslast) rename(c, rng);
    if (!scale.copieslast) permuteschemas(c, rng);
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
  for (int round = 0; round < 30; ++round) {
    Input small = widenable(round % 2 ? randomkeyed : randomsmall, rng);
    Changed c = unchanged(small);
    size_t rows = small.decomposition.size();
    repeatschemas(c, round % 10 == 0 ? 12 * rows : rng() % (2 * rows), rng);
    if (round % 10 == 0) addsubsets(c, 100, 0, rng);
    widen(c, 4097 - small.attributes.size(), rng);
    if (round % 3 == 0) permutedependencies(c, rng);
    // Spread the copies among the empty schemas.
    if (round % 4 == 0 || round % 10 == 0) permuteschemas(c, rng);
    ASSERT_EQ(holds(small, c), "") << "round " << round << ": " << c.what
                                   << "\n  small input: " << showinput(small);
  }
}


// Merges made straight on the tableau, in any order and of any kinds of
// classes (the chase makes the merge of a distinguished cell with one
// alone by itself), against a plain table where a merge writes the smaller
// value over every cell of the column that holds the greater. With few
// columns and past 4,096 of them, where distinguished cells are kept
// otherwise.
TEST(TableauMerge, SameAsReplacingTheGreaterValueInTheColumn) {
  std::mt19937 rng(31);
  for (size_t wide : {0, 4100}) {
    for (int round = 0; round < 60; ++round) {
      const size_t used = 1 + rng() % 4;  // the columns merged in
      std::vector<NameList> dec(2 + rng() % 9);
      for (NameList& schema : dec) {
        for (size_t j = 0; j < used; ++j) {
          if (rng() % 3 == 0) schema.push_back("c" + std::to_string(j));
        }
      }
      for (size_t j = 0; j < wide; ++j) dec[0].push_back("w" + std::to_string(j));
      NameList attrs = attributesof(dec);
      std::vector<size_t> cols;
      for (size_t j = 0; j < used; ++j) {
        int32_t c = findcolumn(attrs, "c" + std::to_string(j));
        if (c >= 0) cols.push_back(static_cast<size_t>(c));
      }
      if (cols.empty()) continue;
      Tableau t = buildtableau(dec, attrs);
      Dense m = densify(t);  // as built: held to the cell-by-cell scan above
      std::vector<int32_t> refile, changed;
      for (int step = 0; step < 40; ++step) {
        size_t j = cols[rng() % cols.size()];
        int32_t a = static_cast<int32_t>(rng() % dec.size());
        int32_t b = static_cast<int32_t>(rng() % dec.size());
        std::string at = "round " + std::to_string(round) + (wide ? ", wide" : "") + ", step " +
                         std::to_string(step) + ": rows " + std::to_string(a) + " and " +
                         std::to_string(b) + ", column " + std::string(attrs[j]);
        auto M = [&](int32_t i) -> int32_t& { return m.cells[static_cast<size_t>(i) * m.cols + j]; };
        std::vector<int32_t> before;
        for (size_t i = 0; i < dec.size(); ++i) before.push_back(t.classof(i, j));
        int32_t x = t.classof(static_cast<size_t>(a), j), y = t.classof(static_cast<size_t>(b), j);
        refile.clear();
        // The chase asks for the rows whose value changed only when it
        // reports its steps.
        bool ask = step % 3 != 0;
        Tableau::Merged r = t.merge(j, a, x, b, y, refile, ask ? &changed : nullptr);
        int32_t va = M(a), vb = M(b);
        ASSERT_EQ(r.changed, va != vb) << at;
        ASSERT_EQ(t.classof(static_cast<size_t>(a), j), t.classof(static_cast<size_t>(b), j)) << at;
        if (va == vb) continue;
        ASSERT_EQ(r.oldvalue, std::max(va, vb)) << at;
        ASSERT_EQ(r.newvalue, std::min(va, vb)) << at;
        ASSERT_EQ(r.merged, t.classof(static_cast<size_t>(a), j)) << at;
        std::vector<int32_t> holders;
        for (size_t i = 0; i < dec.size(); ++i) {
          if (M(static_cast<int32_t>(i)) == r.oldvalue) {
            holders.push_back(static_cast<int32_t>(i));
            M(static_cast<int32_t>(i)) = r.newvalue;
          }
        }
        if (ask) {
          ASSERT_EQ(changed, holders) << at;
        }
        // A row whose cell is of another class now, or alone no more, is
        // to be filed again: its agreements in the column may have changed.
        for (size_t i = 0; i < dec.size(); ++i) {
          int32_t now = t.classof(i, j);
          if (now < 0 || now == before[i]) continue;
          ASSERT_NE(std::find(refile.begin(), refile.end(), static_cast<int32_t>(i)), refile.end())
              << at << ", row " << i;
        }
        for (size_t i = 0; i < dec.size(); ++i) {
          for (size_t c : cols) {
            ASSERT_EQ(t.cell(i, c), m.cells[i * m.cols + c]) << at << "; cell " << i << ", " << attrs[c];
          }
        }
        bool full = false;
        int32_t lowest = -1;  // the lowest row all distinguished
        for (size_t i = 0; i < m.rows && !full; ++i) {
          full = std::all_of(m.cells.begin() + static_cast<std::ptrdiff_t>(i * m.cols),
                             m.cells.begin() + static_cast<std::ptrdiff_t>((i + 1) * m.cols),
                             [](int32_t v) { return v == DISTINGUISHED; });
          if (full) lowest = static_cast<int32_t>(i);
        }
        ASSERT_EQ(islossless(t), full) << at;
        ASSERT_EQ(t.fullrow(), lowest) << at;
      }
      ASSERT_EQ(cells(t), m.cells) << "round " << round << (wide ? ", wide" : "");
    }
  }
}

}  // namespace
}  // namespace lossless
