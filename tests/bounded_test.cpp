#include "explain/bounded.h"

#include <gtest/gtest.h>

#include <string>

#include "explain/visible.h"

namespace lossless {
namespace {

const BoundWords WORDS = {"bytes",
                          [](size_t n) { return " and " + std::to_string(n) + " more"; }};

NameList numbered(const std::string& stem, size_t n) {
  NameList names;
  for (size_t k = 0; k < n; ++k) names.push_back(stem + std::to_string(k));
  return names;
}

TEST(Bounded, AListShowsItsFirstNamesAndCountsTheRest) {
  EXPECT_EQ(shownlist({}, WORDS), "");
  EXPECT_EQ(shownlist({"A", "B"}, WORDS), "A,B");
  EXPECT_EQ(shownlist(numbered("U", LISTNAMES), WORDS), "U0,U1,U2,U3,U4,U5,U6,U7");
  EXPECT_EQ(shownlist(numbered("U", 14000), WORDS), "U0,U1,U2,U3,U4,U5,U6,U7 and 13992 more");
  EXPECT_EQ(shownlist({"", "A\tB"}, WORDS), ",A\\x09B");
  EXPECT_EQ(shownlist(numbered("U", 3), WORDS, ", ", 2), "U0, U1 and 1 more");
  // A name of megabytes shows by its start.
  EXPECT_EQ(shownlist({std::string(1 << 20, 'n')}, WORDS),
            std::string(NAMESTART, 'n') + "\xE2\x80\xA6 (1048576 bytes)");
}

TEST(Bounded, ADependencyShowsEachSideBounded) {
  Dependency d;
  d.left = numbered("U", 14000);
  d.left.insert(d.left.begin(), "K");
  d.right = {"C"};
  EXPECT_EQ(showndependency(d, WORDS), "K,U0,U1,U2,U3,U4,U5,U6 and 13993 more->C");
  EXPECT_EQ(showndependency(Dependency{{}, {"B"}}, WORDS), "->B");
  EXPECT_EQ(showndependency(Dependency{{"A"}, {}}, WORDS), "A->");
  Dependency wide{numbered("A", 1000), numbered("B", 1000)};
  EXPECT_LT(showndependency(wide, WORDS).size(), 2 * LISTNAMES * 8);
}

TEST(Bounded, ACutListSaysHowManyMore) {
  EXPECT_EQ(cutlist({"1", "2"}, 2, WORDS), "1, 2");
  EXPECT_EQ(cutlist({"1", "2"}, 7, WORDS), "1, 2 and 5 more");
  EXPECT_EQ(cutlist({"x"}, 1, WORDS, "; "), "x");
}

}  // namespace
}  // namespace lossless
