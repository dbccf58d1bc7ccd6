/*
 * Checks generated exercises without relying on the generator's own account of them. misfit parses
 * an exercise's text again, holds its shape to the limits of its level, then has handchase redo
 * the chase on a plain array and compares the verdict and the pass count. It returns the first
 * failure as words, so a test expects "" and a failing run prints the reason. The tests apply this
 * over many seeds and levels, pin some exact texts, and cover how level names and seed texts are
 * read.
 */
#include "classroom/exercise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chase/input.h"
#include "chase/names.h"

namespace lossless {
namespace {

// The tests that loop over levels read this list, so a level left out of it goes unchecked there
// without any failure.
const Level LEVELS[] = {Level::binary, Level::three, Level::passes, Level::any};

// The chase done by hand on a plain block of cells, apart from the tool's:
// sweeps of every dependency in file order over every pair of rows, until
// a sweep changes nothing or a row is all 0. Returns the sweep of the last
// change (0 for none) and sets lossless.
size_t handchase(const Input& input, bool& lossless) {
  size_t rows = input.decomposition.size(), cols = input.attributes.size();
  std::vector<int32_t> cell(rows * cols);
  for (size_t i = 0; i < rows; ++i) {
    for (size_t j = 0; j < cols; ++j) {
      bool in = findind(input.decomposition[i], input.attributes[j]) >= 0;
      // 0 is the symbol shared by a whole column, i + 1 the row's own. Schemas A, B and A, C over
      // A, B, C give the rows 0 0 1 and 0 2 0.
      cell[i * cols + j] = in ? 0 : static_cast<int32_t>(i + 1);
    }
  }
  auto full = [&]() {
    for (size_t i = 0; i < rows; ++i) {
      if (std::all_of(cell.begin() + i * cols, cell.begin() + (i + 1) * cols,
                      [](int32_t v) { return v == 0; })) {
        return true;
      }
    }
    return false;
  };
  size_t last = 0;
  // Testing full() before the first sweep makes a schema that holds every attribute return 0. The
  // loop ends because each change removes one symbol from a column for good.
  for (size_t sweep = 1; !full(); ++sweep) {
    bool changed = false;
    for (const Dependency& d : input.dependencies) {
      std::vector<size_t> left, right;
      // findind's negative result for an unknown name would become a huge index here, so each
      // dependency name must be an attribute; misfit checks that before it calls.
      for (std::string_view n : d.left) left.push_back(static_cast<size_t>(findind(input.attributes, n)));
      for (std::string_view n : d.right) right.push_back(static_cast<size_t>(findind(input.attributes, n)));
      for (size_t i = 0; i < rows && !full(); ++i) {
        for (size_t k = i + 1; k < rows && !full(); ++k) {
          // One test per pair is enough: replacing a symbol throughout its column keeps equal
          // cells equal, so changes to the right columns cannot undo the agreement.
          bool agree = std::all_of(left.begin(), left.end(), [&](size_t c) {
            return cell[i * cols + c] == cell[k * cols + c];
          });
          for (size_t c : right) {
            int32_t x = cell[i * cols + c], y = cell[k * cols + c];
            if (!agree || x == y || full()) continue;
            // The smaller symbol stays, so 0 wins over any row's own. The larger is replaced in
            // all rows, not just these two, or rows already made equal would differ again.
            int32_t from = std::max(x, y), to = std::min(x, y);
            for (size_t r = 0; r < rows; ++r) {
              if (cell[r * cols + c] == from) cell[r * cols + c] = to;
            }
            changed = true;
            // The closing sweep that changes nothing is not counted. For A, B and B, C, D, E with
            // B -> E and A -> D, sweep 1 clears E in row 1, sweep 2 finds nothing, and the result
            // is 1, lossy.
            last = sweep;
          }
        }
      }
    }
    if (!changed) break;
  }
  lossless = full();
  return last;
}

// What is wrong with exercise e as its level and contract require, or "".
std::string misfit(const Exercise& e) {
  std::istringstream in(e.text);
  Input input = readinput(in);
  // Dependencies are compared by number alone here; their contents are checked further down, on
  // the parsed text.
  if (input.decomposition != e.input.decomposition || input.attributes != e.input.attributes ||
      input.dependencies.size() != e.input.dependencies.size()) {
    return "input is not the text's";
  }
  size_t n = input.attributes.size();
  if (n < 3 || n > 7) return "attribute count";
  for (size_t k = 0; k < n; ++k) {
    if (input.attributes[k] != std::string(1, static_cast<char>('A' + k))) return "not A, B, ...";
  }
  std::string firstseen;
  for (const NameList& s : input.decomposition) {
    for (std::string_view name : s) {
      // Each name is added at its first appearance: schemas A, C and A, B would give ACB, which is
      // not ABC.
      if (firstseen.find(name) == std::string::npos) firstseen += name;
    }
  }
  if (firstseen != std::string("ABCDEFG").substr(0, n)) return "columns not in alphabetical order";
  size_t schemas = input.decomposition.size();
  // The levels other than binary and three may have two to four schemas.
  size_t low = e.level == Level::binary ? 2 : e.level == Level::three ? 3 : 2;
  size_t high = e.level == Level::binary ? 2 : e.level == Level::three ? 3 : 4;
  if (schemas < low || schemas > high) return "schema count";
  std::vector<std::set<std::string>> sets;
  for (const NameList& s : input.decomposition) {
    std::set<std::string> set(s.begin(), s.end());
    if (set.size() != s.size()) return "a name twice in a schema";
    if (set.size() < 2) return "a schema of one attribute";
    // Such a schema's row would be all 0 from the start, leaving the chase nothing to do.
    if (set.size() == n) return "a schema of the whole relation";
    sets.push_back(set);
  }
  for (size_t i = 0; i < sets.size(); ++i) {
    for (size_t j = 0; j < sets.size(); ++j) {
      // std::includes needs sorted ranges, which std::set provides. Trying both orders of each
      // pair finds containment either way, and equal schemas too.
      if (i != j && std::includes(sets[j].begin(), sets[j].end(), sets[i].begin(), sets[i].end())) {
        return "a schema within another";
      }
    }
  }
  size_t deps = input.dependencies.size();
  if (deps < 2 || deps > 6) return "dependency count";
  std::set<std::pair<NameList, NameList>> seen;
  for (const Dependency& d : input.dependencies) {
    if (d.left.empty() || d.right.empty()) return "an empty side";
    for (const NameList* side : {&d.left, &d.right}) {
      for (std::string_view name : *side) {
        if (findind(input.attributes, name) < 0) return "a name in no schema";
      }
    }
    for (std::string_view name : d.right) {
      // One shared name is enough to refuse: A, B -> B, C fails although C is new.
      if (findind(d.left, name) >= 0) return "a trivial dependency";
    }
    if (!seen.insert({d.left, d.right}).second) return "a dependency twice";
  }
  bool lossless = false;
  size_t last = handchase(input, lossless);
  if (last == 0) return "the chase changes nothing";
  if (lossless != e.lossless) return "verdict";
  // passes must equal the last sweep that changed a cell, not the one after it that confirms the
  // end.
  if (last != e.passes) return "passes: " + std::to_string(last);
  if (e.level == Level::passes && last < 2) return "one pass is enough";
  return "";
}

TEST(Exercise, FixedBySeed) {
  // Exact texts: a compiler, a standard library or a platform that drew
  // differently would give other exercises for the links already shared.
  struct Case {
    uint64_t seed;
    Level level;
    const char* text;
  } cases[] = {
      {0u, Level::binary,
       "A, B\n"
       "A, C\n"
       "\n"
       "A -> B\n"
       "A -> C\n"},
      {1u, Level::binary,
       "A, B\n"
       "B, C, D, E\n"
       "\n"
       "B -> E\n"
       "A -> D\n"},
      {0u, Level::three,
       "A, B, C\n"
       "A, D\n"
       "B, C, D\n"
       "\n"
       "B, C -> A\n"
       "A -> D\n"},
      {1u, Level::three,
       "A, B, C, D\n"
       "A, E\n"
       "C, D, E, F\n"
       "\n"
       "B -> D, F\n"
       "A -> E\n"
       "F -> D\n"
       "A, C -> D\n"
       "B -> C\n"},
      {0u, Level::passes,
       "A, B, C, D\n"
       "A, B, C, E, F, G\n"
       "A, C, D, F, G\n"
       "\n"
       "F -> A\n"
       "A, C -> F\n"
       "B, E -> C, D\n"
       "A -> E\n"},
      {1u, Level::passes,
       "A, B, C, D\n"
       "D, E\n"
       "A, E, F, G\n"
       "\n"
       "E, G -> C\n"
       "D -> G\n"
       "F -> B, E\n"
       "E, F -> A\n"
       "E -> F\n"
       "A, E -> F\n"},
      {2026u, Level::any,
       "A, B, C\n"
       "A, C, D\n"
       "B, C, D\n"
       "\n"
       "D -> C\n"
       "D -> A\n"
       "A -> C, D\n"},
      {2027u, Level::any,
       "A, B, C, D, E\n"
       "B, C, E, F\n"
       "B, D, F, G\n"
       "\n"
       "B, G -> C\n"
       "B, E -> C\n"
       "D -> A, B\n"
       "F -> A, C\n"
       "C, E -> D\n"},
      {18446744073709551615u, Level::any,
       "A, B\n"
       "A, C\n"
       "C, D\n"
       "B, D\n"
       "\n"
       "B -> C\n"
       "D -> A, B\n"},
  };
  for (const Case& c : cases) {
    // EXPECT lets the loop go on, so one run shows each case whose text has changed.
    EXPECT_EQ(makeexercise(c.seed, c.level).text, c.text)
        << c.seed << " " << levelname(c.level);
  }
}

TEST(Exercise, EveryLevelFitsOnManySeeds) {
  for (Level level : LEVELS) {
    size_t lossless = 0, twopasses = 0;
    for (uint64_t seed = 0; seed < 1000; ++seed) {
      Exercise e = makeexercise(seed, level);
      ASSERT_EQ(e.seed, seed);
      ASSERT_EQ(e.level, level);
      // With no verdict asked for, the seed's parity decides it: even is lossless, odd is lossy.
      // Seeds 0 to 999 therefore give the 500 expected below.
      ASSERT_EQ(e.lossless, seed % 2 == 0) << seed;
      ASSERT_EQ(misfit(e), "") << levelname(level) << " " << seed << "\n" << e.text;
      lossless += e.lossless;
      twopasses += e.passes >= 2;
    }
    EXPECT_EQ(lossless, 500u) << levelname(level);
    EXPECT_GT(twopasses, 20u) << levelname(level);
  }
}

TEST(Exercise, SeedsAreSpreadAndTheVerdictCanBeAskedFor) {
  for (Level level : LEVELS) {
    std::set<std::string> texts;
    for (uint64_t seed : {0ull, 1ull, 2ull, 3ull, 1ull << 40, ~0ull, ~0ull - 1}) {
      for (bool lossless : {true, false}) {
        // The third argument overrides parity, so seed 1 must also yield a lossless exercise.
        Exercise e = makeexercise(seed, level, lossless);
        EXPECT_EQ(e.lossless, lossless);
        EXPECT_EQ(misfit(e), "") << seed << "\n" << e.text;
        // Seed 0 stands in for a seed that fits nothing: it must fit early.
        if (seed == 0) {
          EXPECT_LT(e.attempts, 5000u) << levelname(level);
        }
        texts.insert(e.text);
      }
    }
    // Seven seeds with two verdicts make 14 exercises; at most two may repeat an earlier text.
    EXPECT_GE(texts.size(), 12u) << levelname(level);
  }
}

TEST(Exercise, LevelNames) {
  for (Level level : LEVELS) {
    Level read = Level::any;
    EXPECT_TRUE(levelnamed(levelname(level), read));
    EXPECT_EQ(read, level);
  }
  Level untouched = Level::three;
  // Names match exactly, in case and in length, and a refused name must leave the caller's level
  // as it was.
  for (const char* name : {"", "Binary", "two", "any ", "passes\n"}) {
    EXPECT_FALSE(levelnamed(name, untouched)) << name;
    EXPECT_EQ(untouched, Level::three);
  }
}

TEST(Exercise, SeedOfALinksText) {
  struct Case {
    const char* text;
    uint64_t seed;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"007", 7},
      {"18446744073709551615", UINT64_MAX},
      // Past 64 bits, signs, spaces and words are hashed (FNV-1a).
      {"", 0xCBF29CE484222325u},
      {"a", 0xAF63DC4C8601EC8Cu},
      {"18446744073709551616", seedfor("18446744073709551616")},
      {"foobar", 0x85944171F73967E8u},
  };
  for (const Case& c : cases) EXPECT_EQ(seedfor(c.text), c.seed) << c.text;
  // These rule out lenient number parsing: 2^64 wrapping to 0, "-1" wrapping to the maximum, a
  // skipped leading space, and a run of zeros too long to count as a number, though "007" still
  // reads as 7.
  EXPECT_NE(seedfor("18446744073709551616"), 0u);
  EXPECT_NE(seedfor("-1"), UINT64_MAX);
  EXPECT_NE(seedfor(" 1"), 1u);
  EXPECT_NE(seedfor("000000000000000000001"), 1u);  // 21 digits
}

}  // namespace
}  // namespace lossless
