#include "design/normalforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "checks/columns.h"
#include "checks/keys.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

TEST(NormalForms, TheDefinitionsOnEverySchema) {
  std::mt19937 rng(37);
  for (int n = 0; n < 1500; ++n) {
    Input in = n % 3 == 0 ? randomkeyed(rng) : randomdesign(rng);
    ColumnInput c = columninput(in);
    KeySearch keys = findkeys(c);
    std::string at = showinput(in);
    // On the projection, and by the tests that do without it.
    for (bool project : {true, false}) {
      NormalFormOptions options;
      options.project = project;
      NormalForms forms = normalforms(c, keys, options);
      ASSERT_TRUE(forms.complete) << at << project;
      ASSERT_EQ(checkschemaform(in, allof(in), forms.relation), "") << at << " the relation";
      ASSERT_EQ(forms.schemas.size(), in.decomposition.size()) << at;
      for (size_t s = 0; s < in.decomposition.size(); ++s) {
        ASSERT_EQ(checkschemaform(in, schemamask(in, s), forms.schemas[s]), "")
            << at << " schema " << s + 1 << (project ? " on the projection" : " without it");
      }
    }
  }
}

// A violation found before the bound is met is still a true one.
TEST(NormalForms, BoundedStillExact) {
  std::mt19937 rng(41);
  for (int n = 0; n < 1500; ++n) {
    Input in = randomdesign(rng);
    ColumnInput c = columninput(in);
    NormalFormOptions tight;
    tight.work = rng() % 60;
    tight.project = n % 2 == 0;
    NormalForms forms = normalforms(c, findkeys(c), tight);
    std::string at = showinput(in);
    for (size_t s = 0; s < in.decomposition.size(); ++s) {
      const SchemaNormalForm& nf = forms.schemas[s];
      Mask schema = schemamask(in, s);
      ASSERT_LE(static_cast<int>(nf.form), modelnormalform(in, schema)) << at;
      if (nf.complete) {
        ASSERT_EQ(checkschemaform(in, schema, nf), "") << at << " schema " << s + 1;
      }
      if (nf.violated) {
        ASSERT_EQ(modelviolation(in, schema, static_cast<int>(nf.violates), maskof(nf.left),
                                 maskof(nf.right)), "")
            << at << " schema " << s + 1;
      }
    }
  }
}

TEST(NormalForms, TextbookCases) {
  struct Case {
    const char* what;
    const char* input;
    NormalFormLevel form;  // of the relation
  } cases[] = {
      {"a part of the key determines D", "A,B,C,D\n\nA,B->C\nA->D\n", NormalFormLevel::first},
      {"a transitive dependency", "A,B,C\n\nA->B\nB->C\n", NormalFormLevel::second},
      {"city, street, zip", "C,S,Z\n\nC,S->Z\nZ->C\n", NormalFormLevel::third},
      {"every left side a key", "A,B,C\n\nA->B,C\nB->A\n", NormalFormLevel::boyce},
      {"no dependency", "A,B\n\n", NormalFormLevel::boyce},
  };
  for (const Case& k : cases) {
    Input in = parse(k.input);
    ColumnInput c = columninput(in);
    NormalForms forms = normalforms(c, findkeys(c));
    EXPECT_EQ(forms.relation.form, k.form) << k.what;
    EXPECT_TRUE(forms.relation.complete) << k.what;
  }
}

// A wide schema whose dependencies all pass through a column outside
// it: the pairs decide nothing, and the largest sets without a key do,
// with no search over its subsets.
TEST(NormalForms, WideSchemaThroughAnOutsideColumn) {
  std::string text = "K";
  for (int k = 0; k < 28; ++k) text += ",M" + std::to_string(k);
  text += "\nK,Z\n\nK->Z\nZ->";
  for (int k = 0; k < 28; ++k) text += (k ? ",M" : "M") + std::to_string(k);
  text += "\n";
  Input in = parse(text);
  ColumnInput c = columninput(in);
  NormalForms forms = normalforms(c, findkeys(c));
  EXPECT_TRUE(forms.schemas[0].complete);
  EXPECT_EQ(forms.schemas[0].form, NormalFormLevel::boyce);
  EXPECT_EQ(forms.schemas[0].keys.size(), 1u);
}

// Past the bound of all the schemas' tests, the schemas left are not
// tested: none is shown complete or given a key, and they are counted;
// those tested before it are still exact.
TEST(NormalForms, TotalBoundLeavesSchemasUntested) {
  Input in = parse("A,B\nB,C\nA,B\nC,D\nA,D\n\nA->B\nB->C\nC->D\n");
  ColumnInput c = columninput(in);
  for (size_t total : {size_t(0), size_t(1) << 40}) {
    NormalFormOptions options;
    options.total = total;
    NormalForms forms = normalforms(c, findkeys(c), options);
    ASSERT_EQ(forms.schemas.size(), 5u);
    if (total > 0) {
      EXPECT_EQ(forms.untested, 0u);
      EXPECT_TRUE(forms.complete);
      continue;
    }
    // The relation is tested first; its work alone passes a bound of 0.
    EXPECT_TRUE(forms.relation.complete);
    EXPECT_EQ(forms.untested, 5u);  // a repeated schema counted each time
    EXPECT_FALSE(forms.complete);
    for (const SchemaNormalForm& nf : forms.schemas) {
      EXPECT_FALSE(nf.complete);
      EXPECT_TRUE(nf.keys.empty());
      EXPECT_FALSE(nf.violated);
    }
  }
}

}  // namespace
}  // namespace lossless
