#include "core/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using namespace std::string_literals;

namespace lossless {
namespace {

std::string show(const NameList& names) {
  std::string s;
  for (std::string_view n : names) s += "[" + std::string(n) + "]";
  return s.empty() ? "(none)" : s;
}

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
  EXPECT_EQ(show(sorfelbontas("a;b,c;", ';')), "[a][b,c]");
  std::string line;
  for (int i = 0; i < 100000; ++i) line += "n" + std::to_string(i) + ",";
  NameList names = sorfelbontas(line, ',');
  ASSERT_EQ(names.size(), 100000u);
  EXPECT_EQ(names.front(), "n0");
  EXPECT_EQ(names.back(), "n99999");
}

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
      for (char& c : n) c = "ab\0\xFF"[rng() % 4];
    }
    std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<std::string> want = names;
    std::sort(want.begin(), want.end());
    want.erase(std::unique(want.begin(), want.end()), want.end());
    EXPECT_EQ(sortednames(views), NameList(want.begin(), want.end())) << count << " names";
  }
}

}  // namespace
}  // namespace lossless
