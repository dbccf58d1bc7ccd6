#include "classroom/record_link.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "chase/input.h"
#include "classroom/practice_record.h"

namespace lossless {
namespace {

// The bundled example's record as the page writes it, and as its link
// carries it (encodeURIComponent's form).
const std::string RECORD = "LP1 8108c1a2d5ec87da c0,1,2 c0,1,3 l0.3+1.3";
const std::string ENCODED = "LP1%208108c1a2d5ec87da%20c0%2C1%2C2%20c0%2C1%2C3%20l0.3%2B1.3";
const std::string PAGE = "file:///home/teacher/lossless.html";
const char* const EXAMPLE = "W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n";

// A record, a link (alone, among other parameters, in a query, in other
// text) and texts that give none, each read as the page's link is.
TEST(RecordLink, RecordsAndLinks) {
  struct Case {
    std::string text;
    std::string record;
  } cases[] = {
      // A record is read as it is, whatever follows it.
      {RECORD + "\n", RECORD + "\n"},
      {"\r\n  " + RECORD, "\r\n  " + RECORD},
      {RECORD + " " + PAGE + "#work=LP1", RECORD + " " + PAGE + "#work=LP1"},
      // The page's link, as "copy my work" gives it.
      {PAGE + "#exercise=42&work=" + ENCODED, RECORD},
      {PAGE + "#exercise=42&level=binary&work=" + ENCODED + "\r\n", RECORD},
      {PAGE + "#work=" + ENCODED + "&exercise=42&level=three", RECORD},
      {"https://example.org/lossless.html?lang=hu&work=" + ENCODED + "#exercise=7", RECORD},
      {"https://example.org/lossless.html?lang=hu#exercise=7&work=" + ENCODED, RECORD},
      {"Work of exercise 42:\n\t" + PAGE + "#exercise=42&work=" + ENCODED + "\nThanks.", RECORD},
      // Escapes in either case; a + is a space, as in the address bar.
      {PAGE + "#exercise=1&work=LP1+8108c1a2d5ec87da%20c0%2c1%2c2", "LP1 8108c1a2d5ec87da c0,1,2"},
      {PAGE + "#exercise=1&work=", ""},
      // No work= parameter: the text as it is, for readrecord to refuse.
      {PAGE + "#exercise=42&level=binary", PAGE + "#exercise=42&level=binary"},
      {PAGE + "#exercise=42&homework=" + ENCODED, PAGE + "#exercise=42&homework=" + ENCODED},
      {"work=" + ENCODED, "work=" + ENCODED},
      {"hello", "hello"},
      {"", ""},
  };
  for (const Case& c : cases) {
    LinkedRecord linked = linkedrecord(c.text, false);
    EXPECT_EQ(linked.fault, LinkFault::none) << c.text;
    EXPECT_EQ(linked.record, c.record) << c.text;
  }
  // The link's record reads as the record itself, move for move.
  std::istringstream example(EXAMPLE);
  const Input input = readinput(example);
  std::vector<SessionMove> plain, linked;
  size_t position = 0;
  ASSERT_EQ(readrecord(RECORD, input, plain, position), RecordFault::none);
  ASSERT_EQ(readrecord(linkedrecord(PAGE + "#exercise=42&work=" + ENCODED, false).record, input,
                       linked, position),
            RecordFault::none);
  ASSERT_EQ(linked.size(), plain.size());
  for (size_t k = 0; k < plain.size(); ++k) EXPECT_EQ(writemove(linked[k]), writemove(plain[k]));
}

// A bad escape is refused at its byte in the file; so are two records and
// a link the file's cut may have shortened.
TEST(RecordLink, Refused) {
  const std::string head = PAGE + "#exercise=42&work=LP1";
  struct Case {
    std::string text;
    bool more;
    LinkFault fault;
    size_t position;
    std::string escape;
  } cases[] = {
      {head + "%G0" + "8108c1a2d5ec87da", false, LinkFault::escape, head.size() + 1, "%G0"},
      {head + "%2", false, LinkFault::escape, head.size() + 1, "%2"},
      {head + "%", false, LinkFault::escape, head.size() + 1, "%"},
      {head + "%20%\x01" + "1&level=any", false, LinkFault::escape, head.size() + 4, "%\x01" "1"},
      {head + "&work=" + ENCODED, false, LinkFault::twice, 0, ""},
      {head + " " + PAGE + "?work=" + ENCODED, false, LinkFault::twice, 0, ""},
      {head, true, LinkFault::toolong, 0, ""},
  };
  for (const Case& c : cases) {
    LinkedRecord linked = linkedrecord(c.text, c.more);
    EXPECT_EQ(linked.fault, c.fault) << c.text;
    EXPECT_EQ(linked.position, c.position) << c.text;
    EXPECT_EQ(linked.escape, c.escape) << c.text;
    EXPECT_EQ(linked.record, "") << c.text;
  }
  // A link that ends before the file's cut is whole.
  EXPECT_EQ(linkedrecord(head + "\n", true).record, "LP1");
}

// The record is read no further than one byte past the longest that
// readrecord takes, from a record or from a link.
TEST(RecordLink, Bounded) {
  const std::string spaces(PRACTICERECORDBYTES, ' ');
  EXPECT_EQ(linkedrecord(RECORD + spaces, false).record,
            (RECORD + spaces).substr(0, PRACTICERECORDBYTES + 1));
  std::string encoded;
  for (size_t k = 0; k < PRACTICERECORDBYTES; ++k) encoded += "%20";
  LinkedRecord linked = linkedrecord(PAGE + "#work=" + ENCODED + encoded, false);
  EXPECT_EQ(linked.fault, LinkFault::none);
  EXPECT_EQ(linked.record, (RECORD + spaces).substr(0, PRACTICERECORDBYTES + 1));
  Input input;
  std::vector<SessionMove> moves;
  size_t position = 0;
  EXPECT_EQ(readrecord(linked.record, input, moves, position), RecordFault::toolong);
}

}  // namespace
}  // namespace lossless
