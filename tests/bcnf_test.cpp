#include "design/bcnf.h"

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

// BCNF in every schema, lossless, the lost lines exactly those the model
// of preservation finds, every split on a true violation.
TEST(Bcnf, BoyceCoddLosslessLostExactly) {
  std::mt19937 rng(47);
  for (int n = 0; n < 1500; ++n) {
    Input in = n % 2 ? randomdesign(rng) : randomkeyed(rng);
    ColumnInput c = columninput(in);
    if (c.columns == 0) continue;
    BcnfOptions options;
    options.test.project = n % 3 != 0;  // and by the tests that do without it
    BcnfDecomposition b = bcnfdecompose(in, c, options);
    std::string at = showinput(in);
    ASSERT_TRUE(b.complete) << at;
    Input made = withdecomposition(in, b.schemas);
    ASSERT_EQ(made.attributes.size(), in.attributes.size()) << at;
    ASSERT_TRUE(b.lossless) << at;
    ASSERT_TRUE(modellossless(made)) << at;
    for (size_t i = 0; i < b.schemas.size(); ++i) {
      ASSERT_EQ(modelnormalform(in, maskof(b.schemas[i])), 4) << at << " schema " << i + 1;
    }
    std::vector<size_t> lost;
    for (size_t d = 0; d < made.dependencies.size(); ++d) {
      if (sidemask(made, made.dependencies[d].left) == 0) continue;
      if (!modelpreserved(made, d)) lost.push_back(d);
    }
    ASSERT_EQ(b.preservation.lost, lost) << at;
    ASSERT_TRUE(b.preservation.dependencies.empty()) << at;  // the verdict alone is told
    for (const BcnfNode& node : b.nodes) {
      if (!node.split) continue;
      ASSERT_EQ(modelviolation(in, maskof(node.schema), 4, maskof(node.left), maskof(node.right)),
                "")
          << at;
    }
  }
}

TEST(Bcnf, TextbookCase) {
  // City, street, zip: split on Z->C into (C,Z) and (S,Z); C,S->Z lost.
  Input in = parse("C,S,Z\n\nC,S->Z\nZ->C\n");
  BcnfDecomposition b = bcnfdecompose(in, columninput(in));
  std::vector<std::vector<int32_t>> want = {{0, 2}, {1, 2}};
  EXPECT_EQ(b.schemas, want);
  EXPECT_TRUE(b.lossless);
  EXPECT_EQ(b.preservation.lost, std::vector<size_t>{0});
  ASSERT_EQ(b.nodes.size(), 3u);
  EXPECT_EQ(b.nodes[0].left, std::vector<int32_t>{2});
  EXPECT_EQ(b.nodes[0].right, std::vector<int32_t>{0});
}

// The tree of splits stopped by the columns its schemas hold: the
// schemas left are not tested and the decomposition is not complete, yet
// still lossless, its lost lines exactly the model's, every split a true
// violation. Four disjoint cycles A_i<->B_i split one pair off R a time:
// R's 8 columns and the first split's 2 + 6 pass a bound of 12.
TEST(Bcnf, ColumnsHeldStopTheSplits) {
  std::string text;
  for (int i = 0; i < 4; ++i) text += "A" + std::to_string(i) + ",B" + std::to_string(i) + "\n";
  text += "\n";
  for (int i = 0; i < 4; ++i) {
    text += "A" + std::to_string(i) + "->B" + std::to_string(i) + "\nB" + std::to_string(i) +
            "->A" + std::to_string(i) + "\n";
  }
  Input in = parse(text);
  ColumnInput c = columninput(in);
  for (size_t columns : {size_t(12), size_t(1) << 30}) {
    BcnfOptions options;
    options.columns = columns;
    BcnfDecomposition b = bcnfdecompose(in, c, options);
    EXPECT_EQ(b.complete, columns > 12) << columns;
    EXPECT_EQ(b.schemas.size(), columns > 12 ? 5u : 2u) << columns;  // and a key of R
    ASSERT_TRUE(b.lossless);
    Input made = withdecomposition(in, b.schemas);
    ASSERT_TRUE(modellossless(made));
    std::vector<size_t> lost;
    for (size_t d = 0; d < made.dependencies.size(); ++d) {
      if (!modelpreserved(made, d)) lost.push_back(d);
    }
    EXPECT_EQ(b.preservation.lost, lost);
    for (const BcnfNode& node : b.nodes) {
      if (!node.split) continue;
      EXPECT_EQ(modelviolation(in, maskof(node.schema), 4, maskof(node.left), maskof(node.right)),
                "");
    }
  }
}

}  // namespace
}  // namespace lossless
