// The page's entry point for the exercises: the exercise of a link's
// seed, the same for everyone who follows the link.

#include <string>

#include "classroom/exercise.h"
#include "classroom_answers.h"

extern "C" {

// The exercise of the seed a link's text stands for, at the level named
// (any other name is "any"): {"seed" (as decimal text: it may not fit a
// double), "level", "text"}. The answer stays valid until the next call.
const char* lossless_exercise(const char* seedtext, const char* levelname) {
  static std::string out;
  lossless::Level level = lossless::Level::any;
  lossless::levelnamed(levelname, level);
  lossless::Exercise e = lossless::makeexercise(lossless::seedfor(seedtext), level);
  out = "{\"seed\":\"" + std::to_string(e.seed) + "\",\"level\":\"" + lossless::levelname(level) +
        "\",\"text\":";
  lossless::jsonquote(out, e.text);
  out += '}';
  return out.c_str();
}

}  // extern "C"
