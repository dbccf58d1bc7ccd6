/*
 * Checks trimming, splitting a line at a separator and looking up a name, mostly on small literal
 * cases. Split results are compared as bracketed text, which makes stray spaces and empty names
 * visible in a failure.
 */
#include "text.h"

#include <gtest/gtest.h>

#include <string>

namespace lossless {
namespace {

// Brackets keep a list of one empty name, "[]", apart from an empty list, "(none)".
std::string show(const NameList& names) {
  std::string s;
  for (const std::string& n : names) s += "[" + n + "]";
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

// A field is judged empty before it is trimmed: "A,,B" stops after A, while "A, ,B" goes on and
// yields an empty name between the two.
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
  // Every name is followed by a comma, so the line also ends in an empty field, which must not add
  // a name to the 100000.
  for (int i = 0; i < 100000; ++i) line += "n" + std::to_string(i) + ",";
  NameList names = sorfelbontas(line, ',');
  ASSERT_EQ(names.size(), 100000u);
  EXPECT_EQ(names.front(), "n0");
  EXPECT_EQ(names.back(), "n99999");
}

// A repeated name gives its lowest index, and the empty name is matched like any other.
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

}  // namespace
}  // namespace lossless
