// The checks' members of the JSON document (preservation, the two-schema
// rule, the keys, the repair) against the brute-force model, and within
// their bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "checks/columns.h"
#include "explain/explain.h"
#include "support/brute_force.h"
#include "support/explained_json.h"
#include "support/generators.h"
#include "support/json.h"

namespace lossless {
namespace {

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
    std::map<std::string, int32_t> column = columnsbyname(input);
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

}  // namespace
}  // namespace lossless
