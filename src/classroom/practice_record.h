// A practice session and its record: every practice of one input (the
// chase, dependency preservation, keys, the two-schema rule, a repair)
// played move by move, each move checked as its practice checks it, and
// the moves kept as a short printable text that replays to the same
// checks: for "copy my work", for a reload, for a teacher.
//
// The record: "LP1", the input's hash as 16 hex digits, then the moves,
// all separated by spaces (any run of spaces, tabs, CR or LF). A move is
// a letter and its fields joined by ","; a set as readset reads it, a list
// of sets joined by "+":
//   cD,F,S   the chase: dependency D on rows F and S (Practice::apply)
//   u  r     the chase: undo, redo
//   vB       the chase's verdict declared, 1 lossless, 0 lossy
//   gD,S,X   preservation of dependency D: schema S adds the set X
//   pD,B     dependency D declared, 1 preserved, 0 lost
//   kX       the set X proposed as a key
//   lX+Y...  the list of keys X, Y, ... declared complete ("l": none)
//   aX       the two-schema rule: the set for the stage at hand
//   dB       the two-schema rule's verdict, 1 lossless, 0 lossy
//   xX       the set X proposed as the repair's schema
// Numbering as each practice's.

#ifndef LOSSLESS_CLASSROOM_PRACTICE_RECORD_H_
#define LOSSLESS_CLASSROOM_PRACTICE_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chase/input.h"
#include "classroom/practice.h"
#include "classroom/practice_keys.h"
#include "classroom/practice_preservation.h"
#include "classroom/practice_repair.h"

namespace lossless {

// The most moves a session keeps, the longest record read, and the work
// of a session's checks (their own units, 5 to 8 ns each natively) past
// which it takes no more moves: a record of the costliest moves replays
// in about a second, while a session of a student's own moves (hundreds
// of repairs or key proposals on the largest input) stays well within.
const size_t PRACTICEMOVES = 4096;
const size_t PRACTICERECORDBYTES = 262144;
const size_t PRACTICESESSIONWORK = 150000000;

// One move of a session, as its record writes it.
struct SessionMove {
  char kind = 0;                 // the letter
  std::vector<size_t> numbers;   // D, F, S or B in their order
  std::vector<std::vector<int32_t>> sets;  // X, or the list of keys
};

// The move's token, and back: false for a token that is no move (an
// unknown letter, a field missing, extra or unreadable).
std::string writemove(const SessionMove& move);
bool readmove(std::string_view token, SessionMove& move);

// The hash of the input as read (schemas and dependencies, name by name),
// the same for every file that reads alike.
uint64_t inputhash(const Input& input);

class PracticeSession {
 public:
  explicit PracticeSession(const Input& input);

  // Plays the move in its practice and returns its check's code: "" when
  // it was right, else the mistake's name as its practice names it (the
  // chase's also "noundo", "noredo", and "wrongverdict" for a verdict
  // that is not the tool's). Refused, neither made nor kept: "full" past
  // PRACTICEMOVES or once the work of the moves so far reached
  // PRACTICESESSIONWORK, "badmove" for a move of the wrong shape. Every
  // other move is kept, right or wrong, with its code.
  std::string play(const SessionMove& move);
  // The work of the moves played so far, in their checks' units.
  size_t work() const { return work_; }

  // The record of the moves kept.
  std::string record() const;

  const std::vector<SessionMove>& moves() const { return moves_; }
  const std::vector<std::string>& codes() const { return codes_; }

  const Input& input() const { return input_; }
  const Practice& chase() const { return chase_; }
  const PreservationPractice& preservation() const { return preservation_; }
  const KeyPractice& keys() const { return keys_; }
  const RulePractice& rule() const { return rule_; }

  // Each practice's last check, for the page to show in full.
  const MoveCheck& lastmove() const { return lastmove_; }
  const VerdictCheck& lastverdict() const { return lastverdict_; }
  const GrowthCheck& lastgrowth() const { return lastgrowth_; }
  const KeyCheck& lastkey() const { return lastkey_; }
  const RuleCheck& lastrule() const { return lastrule_; }
  const RepairCheck& lastrepair() const { return lastrepair_; }

 private:
  Input input_;
  Practice chase_;
  PreservationPractice preservation_;
  KeyPractice keys_;
  RulePractice rule_;
  RepairBasis repair_;  // found at the first proposal
  bool repairfound_ = false;
  size_t work_ = 0;
  std::vector<SessionMove> moves_;
  std::vector<std::string> codes_;
  MoveCheck lastmove_;
  VerdictCheck lastverdict_;
  GrowthCheck lastgrowth_;
  KeyCheck lastkey_;
  RuleCheck lastrule_;
  RepairCheck lastrepair_;
};

// Why a record is not replayed.
enum class RecordFault {
  none,
  toolong,     // more than PRACTICERECORDBYTES bytes
  noheader,    // it does not begin with "LP" and a version
  version,     // a version other than 1
  nohash,      // no hash of 16 hex digits after the version
  otherinput,  // the hash is another input's
  badmove,     // a token that is no move (position: which, from 1)
  toomany,     // more than PRACTICEMOVES moves
  budget,      // the moves' work reached PRACTICESESSIONWORK before the
               // move at position (from 1); those before it are played
};

const char* recordfaultname(RecordFault fault);

// The record's tokens: its words between runs of spaces, tabs, CR or LF.
std::vector<std::string_view> recordtokens(std::string_view text);

// Reads the record whole as a record of input's: its moves, or why it is
// refused (none of budget, which only playing finds). A list of more than
// PRACTICEKEYS keys is a bad move, as play refuses it. Position: the bad
// move's place, from 1.
RecordFault readrecord(std::string_view text, const Input& input, std::vector<SessionMove>& moves,
                       size_t& position);

// Reads the record whole, then plays its moves into session, which must
// be fresh and of the input recorded: nothing is played when the record
// is refused, but for budget. Position: the bad move's place, from 1. With
// played, it is called after each move is kept, the session's last checks
// then those of that move.
RecordFault replayrecord(std::string_view text, PracticeSession& session, size_t& position,
                         const std::function<void(const PracticeSession&)>& played = nullptr);

}  // namespace lossless

#endif  // LOSSLESS_CLASSROOM_PRACTICE_RECORD_H_
