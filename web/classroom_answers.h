// The classroom's answers to the page, shared by its entry points (the
// chase's, the session's, the exercise's): compact JSON texts of codes and
// numbers, the wording being the page's, and the room that holds a
// student's session with the last answer given. Nothing here decides
// anything itself.
//
// Numbering as the practices': the chase's rows from 1, its columns (in
// the order the names first appear) and dependencies from 0, a symbol 0
// for a, N for bN; the other practices' sets of columns over
// Input::attributes in their order, schemas from 1.

#ifndef LOSSLESS_WEB_CLASSROOM_ANSWERS_H_
#define LOSSLESS_WEB_CLASSROOM_ANSWERS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chase/input.h"
#include "classroom/practice.h"
#include "classroom/practice_record.h"

namespace lossless {

// One student's session of every practice on one input, and the last
// answer given, which stays the caller's to read until the next call on
// the same room.
struct SessionRoom {
  explicit SessionRoom(const Input& read) : session(new PracticeSession(read)) {}
  std::unique_ptr<PracticeSession> session;
  std::string answer;
};

// Keeps text as the room's answer and gives it to the caller.
const char* roomanswer(SessionRoom* room, std::string text);

// The pieces of an answer: a JSON string of bytes (valid UTF-8 as it is,
// every other byte as the Latin-1 character of its value, as the page
// shows such a name); "name": before a value, a comma first unless the
// object just opened; a number, a flag, a list of numbers.
void jsonquote(std::string& out, std::string_view text);
void jsonfield(std::string& out, const char* name);
void jsonnumber(std::string& out, const char* name, long long value);
void jsonflag(std::string& out, const char* name, bool value);
void jsonnumbers(std::string& out, const std::vector<int32_t>& list);
void jsonnumbers(std::string& out, const std::vector<size_t>& list);
void jsoncolumns(std::string& out, const char* name, const std::vector<int32_t>& set);
void jsonmistake(std::string& out, Mistake mistake);
// The move's "dependency", "first", "second".
void jsonmove(std::string& out, const Move& move);

// Why the input is not practised on: "" or the refusal's code.
const char* refusalname(Refusal refusal);

// A dependency as the practice shows it: "A -> B", each name as the
// explanation shows it; an empty side leaves no space of its own ("-> B").
std::string dependencytext(const Dependency& dependency);

// Each practice's check, whole.
std::string movecheckanswer(const MoveCheck& check);
std::string verdictanswer(const VerdictCheck& check);
std::string growthanswer(const GrowthCheck& check);
std::string keyanswer(const KeyCheck& check);
std::string ruleanswer(const RuleCheck& check);
std::string repairanswer(const RepairCheck& check);

// The detail of the session's last check of a move of kind (its letter);
// "{}" for a kind of none.
std::string lastcheckanswer(const PracticeSession& session, char kind);

// Everything the page shows of the chase: the names, the schemas, the
// dependencies as written and as columns, the tableau now, the moves made
// and how many to redo, the first row all a, and the tool's own chase
// (shown once the verdict is right).
std::string chasestate(const PracticeSession& session);

// What the page shows of the other practices: the names (over
// Input::attributes), the schemas, per dependency its text, whether it is
// tested, X, Y, H and whether it is declared; the letter that names the
// growing set (growingsetname, as the explanation names it); whether the two-schema rule
// applies and its stage; the moves' tokens and their codes.
std::string sessionstate(const PracticeSession& session);

}  // namespace lossless

#endif  // LOSSLESS_WEB_CLASSROOM_ANSWERS_H_
