#include "explain.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "model.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

std::string text(const std::string& input) {
  std::ostringstream out;
  explain(parse(input), out, nullptr);
  return out.str();
}

std::string page(const std::string& input) {
  std::ostringstream out, html;
  explain(parse(input), out, &html);
  return html.str();
}

TEST(Explain, WorkedExample) {
  EXPECT_EQ(text("W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n"), WORKEDEXPLANATION);
}

TEST(Explain, FirstReportExample) {
  EXPECT_EQ(text("X, Y\nY ,Z\n\nY -> Z\n"),
            "2 schemas, 3 attributes, 1 dependency\n"
            "initial tableau\n"
            "row  X   Y   Z   schema\n"
            "1    a   a   b1  X,Y\n"
            "2    b2  a   a   Y,Z\n"
            "pass 1\n"
            "  Y->Z: rows 2 and 1 agree on Y; Z: b1 becomes a (rows 1)\n"
            "row 1 is all a\n"
            "final tableau\n"
            "row  X   Y   Z   schema\n"
            "1    a   a   a   X,Y\n"
            "2    b2  a   a   Y,Z\n"
            "verdict: lossless\n");
}

TEST(Explain, SecondReportExampleIsLossyWithACounterexample) {
  EXPECT_EQ(text("\nX,Y\nY,Z\n\n\nX,Y->Z\nZ->X"),
            "2 schemas, 3 attributes, 2 dependencies\n"
            "initial tableau\n"
            "row  X   Y   Z   schema\n"
            "1    a   a   b1  X,Y\n"
            "2    b2  a   a   Y,Z\n"
            "pass 1\n"
            "no dependency changes the tableau\n"
            "final tableau\n"
            "row  X   Y   Z   schema\n"
            "1    a   a   b1  X,Y\n"
            "2    b2  a   a   Y,Z\n"
            "verdict: lossy\n"
            "counterexample: read the final tableau as a relation r, one tuple per row, "
            "each symbol a value\n"
            "  r satisfies every dependency\n"
            "  row N holds a in every column of schema N, so the join of the projections "
            "of r onto the schemas holds (a,a,a)\n"
            "  no row of r is (a,a,a): the join of the projections is more than r\n");
}

TEST(Explain, SaysHowEachDependencyWasUnderstood) {
  std::string t = text("W,X\nW,Y\nZ\n\nW,Q->Z\nQ->Z\n->Y\nW->\nW->Q,R\n");
  for (const char* want :
       {"note: Q is in no schema: W,Q->Z is applied as W->Z\n",
        "note: Q is in no schema: Q->Z never applies\n",
        "note: ->Y has no left side, so it never applies\n",
        "note: W-> has no right side, so it changes nothing\n",
        "note: Q,R are in no schema: W->Q,R changes nothing\n",
        // The step names the dependency as written, the columns as applied.
        "  W,Q->Z: rows 1 and 2 agree on W; Z: b2 becomes b1 (rows 2)\n", "pass 2\n"}) {
    EXPECT_NE(t.find(want), std::string::npos) << want << "in:\n" << t;
  }
}

TEST(Explain, EdgeCasesSayWhatTheyAre) {
  struct Case {
    const char* input;
    std::vector<const char*> want;
  } cases[] = {
      {"", {"0 schemas, 0 attributes, 0 dependencies\n",
            "no schemas: the tableau has no rows\n", "verdict: lossy\n",
            "with no schemas no row can be all a\n"}},
      {",\n,A\n\nA->B\n", {"no attributes: the tableau has no columns\n",
                          "verdict: lossy\n", "with no attributes no row can be all a\n"}},
      {"A,B\nB\n", {"no dependencies: the chase changes nothing\n",
                   "row 1 is all a\nfinal tableau\n", "verdict: lossless\n"}},
  };
  for (const Case& c : cases) {
    std::string t = text(c.input);
    for (const char* w : c.want) {
      EXPECT_NE(t.find(w), std::string::npos) << "input [" << c.input << "]: " << w << "in:\n" << t;
    }
  }
}

TEST(Explain, ColumnsAlignByCharactersNotBytes) {
  // "é" is two bytes in UTF-8 and one character on the terminal.
  EXPECT_NE(text("\xC3\xA9t\xC3\xA9,B\nB\n").find("row  B   \xC3\xA9t\xC3\xA9  schema\n"),
            std::string::npos);
  // In Latin-1 every byte is a character.
  EXPECT_NE(text("\xE9t\xE9,B\nB\n").find("row  B   \xE9t\xE9  schema\n"), std::string::npos);
}

