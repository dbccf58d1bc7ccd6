#ifndef LOSSLESS_CLASSROOM_EXERCISE_H_
#define LOSSLESS_CLASSROOM_EXERCISE_H_

// Exercises of textbook size for practising the chase, the same for a seed
// on every compiler, machine and in the browser's build.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "chase/input.h"

namespace lossless {

// What an exercise asks of its decomposition and its chase.
enum class Level {
  binary,  // two schemas
  three,   // three schemas
  passes,  // two to four schemas; the pass-by-pass chase changes the
           // tableau in its second pass or later
  any,     // two to four schemas
};

// The level of a name as a link or an option writes it ("binary", "three",
// "passes", "any"); false, level untouched, for any other text.
bool levelnamed(std::string_view name, Level& level);
const char* levelname(Level level);

// The seed a link's text stands for (#exercise=SEED): a decimal number of
// at most 20 digits that fits in 64 bits is that number; any other text is
// its bytes' 64-bit FNV-1a hash, so that every text gives an exercise.
uint64_t seedfor(std::string_view text);

struct Exercise {
  uint64_t seed = 0;
  Level level = Level::any;
  bool lossless = false;  // the tool's verdict
  // The pass of the pass-by-pass chase (stopping at the first row of all
  // a, as the explanation does) that made its last change, from 1.
  size_t passes = 0;
  size_t attempts = 0;  // candidates drawn until one fitted
  // The input file: the schema lines, a blank line, the dependency lines,
  // as "A, B, C" and "A, B -> C", every line ended by "\n".
  std::string text;
  Input input;  // text as readinput reads it
};

// The exercise of seed at level; lossless when seed is even, lossy when it
// is odd, so that consecutive seeds alternate. Its input, always:
// attributes single capital letters from A, 3 to 7 of them, each in some
// schema, shown in alphabetical order (the order of first appearance in
// the schemas); 2 to 4 schemas as the level says, each of at least two
// attributes, none the whole relation, none within another; 2 to 6
// dependencies, pairwise different, none with an empty side or with a
// right-side name that is also on the left; a chase that changes the
// tableau at least once. Candidates are drawn from a generator of
// seed and level alone (64-bit integer arithmetic, no library randomness)
// until one fits; in the unlikely event that none of a great many does,
// the exercise is that of seed 0 for the same level and verdict (seed is
// still the one asked for).
Exercise makeexercise(uint64_t seed, Level level);

// The same with the verdict asked for instead of the seed's parity.
Exercise makeexercise(uint64_t seed, Level level, bool lossless);

}  // namespace lossless

#endif  // LOSSLESS_CLASSROOM_EXERCISE_H_
