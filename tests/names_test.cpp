/*
 * Holds NameList and the functions that cut, search and sort names to plain strings in standard
 * containers. Most tests build the same data twice, once as a list of names and once as the model,
 * and compare the two through strings or show. Random data comes from fixed seeds, so a failure
 * repeats. Empty names, zero bytes and bytes above 0x7F recur throughout, since a list must keep
 * them apart from no name and from the end of a name.
 */
#include "chase/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace lossless {
namespace {

// The brackets show where each name starts and ends: one empty name gives "[]", while a list
// without names gives "(none)".
std::string show(const NameList& names) {
  std::string s;
  for (std::string_view n : names) s += "[" + std::string(n) + "]";
  return s.empty() ? "(none)" : s;
}

// A list of names as plain strings, the model the list is held to.
typedef std::vector<std::string> Strings;

Strings strings(const NameList& names) {
  Strings s;
  for (std::string_view n : names) s.emplace_back(n);
  return s;
}

TEST(NameList, HoldsEmptyNamesAndEveryByte) {
  // The s suffix keeps the zero byte; as a plain literal this name would end before it and be
  // empty.
  NameList names = {"", "A", "", "", "\0\xFF"s, "b c"};
  EXPECT_EQ(names.size(), 6u);
  EXPECT_FALSE(names.empty());
  EXPECT_EQ(strings(names), (Strings{"", "A", "", "", "\0\xFF"s, "b c"}));
  EXPECT_EQ(names.front(), "");
  EXPECT_EQ(names.back(), "b c");
  EXPECT_EQ(names[4], "\0\xFF"s);
  NameList none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.begin(), none.end());
  NameList blank = {""};
  EXPECT_EQ(blank.size(), 1u);
  EXPECT_EQ(blank[0], "");
  names.clear();
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(names, none);
  // A cleared list must take names again, with nothing left of the old ones.
  names.push_back("Z");
  EXPECT_EQ(strings(names), Strings{"Z"});
}

TEST(NameList, ManyNamesAsTheStringsWouldHoldThem) {
  std::mt19937 rng(17);
  Strings model;
  NameList names;
  names.reserve(10, 10);  // far too little: the list grows past it
  for (int k = 0; k < 200000; ++k) {
    // About a third of the names have up to 39 bytes and the rest at most two, so empty names are
    // frequent. The 'x' is only filler, overwritten with random bytes on the next line.
    std::string n(rng() % 3 == 0 ? rng() % 40 : rng() % 3, 'x');
    for (char& c : n) c = static_cast<char>(rng());
    model.push_back(n);
    names.push_back(n);
  }
  ASSERT_EQ(names.size(), model.size());
  for (size_t k = 0; k < model.size(); ++k) ASSERT_EQ(names[k], model[k]) << "name " << k;
  EXPECT_EQ(strings(names), model);
  EXPECT_EQ(NameList(model.begin(), model.end()), names);
  // The iterator walks and jumps as an index does.
  NameList::const_iterator it = names.begin();
  EXPECT_EQ(names.end() - it, static_cast<std::ptrdiff_t>(model.size()));
  EXPECT_EQ(it[1234], model[1234]);
  EXPECT_EQ(*(it + 99999), model[99999]);
  EXPECT_EQ((names.end() - 1)->size(), model.back().size());
  EXPECT_EQ(*--names.end(), model.back());
  // A copy is a list of its own; a move and an assignment keep the names.
  NameList copy = names;
  // Clearing the source and adding to it shows that the copy shares no storage with it.
  names.clear();
  EXPECT_EQ(strings(copy), model);
  names.push_back("after");
  EXPECT_EQ(strings(names), Strings{"after"});
  NameList moved = std::move(copy);
  EXPECT_EQ(strings(moved), model);
  names = moved;
  // Overwriting the source of the assignment must leave names as it was.
  moved = NameList{"x", ""};
  EXPECT_EQ(strings(names), model);
  EXPECT_EQ(strings(moved), (Strings{"x", ""}));
  const NameList& same = names;
  // Assigning a list to itself must not lose its names.
  names = same;
  EXPECT_EQ(strings(names), model);
}

TEST(NameList, GrowsPastWhatWasReserved) {
  // Room for many names of no bytes, then long names; room for many bytes,
  // then many empty names.
  NameList longnames, emptynames;
  longnames.reserve(1000, 0);
  emptynames.reserve(0, 100000);
  Strings longs, empties;
  for (int k = 0; k < 3000; ++k) {
    longs.push_back(std::string(static_cast<size_t>(k % 97), static_cast<char>('a' + k % 26)));
    longnames.push_back(longs.back());
    empties.push_back("");
    emptynames.push_back("");
  }
  EXPECT_EQ(strings(longnames), longs);
  EXPECT_EQ(strings(emptynames), empties);
  // Joining puts a comma between neighbours only, so 3000 empty names give 2999 commas.
  EXPECT_EQ(emptynames.joined(), std::string(2999, ','));
}

