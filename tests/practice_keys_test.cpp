/*
 * Checks that KeyPractice judges single keys and whole lists of keys correctly, and that its hints
 * lead to every key. Cases on one small input fix the mistakes and the details reported with them,
 * and random inputs are then compared with brute-force answers. A last input has too many keys to
 * list and must still be practised. Sets are given as column numbers and become bit masks where
 * they meet the model.
 */
#include "classroom/practice_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chase/input.h"
#include "classroom/practice.h"
#include "support/brute_force.h"
#include "support/generators.h"

namespace lossless {
namespace {

Input read(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// A B C D are 0 1 2 3; the keys are A,D and B,D and C,D.
const char* const THREE = "A,B,C,D\n\nA->B\nB->C\nC->A\n";

TEST(KeyPractice, Proposals) {
  KeyPractice p(read(THREE));
  // The closure of A is A B C, so A alone lacks D. A B D holds one attribute too many: without A,
  // B D still determines everything, hence column 0 and part 1, 3. An unknown column, 7, is
  // reported before any closure is filled in.
  struct Case {
    std::vector<int32_t> set;
    KeyMistake want;
    std::vector<int32_t> closure, lacking, part;
    int32_t column;
  } cases[] = {
      {{0, 3}, KeyMistake::none, {0, 1, 2, 3}, {}, {}, -1},
      {{0}, KeyMistake::notsuperkey, {0, 1, 2}, {3}, {}, -1},
      {{}, KeyMistake::notsuperkey, {}, {0, 1, 2, 3}, {}, -1},
      {{0, 1, 3}, KeyMistake::notminimal, {0, 1, 2, 3}, {}, {1, 3}, 0},
      {{0, 7}, KeyMistake::nocolumn, {}, {}, {}, 7},
  };
  // One KeyPractice serves all cases, so a proposal must leave nothing behind that changes the
  // next answer.
  for (const Case& c : cases) {
    KeyCheck check = p.propose(c.set);
    std::string at = "set of " + std::to_string(c.set.size());
    EXPECT_EQ(check.mistake, c.want) << at;
    EXPECT_EQ(check.closure, c.closure) << at;
    EXPECT_EQ(check.lacking, c.lacking) << at;
    EXPECT_EQ(check.part, c.part) << at;
    EXPECT_EQ(check.column, c.column) << at;
    EXPECT_EQ(check.key, c.want == KeyMistake::none) << at;
  }
}

TEST(KeyPractice, Lists) {
  KeyPractice p(read(THREE));
  // The entry counts from 0 and names the offending key; for a repeat it is the later copy. The
  // part is a key the list leaves out, as B D when only C D and A D are given, or the smaller key
  // inside one that is not minimal.
  struct Case {
    std::vector<std::vector<int32_t>> keys;
    KeyMistake want, reason;
    size_t entry;
    std::vector<int32_t> part;
  } cases[] = {
      {{{0, 3}, {1, 3}, {2, 3}}, KeyMistake::none, KeyMistake::none, 0, {}},
      {{{2, 3}, {0, 3}}, KeyMistake::missing, KeyMistake::none, 0, {1, 3}},
      {{}, KeyMistake::missing, KeyMistake::none, 0, {0, 3}},
      {{{0, 3}, {0}}, KeyMistake::notakey, KeyMistake::notsuperkey, 1, {}},
      {{{0, 1, 3}}, KeyMistake::notakey, KeyMistake::notminimal, 0, {1, 3}},
      {{{0, 3}, {1, 3}, {0, 3}}, KeyMistake::repeated, KeyMistake::none, 2, {}},
  };
  for (size_t n = 0; n < sizeof cases / sizeof cases[0]; ++n) {
    const Case& c = cases[n];
    KeyCheck check = p.complete(c.keys);
    EXPECT_EQ(check.mistake, c.want) << "case " << n;
    EXPECT_EQ(check.reason, c.reason) << "case " << n;
    EXPECT_EQ(check.entry, c.entry) << "case " << n;
    EXPECT_EQ(check.part, c.part) << "case " << n;
  }
  // One key over the bound, and all of them alike: the length has to be judged before the repeats.
  std::vector<std::vector<int32_t>> many(PRACTICEKEYS + 1, {0, 3});
  EXPECT_EQ(p.complete(many).mistake, KeyMistake::toomany);
}

// Every subset proposed, and lists with a key left out, on random inputs:
// the answers are the model's (every subset, by brute force) and the
// tool's (findkeys); the hints alone list every key.
TEST(KeyPractice, AgainstTheToolAndTheModel) {
  std::mt19937 rng(34);
  size_t incomplete = 0;
  for (int n = 0; n < 1500; ++n) {
    Input in = n % 2 ? randominput(rng) : randomkeyed(rng);
    // Eight attributes at most keep the subsets to 256 per input, as each costs a closure by brute
    // force.
    if (in.attributes.size() > 8 || practicable(in) != Refusal::none) continue;
    std::string at = showinput(in);
    KeyPractice p(in);
    std::vector<Mask> model = modelkeys(in);
    Mask all = allof(in);
    for (Mask set = 0; set <= all; ++set) {
      if ((set & ~all) != 0) continue;
      KeyCheck check = p.propose(columnsof(set));
      bool superkey = modelclosure(in, set) == all;
      bool key = std::find(model.begin(), model.end(), set) != model.end();
      ASSERT_EQ(maskof(check.closure), modelclosure(in, set)) << at;
      ASSERT_EQ(check.superkey, superkey) << at;
      ASSERT_EQ(check.key, key) << at;
      // The smaller key offered must be a real key, strictly inside the proposed set, and without
      // the column named as the one to drop.
      if (check.mistake == KeyMistake::notminimal) {
        Mask part = maskof(check.part);
        ASSERT_TRUE(std::find(model.begin(), model.end(), part) != model.end()) << at;
        ASSERT_TRUE((part & ~set) == 0 && part != set) << at;
        ASSERT_EQ((part >> check.column) & 1u, 0u) << at;
      }
    }
    std::vector<std::vector<int32_t>> keys;
    for (Mask k : model) keys.push_back(columnsof(k));
    ASSERT_EQ(p.complete(keys).mistake, KeyMistake::none) << at;
    ASSERT_TRUE(p.result().complete) << at;
    ASSERT_EQ(p.complete(p.result().keys).mistake, KeyMistake::none) << at;
    if (keys.size() > 1) {
      ++incomplete;
      // With just one key taken out, the key reported missing can only be that one.
      size_t out = rng() % keys.size();
      std::vector<std::vector<int32_t>> less = keys;
      less.erase(less.begin() + static_cast<std::ptrdiff_t>(out));
      KeyCheck check = p.complete(less);
      ASSERT_EQ(check.mistake, KeyMistake::missing) << at;
      ASSERT_EQ(check.part, keys[out]) << at;
    }
    std::vector<std::vector<int32_t>> hinted;
    // Each hinted key joins the list passed to the next call. The length check ends the loop
    // should hint never report that it is done.
    for (;;) {
      KeyHint hint = p.hint(hinted);
      if (hint.done) break;
      ASSERT_TRUE(p.propose(hint.key).key) << at;
      ASSERT_TRUE(std::find(hinted.begin(), hinted.end(), hint.key) == hinted.end()) << at;
      hinted.push_back(hint.key);
      ASSERT_LE(hinted.size(), keys.size()) << at;
    }
    ASSERT_EQ(hinted.size(), keys.size()) << at;
  }
  // Fails if the generators rarely give two keys, which would leave the missing key hardly tested.
  EXPECT_GT(incomplete, 200u);
}

// With the most attributes practised, a list of keys grows past findkeys'
// bound; the completeness of a list is still told, within a few closures
// per key and dependency.
TEST(KeyPractice, ManyKeysStayBounded) {
  // A key takes one of Ak and Bk from each of the 15 pairs, so 30 attributes give 2^15 = 32768
  // keys.
  std::string text;
  for (int k = 0; k < 15; ++k) text += "A" + std::to_string(k) + ",B" + std::to_string(k) + (k < 14 ? "," : "\n");
  text += "\n";
  for (int k = 0; k < 15; ++k) {
    text += "A" + std::to_string(k) + "->B" + std::to_string(k) + "\nB" + std::to_string(k) + "->A" +
            std::to_string(k) + "\n";
  }
  KeyPractice p(read(text));
  EXPECT_FALSE(p.result().complete) << "2^15 keys";
  std::vector<std::vector<int32_t>> keys;
  for (int k = 0; k < 3; ++k) {
    KeyHint hint = p.hint(keys);
    ASSERT_FALSE(hint.done);
    ASSERT_TRUE(p.propose(hint.key).key);
    keys.push_back(hint.key);
  }
  EXPECT_EQ(p.complete(keys).mistake, KeyMistake::missing);
}

}  // namespace
}  // namespace lossless
