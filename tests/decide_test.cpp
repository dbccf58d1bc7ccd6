#include "chase/decide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "chase/report.h"
#include "support/generators.h"
#include "support/reference_chase.h"

namespace lossless {
namespace {

const std::string LOSSLESS = "vesztes\xE9gmentes";
const std::string LOSSY = "vesztes\xE9ges";

// A report that keeps what it was given and what it held at each flush.
class Recorded : public std::streambuf {
 public:
  std::string bytes;
  std::vector<std::string> flushed;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) bytes += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    bytes.append(s, static_cast<size_t>(n));
    return n;
  }
  int sync() override {
    flushed.push_back(bytes);
    return 0;
  }
};

// A report that takes nothing.
class Refusing : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// The report of lossless for text, and the verdict.
bool decided(const std::string& text, std::string& report, std::vector<std::string>& flushed) {
  std::istringstream in(text);
  Input input = readinput(in);
  Recorded sink;
  std::ostream out(&sink);
  bool lossless = decide(input, out);
  EXPECT_TRUE(out.good()) << text;
  report = sink.bytes;
  flushed = sink.flushed;
  return lossless;
}

// The echo, flushed once and alone, then the verdict, unflushed.
TEST(Decide, EchoFlushedThenTheVerdict) {
  struct Case {
    const char* what;
    std::string input;
    std::string echo;
    bool lossless;
  } cases[] = {
      {"the worked example", "W,X\nY,Z\nW,X,Y\n\nW->Z\nY->Z\n", "W,X\nY,Z\nW,X,Y\n\nW->Z\nY->Z\n\n",
       true},
      {"lossy", "X,Y\nY,Z\n\nZ->Y\n", "X,Y\nY,Z\n\nZ->Y\n\n", false},
      {"a step stopped at a full row", "EID, Name\nEID, Dept\n\nEID -> Name, Dept\n",
       "EID,Name\nEID,Dept\n\nEID->Name,Dept\n\n", true},
      {"an empty input", "", "\n\n", false},
      {"no dependencies, one schema", "A,B\n", "A,B\n\n\n", true},
  };
  for (const Case& c : cases) {
    std::string report;
    std::vector<std::string> flushed;
    EXPECT_EQ(decided(c.input, report, flushed), c.lossless) << c.what;
    EXPECT_EQ(report, c.echo + (c.lossless ? LOSSLESS : LOSSY)) << c.what;
    EXPECT_EQ(flushed, std::vector<std::string>{c.echo}) << c.what;
  }
}

// The verdict of random inputs is the pairwise chase's.
TEST(Decide, SameVerdictAsThePairwiseChase) {
  std::mt19937 rng(99);
  for (int round = 0; round < 1000; ++round) {
    Input input = randominput(rng);
    Dense t = modeltableau(input.decomposition, input.attributes);
    modelchase(t, input.attributes, input.dependencies);
    bool want = false;
    for (size_t i = 0; i < t.rows && t.cols > 0 && !want; ++i) {
      want = std::all_of(t.cells.begin() + static_cast<std::ptrdiff_t>(i * t.cols),
                         t.cells.begin() + static_cast<std::ptrdiff_t>((i + 1) * t.cols),
                         [](int32_t v) { return v == DISTINGUISHED; });
    }
    std::ostringstream out;
    ASSERT_EQ(decide(input, out), want) << "round " << round << ": " << showinput(input);
    std::ostringstream echo;
    echoinput(echo, input.decomposition, input.dependencies);
    ASSERT_EQ(out.str(), echo.str() + (want ? LOSSLESS : LOSSY)) << "round " << round;
  }
}

// A report that cannot be written changes nothing of the decision: the
// verdict is returned, and the failure is in the stream's state.
TEST(Decide, AFailedWriteShowsInTheStreamOnly) {
  std::istringstream in("X,Y\nY,Z\n\nY->Z\n");
  Input input = readinput(in);
  Refusing sink;
  std::ostream out(&sink);
  EXPECT_TRUE(decide(input, out));
  EXPECT_TRUE(out.bad());
}

}  // namespace
}  // namespace lossless
