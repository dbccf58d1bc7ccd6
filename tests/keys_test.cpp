#include "checks/keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "checks/columns.h"
#include "chase/tableau.h"
#include "support/brute_force.h"
#include "support/generators.h"
#include "support/relations.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// Sorting makes two lists comparable whatever order the keys were found in. Repeated keys are kept
// and end up side by side, which the test of the bound relies on to find duplicates.
std::vector<Mask> masks(const std::vector<std::vector<int32_t>>& keys) {
  std::vector<Mask> m;
  for (const std::vector<int32_t>& k : keys) m.push_back(maskof(k));
  std::sort(m.begin(), m.end());
  return m;
}

TEST(Keys, SameAsEverySubset) {
  std::mt19937 rng(7);
  for (int n = 0; n < 3000; ++n) {
    // Odd rounds draw from one generator and even rounds from the other, both fed by the same rng,
    // so changing either changes the inputs of the rounds after it.
    Input in = n % 2 ? randominput(rng) : randomkeyed(rng);
    ColumnInput c = columninput(in);
    KeySearch k = findkeys(c);
    std::string at = showinput(in);
    std::vector<Mask> want = modelkeys(in);
    ASSERT_TRUE(k.complete) << at;
    ASSERT_EQ(masks(k.keys), want) << at;
    // firstkey must agree with the head of the full search, not merely return some key.
    ASSERT_EQ(maskof(k.keys.front()), maskof(firstkey(c))) << at;
    for (const std::vector<int32_t>& key : k.keys) {
      ASSERT_TRUE(std::is_sorted(key.begin(), key.end())) << at;
    }
    // Prime columns are in every key, nonkey ones in none.
    for (Mask key : want) {
      ASSERT_EQ(maskof(k.prime) & ~key, 0u) << at;
      ASSERT_EQ(maskof(k.nonkey) & key, 0u) << at;
    }
    // The schemas by the keys, and with one key only (the list not
    // complete) by their closures.
    KeyOptions one;
    one.keys = 1;
    KeySearch first = findkeys(c, one);
    ASSERT_EQ(first.keys.size(), 1u) << at;
    // With room for one key the search must still know whether a second exists: complete is true
    // exactly when the model has a single key.
    ASSERT_EQ(first.complete, want.size() == 1) << at;
    for (const KeySearch* search : {&k, &first}) {
      ASSERT_TRUE(search->schemasdecided) << at;
      ASSERT_EQ(search->schemaholdskey.size(), in.decomposition.size()) << at;
      for (size_t s = 0; s < in.decomposition.size(); ++s) {
        ASSERT_EQ(search->schemaholdskey[s], modelclosure(in, schemamask(in, s)) == allof(in))
            << at << " schema " << s;
      }
    }
  }
}

// In the first case B is on no right side, so it is in each key; alone it gives nothing, but with
// A it gives C then D, with C it gives D then A, and with D it gives A then C. In the last case
// neither dependency counts: were ->A applied, the key would be B alone, and not A, B.
TEST(Keys, TextbookCases) {
  struct Case {
    const char* what;
    const char* input;
    std::vector<std::vector<const char*>> keys;
  } cases[] = {
      {"AB->C, C->D, D->A", "A,B,C,D\n\nA,B->C\nC->D\nD->A\n", {{"A", "B"}, {"B", "C"}, {"B", "D"}}},
      {"no dependency: every attribute", "A,B\nC\n\n", {{"A", "B", "C"}}},
      {"a cycle: each attribute alone", "A,B,C\n\nA->B\nB->C\nC->A\n", {{"A"}, {"B"}, {"C"}}},
      {"city, street, zip", "C,S,Z\n\nC,S->Z\nZ->C\n", {{"C", "S"}, {"S", "Z"}}},
      {"a dependency that never applies", "A,B\n\n->A\nQ->B\n", {{"A", "B"}}},
  };
  for (const Case& c : cases) {
    Input in = parse(c.input);
    KeySearch k = findkeys(columninput(in));
    std::vector<std::vector<int32_t>> want;
    for (const auto& key : c.keys) {
      std::vector<int32_t> cols;
      // The expected keys are written as names and looked up, so the cases do not depend on how
      // columns are numbered.
      for (const char* name : key) cols.push_back(findcolumn(in.attributes, name));
      want.push_back(cols);
    }
    EXPECT_TRUE(k.complete) << c.what;
    EXPECT_EQ(masks(k.keys), masks(want)) << c.what;
  }
}

