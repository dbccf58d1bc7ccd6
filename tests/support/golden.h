// What lossless-explain writes for the bundled worked example, byte for
// byte, in each language.

#ifndef LOSSLESS_TESTS_SUPPORT_GOLDEN_H_
#define LOSSLESS_TESTS_SUPPORT_GOLDEN_H_

namespace lossless {

// What lossless-explain writes for the worked example (the bundled one):
// W,X / Y,Z / W,X,Y with W->Z, Y->Z; in English and in Hungarian.
extern const char* const WORKEDEXPLANATION;
extern const char* const WORKEDHUNGARIAN;

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_GOLDEN_H_
