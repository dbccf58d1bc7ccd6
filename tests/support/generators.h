// Inputs for the tests, the benchmarks and the fuzzers: files of any size
// whose chase is known, random small inputs, and the writing of an input
// back as a file.

#ifndef LOSSLESS_TESTS_SUPPORT_GENERATORS_H_
#define LOSSLESS_TESTS_SUPPORT_GENERATORS_H_

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "chase/input.h"
#include "chase/names.h"

namespace lossless {

// Input files of any size whose chase is known. chain: schema i holds Ai
// and Ai+1 for i < schemas, then the dependencies Ak->Ak+1 for k from deps
// - 1 down to 0, so that each pass carries the chase one step further.
// cycle: the same over the attributes A0 to A(length) only, schema i
// holding the pair of i mod length, and length dependencies; lossless once
// the chain has run through.
std::string chain(size_t schemas, size_t deps);
std::string cycle(size_t schemas, size_t length);

// Schema i holds Ai and Ai+1 for i from 1 to last - 1, the dependencies
// Ai->Ai+1 follow in that order when forward, else from the last down;
// lossless. In order, one pass carries the chase through; reversed, each
// pass one step.
std::string pairchain(size_t last, bool forward);

// A schema K,M0,...,M(width - 1), then schemas K,R0 to K,R(schemas - 1),
// then copies of the dependency K->M0,...,M(width - 1): a right side as
// wide as the first schema, repeated. Each row K,Ri gets all the Mk, but
// none gets two of the Ri: lossy for two schemas K,Ri or more.
std::string hugesides(size_t width, size_t schemas, size_t copies);

// Random schemas of 7 to 11 names and dependencies with one or two names
// on each side, all drawn uniformly from A0 to A(attrs - 1), the same for
// the same seed: rows come to agree in many columns at once, and classes
// merge again and again.
std::string densemerges(size_t schemas, size_t attrs, size_t deps, unsigned seed);

// Families whose chase once took memory or time out of proportion.
// widechain: schemas A0 to A(n - 1) of one name each, then
// A0,...,A(n / 2), and the chain Ai->Ai+1: lossy, about n * n / 4 cells
// share classes at the fixpoint.
std::string widechain(size_t n);
// widesides: schemas x,G1 / G1,G2 / ... / Gm,y, each Gj of width names
// of about namebytes bytes, with x->G1, G1->G2, ..., Gm->y: lossless, on
// m + 1 rows.
std::string widesides(size_t width, size_t m, size_t namebytes);
// growbyone: schemas Aj,A(j + 2) from j = n - 1 down to 0, the
// dependencies Aj->A(j + 1): lossy, the fixpoint holds about n * n / 2
// shared cells, and the closure grows by one a pass.
std::string growbyone(size_t n);
// handoverchain: schemas A(n - 1 - j),A(n - j) for j from 0 to n - 1, then
// A0->An and the chain Ai->Ai+1: lossless; pass by pass the first pass
// carries every row of the chain along it, about n * n / 2 steps, where
// the fastest order takes about 2n.
std::string handoverchain(size_t n);

// One schema line that names A count times, and no dependency: the reader
// makes one attribute of count copies of a name.
std::string repeatedname(size_t count);

// The families that held the exercise's checks and the documents to their
// bounds. Cycles Ai->Bi, Bi->Ai over schemas {Ai,Bi}, then one schema of
// every name (lossless): cycles^2 closures to shrink the first key by one
// per column. With hub, the dependencies Bi,Y->Ai too, and Y in every
// schema and none of all the names: a closure for each column.
std::string keycycles(size_t cycles, bool hub = false);
// Schemas {Aj,Aj+1} from j = n-1 down, the chain Aj->Aj+1 reversed and
// Aj->An for each j: the dependency j grows Z in n-j passes.
std::string longgrowth(size_t n);
// longgrowth's dependencies on An from j = n-1 down: with each later one
// dropped as redundant, the cover's test of Aj->An follows the chain,
// n-j closures' steps.
std::string reversedgrowth(size_t n);
// Eight pairs Ai<->Bi (256 keys, past the search's bound) and A0 -> C0 ->
// ... -> Cchain; a schema of the sixteen pair names and Cj for each j: each
// holds a key, and each needs a closure of the whole chain to tell.
std::string keyedchain(size_t chain);
// Schemas {C,A0..} and {C,B0..}, width names each, no dependency.
std::string twowide(size_t width);
// Schemas {Ai,Bi} with Ai->Bi+1, n of them.
std::string pairsteps(size_t n);
// n single-name schemas Ai and the chain Ai->Ai+1.
std::string singlechain(size_t n);
// Schemas X,G1 / G1,G2 / ... / Gsets,Y, each G width names of namebytes
// bytes; copies lines X->Y, then the chain X->G1, G1->G2, ..., Gsets->Y.
std::string widesets(size_t width, size_t namebytes, size_t copies, size_t sets = 2);
// Schemas {Ai,Ai+1} round a ring of n and every Ai->Aj: n x n, many steps.
std::string ringsteps(size_t n);

// The sorted distinct names of the schemas: the reader's attributes.
NameList attributesof(const std::vector<NameList>& decomposition);

// A random input of up to 13 schemas, maybe none, over a few one-letter
// names, with up to 7 dependencies that may name unknown names ("Q", "a")
// or none, and sometimes a copy of one of them.
Input randominput(std::mt19937& rng);

// The same with at least one schema, which the relations need.
Input randomsmall(std::mt19937& rng);

// A random input where rows come to agree on cells that are not
// distinguished, and such classes are absorbed after rows were filed under
// them: up to 12 schemas over six names, up to 10 dependencies with one or
// two names on the left.
Input randomkeyed(std::mt19937& rng);

// A random input for the design checks: up to 6 schemas of 2 to 6 names
// drawn from up to 8, up to 9 dependencies with one to three names on each
// side, so that schemas have several keys and violations of each form.
Input randomdesign(std::mt19937& rng);

// The input with schemas (columns of its attributes) in place of its
// decomposition: what a decomposition the tool made reads as.
Input withdecomposition(const Input& input, const std::vector<std::vector<int32_t>>& schemas);

// Draws random inputs by draw until one has a name in schema 1, which
// widen needs.
Input widenable(Input (*draw)(std::mt19937&), std::mt19937& rng);

// The input as a file that readinput reads back as it: names joined by
// ",", an empty name as a space, an empty schema as ",". Needs names
// without LF or ",", without spaces at their ends, with "->" in no name
// of a left side, and no CR at the end of a line.
std::string writeinput(const Input& input);

// Whether writeinput can write the input so (see there).
bool writable(const Input& input);

// Whether a and b hold the same schemas, attributes and dependencies.
bool sameinput(const Input& a, const Input& b);

// The input in the notation of a file, for a failure message.
std::string showinput(const Input& input);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_GENERATORS_H_
