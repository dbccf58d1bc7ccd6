// Exercises are drawn at random and kept when they fit: structure first
// (cheap, on bit sets of at most seven attributes), then the tool's own
// chase for the verdict and the passes. The generator is splitmix64 and
// ranges are taken by remainder, since the library's distributions differ
// from one standard library to the next and the page must agree with the
// programs.

#include "classroom/exercise.h"

#include <cstdint>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

#include "chase/chase.h"
#include "chase/tableau.h"

namespace lossless {

namespace {

// Candidates drawn before giving up on a seed. A candidate costs a few
// microseconds, and even the rarest kind fits one in a few hundred.
const size_t MAXATTEMPTS = 100000;

// In the order of Level.
const char* const LEVELNAMES[] = {"binary", "three", "passes", "any"};
static_assert(std::size(LEVELNAMES) == static_cast<size_t>(Level::any) + 1,
              "a name for every level");

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // A number from low to high, both included.
  size_t between(size_t low, size_t high) {
    return low + static_cast<size_t>(next() % (high - low + 1));
  }

 private:
  uint64_t state_;
};

// Attribute sets as bits: bit k is the k-th letter.
typedef uint32_t Set;

struct Candidate {
  size_t attributes = 0;
  std::vector<Set> schemas;
  std::vector<std::pair<Set, Set>> dependencies;  // left, right
};

// size members of from, drawn without repetition.
Set drawsubset(Random& random, Set from, size_t size) {
  std::vector<size_t> pool;
  for (size_t k = 0; k < 32; ++k) {
    if ((from >> k) & 1) pool.push_back(k);
  }
  Set chosen = 0;
  for (size_t k = 0; k < size && k < pool.size(); ++k) {
    size_t pick = random.between(k, pool.size() - 1);
    std::swap(pool[k], pool[pick]);
    chosen |= Set(1) << pool[k];
  }
  return chosen;
}

size_t schemacount(Level level, Random& random) {
  switch (level) {
    case Level::binary: return 2;
    case Level::three: return 3;
    default: return random.between(2, 4);
  }
}

Candidate draw(Random& random, Level level) {
  Candidate c;
  c.attributes = random.between(3, 7);
  const Set all = (Set(1) << c.attributes) - 1;
  size_t schemas = schemacount(level, random);
  for (size_t k = 0; k < schemas; ++k) {
    c.schemas.push_back(drawsubset(random, all, random.between(2, c.attributes - 1)));
  }
  // A second pass needs a dependency that an earlier one's change enables.
  size_t dependencies = random.between(level == Level::passes ? 3 : 2, 6);
  for (size_t k = 0; k < dependencies; ++k) {
    Set left = drawsubset(random, all, random.between(1, 2));
    // Mostly one name on the right, as in textbooks.
    Set right = drawsubset(random, all & ~left, random.between(0, 3) == 0 ? 2 : 1);
    c.dependencies.push_back({left, right});
  }
  return c;
}

bool wellformed(const Candidate& c) {
  const Set all = (Set(1) << c.attributes) - 1;
  Set covered = 0;
  for (size_t i = 0; i < c.schemas.size(); ++i) {
    covered |= c.schemas[i];
    for (size_t j = 0; j < c.schemas.size(); ++j) {
      if (i != j && (c.schemas[i] & c.schemas[j]) == c.schemas[i]) return false;
    }
  }
  if (covered != all) return false;
  for (size_t i = 0; i < c.dependencies.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (c.dependencies[i] == c.dependencies[j]) return false;
    }
  }
  return true;
}

// The letters renamed in the order of their first appearance in the
// schemas (each schema read in alphabetical order), so that the columns
// come out A, B, C, ...
void relabel(Candidate& c) {
  std::vector<size_t> to(c.attributes, c.attributes);
  size_t used = 0;
  for (Set s : c.schemas) {
    for (size_t k = 0; k < c.attributes; ++k) {
      if (((s >> k) & 1) && to[k] == c.attributes) to[k] = used++;
    }
  }
  auto rename = [&](Set s) {
    Set renamed = 0;
    for (size_t k = 0; k < c.attributes; ++k) {
      if ((s >> k) & 1) renamed |= Set(1) << to[k];
    }
    return renamed;
  };
  for (Set& s : c.schemas) s = rename(s);
  for (std::pair<Set, Set>& d : c.dependencies) d = {rename(d.first), rename(d.second)};
}

