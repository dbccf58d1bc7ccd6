// The JSON document of lossless-explain --json, read back by a strict
// parser (support/json.h): its strings, the worked example member by
// member, and the chase's part bounded as the text is; and the parser
// itself. The checks' members are json_checks_test's, the design's
// json_design_test's.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "explain/explain.h"
#include "writers/json_form.h"
#include "support/explained_json.h"
#include "support/generators.h"
#include "support/json.h"

namespace lossless {
namespace {

using namespace std::string_literals;

TEST(JsonParser, StrictOnTheGrammar) {
  // The refused texts stand for distinct rules: trailing commas, a repeated member name, an
  // unquoted name, a leading zero, a point with no digit after it, an escape JSON lacks, a raw tab
  // in a string, a lead byte with no continuation, a surrogate encoded as UTF-8, a lone surrogate
  // escape, and a second value after the first. The accepted ones include white space around the
  // value and raw UTF-8 in a string.
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {"{}", true},
      {" [1, -2.5e3, true, false, null, \"\\u00e9\\ud83d\\ude00\\n\"] ", true},
      {"{\"a\":{\"b\":[]}}", true},
      {"\"é\"", true},
      {"", false},
      {"{", false},
      {"[1,]", false},
      {"{\"a\":1,}", false},
      {"{\"a\":1,\"a\":2}", false},
      {"{a:1}", false},
      {"[01]", false},
      {"[1.]", false},
      {"\"\\x41\"", false},
      {"\"tab\there\"", false},
      {"\"\xC3\"", false},
      {"\"\xED\xA0\x80\"", false},
      {"\"\\ud800\"", false},
      {"[] []", false},
      {"tru", false},
      {"'a'", false},
  };
  for (const Case& c : cases) {
    Json value;
    std::string error;
    EXPECT_EQ(parsejson(c.text, value, error), c.ok) << c.text << ": " << error;
  }
  Json value;
  std::string error;
  ASSERT_TRUE(parsejson("[\"\\u00e9\\ud83d\\ude00\\\\\"]", value, error));
  EXPECT_EQ(value.items[0].string, "\xC3\xA9\xF0\x9F\x98\x80\\");
}

// A string as the document writes it, and read back: the text as it is,
// a byte that is not UTF-8 as the text shows it.
TEST(JsonForm, StringsReadBackAsTheText) {
  struct Case {
    std::string text, written, read;
  } cases[] = {
      {"W", "\"W\"", "W"},
      {"a\"b", "\"a\\\"b\"", "a\"b"},
      {"\\x41", "\"\\\\x41\"", "\\x41"},
      {"\xC5\x91\xE2\x86\x92", "\"\xC5\x91\xE2\x86\x92\"", "\xC5\x91\xE2\x86\x92"},
      {"\xFF", "\"\\\\xFF\"", "\\xFF"},
      {"\xC5", "\"\\\\xC5\"", "\\xC5"},
      {"\x09\x7F", "\"\\u0009\\u007f\"", "\x09\x7F"},
      {"</script>", "\"</script>\"", "</script>"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendjsonstring(out, c.text);
    EXPECT_EQ(out, c.written) << c.text;
    Json value;
    std::string error;
    ASSERT_TRUE(parsejson(out, value, error)) << error;
    EXPECT_EQ(value.string, c.read) << c.text;
  }
  std::string out;
  // The fourth argument ranks the columns: column 0 has rank 2, column 1 rank 0 and column 2 rank
  // 1, so the order is B, C, A whatever order the first argument lists them in. The limit of 2
  // writes B and C, and the one left over is counted in a sibling member, named by adding "more"
  // to the list's name.
  appendnames(out, {2, 0, 1}, {"A", "B", "C"}, {2, 0, 1}, 2, "list");
  EXPECT_EQ(out, "[\"B\",\"C\"],\"listmore\":1");
}

// The bundled example, member by member.
TEST(Json, TheWorkedExample) {
  Json j = document(parse("W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n"));
  EXPECT_EQ(at(j, "format").string, "lossless-explain");
  EXPECT_EQ(at(j, "version").number, 1);
  EXPECT_EQ(at(j, "language").string, "en");
  EXPECT_EQ(at(at(j, "counts"), "schemas").number, 3);
  EXPECT_EQ(at(at(j, "counts"), "attributes").number, 4);
  EXPECT_EQ(at(at(j, "counts"), "dependencies").number, 2);
  EXPECT_EQ(strings(at(j, "attributes")), (std::vector<std::string>{"W", "X", "Y", "Z"}));
  EXPECT_EQ(strings(at(j, "dependencies")), (std::vector<std::string>{"W->Z", "Y->Z"}));
  EXPECT_TRUE(at(j, "lossless").boolean);
  EXPECT_EQ(at(j, "fullrow").number, 3);
  // W->Z first makes rows 1 and 3 agree on Z, both holding b1. Then Y->Z finds rows 2 and 3 equal
  // on Y, and row 2 has a in Z, so b1 becomes a. Dependencies and rows are numbered from 1 here.
  const Json& steps = at(j, "steps");
  ASSERT_EQ(steps.items.size(), 2u);
  EXPECT_EQ(at(steps.items[1], "dependency").number, 2);
  EXPECT_EQ(integers(at(steps.items[1], "rows")), (std::vector<long long>{2, 3}));
  // The step compares rows 2 and 3 but changes rows 1 and 3: replacing a symbol replaces it
  // wherever it stands in the column, and the first step had put b1 in both. Row 3 is then a
  // throughout, which is why fullrow is 3.
  const Json& change = at(steps.items[1], "changes").items.at(0);
  EXPECT_EQ(at(change, "attribute").string, "Z");
  EXPECT_EQ(at(change, "old").string, "b1");
  EXPECT_EQ(at(change, "new").string, "a");
  EXPECT_EQ(integers(at(change, "rows")), (std::vector<long long>{1, 3}));
  EXPECT_EQ(strings(at(at(j, "final"), "rows").items[2]),
            (std::vector<std::string>{"a", "a", "a", "a"}));
  // W->Z is lost because no schema holds both W and Z: from W, the tests within the schemas reach
  // nothing more. The witness rows therefore agree on W and differ on the rest. Y->Z is kept,
  // since schema 2 holds both its attributes and adds Z at once.
  const Json& p = at(j, "preservation");
  EXPECT_FALSE(at(p, "preserved").boolean);
  EXPECT_TRUE(at(p, "complete").boolean);
  EXPECT_EQ(integers(at(p, "lost")), (std::vector<long long>{1}));
  const Json& lost = at(p, "dependencies").items.at(0);
  EXPECT_EQ(strings(at(lost, "reached")), (std::vector<std::string>{"W"}));
  EXPECT_EQ(strings(at(at(lost, "witness"), "t2")),
            (std::vector<std::string>{"a", "b", "b", "b"}));
  const Json& kept = at(p, "dependencies").items.at(1);
  EXPECT_EQ(at(at(kept, "growth").items.at(0), "schema").number, 2);
  EXPECT_EQ(strings(at(at(kept, "growth").items.at(0), "added")), (std::vector<std::string>{"Z"}));
  // The rule is for exactly two schemas and this input has three, so the member is present but
  // null. The same goes for repair below, null because the decomposition is already lossless.
  EXPECT_EQ(at(j, "rule").kind, Json::Kind::null);
  const Json& k = at(j, "keys");
  EXPECT_TRUE(at(k, "complete").boolean);
  ASSERT_EQ(at(k, "keys").items.size(), 1u);
  // W, X and Y are on no right side, so a key must contain them, and together they give Z.
  EXPECT_EQ(strings(at(k, "keys").items[0]), (std::vector<std::string>{"W", "X", "Y"}));
  EXPECT_EQ(at(j, "repair").kind, Json::Kind::null);
}

// Names reach the document as the text shows them: control bytes as
// \xHH, a byte that is not UTF-8 too, a backslash doubled (so that the
// byte 0x01 and "\x01" typed are two names here too); then quotes and
// backslashes escaped for JSON.
TEST(Json, NamesAsTheTextShowsThem) {
  std::string text;
  Json j = document(parse("A\"\\,B\x01,B\\x01\nB\x01,C\xFF\n\nB\x01->C\xFF\n"s),
                    ExplainOptions(), &text);
  EXPECT_EQ(strings(at(j, "attributes")),
            (std::vector<std::string>{"A\"\\\\", "B\\x01", "B\\\\x01", "C\\xFF"}));
  EXPECT_EQ(strings(at(j, "dependencies")), (std::vector<std::string>{"B\\x01->C\\xFF"}));
  EXPECT_NE(text.find("B\\x01->C"), std::string::npos);
  // The notes, with their kinds and the text's sentence.
  j = document(parse("A,B\n\nQ->A\n->B\n"));
  const Json& notes = at(j, "notes");
  ASSERT_EQ(notes.items.size(), 2u);
  EXPECT_EQ(at(notes.items[0], "kind").string, "unknown");
  EXPECT_EQ(at(notes.items[0], "dependency").string, "Q->A");
  EXPECT_EQ(at(notes.items[0], "text").string, "\"Q\" is in no schema: \"Q->A\" never applies");
  EXPECT_EQ(at(notes.items[1], "kind").string, "noleft");
}

// Bounded as the text is: the steps up to --steps, the number not written
// counted; the tableaux only where printed; and the document whole.
TEST(Json, BoundedAsTheText) {
  ExplainOptions o;
  o.steps = 5;
  std::ostringstream out, json;
  explain(parse(cycle(3000, 300)), {{"text", &out}, {"json", &json}}, o);
  // One mebibyte, 1,048,576 bytes: the limits on the lists must hold the size down although the
  // input has thousands of attributes.
  EXPECT_LT(json.str().size(), 1u << 20);
  Json j;
  std::string error;
  ASSERT_TRUE(parsejson(json.str(), j, error)) << error;
  EXPECT_EQ(at(j, "steps").items.size(), 5u);
  const Json& chase = at(j, "chase");
  EXPECT_EQ(at(chase, "written").number, 5);
  // The steps left out are counted and not dropped in silence: written and notwritten add up to
  // the total.
  EXPECT_EQ(at(chase, "written").number + at(chase, "notwritten").number,
            at(chase, "steps").number);
  EXPECT_EQ(at(j, "final").kind, Json::Kind::null);
  EXPECT_EQ(at(j, "schemas").kind, Json::Kind::null);
  EXPECT_TRUE(at(j, "lossless").boolean);
  // A list has its own limit, apart from o.steps: 200 dependencies are written and the other 100
  // of the 300 are counted in dependenciesmore.
  EXPECT_EQ(at(at(j, "preservation"), "dependencies").items.size(), 200u);
  EXPECT_EQ(at(at(j, "preservation"), "dependenciesmore").number, 100);
}

// K->M0..M99 brought to 6,000 rows K,Ri: each step line's changes are cut
// as the text cuts them, to 10, and the step lines stop at 4 MB, those
// left out counted with the ones past --steps.
TEST(Json, StepsWithinTheirBytes) {
  std::string input = "K";
  for (int i = 0; i < 100; ++i) input += ",M" + std::to_string(i);
  input += "\n";
  for (int i = 0; i < 6000; ++i) input += "K,R" + std::to_string(i) + "\n";
  input += "\nK->M0";
  for (int i = 1; i < 100; ++i) input += ",M" + std::to_string(i);
  input += "\n";
  std::ostringstream out, json;
  explain(parse(input), {{"text", &out}, {"json", &json}});
  EXPECT_LT(json.str().size(), (8u << 20) + 2 * input.size());
  Json j;
  std::string error;
  ASSERT_TRUE(parsejson(json.str(), j, error)) << error;
  const Json& steps = at(j, "steps");
  const Json& chase = at(j, "chase");
  ASSERT_FALSE(steps.items.empty());
  EXPECT_LT(steps.items.size(), 6000u);
  EXPECT_EQ(at(chase, "written").number, static_cast<long long>(steps.items.size()));
  EXPECT_EQ(at(chase, "written").number + at(chase, "notwritten").number,
            at(chase, "steps").number);
  EXPECT_EQ(at(steps.items[0], "changes").items.size(), 10u);
  EXPECT_EQ(at(steps.items[0], "changesmore").number, 90);
  EXPECT_GT(at(j, "shortened").number, static_cast<long long>(steps.items.size()));
}

// The sections chosen for the text leave the document whole; and a kept
// explanation written again gives the same document in its language.
TEST(Json, WholeWhateverTheSectionsAndWrittenAgain) {
  Input input = parse("A, B\nB, C\n\nA -> C\n");
  ExplainOptions o;
  std::string wrong;
  ASSERT_TRUE(parsesections("lossless", o.sections, wrong));
  std::ostringstream text, json, whole;
  Explanation kept;
  explain(input, {{"text", &text}, {"json", &json}}, o, &kept);
  // The reference document: default options and no text output. Comparing json with it shows that
  // neither the chosen sections nor the presence of a text changes the JSON.
  explain(input, {{"json", &whole}});
  EXPECT_EQ(json.str(), whole.str());
  EXPECT_EQ(text.str().find("repair"), std::string::npos);
  std::ostringstream again, hungarian;
  // rewrite gets no input and no options, so what it writes must come from kept alone, which
  // therefore has to be whole even though the first run chose a single section for its text.
  rewrite(kept, {{"json", &again}}, Language::english);
  EXPECT_EQ(again.str(), whole.str());
  rewrite(kept, {{"json", &hungarian}}, Language::hungarian);
  Json j;
  ASSERT_TRUE(parsejson(hungarian.str(), j, wrong)) << wrong;
  EXPECT_EQ(at(j, "language").string, "hu");
  // The member names stay the same in Hungarian, so a reader can look them up in either language.
  // The repair is A, C: with that row added, A->C gives the row of A, B its missing a in C.
  EXPECT_EQ(strings(at(at(j, "repair"), "add")), (std::vector<std::string>{"A", "C"}));
}

}  // namespace
}  // namespace lossless