TEST(NameList, AppendsANameOfItsOwn) {
  NameList names = {"AB", "C"};
  // The argument is a name held in the list that is growing, so its bytes must survive any move of
  // the storage during the call. Each step copies the name two places before the new one, which
  // keeps AB at even and C at odd positions.
  for (int k = 0; k < 100; ++k) names.push_back(names[static_cast<size_t>(k)]);
  ASSERT_EQ(names.size(), 102u);
  for (size_t k = 0; k < names.size(); ++k) EXPECT_EQ(names[k], k % 2 ? "C" : "AB") << k;
}

TEST(NameList, EqualAndOrderedAsListsOfStrings) {
  // Lists that hold the same bytes cut in other places, or one name more.
  std::vector<Strings> lists = {
      {}, {""}, {"", ""}, {"A"}, {"A", ""}, {"", "A"}, {"AB"}, {"A", "B"},
      {"A", "B", ""}, {"B"}, {"a"}, {"\xE9"}, {"A\0"s}, {"A", "\0"s}, {"AB", "C"},
      {"A", "BC"}, {"ABC"},
  };
  std::mt19937 rng(3);
  for (int k = 0; k < 300; ++k) {
    Strings random(rng() % 4);
    // One byte repeated up to twice. So few values make equal lists, and lists that begin alike,
    // common among the random ones.
    for (std::string& n : random) n = std::string(rng() % 3, "AB\xE9"[rng() % 3]);
    lists.push_back(random);
  }
  // Every list meets every other in both orders, and itself, so each operator is tried on equal,
  // smaller and greater operands.
  for (const Strings& a : lists) {
    for (const Strings& b : lists) {
      NameList x(a.begin(), a.end()), y(b.begin(), b.end());
      std::string at = show(x) + " and " + show(y);
      EXPECT_EQ(x == y, a == b) << at;
      EXPECT_EQ(x != y, a != b) << at;
      EXPECT_EQ(x < y, a < b) << at;
      EXPECT_EQ(x > y, a > b) << at;
      EXPECT_EQ(x <= y, a <= b) << at;
      EXPECT_EQ(x >= y, a >= b) << at;
    }
  }
}

TEST(NameList, PrintsAsItsNames) {
  EXPECT_EQ(::testing::PrintToString(NameList{"A", "", "b c"}), "{ \"A\", \"\", \"b c\" }");
}

// Tabs, line ends and zero bytes are not spaces here: " \n " loses its two spaces and keeps the
// line end.
TEST(Trim, RemovesOnlySpacesAtTheEnds) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"  a b  ", "a b"},
      {"\ta ", "\ta"},
      {"a\r", "a\r"},
      {" \n ", "\n"},
      {std::string("\0 a", 3), std::string("\0 a", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(trim(c.in)), c.want) << "input: [" << c.in << "]";
  }
}

