#include "checks/closure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <string>

#include "checks/columns.h"
#include "chase/tableau.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

std::vector<int32_t> cols(std::initializer_list<int32_t> list) { return list; }

TEST(Columns, DependenciesAsTheChaseAppliesThem) {
  // Attributes A B C D; Q is in no schema.
  Input in = parse("A,B\nC,D\n\nB,A,B->C,A,Q\nQ->D\n->A\nC->\nD->D,B\n");
  ColumnInput c = columninput(in);
  EXPECT_EQ(c.columns, 4u);
  EXPECT_EQ(c.schemas, (std::vector<std::vector<int32_t>>{{0, 1}, {2, 3}}));
  ASSERT_EQ(c.dependencies.size(), 3u);
  EXPECT_EQ(c.dependencies[0].index, 0u);
  EXPECT_EQ(c.dependencies[0].left, cols({0, 1}));
  EXPECT_EQ(c.dependencies[0].right, cols({2}));  // A is on the left, Q in no schema
  EXPECT_EQ(c.dependencies[1].index, 3u);
  EXPECT_TRUE(c.dependencies[1].right.empty());
  EXPECT_EQ(c.dependencies[2].index, 4u);
  EXPECT_EQ(c.dependencies[2].right, cols({1}));
  EXPECT_EQ(c.leftout, (std::vector<size_t>{1, 2}));
}

TEST(Columns, DistinctSchemas) {
  Input in = parse("B,A\nA,B,A\nC\n,\nA,B\nC\n");
  ColumnInput c = columninput(in);
  EXPECT_EQ(c.distinct, (std::vector<size_t>{0, 2, 3}));
  EXPECT_EQ(c.distinctof, (std::vector<size_t>{0, 0, 1, 2, 0, 1}));
}

TEST(Closure, TextbookCases) {
  struct Case {
    const char* input;
    std::vector<int32_t> start, want;
  } cases[] = {
      // A->B, B->C, CD->E: AD+ is everything, A+ is ABC.
      {"A,B,C,D,E\n\nA->B\nB->C\nC,D->E\n", {0, 3}, {0, 1, 2, 3, 4}},
      {"A,B,C,D,E\n\nA->B\nB->C\nC,D->E\n", {0}, {0, 1, 2}},
      // A dependency needs all its left side: AB->C does not fire from A.
      {"A,B,C\n\nA,B->C\n", {0}, {0}},
      {"A,B,C\n\nA,B->C\n", {1, 0, 1}, {0, 1, 2}},
      // An empty left side never applies; the empty set closes to itself.
      {"A,B\n\n->A\nQ->B\n", {}, {}},
  };
  for (const Case& c : cases) {
    Input in = parse(c.input);
    EXPECT_EQ(closure(columninput(in), c.start).columns, c.want) << c.input;
  }
}

TEST(Closure, RecordsWhichDependencyAddedWhat) {
  Input in = parse("A,B,C,D\n\nC->D\nA->B,C\nB->A\nA,D->C,B\n");
  Closure got = closure(columninput(in), {0}, true);
  EXPECT_EQ(got.columns, cols({0, 1, 2, 3}));
  ASSERT_EQ(got.steps.size(), 2u);
  EXPECT_EQ(got.steps[0].dependency, 1u);
  EXPECT_EQ(got.steps[0].added, cols({1, 2}));
  EXPECT_EQ(got.steps[1].dependency, 0u);
  EXPECT_EQ(got.steps[1].added, cols({3}));
}

// The closure and its record against the plain fixpoint, from random
// starts, with one index used for many closures in a row.
TEST(Closure, SameAsThePlainFixpoint) {
  std::mt19937 rng(11);
  for (int n = 0; n < 3000; ++n) {
    Input in = n % 2 ? randominput(rng) : randomkeyed(rng);
    ColumnInput c = columninput(in);
    ClosureIndex index(c);
    for (int k = 0; k < 4; ++k) {
      std::vector<int32_t> start;
      for (size_t j = 0; j < c.columns; ++j) {
        if (rng() % 3 == 0) start.push_back(static_cast<int32_t>(j));
      }
      if (!start.empty() && rng() % 2) start.push_back(start.front());
      std::string at = showinput(in) + " from " + std::to_string(maskof(start));
      Mask want = modelclosure(in, maskof(start));
      Closure got = closure(c, start, true);
      ASSERT_EQ(maskof(got.columns), want) << at;
      ASSERT_TRUE(std::is_sorted(got.columns.begin(), got.columns.end())) << at;
      std::vector<int32_t> again = index.close(start.data(), start.data() + start.size());
      ASSERT_EQ(maskof(again), want) << at;
      for (size_t j = 0; j < c.columns; ++j) {
        ASSERT_EQ(index.contains(static_cast<int32_t>(j)), (want >> j & 1) != 0) << at;
      }
      // Grown in place by more columns: the closure of both.
      std::vector<int32_t> more;
      for (size_t j = 0; j < c.columns; ++j) {
        if (rng() % 4 == 0) more.push_back(static_cast<int32_t>(j));
      }
      ASSERT_EQ(maskof(index.extend(more.data(), more.data() + more.size())),
                modelclosure(in, maskof(start) | maskof(more))) << at;
      // Stopped once the wanted columns are reached: those of the closure
      // among them are reached.
      std::vector<int32_t> wanted;
      for (size_t j = 0; j < c.columns; ++j) {
        if (rng() % 3 == 0) wanted.push_back(static_cast<int32_t>(j));
      }
      Mask part = maskof(index.closetoward(start.data(), start.data() + start.size(), wanted));
      ASSERT_EQ(part & ~want, 0u) << at;
      ASSERT_EQ(part & maskof(wanted), want & maskof(wanted)) << at;
      // Each step: a dependency whose left side was reached, adding right
      // columns not reached before.
      Mask reached = maskof(start);
      for (const ClosureStep& s : got.steps) {
        const Dependency& d = in.dependencies[s.dependency];
        Mask left = sidemask(in, d.left);
        ASSERT_NE(left, 0u) << at;
        ASSERT_EQ(left & ~reached, 0u) << at;
        Mask added = maskof(s.added);
        ASSERT_NE(added, 0u) << at;
        ASSERT_EQ(added & reached, 0u) << at;
        ASSERT_EQ(added & ~sidemask(in, d.right), 0u) << at;
        reached |= added;
      }
      ASSERT_EQ(reached, want) << at;
    }
  }
}

// 20,000 attributes and a chain of 20,000 dependencies written backwards:
// one closure is linear, so thousands of them stay quick.
TEST(Closure, LinearOnLongChains) {
  const size_t n = 20000;
  Input in = parse(chain(n, n));
  ColumnInput c = columninput(in);
  ASSERT_EQ(c.columns, n + 1);
  ClosureIndex index(c);
  auto start = std::chrono::steady_clock::now();
  for (size_t k = 0; k < 1000; ++k) {
    int32_t from = findcolumn(in.attributes, "A" + std::to_string(n - 1 - k));
    ASSERT_EQ(index.close(&from, &from + 1).size(), k + 2);
  }
  int32_t zero = findcolumn(in.attributes, "A0");
  ASSERT_EQ(index.close(&zero, &zero + 1).size(), n + 1);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took.count(), 5.0);
}

}  // namespace
}  // namespace lossless
