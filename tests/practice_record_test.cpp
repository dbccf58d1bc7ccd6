/*
 * Checks that a practice session can be written down as text and played again with the same
 * outcome. Short tokens become SessionMoves through readmove, PracticeSession::play answers each
 * with a mistake code, and record joins a header, a hash of the input and the moves. The tests
 * send such records through readrecord and replayrecord, whole, corrupt, randomly damaged or too
 * long, and compare codes, moves and tableau. The names of the mistake codes and the bound on a
 * session's work are checked as well.
 */
#include "classroom/practice_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chase/input.h"
#include "classroom/practice_sets.h"
#include "support/generators.h"

namespace lossless {
namespace {

Input read(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// The chase starts with row 1 holding a in W and X, row 2 in Y and Z, and row 3 in W, X and Y.
// W->Z only makes the Z of rows 1 and 3 equal; Y->Z on rows 2 and 3 then brings the a of row 2
// into row 3, which is full, so the decomposition is lossless.
const char* const WORKED = "W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n";

TEST(PracticeRecord, MovesWrittenAndRead) {
  // A dash stands for the empty set, so k- is read while k alone is refused; l alone is an empty
  // list of keys. Dots join columns and a plus joins keys, and neither may lead, trail or be
  // doubled.
  struct Case {
    const char* token;
    bool readable;
  } cases[] = {
      {"c0,1,3", true}, {"u", true}, {"r", true}, {"v1", true}, {"v0", true},
      {"g2,1,0.3", true}, {"g2,1,-", true}, {"p0,1", true}, {"k0.1", true},
      {"k-", true}, {"l0.3+1.3", true}, {"l", true}, {"a1", true}, {"d0", true},
      {"x0.1.2", true},
      {"", false}, {"q1", false}, {"c0,1", false}, {"c0,1,3,4", false}, {"u1", false},
      {"v2", false}, {"v", false}, {"p0,2", false}, {"g2,1", false}, {"g,1,2", false},
      {"k0..1", false}, {"k", false}, {"g2,1,", false}, {"l+1", false}, {"k.1", false}, {"k1.", false}, {"kA", false}, {"l0.3+", false},
      {"c1234567890,1,2", false}, {"k1234567", false}, {"c-1,1,2", false},
  };
  for (const Case& c : cases) {
    SessionMove move;
    ASSERT_EQ(readmove(c.token, move), c.readable) << c.token;
    if (c.readable) {
      SessionMove again;
      ASSERT_TRUE(readmove(writemove(move), again)) << c.token;
      EXPECT_EQ(writemove(again), writemove(move)) << c.token;
      // The token comes back character for character, so each readable token here is already in
      // the one form that writemove gives.
      EXPECT_EQ(writemove(move), c.token);
    }
  }
}

// A session of every practice, right moves and wrong ones, recorded and
// replayed into a fresh session: the same codes, the same tableau, the
// same record; and the hash is the input's as read, not its bytes.
TEST(PracticeRecord, ASessionReplaysToTheSameChecks) {
  Input input = read(WORKED);
  PracticeSession session(input);
  // W X Y Z are 0 1 2 3. W->Z on rows 1 and 3; then Y->Z on 2 and 3.
  const char* moves[] = {"c0,1,2", "c0,1,3", "u", "r", "v0", "c1,2,3", "v1",
                         "g0,1,3", "g0,3,-", "p0,1", "p0,0",
                         "k0", "k0.1.2.3", "k0.1.2", "l", "l0.1.2",
                         "a0", "x0.1"};
  // An empty code means the move was right. Rows 1 and 2 differ in W, so the first move fails. v0
  // comes too early because Y->Z can still be applied. W X Y is the only key, so the empty list
  // lacks it. a0 belongs to the rule for two schemas and there are three, and x0.1 repairs what is
  // already lossless.
  std::vector<std::string> want = {"disagree", "", "", "", "premature", "", "",
                                   "addsnothing", "addsnothing", "notheld", "",
                                   "notsuperkey", "notminimal", "", "missing", "",
                                   "notwo", "notneeded"};
  for (size_t k = 0; k < sizeof moves / sizeof moves[0]; ++k) {
    SessionMove move;
    ASSERT_TRUE(readmove(moves[k], move)) << moves[k];
    EXPECT_EQ(session.play(move), want[k]) << moves[k];
  }
  std::string record = session.record();
  EXPECT_EQ(record.substr(0, 4), "LP1 ");
  // Read alone, the record gives back the moves played, in their order.
  std::vector<SessionMove> alone;
  // Starts at a value no success leaves, so the check for 0 shows that the position is really
  // written.
  size_t at = 9;
  ASSERT_EQ(readrecord(record, input, alone, at), RecordFault::none);
  EXPECT_EQ(at, 0u);
  // Wrong moves, undo and redo are recorded too; leaving them out would change the codes on
  // replay.
  ASSERT_EQ(alone.size(), session.moves().size());
  for (size_t k = 0; k < alone.size(); ++k) EXPECT_EQ(writemove(alone[k]), moves[k]);

  // The same input with other spacing and line ends has to give the same hash, or the record would
  // be refused as another input's.
  PracticeSession replayed(read("W,X\r\nY,Z\r\nW,X,Y\r\n\r\nW->Z\r\nY->Z\r\n"));
  size_t position = 9;
  ASSERT_EQ(replayrecord(record, replayed, position), RecordFault::none);
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(replayed.codes(), session.codes());
  EXPECT_EQ(replayed.record(), record);
  EXPECT_EQ(replayed.chase().history().size(), session.chase().history().size());
  for (size_t r = 1; r <= session.chase().rows(); ++r) {
    for (size_t c = 0; c < session.chase().columns(); ++c) {
      EXPECT_EQ(replayed.chase().cell(r, c), session.chase().cell(r, c));
    }
  }
  // Spaces of any kind between the moves.
  std::string spaced = record;
  for (char& c : spaced) {
    if (c == ' ') c = '\n';
  }
  PracticeSession again(input);
  ASSERT_EQ(replayrecord("  " + spaced + "\r\n", again, position), RecordFault::none);
  EXPECT_EQ(again.codes(), session.codes());
}

TEST(PracticeRecord, CorruptRecordsRefusedWithAReason) {
  Input input = read(WORKED);
  // The hash is the 16 characters after the four of the header.
  std::string hash = PracticeSession(input).record().substr(4, 16);
  std::string other = PracticeSession(read("A\n\n")).record().substr(4, 16);
  ASSERT_NE(hash, other);
  // The position is the number of the refused move counted from 1, as 2 where c0,1 follows a good
  // move, and 0 when the fault lies before the moves or in the record as a whole.
  struct Case {
    std::string text;
    RecordFault want;
    size_t position;
  } cases[] = {
      {"", RecordFault::noheader, 0},
      {"lossless", RecordFault::noheader, 0},
      {"LP", RecordFault::noheader, 0},
      {"LPx " + hash, RecordFault::noheader, 0},
      {"LP2 " + hash, RecordFault::version, 0},
      {"LP1", RecordFault::nohash, 0},
      {"LP1 " + hash.substr(1), RecordFault::nohash, 0},
      {"LP1 " + hash + "0", RecordFault::nohash, 0},
      {"LP1 ZZ" + hash.substr(2), RecordFault::nohash, 0},
      {"LP1 " + other + " c0,1,3", RecordFault::otherinput, 0},
      {"LP1 " + hash + " c0,1,3 c0,1", RecordFault::badmove, 2},
      {"LP1 " + hash + " ?", RecordFault::badmove, 1},
      // A list of more keys than a list may hold, which play refuses.
      {"LP1 " + hash + " u l" + [] {
         // One key and then PRACTICEKEYS more give a list one over the bound. The move before it
         // is sound, so the fault is at 2.
         std::string keys = "0";
         for (size_t k = 0; k < PRACTICEKEYS; ++k) keys += "+0";
         return keys;
       }(), RecordFault::badmove, 2},
      {"LP1 " + hash + std::string(PRACTICERECORDBYTES, ' '), RecordFault::toolong, 0},
  };
  for (const Case& c : cases) {
    PracticeSession session(input);
    size_t position = 0;
    EXPECT_EQ(replayrecord(c.text, session, position), c.want) << c.text.substr(0, 40);
    EXPECT_EQ(position, c.position) << c.text.substr(0, 40);
    EXPECT_TRUE(session.moves().empty()) << "a refused record plays nothing";
    // Starts with one move in it, so that a refusal is seen to empty the list.
    std::vector<SessionMove> moves(1);
    EXPECT_EQ(readrecord(c.text, input, moves, position), c.want) << c.text.substr(0, 40);
    EXPECT_EQ(position, c.position) << c.text.substr(0, 40);
    EXPECT_TRUE(moves.empty()) << "a refused record reads no move";
    EXPECT_NE(std::string(recordfaultname(c.want)), "");
  }
  std::string many = "LP1 " + hash;
  // The loop includes its bound and so writes one move more than a record may hold.
  for (size_t k = 0; k <= PRACTICEMOVES; ++k) many += " u";
  PracticeSession session(input);
  size_t position = 0;
  EXPECT_EQ(replayrecord(many, session, position), RecordFault::toomany);
}

// Random bytes and random damage to a real record never crash the parser,
// and whatever it accepts replays to a record it accepts again alike.
TEST(PracticeRecord, DamagedRecords) {
  Input input = read(WORKED);
  PracticeSession session(input);
  for (const char* m : {"c0,1,3", "g0,1,3", "k0.1.2", "l0.1.2", "x0.1", "v1"}) {
    SessionMove move;
    ASSERT_TRUE(readmove(m, move));
    session.play(move);
  }
  std::string record = session.record();
  std::mt19937 rng(37);
  // Holds the characters that records are made of, so that much of the damage still looks like a
  // record. The size less one leaves out the closing null.
  const char alphabet[] = "LP1 0123456789abcdef,.+-cugpklaxdvr\n";
  for (int n = 0; n < 20000; ++n) {
    std::string damaged = record;
    for (int k = 0, edits = 1 + static_cast<int>(rng() % 4); k < edits; ++k) {
      // May be one past the last character: inserting there appends, while erasing and overwriting
      // need the check on the size.
      size_t at = rng() % (damaged.size() + 1);
      char c = alphabet[rng() % (sizeof alphabet - 1)];
      switch (rng() % 3) {
        case 0: damaged.insert(at, 1, c); break;
        case 1: if (at < damaged.size()) damaged.erase(at, 1); break;
        default: if (at < damaged.size()) damaged[at] = c; break;
      }
    }
    PracticeSession fresh(input);
    size_t position = 0;
    // Most damage may be refused; what is accepted must write a record that replays to the same
    // codes.
    if (replayrecord(damaged, fresh, position) == RecordFault::none) {
      PracticeSession again(input);
      ASSERT_EQ(replayrecord(fresh.record(), again, position), RecordFault::none) << damaged;
      ASSERT_EQ(again.codes(), fresh.codes()) << damaged;
    }
  }
}

}  // namespace
}  // namespace lossless

namespace lossless {
namespace {

// The codes the page looks its sentences up by: one name per code, none
// empty but the code of no mistake.
TEST(PracticeRecord, EveryCodeHasItsOwnName) {
  std::vector<std::string> names;
  // Each loop starts after none and ends at the enumerator named in its condition, so a code added
  // behind that one is checked only once the bound is moved. The prefixes keep apart names shared
  // between enums, such as that of nocolumn.
  for (int k = 1; k <= static_cast<int>(GrowthMistake::notheld); ++k) {
    names.push_back(std::string("g:") + growthmistakename(static_cast<GrowthMistake>(k)));
  }
  for (int k = 1; k <= static_cast<int>(KeyMistake::missing); ++k) {
    names.push_back(std::string("k:") + keymistakename(static_cast<KeyMistake>(k)));
  }
  for (int k = 1; k <= static_cast<int>(RuleMistake::refused); ++k) {
    names.push_back(std::string("r:") + rulemistakename(static_cast<RuleMistake>(k)));
  }
  for (int k = 1; k <= static_cast<int>(RecordFault::toomany); ++k) {
    names.push_back(std::string("f:") + recordfaultname(static_cast<RecordFault>(k)));
  }
  EXPECT_EQ(std::string(growthmistakename(GrowthMistake::none)) + keymistakename(KeyMistake::none) +
                rulemistakename(RuleMistake::none) + recordfaultname(RecordFault::none),
            "");
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  // Equal names are neighbours once sorted, so unique returns the end only if there are none.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // The prefix takes two characters, so an empty name would have a length of exactly 2.
  for (const std::string& name : names) EXPECT_GT(name.size(), 2u) << name;
  EXPECT_EQ(std::string(rulestagename(RuleStage::done)), "done");
}

}  // namespace
}  // namespace lossless

namespace lossless {
namespace {

// The costliest moves on the largest input practised: a session stops
// taking moves once their work reaches its bound, and a record past it
// replays up to there and says where it stopped.
TEST(PracticeRecord, WorkBounded) {
  std::string text;
  // The schemas form a ring of 30 pairs, from A0,A1 to A29,A0, so every attribute is in two of
  // them.
  for (int s = 0; s < 30; ++s) text += "A" + std::to_string(s) + ",A" + std::to_string((s + 1) % 30) + "\n";
  text += "\n";
  std::mt19937 rng(38);
  for (int d = 0; d < 100; ++d) {
    text += "A" + std::to_string(rng() % 30) + ",A" + std::to_string(rng() % 30) + "->A" +
            std::to_string(rng() % 30) + "\n";
  }
  std::istringstream in(text);
  Input input = readinput(in);
  ASSERT_EQ(practicable(input), Refusal::none);
  std::vector<int32_t> all;
  for (int32_t c = 0; c < 30; ++c) all.push_back(c);
  PracticeSession session(input);
  std::string record = session.record();
  // Repairs by a schema of all 30 attributes alternate with verdicts, to use up the work before
  // the count of moves runs out.
  for (size_t k = 0; k < PRACTICEMOVES; ++k) record += k % 2 ? " v0" : " x" + writeset(all);
  PracticeSession replayed(input);
  size_t position = 0;
  ASSERT_EQ(replayrecord(record, replayed, position), RecordFault::budget);
  // The position names the first move not played, one more than the number kept.
  EXPECT_EQ(replayed.moves().size() + 1, position);
  EXPECT_GT(position, 100u) << "a hundred repairs of the largest input are within the bound";
  // The bound is met before a move is taken, not within it: the move that reaches it is kept and
  // the next is answered with full.
  EXPECT_GE(replayed.work(), PRACTICESESSIONWORK);
  SessionMove more;
  ASSERT_TRUE(readmove("k0", more));
  EXPECT_EQ(replayed.play(more), "full");
  // What the session kept is its own record, which replays whole.
  PracticeSession again(input);
  // Ends exactly where the bound was reached, so it replays without a fault only if the same moves
  // cost the same work again.
  EXPECT_EQ(replayrecord(replayed.record(), again, position), RecordFault::none);
  EXPECT_EQ(again.codes(), replayed.codes());
}

}  // namespace
}  // namespace lossless
