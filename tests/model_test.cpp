// The lists kept per dependency line: each string and each list of
// columns read back as it went in, across the blocks the strings are kept
// in and for a string longer than a block.

#include "explain/model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lossless {
namespace {

TEST(TextList, EveryStringAsItWentIn) {
  // Lengths that fill a block of 64 KiB unevenly, the empty string, and
  // strings longer than a block.
  const size_t lengths[] = {0, 1, 100, 65535, 65536, 65537, 200000, 7, 0, 30000, 40000};
  TextList list;
  std::vector<std::string> want;
  for (size_t round = 0; round < 3; ++round) {
    for (size_t n : lengths) {
      std::string s(n, static_cast<char>('a' + want.size() % 26));
      if (n > 0) s.back() = '!';  // where it ends shows
      want.push_back(s);
      list.push_back(s);
    }
  }
  ASSERT_EQ(list.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(list.view(k), want[k]) << "string " << k << " of " << want[k].size() << " bytes";
    EXPECT_EQ(list[k], want[k]) << "string " << k;
  }
  EXPECT_TRUE(TextList().empty());
}

TEST(ColumnLists, EveryListAsItWentIn) {
  const std::vector<std::vector<int32_t>> lists = {{}, {3}, {0, 1, 2}, {}, {7, 9}, {}};
  ColumnLists kept;
  for (const std::vector<int32_t>& l : lists) kept.push_back(l);
  kept.shrink();
  ASSERT_EQ(kept.size(), lists.size());
  for (size_t k = 0; k < lists.size(); ++k) {
    ColumnRun run = kept[k];
    EXPECT_EQ(std::vector<int32_t>(run.begin(), run.end()), lists[k]) << "list " << k;
    EXPECT_EQ(run.size(), lists[k].size()) << "list " << k;
    EXPECT_EQ(run.empty(), lists[k].empty()) << "list " << k;
  }
}

}  // namespace
}  // namespace lossless
