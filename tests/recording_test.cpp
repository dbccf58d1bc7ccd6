// An explanation kept and written again: in any language and into any
// output it is byte for byte a fresh run's, at every step bound, from the
// one run of the chase that made it, without the input.

#include "explain/recording.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "explain/explain.h"
#include "explain/gather.h"
#include "writers/page_writer.h"
#include "writers/text_writer.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// Schemas Ai,Ai+1 for i < n and the dependencies Ai+1->Ai: each pass
// carries the a of the last column one link further, on every row.
std::string chain(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += "A" + std::to_string(i) + ",A" + std::to_string(i + 1) + "\n";
  }
  s += "\n";
  for (size_t i = 0; i < n; ++i) {
    s += "A" + std::to_string(i + 1) + "->A" + std::to_string(i) + "\n";
  }
  return s;
}

struct Case {
  const char* name;
  std::string input;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"worked", "W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n"},
      {"lossy", "ENAME, PLOCATION\nSSN, PNUMBER, HOURS, PNAME, PLOCATION\n\nSSN->ENAME\n"
                "PNUMBER->PNAME,PLOCATION\nSSN,PNUMBER->HOURS\n"},
      {"notes", "\xEF\xBB\xBF" "A,B\nB->C\nB,C\n\nB->C\nX->A\nA,Q->C\n->B\nC->\n"},
      {"empty", ""},
      {"noattributes", ",\n,A\n\nA->B\n"},
      {"repeated", "A,B\nB,C\nC,D\nA,D\nB,D\n\nA->B\nB->C\nC->D\nD->A\n"},
      // Printable, and of more step lines than the page shows.
      {"chain59", chain(59)},
      // Too large to print: past the lines shown, the fastest order.
      {"chain250", chain(250)},
  };
  return all;
}

const size_t BOUNDS[] = {10000, 0, 1, 7, 1500, SIZE_MAX};

struct Written {
  std::string text, page;
  bool lossless = false;
};

Written fresh(const std::string& input, ExplainOptions options) {
  Written w;
  std::ostringstream text, page;
  w.lossless = explain(parse(input), text, &page, options);
  w.text = text.str();
  w.page = page.str();
  return w;
}

Written again(const Explanation& kept, Language language) {
  Written w;
  std::ostringstream text, page;
  w.lossless = rewrite(kept, {{"page", &page}, {"text", &text}}, language);
  w.text = text.str();
  w.page = page.str();
  return w;
}

// Where two outputs part, for a message short enough to read.
std::string difference(const std::string& got, const std::string& want) {
  if (got == want) return "";
  size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  size_t from = at < 200 ? 0 : at - 200;
  return "differ at byte " + std::to_string(at) + " of " + std::to_string(got.size()) + "/" +
         std::to_string(want.size()) + ":\n--- got\n" + got.substr(from, 400) +
         "\n--- want\n" + want.substr(from, 400);
}

TEST(KeptExplanation, WrittenAgainIsAFreshRunInEveryLanguage) {
  for (const Case& c : cases()) {
    for (size_t bound : BOUNDS) {
      for (Language from : languages()) {
        SCOPED_TRACE(std::string(c.name) + ", --steps " + std::to_string(bound) + ", kept in " +
                     from.code());
        ExplainOptions options;
        options.language = from;
        options.steps = bound;
        options.file = filefacts(c.input);
        Explanation kept;
        {
          // The input is gone before the explanation is written again.
          Input input = parse(c.input);
          std::ostringstream text, page;
          bool verdict = explain(input, {{"text", &text}, {"page", &page}}, options, &kept);
          Written first = fresh(c.input, options);
          EXPECT_EQ(verdict, first.lossless);
          EXPECT_EQ(difference(text.str(), first.text), "");
          EXPECT_EQ(difference(page.str(), first.page), "");
        }
        for (Language to : languages()) {
          SCOPED_TRACE(std::string("written again in ") + to.code());
          options.language = to;
          Written want = fresh(c.input, options);
          Written got = again(kept, to);
          EXPECT_EQ(got.lossless, want.lossless);
          EXPECT_EQ(difference(got.text, want.text), "");
          EXPECT_EQ(difference(got.page, want.page), "");
        }
      }
    }
  }
}

