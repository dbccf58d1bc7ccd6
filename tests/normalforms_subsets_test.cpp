// A schema's tests by its subsets, without the projection: the cases
// that only the largest sets without a key decide, held to the
// definitions.

#include "design/normalforms_subsets.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "checks/columns.h"
#include "checks/keys.h"
#include "support/brute_force.h"

namespace lossless {
namespace {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// Schemas where every pair A, B with A in (S - {A, B})+ has B there too,
// and the dependencies inside decide nothing: only the largest sets
// without a key tell the form.
TEST(NormalFormsSubsets, PairsUndecided) {
  const char* inputs[] = {
      "A,C,B,D\nC,Z\n\nC->Z\nZ->A\nC,B->D\nC,D->B\n",
      "A,C,B,D\nC,Z\n\nC->Z\nZ->A\nC,B->D\nC,D->B\nA,B->C\nA,D->C\n",
      "A,C,B,D,E\nC,Z\n\nC->Z\nZ->A\nC,B->D\nC,D->B\nA,B->E\nE->C\n",
      // 3NF, which only the largest sets without a key decide.
      "A,B,C,D,E\nA,Z\n\nE,D->A\nE,Z,A->F\nB,Z,F->D\nA,E,F->C\nD,F,A->E\nC->Z\nC,E->B\n",
  };
  for (const char* text : inputs) {
    Input in = parse(text);
    ColumnInput c = columninput(in);
    NormalFormOptions without;
    without.project = false;
    NormalForms forms = normalforms(c, findkeys(c), without);
    EXPECT_EQ(checkschemaform(in, schemamask(in, 0), forms.schemas[0]), "") << text;
    EXPECT_LT(modelnormalform(in, schemamask(in, 0)), 4) << text;
  }
}

}  // namespace
}  // namespace lossless