TEST(Keys, NoAttributesOneEmptyKey) {
  // A schema line of empty names gives a schema with no attributes. The empty set then determines
  // everything there is, so it is the one key, and the schema holds it.
  Input in = parse(",\n\nQ->R\n");
  KeySearch k = findkeys(columninput(in));
  ASSERT_EQ(k.keys.size(), 1u);
  EXPECT_TRUE(k.keys[0].empty());
  EXPECT_TRUE(k.complete);
  EXPECT_EQ(k.schemaholdskey, std::vector<bool>{true});
}

// The families that made the first key slow, small: the keys are the
// model's, the first one minimal; with a bound too small for the first
// key's shrinking it is a superkey, marked so, and the search incomplete.
TEST(Keys, CycleFamiliesAsTheModel) {
  for (const std::string& text : {keycycles(3), keycycles(4, true), keycycles(5)}) {
    Input in = parse(text);
    ColumnInput c = columninput(in);
    KeySearch k = findkeys(c);
    ASSERT_TRUE(k.complete) << text;
    EXPECT_TRUE(k.firstminimal) << text;
    EXPECT_EQ(masks(k.keys), modelkeys(in)) << text;
    KeyOptions little;
    little.work = c.columns;
    KeySearch cut = findkeys(c, little);
    EXPECT_FALSE(cut.firstminimal) << text;
    EXPECT_FALSE(cut.complete) << text;
    ASSERT_EQ(cut.keys.size(), 1u) << text;
    EXPECT_EQ(modelclosure(in, maskof(cut.keys[0])), allof(in)) << text;
  }
}

// Ai <-> Bi for i < 12: 4096 keys, one of Ai, Bi each. The search stops
// at its bound on keys, each key found a true one.
TEST(Keys, StopsAtTheBoundOnKeys) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "A" + std::to_string(i) + ",B" + std::to_string(i) + "\n";
  text += "\n";
  for (int i = 0; i < 12; ++i) {
    text += "A" + std::to_string(i) + "->B" + std::to_string(i) + "\n";
    text += "B" + std::to_string(i) + "->A" + std::to_string(i) + "\n";
  }
  ColumnInput c = columninput(parse(text));
  KeySearch k = findkeys(c);
  EXPECT_FALSE(k.complete);
  // The default bound: 100 of the 2^12 = 4096 keys.
  EXPECT_EQ(k.keys.size(), 100u);
  std::vector<Mask> distinct = masks(k.keys);
  // masks has sorted the keys, so equal ones would be neighbours and unique would find them.
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
  for (const std::vector<int32_t>& key : k.keys) {
    ASSERT_EQ(key.size(), 12u);
  }
  // The schema Ai, Bi determines just its own two of the 24 attributes. These answers are right
  // although the list of keys is cut.
  EXPECT_EQ(k.schemaholdskey, std::vector<bool>(12, false));
  KeyOptions few;
  few.keys = 1;
  EXPECT_FALSE(findkeys(c, few).complete);
  KeyOptions little;
  // Too little work to finish. One key is still returned, but schemasdecided is false, so the
  // entries of schemaholdskey are not to be read as answers.
  little.work = 10;
  KeySearch cut = findkeys(c, little);
  EXPECT_FALSE(cut.complete);
  EXPECT_EQ(cut.keys.size(), 1u);
  EXPECT_FALSE(cut.schemasdecided);
  // Four pairs: 16 keys, all found.
  std::string small;
  for (int i = 0; i < 4; ++i) small += "A" + std::to_string(i) + ",B" + std::to_string(i) + "\n";
  small += "\n";
  for (int i = 0; i < 4; ++i) {
    small += "A" + std::to_string(i) + "->B" + std::to_string(i) + "\n";
    small += "B" + std::to_string(i) + "->A" + std::to_string(i) + "\n";
  }
  // 2^4 = 16 keys lie under the bound of 100, so the same shape of input is now searched to the
  // end.
  KeySearch all = findkeys(columninput(parse(small)));
  EXPECT_TRUE(all.complete);
  EXPECT_EQ(all.keys.size(), 16u);
}