std::string letters(Set s) {
  std::string text;
  for (size_t k = 0; k < 32; ++k) {
    if (!((s >> k) & 1)) continue;
    if (!text.empty()) text += ", ";
    text += static_cast<char>('A' + k);
  }
  return text;
}

std::string filetext(const Candidate& c) {
  std::string text;
  for (Set s : c.schemas) text += letters(s) + "\n";
  text += "\n";
  for (const std::pair<Set, Set>& d : c.dependencies) {
    text += letters(d.first) + " -> " + letters(d.second) + "\n";
  }
  return text;
}

// Notes the pass of the last change.
class PassCounter : public ChaseListener {
 public:
  void pass(size_t number) override { current_ = number; }
  void step(const Step&) override {
    ++steps_;
    last_ = current_;
  }
  bool listrows() const override { return false; }
  size_t steps() const { return steps_; }
  size_t last() const { return last_; }

 private:
  size_t current_ = 0;
  size_t last_ = 0;
  size_t steps_ = 0;
};

// The first fitting candidate of seed's generator into exercise; false
// when none of MAXATTEMPTS does.
bool generate(uint64_t seed, Level level, bool lossless, Exercise& exercise) {
  Random random(seed ^ (0xA0761D6478BD642Fu * (static_cast<uint64_t>(level) + 1)));
  for (size_t attempt = 1; attempt <= MAXATTEMPTS; ++attempt) {
    Candidate c = draw(random, level);
    if (!wellformed(c)) continue;
    relabel(c);
    std::string text = filetext(c);
    std::istringstream in(text);
    Input input = readinput(in);
    Tableau t = buildtableau(input.decomposition, input.attributes);
    PassCounter counter;
    ChaseOptions options;
    options.order = ChaseOrder::passbypass;
    options.listener = &counter;
    chase(t, input.attributes, input.dependencies, options);
    if (counter.steps() == 0 || islossless(t) != lossless) continue;
    if (level == Level::passes && counter.last() < 2) continue;
    exercise.seed = seed;
    exercise.level = level;
    exercise.lossless = lossless;
    exercise.passes = counter.last();
    exercise.attempts = attempt;
    exercise.text = std::move(text);
    exercise.input = std::move(input);
    return true;
  }
  return false;
}

}  // namespace

bool levelnamed(std::string_view name, Level& level) {
  for (size_t k = 0; k < std::size(LEVELNAMES); ++k) {
    if (name == LEVELNAMES[k]) {
      level = static_cast<Level>(k);
      return true;
    }
  }
  return false;
}

const char* levelname(Level level) { return LEVELNAMES[static_cast<size_t>(level)]; }

uint64_t seedfor(std::string_view text) {
  bool number = !text.empty() && text.size() <= 20;
  uint64_t value = 0;
  for (size_t k = 0; number && k < text.size(); ++k) {
    char c = text[k];
    uint64_t digit = static_cast<uint64_t>(c - '0');
    number = c >= '0' && c <= '9' && value <= (UINT64_MAX - digit) / 10;
    if (number) value = value * 10 + digit;
  }
  if (number) return value;
  uint64_t hash = 0xCBF29CE484222325u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3u;
  }
  return hash;
}

Exercise makeexercise(uint64_t seed, Level level) {
  return makeexercise(seed, level, seed % 2 == 0);
}

Exercise makeexercise(uint64_t seed, Level level, bool lossless) {
  Exercise exercise;
  if (!generate(seed, level, lossless, exercise)) {
    // Seed 0 fits early at every level and verdict (the tests hold it to
    // that), so this always ends with an exercise.
    generate(0, level, lossless, exercise);
    exercise.seed = seed;
  }
  return exercise;
}

}  // namespace lossless
