// Internal to the normal forms: a schema's tests without the projection
// of the dependencies onto it. Its keys by subsets; BCNF and 3NF
// violations among the dependencies inside it, by its pairs of columns,
// and by the largest subsets that hold no key. Each within its test's
// bound; a violation found is always a true one.

#ifndef LOSSLESS_DESIGN_NORMALFORMS_SUBSETS_H_
#define LOSSLESS_DESIGN_NORMALFORMS_SUBSETS_H_

#include <cstdint>
#include <vector>

#include "checks/columns.h"
#include "design/normalforms.h"
#include "design/normalforms_scratch.h"

namespace lossless {

// A violation found: left, and right as the columns of left+ in the
// schema outside left (with isprime, only the non-prime ones). False,
// the outputs untouched, when there are none.
bool violationof(SchemaTest& test, const std::vector<int32_t>& left,
                 const std::vector<uint8_t>* isprime, std::vector<int32_t>& outleft,
                 std::vector<int32_t>& outright);

// Nf violates form by left->right.
void setviolation(SchemaNormalForm& nf, NormalFormLevel form, const std::vector<int32_t>& left,
                  const std::vector<int32_t>& right);

// The dependencies inside the schema, in file order: the first whose left
// side is no superkey and determines a column outside it (a BCNF
// violation), and with isprime the first that determines a non-prime one
// (a 3NF violation). allkeys when every one's left side is a superkey:
// then no subset of the schema but a superkey determines anything in it
// outside itself, so the schema is in BCNF.
struct InsideViolations {
  bool boyce = false, third = false, allkeys = false;
  std::vector<int32_t> boyceleft, boyceright, thirdleft, thirdright;
};
InsideViolations insideviolations(const ColumnInput& input, SchemaTest& test,
                                  const std::vector<uint8_t>* isprime);

// The pairs: 1 with a violation, 0 when no A is in (S - {A, B})+ (then S
// is in BCNF), -1 when they decide nothing (or the bound came first).
int pairviolation(SchemaTest& test, std::vector<int32_t>& left, std::vector<int32_t>& right);

// The keys of the schema into nf.keys by subsets: the columns in every
// key, then subsets of the others by size, a superset of a key found
// skipped; nf.keyscomplete false when the bound or options.keys came
// first.
void schemakeys(SchemaTest& test, const SchemaScratch& scratch, const NormalFormOptions& options,
                SchemaNormalForm& nf);

// The largest sets without a key of nf.keys (all of them): 3NF and BCNF
// violations, both when wanted (third, boyce false), by M - A -> A.
// Returns false when the bound came first.
bool largestwithoutkey(SchemaTest& test, const SchemaNormalForm& nf,
                       const std::vector<uint8_t>& isprime, bool& third,
                       std::vector<int32_t>& thirdleft, std::vector<int32_t>& thirdright,
                       bool& boyce, std::vector<int32_t>& boyceleft,
                       std::vector<int32_t>& boyceright);

}  // namespace lossless

#endif  // LOSSLESS_DESIGN_NORMALFORMS_SUBSETS_H_
