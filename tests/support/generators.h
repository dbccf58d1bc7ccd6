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

#include "core/input.h"
#include "core/names.h"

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

// One schema line that names A count times, and no dependency: the reader
// makes one attribute of count copies of a name.
std::string repeatedname(size_t count);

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
