// The JSON document of lossless-explain --json, read back by a strict
// parser (support/json.h) and held to the core's answers and to the
// brute-force model; and the parser itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/columns.h"
#include "core/keys.h"
#include "explain/explain.h"
#include "explain/json_form.h"
#include "explain/shown.h"
#include "explain/visible.h"
#include "support/brute_force.h"
#include "support/generators.h"
#include "support/json.h"

namespace lossless {
namespace {

using namespace std::string_literals;

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// The JSON of input, parsed; with its text beside it in text.
Json document(const Input& input, const ExplainOptions& o = ExplainOptions(),
              std::string* text = nullptr) {
  std::ostringstream out, json;
  explain(input, {{"text", &out}, {"json", &json}}, o);
  if (text) *text = out.str();
  Json value;
  std::string error;
  EXPECT_TRUE(parsejson(json.str(), value, error)) << error << "\n" << json.str();
  return value;
}

const Json& at(const Json& object, const std::string& name) {
  static const Json none;
  const Json* m = member(object, name);
  EXPECT_TRUE(m) << "no member " << name;
  return m ? *m : none;
}

TEST(JsonParser, StrictOnTheGrammar) {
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
  const Json& steps = at(j, "steps");
  ASSERT_EQ(steps.items.size(), 2u);
  EXPECT_EQ(at(steps.items[1], "dependency").number, 2);
  EXPECT_EQ(integers(at(steps.items[1], "rows")), (std::vector<long long>{2, 3}));
  const Json& change = at(steps.items[1], "changes").items.at(0);
  EXPECT_EQ(at(change, "attribute").string, "Z");
  EXPECT_EQ(at(change, "old").string, "b1");
  EXPECT_EQ(at(change, "new").string, "a");
  EXPECT_EQ(integers(at(change, "rows")), (std::vector<long long>{1, 3}));
  EXPECT_EQ(strings(at(at(j, "final"), "rows").items[2]),
            (std::vector<std::string>{"a", "a", "a", "a"}));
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
  EXPECT_EQ(at(j, "rule").kind, Json::Kind::null);
  const Json& k = at(j, "keys");
  EXPECT_TRUE(at(k, "complete").boolean);
  ASSERT_EQ(at(k, "keys").items.size(), 1u);
  EXPECT_EQ(strings(at(k, "keys").items[0]), (std::vector<std::string>{"W", "X", "Y"}));
  EXPECT_EQ(at(j, "repair").kind, Json::Kind::null);
}

// Every answer of the document against the brute-force model, on random
// small inputs: the verdict, the lost dependencies with their witnesses,
// the keys, the schemas that hold one, the two-schema rule and the repair
// (lossless with it, lossy without any one of its attributes, the row it
// names all a).
TEST(Json, AnswersAreTheModels) {
  std::mt19937 rng(1220);
  size_t lossy = 0, lost = 0, rules = 0;
  for (int n = 0; n < 600; ++n) {
    Input input = randominput(rng);
    if (input.attributes.size() > 10) continue;
    std::string shown = showinput(input);
    std::map<std::string, int32_t> column;
    for (size_t c = 0; c < input.attributes.size(); ++c) {
      column[lossless::shownname(input.attributes[c])] = static_cast<int32_t>(c);
    }
    auto maskofnames = [&](const Json& names) {
      Mask m = 0;
      for (const std::string& s : strings(names)) m |= Mask(1) << column.at(s);
      return m;
    };
    Json j = document(input);
    bool verdict = modellossless(input);
    EXPECT_EQ(at(j, "lossless").boolean, verdict) << shown;
    EXPECT_EQ(at(at(j, "counts"), "dependencies").number, input.dependencies.size()) << shown;

    ColumnInput columns = columninput(input);
    std::vector<long long> wantlost, leftout;
    for (size_t i : columns.leftout) leftout.push_back(static_cast<long long>(i) + 1);
    for (const ColumnDependency& d : columns.dependencies) {
      if (!modelpreserved(input, d.index)) wantlost.push_back(static_cast<long long>(d.index) + 1);
    }
    const Json& p = at(j, "preservation");
    EXPECT_EQ(integers(at(p, "lost")), wantlost) << shown;
    EXPECT_EQ(integers(at(p, "leftout")), leftout) << shown;
    EXPECT_EQ(at(p, "preserved").boolean, wantlost.empty()) << shown;
    for (const Json& d : at(p, "dependencies").items) {
      size_t index = static_cast<size_t>(at(d, "dependency").number) - 1;
      // The growth is the test by hand, pass for pass and schema for schema.
      Mask reached = 0;
      std::vector<HandGrowth> hand = modelgrowth(input, index, reached);
      const Json& growth = at(d, "growth");
      ASSERT_EQ(growth.items.size(), hand.size()) << shown << " dependency " << index + 1;
      for (size_t g = 0; g < hand.size(); ++g) {
        EXPECT_EQ(at(growth.items[g], "pass").number, hand[g].pass) << shown;
        EXPECT_EQ(at(growth.items[g], "schema").number, hand[g].schema + 1) << shown;
        EXPECT_EQ(maskofnames(at(growth.items[g], "added")), hand[g].added) << shown;
      }
      EXPECT_EQ(maskofnames(at(d, "reached")), reached) << shown;
      if (at(d, "preserved").boolean) continue;
      ++lost;
      EXPECT_EQ(checkwitness(input, index, maskofnames(at(d, "reached"))), "") << shown;
    }

    std::vector<Mask> keys;
    for (const Json& k : at(at(j, "keys"), "keys").items) keys.push_back(maskofnames(k));
    std::sort(keys.begin(), keys.end());
    EXPECT_TRUE(at(at(j, "keys"), "complete").boolean) << shown;
    EXPECT_EQ(keys, modelkeys(input)) << shown;
    // The textbook's prime attributes are those in some key.
    Mask prime = 0;
    for (Mask k : keys) prime |= k;
    EXPECT_EQ(maskofnames(at(at(j, "keys"), "prime")), prime) << shown;
    EXPECT_EQ(maskofnames(at(at(j, "keys"), "nonprime")), allof(input) & ~prime) << shown;
    const Json& holds = at(at(j, "keys"), "schemaholdskey");
    ASSERT_EQ(holds.items.size(), input.decomposition.size()) << shown;
    for (size_t i = 0; i < input.decomposition.size(); ++i) {
      bool want = modelclosure(input, schemamask(input, i)) == allof(input);
      EXPECT_EQ(holds.items[i].boolean, want) << shown << " schema " << i + 1;
    }

    const Json& rule = at(j, "rule");
    EXPECT_EQ(rule.kind != Json::Kind::null, modeltwoschemas(input)) << shown;
    if (rule.kind != Json::Kind::null) {
      ++rules;
      EXPECT_EQ(at(rule, "lossless").boolean, verdict) << shown;
      EXPECT_EQ(maskofnames(at(rule, "closure")),
                modelclosure(input, maskofnames(at(rule, "common"))))
          << shown;
    }

    const Json& repair = at(j, "repair");
    EXPECT_EQ(repair.kind == Json::Kind::null, verdict) << shown;
    if (verdict || !at(repair, "possible").boolean) continue;
    ++lossy;
    Mask add = maskofnames(at(repair, "add"));
    EXPECT_TRUE(modellossless(input, &add)) << shown;
    EXPECT_TRUE(at(repair, "minimal").boolean) << shown;
    for (int32_t c : columnsof(add)) {
      Mask less = add & ~(Mask(1) << c);
      EXPECT_FALSE(modellossless(input, &less)) << shown << " without " << c;
    }
    EXPECT_TRUE(modelfullrow(input, add, static_cast<size_t>(at(repair, "fullrow").number) - 1))
        << shown;
    EXPECT_EQ(at(repair, "superkey").boolean, modelclosure(input, add) == allof(input)) << shown;
    // The repair and the others are every minimal schema that repairs it.
    std::vector<Mask> all = {add};
    for (const Json& other : at(repair, "others").items) all.push_back(maskofnames(other));
    std::sort(all.begin(), all.end());
    EXPECT_TRUE(at(repair, "othersknown").boolean) << shown;
    EXPECT_EQ(all, modelminimalrepairs(input)) << shown;
  }
  // The draw reaches every kind of answer.
  EXPECT_GT(lossy, 20u);
  EXPECT_GT(lost, 20u);
  EXPECT_GT(rules, 20u);
}

// Names reach the document as the text shows them: control bytes as
// \xHH, a byte that is not UTF-8 too, quotes and backslashes escaped.
TEST(Json, NamesAsTheTextShowsThem) {
  std::string text;
  Json j = document(parse("A\"\\,B\x01\nB\x01,C\xFF\n\nB\x01->C\xFF\n"s), ExplainOptions(), &text);
  EXPECT_EQ(strings(at(j, "attributes")),
            (std::vector<std::string>{"A\"\\", "B\\x01", "C\\xFF"}));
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
  EXPECT_LT(json.str().size(), 1u << 20);
  Json j;
  std::string error;
  ASSERT_TRUE(parsejson(json.str(), j, error)) << error;
  EXPECT_EQ(at(j, "steps").items.size(), 5u);
  const Json& chase = at(j, "chase");
  EXPECT_EQ(at(chase, "written").number, 5);
  EXPECT_EQ(at(chase, "written").number + at(chase, "notwritten").number,
            at(chase, "steps").number);
  EXPECT_EQ(at(j, "final").kind, Json::Kind::null);
  EXPECT_EQ(at(j, "schemas").kind, Json::Kind::null);
  EXPECT_TRUE(at(j, "lossless").boolean);
  EXPECT_EQ(at(at(j, "preservation"), "dependencies").items.size(), 200u);
  EXPECT_EQ(at(at(j, "preservation"), "dependenciesmore").number, 100);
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
  explain(input, {{"json", &whole}});
  EXPECT_EQ(json.str(), whole.str());
  EXPECT_EQ(text.str().find("repair"), std::string::npos);
  std::ostringstream again, hungarian;
  rewrite(kept, {{"json", &again}}, Language::english);
  EXPECT_EQ(again.str(), whole.str());
  rewrite(kept, {{"json", &hungarian}}, Language::hungarian);
  Json j;
  ASSERT_TRUE(parsejson(hungarian.str(), j, wrong)) << wrong;
  EXPECT_EQ(at(j, "language").string, "hu");
  EXPECT_EQ(strings(at(at(j, "repair"), "add")), (std::vector<std::string>{"A", "C"}));
}

}  // namespace
}  // namespace lossless