// A field is tested for emptiness before it is trimmed. "A,,B" therefore stops after A, while in
// "A, ,B" the middle field holds a space, passes the test and becomes an empty name.
TEST(Sorfelbontas, CutsAtTheSeparatorAndStopsAtAnEmptyField) {
  struct Case {
    std::string line, want;
  } cases[] = {
      {"", "(none)"},
      {"A", "[A]"},
      {" A , B ", "[A][B]"},
      {"A B,D", "[A B][D]"},
      {"A,A", "[A][A]"},
      {"A,B,", "[A][B]"},
      {"A,,B", "[A]"},
      {"A ,,B", "[A]"},
      {",A,B", "(none)"},
      {",,,", "(none)"},
      {"A, ,B", "[A][][B]"},
      {"A,B, ", "[A][B][]"},
      {"   ", "[]"},
      {"A->B,\tC", "[A->B][\tC]"},
      {"x,y\r", "[x][y\r]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show(sorfelbontas(c.line, ',')), c.want)
        << "line: [" << c.line << "]";
  }
}

TEST(Sorfelbontas, OtherSeparatorsAndLongLines) {
  // With ';' as separator the comma is an ordinary byte, and the closing ';' adds no empty name.
  EXPECT_EQ(show(sorfelbontas("a;b,c;", ';')), "[a][b,c]");
  std::string line;
  for (int i = 0; i < 100000; ++i) line += "n" + std::to_string(i) + ",";
  NameList names = sorfelbontas(line, ',');
  ASSERT_EQ(names.size(), 100000u);
  EXPECT_EQ(names.front(), "n0");
  EXPECT_EQ(names.back(), "n99999");
}

// The match is on whole names, byte for byte: case and a trailing space count, and of two equal
// names the first index is returned. An empty name is found only if the list holds one.
TEST(Findind, FirstExactMatchOrMinusOne) {
  NameList aba = {"A", "B", "A"};
  EXPECT_EQ(findind(aba, "A"), 0);
  EXPECT_EQ(findind(aba, "B"), 1);
  EXPECT_EQ(findind({}, "A"), -1);
  EXPECT_EQ(findind({}, ""), -1);
  EXPECT_EQ(findind({"A"}, "a"), -1);
  EXPECT_EQ(findind({"A"}, "A "), -1);
  EXPECT_EQ(findind({"", "A"}, ""), 0);
}

// Order is by unsigned byte, so \xE9 comes after \x7F, and a name comes before any longer one that
// begins with it. Zero bytes count: "A", "A\0" and "A\0\0" are three names, all before "A\x01".
TEST(Sortednames, DistinctAscendingByUnsignedBytes) {
  struct Case {
    std::vector<std::string> names;
    std::string want;
  } cases[] = {
      {{}, "(none)"},
      {{"b", "A", "a", "B", "AB"}, "[A][AB][B][a][b]"},
      {{"A", "A", "", ""}, "[][A]"},
      {{"\xE9", "z", "\x7F", "Z"}, "[Z][z][\x7F][\xE9]"},
      {{"A\0"s, "A", "A\0\0"s, "A\x01"}, "[A][A\0][A\0\0][A\x01]"s},
      // Names that share their first eight bytes.
      {{"abcdefghz", "abcdefgh", "abcdefghij", "abcdefgh\0"s, "abcdefgh"},
       "[abcdefgh][abcdefgh\0][abcdefghij][abcdefghz]"s},
  };
  for (const Case& c : cases) {
    // The views point into c.names, which has to outlive them.
    std::vector<std::string_view> views(c.names.begin(), c.names.end());
    EXPECT_EQ(show(sortednames(views)), c.want) << show(NameList(c.names.begin(), c.names.end()));
  }
}

TEST(Sortednames, SameAsSortAndUniqueOnManyNames) {
  std::mt19937 rng(5);
  for (size_t count : {10u, 100u, 5000u, 40000u}) {
    std::vector<std::string> names(count);
    for (std::string& n : names) {
      // Few distinct bytes and shared beginnings, long and short names.
      n.resize(rng() % 14);
      // The index also picks the zero byte inside the literal. With four byte values and at most
      // 13 bytes, many names repeat or differ only late.
      for (char& c : n) c = "ab\0\xFF"[rng() % 4];
    }
    std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<std::string> want = names;
    std::sort(want.begin(), want.end());
    want.erase(std::unique(want.begin(), want.end()), want.end());
    EXPECT_EQ(sortednames(views), NameList(want.begin(), want.end())) << count << " names";
  }
}

TEST(DistinctNames, SameAsSortAndUniqueWhateverTheRepeats) {
  std::mt19937 rng(9);
  struct Case {
    const char* what;
    // How many names to add, and the bound of the random draw. The bound must not be zero, as it
    // is a divisor.
    size_t names, distinct;
  } cases[] = {
      {"none", 0, 1},
      {"a few names, many times", 300000, 3},
      {"one name", 140000, 1},
      {"mostly distinct", 200000, 1000000},
      {"distinct names, then repeats of them", 150000, 60000},
  };
  for (const Case& c : cases) {
    Strings names;
    for (size_t k = 0; k < c.names; ++k) {
      // The smaller of position and draw: at k = 5 a draw of 700 gives the new name n5, a draw of
      // 2 repeats n2. A bound of 1000000 thus gives mostly new names, while a bound of 60000 gives
      // only repeats or late first uses once k has passed it.
      names.push_back("n" + std::to_string(std::min<size_t>(k, rng() % c.distinct)));
    }
    // Skipped for the first case, so that sorted is also tried with nothing added.
    if (c.names > 0) names.push_back("");
    DistinctNames distinct;
    for (const std::string& n : names) distinct.add(n);
    Strings want = names;
    std::sort(want.begin(), want.end());
    want.erase(std::unique(want.begin(), want.end()), want.end());
    EXPECT_EQ(strings(distinct.sorted()), want) << c.what;
  }
}

}  // namespace
}  // namespace lossless
