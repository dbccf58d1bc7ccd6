/*
 * Checks that name lists and dependencies print at bounded length, with the first names in order,
 * then a count of those left out.
 */
#include "explain/bounded.h"

#include <gtest/gtest.h>

#include <string>

#include "explain/visible.h"

namespace lossless {
namespace {

NameList numbered(const std::string& stem, size_t n) {
  NameList names;
  for (size_t k = 0; k < n; ++k) names.push_back(stem + std::to_string(k));
  return names;
}

TEST(Bounded, AListShowsItsFirstNamesAndCountsTheRest) {
  EXPECT_EQ(shownlist({}), "");
  EXPECT_EQ(shownlist({"A", "B"}), "A,B");
  EXPECT_EQ(shownlist(numbered("U", LISTNAMES)), "U0,U1,U2,U3,U4,U5,U6,U7");
  // Eight of 14000 names show, leaving 13992; the three escaped bytes are one UTF-8 ellipsis.
  EXPECT_EQ(shownlist(numbered("U", 14000)), "U0,U1,U2,U3,U4,U5,U6,U7,\xE2\x80\xA6 (+13992)");
  // An empty name still gets its comma, and the tab prints as four visible characters.
  EXPECT_EQ(shownlist({"", "A\tB"}), ",A\\x09B");
  EXPECT_EQ(shownlist(numbered("U", 3), 2), "U0,U1,\xE2\x80\xA6 (+1)");
  // A name of megabytes shows by its start.
  EXPECT_EQ(shownlist({std::string(1 << 20, 'n')}),
            std::string(NAMESTART, 'n') + "\xE2\x80\xA6 (1048576 B, #d15c9dc5)");
}

TEST(Bounded, ADependencyShowsEachSideBounded) {
  Dependency d;
  d.left = {"K"};
  for (std::string_view n : numbered("U", 14000)) d.left.push_back(n);
  d.right = {"C"};
  // K takes one of the eight places, so U7 onward is counted: 14001 - 8 = 13993.
  EXPECT_EQ(showndependency(d), "K,U0,U1,U2,U3,U4,U5,U6,\xE2\x80\xA6 (+13993)->C");
  EXPECT_EQ(showndependency(Dependency{{}, {"B"}}), "->B");
  EXPECT_EQ(showndependency(Dependency{{"A"}, {}}), "A->");
  Dependency wide{numbered("A", 1000), numbered("B", 1000)};
  // With LISTNAMES at 8 the bound is 128 bytes for 2000 names.
  EXPECT_LT(showndependency(wide).size(), 2 * LISTNAMES * 8);
}

}  // namespace
}  // namespace lossless