TEST(Explain, PageEscapesNamesAndDeclaresTheirEncoding) {
  std::string hostile = "<img src=x onerror=alert(1)>";
  std::string h = page(hostile + ",\"q\"&'\n\"q\"&'\n\n\"q\"&'->" + hostile + "\n");
  EXPECT_EQ(h.find("<img"), std::string::npos);
  EXPECT_NE(h.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_NE(h.find("&quot;q&quot;&amp;&#39;"), std::string::npos);
  EXPECT_NE(h.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page("\xE9,B\nB\n").find("<meta charset=\"windows-1252\">"), std::string::npos);
  // Self-contained: nothing is fetched, nothing runs.
  for (const char* never : {"<script", "<link", "src=\"", "href=\"", "url("}) {
    EXPECT_EQ(h.find(never), std::string::npos) << never;
  }
}

TEST(Explain, PageMarksChangedCellsAndTheFullRow) {
  std::string h = page("W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n");
  // After the second step rows 1 and 3 turned a in column Z.
  EXPECT_NE(h.find("<td class=\"a\">a</td><td class=\"schema\">Y,Z"), std::string::npos);
  EXPECT_NE(h.find("<td class=\"a changed\">a</td><td class=\"schema\">W,X</td>"),
            std::string::npos);
  EXPECT_NE(h.find("<td class=\"changed\">b1</td><td class=\"schema\">W,X,Y</td>"),
            std::string::npos);
  EXPECT_NE(h.find("<tr class=\"full\"><th>3</th>"), std::string::npos);
  EXPECT_NE(h.find("verdict: lossless"), std::string::npos);
  EXPECT_EQ(h.compare(h.size() - 8, 8, "</html>\n"), 0);
}

TEST(Explain, LargeTableauxAreNotRepeatedOnThePage) {
  std::string in;
  for (int i = 0; i < 41; ++i) in += "K,A" + std::to_string(i) + "\n";
  in += "\nK->A0\n";
  std::string h = page(in);
  EXPECT_NE(h.find("too many to repeat after every step"), std::string::npos);
  EXPECT_NE(h.find("<ol class=\"steps\">"), std::string::npos);
  // The initial and the final tableau only.
  size_t tables = 0;
  for (size_t p = h.find("<table>"); p != std::string::npos; p = h.find("<table>", p + 1)) ++tables;
  EXPECT_EQ(tables, 2u);
}

// Found by the fuzzer: "A->" (no right side) and "A-> ," (a right side of
// one empty name) are written alike; the step is the second one's.
TEST(Explain, DependenciesWrittenAlike) {
  std::string in = "A, \nA,B\n\nA->\nA-> ,\n";
  std::string t = text(in);
  EXPECT_NE(t.find("  A->: rows 1 and 2 agree on A; : b2 becomes a (rows 2)\n"),
            std::string::npos) << t;
  EXPECT_EQ(checkexplanation(parse(in), t), "");
}

// Random inputs: the printed steps, replayed on the printed initial
// tableau, are each justified and end in the printed final tableau, and the
// verdict is the tool's.
TEST(Explain, PrintedStepsReplayToThePrintedResult) {
  std::mt19937 rng(2024);
  const char* pool[] = {"A", "B", "C", "D", "E", "F", "G", "Q", "a b"};
  for (int round = 0; round < 3000; ++round) {
    std::string in;
    size_t rows = 1 + rng() % 10, names = 2 + rng() % 6;
    for (size_t i = 0; i < rows; ++i) {
      size_t k = 1 + rng() % 4;
      for (size_t j = 0; j < k; ++j) in += std::string(j ? "," : "") + pool[rng() % names];
      in += "\n";
    }
    in += "\n";
    size_t deps = rng() % 8;
    for (size_t d = 0; d < deps; ++d) {
      size_t l = rng() % 4, r = rng() % 4;
      for (size_t j = 0; j < l; ++j) in += std::string(j ? "," : "") + pool[rng() % 9];
      in += "->";
      for (size_t j = 0; j < r; ++j) in += std::string(j ? "," : "") + pool[rng() % 9];
      in += "\n";
    }
    ASSERT_EQ(checkexplanation(parse(in), text(in)), "") << "input:\n" << in << "\noutput:\n"
                                                         << text(in);
  }
}

// The check above would pass anything if it read nothing: each of these
// spoilt explanations of the worked example must fail it.
TEST(Explain, TheCheckCatchesWrongExplanations) {
  std::string in = "W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n";
  std::string good = text(in);
  ASSERT_EQ(checkexplanation(parse(in), good), "");
  struct Spoil {
    const char* from;
    const char* to;
  } spoils[] = {
      {"rows 1 and 3 agree", "rows 1 and 2 agree"},     // rows that do not agree
      {"b3 becomes b1 (rows 3)", "b3 becomes b2 (rows 3)"},  // a symbol not held
      {"(rows 1, 3)", "(rows 3)"},                      // a changed row left out
      {"3    a   a   a   a   W,X,Y", "3    a   a   a   b3  W,X,Y"},  // final differs
      {"verdict: lossless", "verdict: lossy"},
      {"row 3 is all a", "row 1 is all a"},
      // Not numbers where numbers belong (the fuzzer's find): an error, no throw.
      {"rows 1 and 3 agree", "rows one and 3 agree"},
      {"(rows 1, 3)", "(rows 1, x)"},
  };
  for (const Spoil& s : spoils) {
    std::string bad = good;
    size_t at = bad.rfind(s.from);
    ASSERT_NE(at, std::string::npos) << s.from;
    bad.replace(at, std::string(s.from).size(), s.to);
    EXPECT_NE(checkexplanation(parse(in), bad), "") << s.from << " -> " << s.to;
  }
}

}  // namespace
}  // namespace lossless
