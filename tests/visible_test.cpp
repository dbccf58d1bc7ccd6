#include "explain/visible.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "writers/json_form.h"
#include "writers/latex_form.h"
#include "writers/page_writer.h"
#include "support/json.h"

namespace lossless {
namespace {

using namespace std::string_literals;

struct Case {
  std::string name, shown;
};

TEST(Visible, EscapesWhatWouldActOnATerminalOrReorderALine) {
  const Case cases[] = {
      {"AB", "AB"},
      {"a\\b", "a\\\\b"},  // a backslash doubled
      {"\\x01", "\\\\x01"},
      {"\x01", "\\x01"},
      {"\\u{2028}", "\\\\u{2028}"},
      {"t\tab", "t\\x09ab"},
      {"\x1B[31m", "\\x1B[31m"},
      {"x\x7Fy", "x\\x7Fy"},
      {"\0"s, "\\x00"},
      {"n\xC3\xA9v", "n\xC3\xA9v"},                // é stays
      {"\xC5\x91\xC5\xB1", "\xC5\x91\xC5\xB1"},    // ő ű stay
      {"n\xE9v", "n\\xE9v"},                        // Latin-1 é
      {"\x9B" "2J", "\\x9B2J"},                     // the 8-bit CSI, a raw byte
      {"\xC2\x9B" "2J", "\\u{009B}2J"},             // U+009B, the CSI, in UTF-8
      {"\xC2\x80\xC2\x9F\xC2\xA1", "\\u{0080}\\u{009F}\xC2\xA1"},  // C1 ends at U+009F
      {"a\xE2\x80\xAE" "b", "a\\u{202E}b"},         // U+202E, right-to-left override
      {"\xE2\x80\xAA\xE2\x80\xAD", "\\u{202A}\\u{202D}"},
      {"\xE2\x81\xA6\xE2\x81\xA9", "\\u{2066}\\u{2069}"},
      {"a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\\u{2028}b\\u{2029}"},  // line, paragraph separator
      {"\xE2\x80\x8B\xE2\x80\x8F\xD8\x9C", "\\u{200B}\\u{200F}\\u{061C}"},
      {"\xEF\xBB\xBF" "A", "\\u{FEFF}A"},
      {"\xE2\x81\xA0\xE2\x81\xA5\xE2\x81\xAF", "\\u{2060}\\u{2065}\\u{206F}"},
      {"so\xC2\xAD" "ft", "so\\u{00AD}ft"},         // the soft hyphen
      {"\xF3\xA0\x80\x81", "\\u{E0001}"},           // a tag, past the BMP
      {"a\xC2\xA0" "b\xE3\x80\x80", "a\\u{00A0}b\\u{3000}"},  // spaces but U+0020
      {"a\xE2\x80\xA6", "a\\u{2026}"},              // the ellipsis a cut shows
      // Their neighbours stay.
      {"\xE2\x80\xA7\xE2\x80\xB0\xE2\x81\x9E\xE2\x81\xB0", "\xE2\x80\xA7\xE2\x80\xB0\xE2\x81\x9E\xE2\x81\xB0"},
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

TEST(Visible, ALongNameShowsByItsStartLengthAndHash) {
  EXPECT_EQ(shownname(std::string(LONGNAME, 'x')), std::string(LONGNAME, 'x'));
  // The hash is FNV-1a of 32 bits, the same on every platform.
  EXPECT_EQ(shownname(std::string(LONGNAME + 1, 'x')),
            std::string(NAMESTART, 'x') + "\xE2\x80\xA6 (49 B, #90663c47)");
  EXPECT_EQ(shownname(std::string(10 << 20, 'y')),
            std::string(NAMESTART, 'y') + "\xE2\x80\xA6 (10485760 B, #303c9dc5)");
  // Short in bytes but long when shown: escapes count as shown.
  std::string s = shownname(std::string(20, '\t'));
  EXPECT_EQ(s.substr(0, s.find(" (")), visible(std::string(6, '\t')) + "\xE2\x80\xA6");
  EXPECT_EQ(s.substr(s.find(" (")).substr(0, 9), " (20 B, #");
  // Neither an escape nor a character is cut in two.
  std::string accents;
  for (int k = 0; k < 30; ++k) accents += "\xC3\xA9";
  s = shownname(accents);
  EXPECT_EQ(s.substr(0, s.find(" (")), accents.substr(0, NAMESTART) + "\xE2\x80\xA6");
  s = shownname("x" + std::string(60, '\x01'));
  EXPECT_EQ(s.substr(0, s.find(" (")), "x" + visible(std::string(5, '\x01')) + "\xE2\x80\xA6");
  s = shownname(std::string(30, '\\'));
  EXPECT_EQ(s.substr(0, s.find(" (")), std::string(NAMESTART, '\\') + "\xE2\x80\xA6");
  // A name of nothing but stray bytes still shows its start.
  s = shownname(std::string(300, '\x80'));
  EXPECT_EQ(s.substr(0, s.find(" (")), visible(std::string(6, '\x80')) + "\xE2\x80\xA6");
  for (const std::string& n : {accents + accents, std::string(1000, '\xE9'),
                               std::string(100, 'a') + "\xE2\x80\xAE"}) {
    std::string shown = shownname(n);
    EXPECT_FALSE(hasinvalidutf8(shown)) << shown;
    EXPECT_LE(shown.size(), NAMESTART + 30) << shown;
  }
  // Of the same start and length, two names differ by the hash; and the
  // form a long name is cut to, typed as a name, shows otherwise.
  std::string one = std::string(60, 'N') + "1", two = std::string(60, 'N') + "2";
  EXPECT_NE(shownname(one), shownname(two));
  EXPECT_EQ(shownname(one).substr(0, NAMESTART), shownname(two).substr(0, NAMESTART));
  EXPECT_NE(shownname(shownname(one)), shownname(one));
}

TEST(Visible, WidthCountsCharacters) {
  EXPECT_EQ(visiblewidth("abc"), 3u);
  EXPECT_EQ(visiblewidth("n\xC3\xA9v"), 3u);
  EXPECT_EQ(visiblewidth(visible("n\xE9v")), 6u);
  EXPECT_EQ(visiblewidth("\xE2\x80\xA6"), 1u);
}

// What a browser shows of a piece of the page: the references read, and
// spaces in a row (not &nbsp;) folded into one.
std::string rendered(const std::string& html) {
  static const std::pair<const char*, const char*> REFERENCES[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"},
      {"&nbsp;", "\xC2\xA0"}};
  std::string out;
  for (size_t i = 0; i < html.size();) {
    bool matched = false;
    for (const auto& r : REFERENCES) {
      if (html.compare(i, std::strlen(r.first), r.first) == 0) {
        out += r.second;
        i += std::strlen(r.first);
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (html[i] != ' ' || out.empty() || out.back() != ' ') out += html[i];
    ++i;
  }
  return out;
}

// What pdflatex prints of a piece of a document as latexform writes it:
// the commands as the characters they print, ~ as a space, spaces in a
// row as one, and the T1 ligatures of what is left next to each other.
std::string printed(const std::string& latex) {
  static const std::pair<const char*, const char*> COMMANDS[] = {
      {"\\textbackslash{}", "\\"}, {"\\textasciicircum{}", "^"}, {"\\textasciitilde{}", "~"},
      {"\\textless{}", "<"},       {"\\textgreater{}", ">"},     {"\\textbar{}", "|"},
      {"\\textquotedbl{}", "\""},  {"\\textquotesingle{}", "'"}, {"\\textasciigrave{}", "`"},
      {"\\ldots{}", "\xE2\x80\xA6"}, {"{[}", "["}, {"{]}", "]"}, {"{}", ""}, {"\\{", "{"},
      {"\\}", "}"}, {"\\$", "$"}, {"\\&", "&"}, {"\\#", "#"}, {"\\_", "_"}, {"\\%", "%"}};
  std::string out;
  char last = 0;  // the last character written as itself, for ligatures
  for (size_t i = 0; i < latex.size();) {
    bool matched = false;
    for (const auto& c : COMMANDS) {
      if (latex.compare(i, std::strlen(c.first), c.first) == 0) {
        out += c.second;
        i += std::strlen(c.first);
        matched = true;
        last = 0;
        break;
      }
    }
    if (matched) continue;
    char ch = latex[i++];
    EXPECT_NE(ch, '\\') << "a command printed() does not know in " << latex;
    if (ch == '~') {
      out += "\xC2\xA0";
      last = 0;
    } else if (ch == ' ' && last == ' ') {
    } else if ((ch == '-' && last == '-') || (ch == ',' && last == ',')) {
      out += ch == '-' ? "\xE2\x80\x93" : "\xE2\x80\x9E";  // -- and ,, ligatures
      last = 0;
    } else {
      out += ch;
      last = ch;
    }
  }
  return out;
}

// Every form a name takes in the outputs as a reader gets it: the text's,
// the page's as shown, the LaTeX document's as printed, and the JSON
// string's value.
std::vector<std::string> forms(const std::string& name) {
  std::string shown = shownname(name), json;
  appendjsonstring(json, shown);
  Json value;
  std::string error;
  EXPECT_TRUE(parsejson(json, value, error)) << error;
  return {shown, rendered(pageform(shown)), printed(latexform(shown)), value.string};
}

// Two names never show alike, in any output: brute force over names drawn
// from pieces that come near each other's escapes (a backslash, x, u,
// braces, hex digits, the control 0x01, the line separator and its bytes
// alone, the ellipsis, spaces of both kinds, LaTeX's ligatures), and over
// long names of one start and one length.
TEST(Visible, DistinctNamesNeverShowAlike) {
  const std::vector<std::string> pieces = {
      "\\", "x", "u", "{", "}", "0", "1", "2", "8", "A", " ", "-", ",", ".", "~", "&",
      "\x01", "\xE2\x80\xA8", "\xE2\x80\xA6", "\xC2\xA0", "\xC2\xAD", "\xE2", "\x80", "\xA8",
      "\xC2", "\xE9", "\\x01", "\\u{2028}", "\\\\", "\xEF\xBB\xBF", "\xE2\x80\xAE", "..."};
  std::mt19937 rng(29);
  std::vector<std::string> names;
  for (int k = 0; k < 200000; ++k) {
    std::string n;
    for (int p = std::uniform_int_distribution<int>(0, 6)(rng); p > 0; --p) {
      n += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(rng)];
    }
    names.push_back(n);
  }
  // Long names of 80 bytes with a start of 40 N: they show alike but for
  // the hash. And the forms they are cut to, typed as names.
  const std::string bytes = "\\x01u{} \xE2\x80\xA8\xA6";
  for (int k = 0; k < 3000; ++k) {
    std::string n(40, 'N');
    while (n.size() < 80) n += bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(rng)];
    names.push_back(n);
    if (k < 100) names.push_back(shownname(n));
    if (k < 100) names.push_back(printed(latexform(shownname(n))));
  }
  const char* const OUTPUT[] = {"text", "page", "LaTeX", "JSON"};
  std::vector<std::unordered_map<std::string, std::string>> seen(4);
  size_t alike = 0;
  for (const std::string& n : names) {
    std::vector<std::string> f = forms(n);
    for (size_t o = 0; o < f.size(); ++o) {
      auto [at, added] = seen[o].emplace(f[o], n);
      if (added || at->second == n) continue;
      if (++alike <= 5) {
        ADD_FAILURE() << OUTPUT[o] << " shows [" << visible(n) << "] as it shows ["
                      << visible(at->second) << "]: " << f[o];
      }
    }
  }
  EXPECT_EQ(alike, 0u);
}

}  // namespace
}  // namespace lossless
