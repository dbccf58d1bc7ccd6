// The metamorphic relations: changes to an input that keep its verdict,
// and its final tableau up to the change. They blow a small input, whose
// answer the pairwise chase gives, up to the sizes where the chase, the
// tableau and the reader take their large-input paths. Each relation is
// applied to a Changed, which remembers where the small input's rows and
// attributes went.

#ifndef LOSSLESS_TESTS_SUPPORT_RELATIONS_H_
#define LOSSLESS_TESTS_SUPPORT_RELATIONS_H_

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "chase/input.h"
#include "chase/names.h"

namespace lossless {

struct Changed {
  Input input;  // its attributes are always the sorted distinct schema names
  // Per small row: its row in input.
  std::vector<int32_t> rowof;
  // Per row of input: the small row it stands for (a copy of it, or a
  // subset of one), and whether it is an exact copy.
  std::vector<int32_t> origin;
  std::vector<bool> copy;
  // Per small attribute (in the small input's order): its name now.
  NameList nameof;
  // Names added to one schema, reachable only through one dependency from
  // that schema's names (left) to them: empty unless widened.
  NameList fresh;
  NameList left;
  // The relations applied, in order, for a failure message.
  std::string what;
};

// The input unchanged, as the start of a chain of relations.
Changed unchanged(const Input& small);

// Appends copies schema lines, each a copy of a random line: a
// projection joined with itself.
void repeatschemas(Changed& c, size_t copies, std::mt19937& rng);

// Appends count schemas, each a random part of at most most names of a
// random existing schema line, in their order there.
void addsubsets(Changed& c, size_t count, size_t most, std::mt19937& rng);

// Gives every name, attributes and names only in dependencies alike, a new
// distinct name of random bytes (printable and from 0x80 up, some sharing
// long beginnings), so the columns come in another order.
void rename(Changed& c, std::mt19937& rng);

// Puts the schema lines, or the dependency lines, in a random order.
void permuteschemas(Changed& c, std::mt19937& rng);
void permutedependencies(Changed& c, std::mt19937& rng);

// Each dependency line repeated copies times more, the copies at random
// places: the same set of dependencies.
void repeatdependencies(Changed& c, size_t copies, std::mt19937& rng);

// Gives schema 1 count new names and adds, at a random place, one
// dependency from schema 1's own names to all of them. The new names
// are reachable only through it, so the verdict stays. Needs a schema 1
// with a name, and no earlier widening; else does nothing.
void widen(Changed& c, size_t count, std::mt19937& rng);

// Chases small by the pairwise model and the changed input by the tool,
// in both orders, to the fixpoint and stopping early, and checks: the
// same verdict; on the small input's rows and attributes the same
// distinguished cells and the same equal cells (the same values where the
// rows kept their places); a copied row like its original; a part of a
// row never more distinguished, nor equal to more, than that row; the new
// names' columns as the one dependency makes them. Returns what is wrong,
// or "".
std::string holds(const Input& small, const Changed& changed);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_RELATIONS_H_
