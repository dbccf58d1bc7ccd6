#include "explain/visible.h"

#include <gtest/gtest.h>

#include <string>

namespace lossless {
namespace {

using namespace std::string_literals;

struct Case {
  std::string name, shown;
};

TEST(Visible, EscapesWhatWouldActOnATerminalOrReorderALine) {
  const Case cases[] = {
      {"AB", "AB"},
      {"a\\b", "a\\b"},  // a backslash stays
      {"t\tab", "t\\x09ab"},
      {"\x1B[31m", "\\x1B[31m"},
      {"x\x7Fy", "x\\x7Fy"},
      {"\0"s, "\\x00"},
      {"n\xC3\xA9v", "n\xC3\xA9v"},                // é stays
      {"\xC5\x91\xC5\xB1", "\xC5\x91\xC5\xB1"},    // ő ű stay
      {"n\xE9v", "n\\xE9v"},                        // Latin-1 é
      {"\x9B" "2J", "\\x9B2J"},                     // the 8-bit CSI, a raw byte
      {"\xC2\x9B" "2J", "\\xC2\\x9B2J"},            // U+009B, the CSI, in UTF-8
      {"\xC2\x80\xC2\x9F\xC2\xA0", "\\xC2\\x80\\xC2\\x9F\xC2\xA0"},  // C1 ends at U+009F
      {"a\xE2\x80\xAE" "b", "a\\xE2\\x80\\xAEb"},   // U+202E, right-to-left override
      {"\xE2\x80\xAA\xE2\x80\xAD", "\\xE2\\x80\\xAA\\xE2\\x80\\xAD"},
      {"\xE2\x81\xA6\xE2\x81\xA9", "\\xE2\\x81\\xA6\\xE2\\x81\\xA9"},  // U+2066, U+2069
      {"\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",  // their neighbours stay
       "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
      {"\xC0\xAF", "\\xC0\\xAF"},          // overlong
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},      // U+1F600 stays
      {"\xE2\x82", "\\xE2\\x82"},                    // cut short
  };
  for (const Case& c : cases) {
    EXPECT_EQ(visible(c.name), c.shown) << "name: " << c.name;
    EXPECT_FALSE(hasinvalidutf8(visible(c.name))) << "name: " << c.name;
  }
  EXPECT_TRUE(hasinvalidutf8("n\xE9v"));
  EXPECT_TRUE(hasinvalidutf8("\xE2\x82"));
  EXPECT_FALSE(hasinvalidutf8("n\xC3\xA9v\xC2\x9B"));
}

TEST(Visible, ALongNameShowsByItsStartAndLength) {
  EXPECT_EQ(shownname(std::string(LONGNAME, 'x')), std::string(LONGNAME, 'x'));
  EXPECT_EQ(shownname(std::string(LONGNAME + 1, 'x')),
            std::string(NAMESTART, 'x') + "\xE2\x80\xA6 (49 B)");
  EXPECT_EQ(shownname(std::string(10 << 20, 'y')),
            std::string(NAMESTART, 'y') + "\xE2\x80\xA6 (10485760 B)");
  // Short in bytes but long when shown: escapes count as shown.
  EXPECT_EQ(shownname(std::string(20, '\t')),
            visible(std::string(6, '\t')) + "\xE2\x80\xA6 (20 B)");
  // Neither an escape nor a character is cut in two.
  std::string accents;
  for (int k = 0; k < 30; ++k) accents += "\xC3\xA9";
  EXPECT_EQ(shownname(accents), accents.substr(0, NAMESTART) + "\xE2\x80\xA6 (60 B)");
  EXPECT_EQ(shownname("x" + std::string(60, '\x01')),
            "x" + visible(std::string(5, '\x01')) + "\xE2\x80\xA6 (61 B)");
  // A name of nothing but stray bytes still shows its start.
  EXPECT_EQ(shownname(std::string(300, '\x80')),
            visible(std::string(6, '\x80')) + "\xE2\x80\xA6 (300 B)");
  for (const std::string& n : {accents + accents, std::string(1000, '\xE9'),
                               std::string(100, 'a') + "\xE2\x80\xAE"}) {
    std::string s = shownname(n);
    EXPECT_FALSE(hasinvalidutf8(s)) << s;
    EXPECT_LE(s.size(), NAMESTART + 20) << s;
  }
}

TEST(Visible, WidthCountsCharacters) {
  EXPECT_EQ(visiblewidth("abc"), 3u);
  EXPECT_EQ(visiblewidth("n\xC3\xA9v"), 3u);
  EXPECT_EQ(visiblewidth(visible("n\xE9v")), 6u);
  EXPECT_EQ(visiblewidth("\xE2\x80\xA6"), 1u);
}

}  // namespace
}  // namespace lossless
