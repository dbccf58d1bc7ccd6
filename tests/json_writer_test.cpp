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

#include "checks/columns.h"
#include "checks/keys.h"
#include "explain/explain.h"
#include "writers/json_form.h"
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

// The design members, as the issue names them, against the models: the
// cover equivalent to the dependencies and minimal, each form the
// definition's with a true violation, the synthesis 3NF, lossless and
// preserving, the BCNF schemas in BCNF with exactly the lost lines.
TEST(Json, DesignMembersAreTheModels) {
  std::mt19937 rng(3101);
  size_t forms[5] = {};
  for (int n = 0; n < 400; ++n) {
    Input input = n % 2 ? randomdesign(rng) : randomkeyed(rng);
    if (input.attributes.empty()) continue;
    std::string shown = showinput(input);
    std::map<std::string, int32_t> column;
    for (size_t c = 0; c < input.attributes.size(); ++c) {
      column[lossless::shownname(input.attributes[c])] = static_cast<int32_t>(c);
    }
    auto maskofnames = [&](const Json& names) {
      Mask m = 0;
      for (const std::string& s : strings(names)) {
        EXPECT_EQ(m & (Mask(1) << column.at(s)), 0u) << shown << " a name twice";
        m |= Mask(1) << column.at(s);
      }
      return m;
    };
    auto schemas = [&](const Json& list) {
      std::vector<std::vector<int32_t>> out;
      for (const Json& s : list.items) out.push_back(columnsof(maskofnames(s)));
      return out;
    };
    Json j = document(input);

    std::vector<MaskDependency> cover;
    for (const Json& d : at(at(j, "cover"), "dependencies").items) {
      ASSERT_EQ(at(d, "right").items.size(), 1u) << shown;
      cover.push_back({maskofnames(at(d, "left")), maskofnames(at(d, "right"))});
    }
    for (Mask x = 0; x <= allof(input); ++x) {
      ASSERT_EQ(modelclosureof(cover, x), modelclosure(input, x)) << shown;
    }
    for (size_t k = 0; k < cover.size(); ++k) {
      std::vector<MaskDependency> others = cover;
      others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
      EXPECT_EQ(modelclosureof(others, cover[k].first) & cover[k].second, 0u) << shown;
    }

    const Json& nf = at(j, "normalforms");
    auto checkform = [&](const Json& f, Mask schema, const std::string& what) {
      static const std::map<std::string, int> LEVEL = {{"1NF", 1}, {"2NF", 2}, {"3NF", 3}, {"BCNF", 4}};
      EXPECT_TRUE(at(f, "complete").boolean) << shown << what;
      int level = LEVEL.at(at(f, "form").string);
      ++forms[level];
      EXPECT_EQ(level, modelnormalform(input, schema)) << shown << what;
      std::vector<Mask> keys;
      for (const Json& k : at(f, "keys").items) keys.push_back(maskofnames(k));
      std::sort(keys.begin(), keys.end());
      EXPECT_EQ(keys, modelschemakeys(input, schema)) << shown << what;
      const Json& v = at(f, "violation");
      EXPECT_EQ(v.kind == Json::Kind::null, level == 4) << shown << what;
      if (level == 4) return;
      EXPECT_EQ(modelviolation(input, schema, level + 1, maskofnames(at(v, "left")),
                               maskofnames(at(v, "right"))), "")
          << shown << what;
    };
    checkform(at(nf, "relation"), allof(input), " R");
    ASSERT_EQ(at(nf, "schemas").items.size(), input.decomposition.size()) << shown;
    for (size_t s = 0; s < input.decomposition.size(); ++s) {
      checkform(at(nf, "schemas").items[s], schemamask(input, s), " schema " + std::to_string(s + 1));
    }

    const Json& y = at(j, "synthesis");
    Input made = withdecomposition(input, schemas(at(y, "schemas")));
    EXPECT_TRUE(at(y, "lossless").boolean && modellossless(made)) << shown;
    EXPECT_TRUE(at(y, "preserved").boolean) << shown;
    EXPECT_TRUE(at(y, "preservationdecided").boolean) << shown;
    for (const NameList& s : made.decomposition) {
      EXPECT_GE(modelnormalform(input, sidemask(input, s)), 3) << shown;
    }
    if (at(y, "keyadded").boolean) {
      std::vector<Mask> keys = modelkeys(input);
      Mask added = sidemask(input, made.decomposition.back());
      EXPECT_TRUE(std::find(keys.begin(), keys.end(), added) != keys.end()) << shown;
    }

    const Json& b = at(j, "bcnf");
    made = withdecomposition(input, schemas(at(b, "schemas")));
    EXPECT_TRUE(at(b, "complete").boolean) << shown;
    EXPECT_TRUE(at(b, "preservationdecided").boolean) << shown;
    EXPECT_TRUE(at(b, "lossless").boolean && modellossless(made)) << shown;
    for (const NameList& s : made.decomposition) {
      EXPECT_EQ(modelnormalform(input, sidemask(input, s)), 4) << shown;
    }
    std::vector<long long> lost;
    for (size_t d = 0; d < made.dependencies.size(); ++d) {
      if (sidemask(made, made.dependencies[d].left) == 0) continue;
      if (!modelpreserved(made, d)) lost.push_back(static_cast<long long>(d) + 1);
    }
    EXPECT_EQ(integers(at(b, "lost")), lost) << shown;
  }
  // The draw reaches every form.
  for (int level = 1; level <= 4; ++level) EXPECT_GT(forms[level], 20u) << level;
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

// Sets of 200 names of 48 bytes and 300 dependencies whose growth is
// three such sets: the document stays within 8 MB and twice the input, and
// says where it cut: a set's names past 4 KB, the dependencies past the
// preservation's 2 MB, both counted beside them and in "shortened".
TEST(Json, WideSetsWithinTheirBytes) {
  std::string input = widesets(200, 48, 300);
  std::ostringstream out, json;
  explain(parse(input), {{"text", &out}, {"json", &json}});
  EXPECT_LT(json.str().size(), (8u << 20) + 2 * input.size());
  EXPECT_LT(out.str().size(), (8u << 20) + 2 * input.size());
  Json j;
  std::string error;
  ASSERT_TRUE(parsejson(json.str(), j, error)) << error;
  const Json& p = at(j, "preservation");
  size_t written = at(p, "dependencies").items.size();
  ASSERT_GT(written, 0u);
  EXPECT_LT(written, 200u);
  EXPECT_EQ(at(p, "dependenciesmore").number, 303 - static_cast<long long>(written));
  const Json& growth = at(at(p, "dependencies").items[0], "growth");
  ASSERT_FALSE(growth.items.empty());
  const Json& first = growth.items[0];
  EXPECT_EQ(at(first, "added").items.size() + at(first, "addedmore").number, 200);
  EXPECT_LT(at(first, "added").items.size(), 200u);
  EXPECT_GE(at(j, "shortened").number, 2);
  // The answers stay whole.
  EXPECT_EQ(at(p, "lost").items.size(), 0u);
  EXPECT_EQ(at(at(j, "keys"), "keys").items.size(), 1u);
  EXPECT_EQ(member(at(j, "keys"), "keysmore"), nullptr);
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

// Issue 30's wide sets through a chain, at a tenth: 500 split dependencies
// of 100-name left sides would be 2.5 MB of "cover"; the design members
// stop within their bytes, count what they left out, and the document,
// the text, the page and the LaTeX stay within 8 MB and twice the input.
TEST(Json, DesignMembersWithinTheirBytes) {
  const size_t g = 100, m = 5;
  std::vector<std::string> groups;
  for (size_t j = 1; j <= m; ++j) {
    std::string s;
    for (size_t i = 0; i < g; ++i) {
      std::string n = "G" + std::to_string(j) + "_" + std::to_string(i) + "_";
      n.resize(48, 'n');
      s += (i ? "," : "") + n;
    }
    groups.push_back(s);
  }
  std::string input = "x," + groups[0] + "\n";
  for (size_t j = 0; j + 1 < m; ++j) input += groups[j] + "," + groups[j + 1] + "\n";
  input += groups[m - 1] + ",y\n\n";
  for (int k = 0; k < 200; ++k) input += "x->y\n";
  input += "x->" + groups[0] + "\n";
  for (size_t j = 0; j + 1 < m; ++j) input += groups[j] + "->" + groups[j + 1] + "\n";
  input += groups[m - 1] + "->y\n";
  std::ostringstream text, json, page, latex;
  explain(parse(input), {{"text", &text}, {"json", &json}, {"page", &page}, {"latex", &latex}});
  const size_t bound = (8u << 20) + 2 * input.size();
  EXPECT_LT(json.str().size(), bound);
  EXPECT_LT(text.str().size(), bound);
  EXPECT_LT(page.str().size(), bound);
  EXPECT_LT(latex.str().size(), bound);
  Json j;
  std::string error;
  ASSERT_TRUE(parsejson(json.str(), j, error)) << error;
  const Json& cover = at(j, "cover");
  size_t written = at(cover, "dependencies").items.size();
  ASSERT_GT(written, 0u);
  EXPECT_EQ(written + static_cast<size_t>(at(cover, "dependenciesmore").number),
            g + (m - 1) * g + 1);  // x->G1, Gj->Gj+1, G5->y: x->y follows from them
  size_t bytes = 0;
  for (const Json& d : at(cover, "dependencies").items) bytes += 49 * at(d, "left").items.size();
  EXPECT_LT(bytes, 600u << 10);
  EXPECT_GE(at(j, "shortened").number, 1);
  for (const char* name : {"normalforms", "synthesis", "bcnf"}) {
    EXPECT_NE(at(j, name).kind, Json::Kind::null) << name;
  }
}

// Past the bound of all the schemas' normal-form tests (each of these
// schemas has 2^20 keys, and meets its own bound), the text says how many
// were left untested, and the JSON counts them.
TEST(Json, NormalFormsStoppedAndSaidSo) {
  std::string input;
  for (int s = 0; s < 40; ++s) {
    for (int i = 0; i < 20; ++i) input += "A" + std::to_string(i) + ",B" + std::to_string(i) + ",";
    input += "C" + std::to_string(s) + "\n";
  }
  input += "\n";
  for (int i = 0; i < 20; ++i) {
    input += "A" + std::to_string(i) + "->B" + std::to_string(i) + "\nB" + std::to_string(i) +
             "->A" + std::to_string(i) + "\n";
  }
  ExplainOptions o;
  std::string wrong;
  ASSERT_TRUE(parsesections("normalforms", o.sections, wrong));
  std::string text;
  Json j = document(parse(input), o, &text);
  const Json& forms = at(j, "normalforms");
  long long untested = at(forms, "untested").number;
  EXPECT_GT(untested, 0);
  EXPECT_LT(untested, 40);
  EXPECT_NE(text.find("the bound on the work of all the schemas came first: " +
                      std::to_string(untested) + " schemas not tested, not complete"),
            std::string::npos)
      << text;
  for (const Json& nf : at(forms, "schemas").items) EXPECT_FALSE(at(nf, "complete").boolean);
}

}  // namespace
}  // namespace lossless
