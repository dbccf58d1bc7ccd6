// A schema's tests on the projection onto it, alone (the forms of a
// narrow schema take them only past the bound of the tests without it):
// the form, keys and violation held to the definitions, and a BCNF
// violation found exactly when the schema is not in BCNF.

#include "design/normalforms_projected.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "checks/columns.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

TEST(NormalFormsProjected, TheDefinitionsOnEverySchema) {
  std::mt19937 rng(43);
  size_t decided = 0;
  for (int n = 0; n < 1500; ++n) {
    Input in = n % 3 == 0 ? randomkeyed(rng) : randomdesign(rng);
    ColumnInput c = columninput(in);
    SchemaScratch scratch(c);
    if (scratch.masks.empty()) continue;  // no right side: nothing to project
    const NormalFormOptions options;
    std::string at = showinput(in);
    for (size_t s = 0; s < in.decomposition.size(); ++s) {
      const std::vector<int32_t>& schema = c.schemas[s];
      Mask mask = schemamask(in, s);
      {
        SchemaTest test(scratch, schema, options.work);
        // As the forms take them: a schema no dependency applies inside is
        // decided without them.
        if (test.dependencies().empty()) continue;
        SchemaNormalForm nf;
        nf.schema = schema;
        ASSERT_TRUE(formonprojection(scratch, test, schema, options, nf)) << at << s + 1;
        EXPECT_EQ(checkschemaform(in, mask, nf), "") << at << " schema " << s + 1;
      }
      SchemaTest test(scratch, schema, options.work);
      BcnfViolation v;
      ASSERT_TRUE(bcnfonprojection(scratch, test, schema, options, v)) << at << s + 1;
      bool boyce = modelnormalform(in, mask) == 4;
      EXPECT_EQ(v.found, !boyce) << at << " schema " << s + 1;
      if (v.found) {
        EXPECT_EQ(modelviolation(in, mask, 4, maskof(v.left), maskof(v.right)), "")
            << at << " schema " << s + 1;
      }
      decided += boyce ? 0 : 1;
    }
  }
  EXPECT_GT(decided, 500u);  // violations enough to hold to the model
}

}  // namespace
}  // namespace lossless
