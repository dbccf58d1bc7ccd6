#include "design/projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "checks/columns.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

// The projection made by eliminating columns closes every subset of the
// schema as the input's dependencies do, and its keys are those of every
// subset; a bound met says so.
TEST(Projection, SameAsEverySubset) {
  std::mt19937 rng(3107);
  for (int n = 0; n < 1500; ++n) {
    Input in = n % 2 ? randomdesign(rng) : randomkeyed(rng);
    ColumnInput c = columninput(in);
    std::vector<MaskDependencyOf> all = maskdependencies(c);
    std::string at = showinput(in);
    for (size_t s = 0; s < in.decomposition.size(); ++s) {
      Mask schema = schemamask(in, s);
      SchemaProjection p = projectonto(all, c.columns, schema, 1000000);
      ASSERT_TRUE(p.done) << at;
      for (const MaskDependencyOf& d : p.dependencies) {
        ASSERT_EQ(d.left & ~schema, 0u) << at;
        ASSERT_TRUE((schema >> d.right) & 1u) << at;
      }
      for (Mask x = 0;; x = (x - schema) & schema) {
        ASSERT_EQ(maskclosure(p.dependencies, x) & schema, modelclosure(in, x) & schema)
            << at << " schema " << s + 1 << " from " << x;
        if (x == schema) break;
      }
      bool complete = false;
      size_t used = 0;
      std::vector<uint64_t> keys = projectionkeys(p.dependencies, schema, 1000, 1000000, complete, used);
      ASSERT_TRUE(complete) << at;
      std::vector<Mask> got(keys.begin(), keys.end());
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, modelschemakeys(in, schema)) << at << " schema " << s + 1;
    }
  }
}

TEST(Projection, BoundsSaySo) {
  // Eliminating B from A->B, B->C leaves A->C; with no work allowed the
  // projection is not done.
  ColumnInput c;
  c.columns = 3;
  c.dependencies = {{0, {0}, {1}}, {1, {1}, {2}}};
  std::vector<MaskDependencyOf> all = maskdependencies(c);
  SchemaProjection p = projectonto(all, 3, 0b101, 1000);
  ASSERT_TRUE(p.done);
  ASSERT_EQ(p.dependencies.size(), 1u);
  EXPECT_EQ(p.dependencies[0].left, 1u);
  EXPECT_EQ(p.dependencies[0].right, 2);
  EXPECT_FALSE(projectonto(all, 3, 0b101, 0).done);
  ColumnInput wide;
  wide.columns = 65;
  EXPECT_TRUE(maskdependencies(wide).empty());
}

}  // namespace
}  // namespace lossless
