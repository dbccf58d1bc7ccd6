// The design's members of the JSON document (the cover, the normal forms,
// the synthesis, the BCNF decomposition) against the models, and within
// their bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "explain/explain.h"
#include "support/brute_force.h"
#include "support/explained_json.h"
#include "support/generators.h"
#include "support/json.h"

namespace lossless {
namespace {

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
    std::map<std::string, int32_t> column = columnsbyname(input);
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
