/*
 * Pins down, byte for byte, what the echo of an input and the verdict after it put on a stream.
 * Expected strings are written out by hand for the layout; the flush test instead takes its
 * expected text from the same echo into a string stream, so it relies on the layout test for the
 * bytes themselves.
 */
#include "chase/report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace lossless {
namespace {

std::string echo(const std::vector<NameList>& dec,
                 const std::vector<Dependency>& deps) {
  std::ostringstream out;
  echoinput(out, dec, deps);
  return out.str();
}

TEST(Echoinput, Layout) {
  // Every schema and dependency ends its own line, and a blank line closes each of the two lists,
  // so no input at all still gives "\n\n". The strings holding a zero byte are built with an
  // explicit length, as a plain literal would be cut there.
  struct Case {
    const char* what;
    std::vector<NameList> dec;
    std::vector<Dependency> deps;
    std::string want;
  } cases[] = {
      {"the first example", {{"X", "Y"}, {"Y", "Z"}}, {{{"Y"}, {"Z"}}},
       "X,Y\nY,Z\n\nY->Z\n\n"},
      {"nothing at all", {}, {}, "\n\n"},
      {"no dependencies", {{"A"}}, {}, "A\n\n\n"},
      {"empty schema", {{"A"}, {}, {"B"}}, {}, "A\n\nB\n\n\n"},
      {"empty names", {{"A", "", "B"}, {"A", ""}, {""}}, {},
       "A,,B\nA,\n\n\n\n"},
      {"empty sides", {{"A"}}, {{{}, {"D"}}, {{"A"}, {}}, {{}, {}}},
       "A\n\n->D\nA->\n->\n\n"},
      {"bytes as they are", {{"a b", "\t", std::string("\0x", 2), "\xE9"}},
       {{{"A", "A"}, {"B->C"}}},
       std::string("a b,\t,\0x,\xE9\n\nA,A->B->C\n\n", 23)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(echo(c.dec, c.deps), c.want) << c.what;
  }
}

TEST(Echoinput, FlushesOnceAfterTheWholeEcho) {
  // A stream whose buffer notes what it held at each flush.
  struct Counting : std::stringbuf {
    // The buffer is never emptied, so each entry is everything written up to that flush.
    std::vector<std::string> flushed;
    int sync() override {
      flushed.push_back(str());
      return 0;
    }
  };
  struct Case {
    const char* what;
    std::vector<NameList> dec;
    std::vector<Dependency> deps;
  } cases[] = {
      {"two schemas, one dependency", {{"A"}, {"B"}}, {{{"A"}, {"B"}}}},
      {"nothing at all", {}, {}},
      {"many lines", std::vector<NameList>(1000, NameList{"A", "B"}),
       std::vector<Dependency>(1000, Dependency{{"A"}, {"B"}})},
  };
  for (const Case& c : cases) {
    Counting buf;
    std::ostream out(&buf);
    echoinput(out, c.dec, c.deps);
    // Must stop the test on failure, since the next check reads entry 0.
    ASSERT_EQ(buf.flushed.size(), 1u) << c.what;
    EXPECT_EQ(buf.flushed[0], echo(c.dec, c.deps)) << c.what << ": flushed whole";
    writeverdict(out, true);
    EXPECT_EQ(buf.flushed.size(), 1u) << c.what << ": the verdict is not flushed";
  }
}

TEST(Writeverdict, IsoLatin1WordWithoutLineEnd) {
  std::ostringstream yes, no;
  writeverdict(yes, true);
  writeverdict(no, false);
  EXPECT_EQ(yes.str(), "vesztes\xE9gmentes");
  // 7 + 1 + 7 bytes: \xE9 is a single byte, where UTF-8 would take two and give 16.
  EXPECT_EQ(yes.str().size(), 15u);
  EXPECT_EQ(no.str(), "vesztes\xE9ges");
  EXPECT_EQ(no.str().size(), 11u);
}

}  // namespace
}  // namespace lossless
