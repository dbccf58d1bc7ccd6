// The checks of a decomposition beside the lossless join (closure,
// dependency preservation, keys, repairs) done by brute force on small
// inputs, straight from the names of the input: the model that the tool's
// polynomial algorithms are held to. Sets of columns are bit masks (column
// j is bit j), so an input has at most 16 attributes.

#ifndef LOSSLESS_TESTS_SUPPORT_BRUTE_FORCE_H_
#define LOSSLESS_TESTS_SUPPORT_BRUTE_FORCE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chase/input.h"
#include "design/normalforms.h"

namespace lossless {

typedef uint32_t Mask;

// The mask of a list of columns, and back (ascending).
Mask maskof(const std::vector<int32_t>& columns);
std::vector<int32_t> columnsof(Mask mask);

// The mask of every attribute.
Mask allof(const Input& input);

// A schema's attributes.
Mask schemamask(const Input& input, size_t schema);

// The columns of a dependency side (names outside the attributes dropped).
Mask sidemask(const Input& input, const NameList& side);

// The closure of start under the input's dependencies, applied over and
// over until none adds a column; one whose left side has no attribute
// never applies.
Mask modelclosure(const Input& input, Mask start);

// Whether dependency d (with a left attribute) follows from the union of
// the dependencies projected onto the schemas: onto schema S, X -> (X+ ∩ S)
// for every subset X of S.
bool modelpreserved(const Input& input, size_t d);

// The preservation test of dependency d done by hand: Z starts as its left
// side; pass after pass, each schema in order (one equal to an earlier
// schema skipped) adds (Z ∩ S)+ ∩ S to Z, until Z holds the right side or
// a pass adds nothing. Per schema that added something: its pass (from
// 1), its index and what it added; and Z at the end.
struct HandGrowth {
  size_t pass;
  size_t schema;
  Mask added;
};
std::vector<HandGrowth> modelgrowth(const Input& input, size_t d, Mask& reached);

// Whether the two tuples that agree exactly on agreed (all attributes) are
// a witness against dependency d: on every schema S, for every X ⊆ S, the
// projections satisfy X -> (X+ ∩ S), while they agree on d's left side and
// not on its right side. Returns what is wrong, or "".
std::string checkwitness(const Input& input, size_t d, Mask agreed);

// Every candidate key, by every subset of the attributes, ascending as
// masks.
std::vector<Mask> modelkeys(const Input& input);

// The verdict of the pairwise chase on the input's decomposition with
// extra appended as one more schema (none when extra is null).
bool modellossless(const Input& input, const Mask* extra = nullptr);

// Whether row is all distinguished at the fixpoint of the pairwise chase
// of the decomposition with extra appended (row decomposition.size()).
bool modelfullrow(const Input& input, Mask extra, size_t row);

// A dependency over masks: left -> right.
typedef std::pair<Mask, Mask> MaskDependency;

// The input's dependencies with a left attribute, as masks.
std::vector<MaskDependency> modeldependencies(const Input& input);

// The closure of start under dependencies (any list).
Mask modelclosureof(const std::vector<MaskDependency>& dependencies, Mask start);

// The projection of the input's dependencies onto schema, by every
// subset X of it: X -> (X+ ∩ schema), nothing for an X whose closure adds
// nothing there.
std::vector<MaskDependency> modelprojection(const Input& input, Mask schema);

// The candidate keys of schema under the projection, by every subset of
// it, ascending as masks.
std::vector<Mask> modelschemakeys(const Input& input, Mask schema);

// The highest normal form (1 to 3, 4 for BCNF) of schema under the
// projection, by the definitions over every subset X and every column A of
// X+ ∩ schema outside X: 2NF, no such X inside a key, short of it, with A
// in no key; 3NF, X a superkey or A in some key; BCNF, X a superkey.
int modelnormalform(const Input& input, Mask schema);

// Whether left -> right violates form (2, 3 or 4) on schema: both inside
// it, right not empty and outside left and in left+; for 2 left a proper
// part of a key and right non-prime; for 3 left no superkey and right
// non-prime; for 4 left no superkey. Returns what is wrong, or "".
std::string modelviolation(const Input& input, Mask schema, int form, Mask left, Mask right);

// The tool's answer for schema held to the definitions over every subset:
// complete, its form, keys, prime columns and violation the model's.
// Returns what differs, or "".
std::string checkschemaform(const Input& input, Mask schema, const SchemaNormalForm& nf);

// Whether the decomposition is two schemas for the two-schema rule: two
// lines, or more lines that hold exactly two distinct sets of attributes.
bool modeltwoschemas(const Input& input);

// Every minimal schema whose addition makes the decomposition lossless, by
// every subset of the attributes, ascending as masks.
std::vector<Mask> modelminimalrepairs(const Input& input);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_BRUTE_FORCE_H_
