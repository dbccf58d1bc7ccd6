// The exercise's sections after the verdict: the option that chooses them,
// what each choice writes, and their answers held to the core's and to the
// brute-force model on random inputs. Each section's own sentences are
// analysis_sentences_test.cpp's and design_sentences_test.cpp's.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chase/chase.h"
#include "chase/tableau.h"
#include "explain/explain.h"
#include "explain/sections.h"
#include "support/brute_force.h"
#include "support/explained.h"
#include "support/generators.h"

namespace lossless {
namespace {

// The text has one schema per line, then an empty line, then one dependency per line.
Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

TEST(Sections, SectionsParsed) {
  struct Case {
    const char* list;
    bool ok;
    const char* wrong;  // the value named as wrong
    Sections want;
  } cases[] = {
      {"lossless,preservation,rule,keys,repair", true, "", {true, true, true, true, true}},
      {"repair,keys", true, "", {false, false, false, true, true}},
      {"lossless", true, "", {true, false, false, false, false}},
      {"rule", true, "", {false, false, true, false, false}},
      {"", false, "", {}},
      {"keys,", false, "", {}},
      {",keys", false, "", {}},
      {"keys,keys", false, "keys", {}},
      {"keys,Preservation", false, "Preservation", {}},
      {"lossless,two-schema", false, "two-schema", {}},
      {"keys ,repair", false, "keys ", {}},
  };
  // Names must match exactly: a capital letter or a space before the comma makes a value wrong,
  // and so does a name given twice. An empty item, from an empty list or from a comma at either
  // end, is an error whose wrong value is the empty string.
  for (const Case& c : cases) {
    Sections s;
    // Several of the bad lists begin with a valid "keys", so a parser that stored each name as it
    // read it would set this field before it met the error.
    s.keys = false;  // untouched on an error
    // The question mark is no value that a case expects, so an empty wrong value shows that the
    // parser really wrote it.
    std::string wrong = "?";
    EXPECT_EQ(parsesections(c.list, s, wrong), c.ok) << c.list;
    if (!c.ok) {
      EXPECT_EQ(wrong, c.wrong) << c.list;
      EXPECT_FALSE(s.keys) << c.list;
      continue;
    }
    // All five fields are compared, so a section that the list leaves out has to come out false,
    // not just the listed ones true.
    EXPECT_EQ(s.lossless, c.want.lossless) << c.list;
    EXPECT_EQ(s.preservation, c.want.preservation) << c.list;
    EXPECT_EQ(s.rule, c.want.rule) << c.list;
    EXPECT_EQ(s.keys, c.want.keys) << c.list;
    EXPECT_EQ(s.repair, c.want.repair) << c.list;
  }
}

// The sections chosen are written, in their own order whatever the
// option's, after the counts and the notes; the chase only with lossless.
TEST(Sections, SectionsChooseWhatIsWritten) {
  const std::string input = "A, B\nB, C\n\nA -> C\nQ -> A\n";
  std::string whole = explainedtext(input, ExplainOptions());
  std::string chase = explainedtext(input, sectionoptions("lossless"));
  ASSERT_EQ(chase.substr(chase.size() - 15), "verdict: lossy\n");
  EXPECT_EQ(whole.compare(0, chase.size(), chase), 0);
  std::string keys = explainedtext(input, sectionoptions("repair,keys"));
  EXPECT_EQ(keys.find("verdict"), std::string::npos);
  EXPECT_EQ(keys.find("initial tableau"), std::string::npos);
  EXPECT_EQ(keys.find("dependency preservation"), std::string::npos);
  EXPECT_EQ(keys.rfind("2 schemas, 3 attributes, 2 dependencies\nnote: ", 0), 0u) << keys;
  size_t k = keys.find("\nkeys\n"), r = keys.find("\nrepair\n");
  ASSERT_NE(k, std::string::npos);
  EXPECT_LT(k, r);
  EXPECT_NE(whole.find(keys.substr(k)), std::string::npos);
  // The dependency with no attribute on its left is left out, said once in
  // each section it is left out of.
  const std::string leftout = "\n  Q->A is left out of the checks of preservation, keys and "
                              "repair: with no attribute of the schemas on the left it never "
                              "applies in the chase\n";
  std::string p = explainedtext(input, sectionoptions("preservation"));
  EXPECT_NE(p.find(leftout), std::string::npos) << p;
  EXPECT_EQ(p.find("Q->A:"), std::string::npos);
  EXPECT_NE(keys.find(leftout, k), std::string::npos) << keys;
  EXPECT_NE(keys.find(leftout, r), std::string::npos) << keys;
  // The page holds the same sections, each with its answer.
  std::ostringstream out, html;
  explain(parse(input), out, &html, sectionoptions("keys,rule"));
  std::string h = html.str();
  EXPECT_NE(h.find("<section class=\"exercise\" id=\"rule\"><h2>Two-schema rule</h2>"),
            std::string::npos);
  // Each line and the answer a sentence, as a printed page has it.
  EXPECT_NE(h.find("<li>R = {A, B, C}, every attribute.</li>\n"), std::string::npos) << h;
  EXPECT_NE(h.find("<li>On no right side, so in every key: {A, B}.</li>\n"), std::string::npos);
  EXPECT_NE(h.find("<p class=\"answer\">Answer: the candidate key: {A, B}; schema 1 holds a key."
                   "</p></section>"),
            std::string::npos)
      << h;
  EXPECT_EQ(h.find("id=\"repair\""), std::string::npos);
  EXPECT_EQ(h.find("<table>"), std::string::npos);
  EXPECT_EQ(h.substr(h.size() - 16), "</body>\n</html>\n");
}

// On random inputs of two schemas the rule's answer is the chase's, as
// the text says; on any input a lossy one gets a repair whose addition
// the pairwise chase finds lossless, and each answer line is there once
// per section.
TEST(Sections, AnswersAgreeWithTheChaseAndTheModel) {
  std::mt19937 rng(20261220);
  for (int n = 0; n < 400; ++n) {
    Input input = randomsmall(rng);
    if (input.attributes.size() > 12) continue;
    std::string shown = showinput(input);
    std::ostringstream out;
    bool lossless = explain(input, out, nullptr);
    std::string t = out.str();
    EXPECT_EQ(lossless, modellossless(input)) << shown;
    size_t answers = 0;
    for (size_t p = t.find("\nanswer: "); p != std::string::npos; p = t.find("\nanswer: ", p + 1)) {
      ++answers;
    }
    EXPECT_EQ(answers, 8u) << shown << t;
    if (modeltwoschemas(input)) {
      EXPECT_NE(t.find(std::string("\nanswer: ") + (lossless ? "lossless" : "lossy") +
                       " by the rule, as the chase found"),
                std::string::npos)
          << shown << t;
    } else {
      EXPECT_NE(t.find("\nanswer: the rule does not apply\n"), std::string::npos) << shown;
    }
    EXPECT_EQ(t.find("\nanswer: no repair needed\n") != std::string::npos, lossless) << shown;
  }
}

}  // namespace
}  // namespace lossless