// 20,000 attributes, most on no right side: the first key is found with a
// closure per attribute on both sides only.
TEST(Keys, FirstKeyOfManyAttributes) {
  Input in = parse(chain(20000, 20000));
  KeySearch k = findkeys(columninput(in));
  ASSERT_EQ(k.keys.size(), 1u);
  EXPECT_TRUE(k.complete);
  // A0 alone determines the other attributes. It lies in the first schema and not in the second,
  // hence the two answers below.
  EXPECT_EQ(k.keys[0], (std::vector<int32_t>{findcolumn(in.attributes, "A0")}));
  EXPECT_TRUE(k.schemaholdskey[0]);
  EXPECT_FALSE(k.schemaholdskey[1]);
}

// The relations keep the keys (widened names are on no left side, so in
// no key), and a copied schema holds a key when its original does.
TEST(KeysRelations, KeepTheKeys) {
  struct Relation {
    const char* what;
    // A plain function pointer, which the lambdas convert to because they capture nothing;
    // whatever a relation needs must come through its two parameters.
    void (*apply)(Changed&, std::mt19937&);
  } relations[] = {
      {"repeat schemas", [](Changed& c, std::mt19937& g) { repeatschemas(c, 1 + g() % 2000, g); }},
      {"add subsets", [](Changed& c, std::mt19937& g) { addsubsets(c, 1 + g() % 500, SIZE_MAX, g); }},
      {"rename", [](Changed& c, std::mt19937& g) { rename(c, g); }},
      {"permute schemas", [](Changed& c, std::mt19937& g) { permuteschemas(c, g); }},
      {"permute dependencies", [](Changed& c, std::mt19937& g) { permutedependencies(c, g); }},
      {"repeat dependencies", [](Changed& c, std::mt19937& g) { repeatdependencies(c, 1 + g() % 3, g); }},
      {"widen", [](Changed& c, std::mt19937& g) { widen(c, 1 + g() % 2000, g); }},
  };
  std::mt19937 rng(23);
  for (int round = 0; round < 400; ++round) {
    Input small = randomsmall(rng);
    Changed c = unchanged(small);
    // Three draws, possibly the same relation twice, applied one on top of the other to the same
    // Changed. c.what tells which, for the failure message.
    for (int k = 0; k < 3; ++k) relations[rng() % std::size(relations)].apply(c, rng);
    KeySearch want = findkeys(columninput(small));
    KeySearch got = findkeys(columninput(c.input));
    std::string at = c.what + "\n  small input: " + showinput(small);
    ASSERT_TRUE(got.complete) << at;
    // The keys by their names, the small ones through the renaming.
    auto named = [](const KeySearch& k, const NameList& attributes, const NameList* to) {
      std::vector<std::vector<std::string>> keys;
      for (const std::vector<int32_t>& key : k.keys) {
        std::vector<std::string> names;
        for (int32_t col : key) {
          names.emplace_back(to ? (*to)[static_cast<size_t>(col)] : attributes[static_cast<size_t>(col)]);
        }
        std::sort(names.begin(), names.end());
        keys.push_back(names);
      }
      std::sort(keys.begin(), keys.end());
      return keys;
    };
    ASSERT_EQ(named(got, c.input.attributes, nullptr), named(want, small.attributes, &c.nameof)) << at;
    for (size_t b = 0; b < c.input.decomposition.size(); ++b) {
      // A schema that is not a copy, such as an added subset, may lack the key its original holds,
      // so nothing is expected of it. For a copy, origin gives the place of its original in the
      // small input.
      if (!c.copy[b]) continue;
      ASSERT_EQ(got.schemaholdskey[b], want.schemaholdskey[static_cast<size_t>(c.origin[b])])
          << at << " schema " << b;
    }
  }
}

}  // namespace
}  // namespace lossless
