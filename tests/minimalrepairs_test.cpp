/*
 * Holds findminimalrepairs to a brute-force model on random inputs, then checks on one small input
 * how its limits cut the search short. The random test passes over lossless inputs, and both tests
 * read the complete flag to tell a full answer from a partial one.
 */
#include "checks/minimalrepairs.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "checks/columns.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// Each schema becomes a mask and the masks are sorted, so the comparison does not depend on the
// order in which repairs are found.
std::vector<Mask> masks(const MinimalRepairs& r) {
  std::vector<Mask> out;
  for (const std::vector<int32_t>& s : r.schemas) out.push_back(maskof(s));
  std::sort(out.begin(), out.end());
  return out;
}

// Every minimal repair of a lossy input, as every subset's chase finds them.
TEST(MinimalRepairs, EveryOneByThePairwiseChase) {
  std::mt19937 rng(29);
  size_t several = 0;
  for (int n = 0; n < 600; ++n) {
    Input in = n % 2 ? randominput(rng) : randomkeyed(rng);
    // The model tries every subset of the attributes, so the input must stay small.
    if (in.attributes.size() > 8 || modellossless(in)) continue;
    MinimalRepairs r = findminimalrepairs(in, columninput(in));
    std::string at = showinput(in);
    if (in.attributes.empty()) {
      EXPECT_TRUE(r.schemas.empty()) << at;
      continue;
    }
    ASSERT_TRUE(r.complete) << at;
    EXPECT_EQ(masks(r), modelminimalrepairs(in)) << at;
    several += r.schemas.size() > 1;
  }
  // Guards the test itself: too few inputs with several repairs would prove little.
  EXPECT_GT(several, 20u);
}

// A and D, or C and D: both repair the split, with A and C equivalent.
TEST(MinimalRepairs, BoundsAndTextbookCase) {
  Input in = parse("A,B,C\nD,E\n\nA->B\nA->C\nC->A\nD->E\n");
  MinimalRepairs r = findminimalrepairs(in, columninput(in));
  EXPECT_TRUE(r.complete);
  ASSERT_EQ(r.schemas.size(), 2u);
  MinimalRepairOptions few;
  few.found = 1;
  MinimalRepairs one = findminimalrepairs(in, columninput(in), few);
  EXPECT_FALSE(one.complete);
  EXPECT_EQ(one.schemas.size(), 1u);
  MinimalRepairOptions narrow;
  // The input has five attributes, over this limit, so no repair is returned at all.
  narrow.columns = 3;
  MinimalRepairs none = findminimalrepairs(in, columninput(in), narrow);
  EXPECT_FALSE(none.complete);
  EXPECT_TRUE(none.schemas.empty());
  MinimalRepairOptions poor;
  poor.work = 10;
  EXPECT_FALSE(findminimalrepairs(in, columninput(in), poor).complete);
}

}  // namespace
}  // namespace lossless