// The one run of the chase that gather is tells every writer at once:
// writers of both formats in different languages and a recording, each
// at its own bound, get what a run of their own would have given them.
TEST(KeptExplanation, OneChaseTellsEveryWriter) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    ExplainOptions english, hungarian;
    english.steps = hungarian.steps = 25;
    hungarian.language = Language::hungarian;
    std::ostringstream text, page, hutext;
    std::unique_ptr<Writer> writers[] = {maketextwriter(text, Language::english),
                                         makepagewriter(page, Language::hungarian),
                                         maketextwriter(hutext, Language::hungarian)};
    Recording recording(25);
    std::vector<Channel> channels = {{*writers[0], 25}, {*writers[1], 25}, {*writers[2], 25},
                                     {recording, 25}};
    bool verdict = gather(parse(c.input), FileFacts(), channels);
    Written en = fresh(c.input, english), hu = fresh(c.input, hungarian);
    EXPECT_EQ(verdict, en.lossless);
    EXPECT_EQ(difference(text.str(), en.text), "");
    EXPECT_EQ(difference(page.str(), hu.page), "");
    EXPECT_EQ(difference(hutext.str(), hu.text), "");
    // A smaller bound, from the recording: the same as a run of its own
    // where the chase keeps the pass order to the end, which it leaves past
    // the greatest bound only when the tableau is too large to show.
    if (c.name == std::string("chain250")) continue;
    std::ostringstream replayed;
    std::unique_ptr<Writer> pagewriter = makepagewriter(replayed, Language::hungarian);
    recording.replay(*pagewriter, 7);
    hungarian.steps = 7;
    EXPECT_EQ(difference(replayed.str(), fresh(c.input, hungarian).page), "");
  }
}

// What a writer is told at the end, kept to be looked at.
class EndingSeen : public Writer {
 public:
  void begin(const Opening& opening) override { dependencies = opening.shown.echoes.size(); }
  void pass(size_t) override {}
  void step(const StepLine&) override {}
  void end(const Ending& ending, const More&) override { lines = ending.checks.inputlines.size(); }
  size_t dependencies = 0, lines = 0;
};

// The input's lines are kept, one per dependency line, only for an output
// that writes them back; kept, the explanation writes them back as a fresh
// run does.
TEST(KeptExplanation, InputLinesOnlyForAFileOfThem) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    for (bool inputlines : {false, true}) {
      EndingSeen seen;
      std::vector<Channel> channels = {{seen, 10}};
      gather(parse(c.input), FileFacts(), channels, Sections(), Sections(), inputlines);
      EXPECT_EQ(seen.lines, inputlines ? seen.dependencies : 0);
    }
    std::ostringstream text, file, fresh;
    Explanation kept;
    explain(parse(c.input), {{"text", &text}}, ExplainOptions(), &kept);
    rewrite(kept, {{"3nf", &file}}, Language::english);
    explain(parse(c.input), {{"3nf", &fresh}});
    EXPECT_EQ(difference(file.str(), fresh.str()), "");
  }
}

TEST(KeptExplanation, OutputsByName) {
  EXPECT_TRUE(isformat("text"));
  EXPECT_TRUE(isformat("page"));
  EXPECT_FALSE(isformat("Text"));
  EXPECT_FALSE(isformat(""));
  Input input = parse(cases()[0].input);
  std::ostringstream out;
  EXPECT_THROW(explain(input, {{"text", &out}, {"pdf", &out}}), std::invalid_argument);
  EXPECT_EQ(out.str(), "");  // nothing is written before every name is known
  Explanation none;
  EXPECT_THROW(rewrite(none, {{"text", &out}}, Language::english), std::invalid_argument);
  Explanation kept;
  // An output to no stream is not written; the explanation is still kept.
  EXPECT_TRUE(explain(input, {{"text", nullptr}}, ExplainOptions(), &kept));
  EXPECT_THROW(rewrite(kept, {{"text", &out}, {"pdf", &out}}, Language::english),
               std::invalid_argument);
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(rewrite(kept, {{"text", &out}}, Language::english));
  EXPECT_EQ(out.str(), fresh(cases()[0].input, ExplainOptions()).text);
  // Moved, it is still the same explanation.
  Explanation moved = std::move(kept);
  std::ostringstream again;
  EXPECT_TRUE(rewrite(moved, {{"text", &again}}, Language::english));
  EXPECT_EQ(again.str(), out.str());
}

}  // namespace
}  // namespace lossless
