// The page's entry points for a student's session: every practice of one
// input (the chase's moves, undo, redo and verdict; preservation; keys;
// the two-schema rule; the repair) played through one PracticeSession per
// room, so that its record ("copy my work", the work kept across a
// reload) holds the student's whole work; the tool's next step; and a
// record replayed, move by move with each check, for a teacher (read out
// of the "copy my work" link where one is pasted).
//
// A move is given as its record's token (practice_record.h): what the
// page sends is what the record keeps. Sets of columns as readset reads
// them, over Input::attributes in their order (the session's "names");
// schemas and rows from 1, dependencies from 0.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chase/input.h"
#include "classroom/practice_record.h"
#include "classroom/practice_repair.h"
#include "classroom/record_link.h"
#include "classroom_answers.h"
#include "explain/visible.h"

namespace lossless {
namespace {

// The states after a move or a replay: "session" (sessionstate) and
// "chase" (chasestate).
void states(std::string& out, const PracticeSession& session) {
  jsonfield(out, "session");
  out += sessionstate(session);
  jsonfield(out, "chase");
  out += chasestate(session);
}

}  // namespace
}  // namespace lossless

using lossless::SessionRoom;

extern "C" {

// A session of every practice on the size bytes at data (which stay the
// caller's), read as lossless reads its input file; the caller ends it
// with lossless_sessionfree.
SessionRoom* lossless_session(char* data, size_t size) {
  return new SessionRoom(lossless::readbytes(data, size));
}

// The session as it stands: {"session", "chase"}.
const char* lossless_sessionstate(SessionRoom* room) {
  std::string out = "{";
  lossless::states(out, *room->session);
  out += '}';
  return lossless::roomanswer(room, out);
}

// Plays one move, its record's token: {"code": "" when right, else the
// mistake's name ("full" and "badmove" as PracticeSession::play says,
// "unreadable" for a token that is no move); "check": the detail of the
// check of that kind of move ({} for a move not played); "session" and
// "chase" after it}.
const char* lossless_sessionplay(SessionRoom* room, const char* token) {
  lossless::SessionMove move;
  std::string code = "unreadable";
  if (lossless::readmove(token, move)) code = room->session->play(move);
  bool played = code != "unreadable" && code != "full" && code != "badmove";
  std::string out = "{";
  lossless::jsonfield(out, "code");
  lossless::jsonquote(out, code);
  lossless::jsonfield(out, "check");
  out += played ? lossless::lastcheckanswer(*room->session, move.kind) : "{}";
  lossless::states(out, *room->session);
  out += '}';
  return lossless::roomanswer(room, out);
}

// The tool's next step: what is "g" and a dependency (preservation),
// "l" and the student's keys joined by "+" (keys), "a" (the two-schema
// rule) or "x" (the repair). {"next"} with, by kind: grow: "none",
// "grow" (with "schema", "added"), "preserved" or "lost"; keys: "done",
// "key"; rule: "applies", "stage", "set", "lossless", "holdsfirst",
// "holdssecond"; repair: "repair" (empty when none is needed). {"next":
// "unreadable"} for anything else.
const char* lossless_sessionhint(SessionRoom* room, const char* what) {
  const lossless::PracticeSession& s = *room->session;
  std::string_view text(what);
  std::string out = "{";
  char kind = text.empty() ? 0 : text[0];
  text.remove_prefix(text.empty() ? 0 : 1);
  lossless::SessionMove keys;
  if (kind == 'g' && !text.empty() && text.size() <= 9 &&
      text.find_first_not_of("0123456789") == std::string_view::npos) {
    lossless::GrowthHint hint = s.preservation().hint(std::stoul(std::string(text)));
    static const char* const NEXT[] = {"none", "grow", "preserved", "lost"};
    lossless::jsonfield(out, "next");
    lossless::jsonquote(out, NEXT[static_cast<int>(hint.next)]);
    lossless::jsonnumber(out, "schema", static_cast<long long>(hint.schema));
    lossless::jsoncolumns(out, "added", hint.added);
  } else if (kind == 'l' && lossless::readmove("l" + std::string(text), keys)) {
    lossless::KeyHint hint = s.keys().hint(keys.sets);
    lossless::jsonfield(out, "next");
    lossless::jsonquote(out, "keys");
    lossless::jsonflag(out, "done", hint.done);
    lossless::jsoncolumns(out, "key", hint.key);
  } else if (kind == 'a' && text.empty()) {
    lossless::RuleHint hint = s.rule().hint();
    lossless::jsonfield(out, "next");
    lossless::jsonquote(out, "rule");
    lossless::jsonflag(out, "applies", s.rule().rule().applies);
    lossless::jsonfield(out, "stage");
    lossless::jsonquote(out, lossless::rulestagename(hint.stage));
    lossless::jsoncolumns(out, "set", hint.set);
    lossless::jsonflag(out, "lossless", hint.lossless);
    lossless::jsonflag(out, "holdsfirst", hint.holdsfirst);
    lossless::jsonflag(out, "holdssecond", hint.holdssecond);
  } else if (kind == 'x' && text.empty()) {
    lossless::jsonfield(out, "next");
    lossless::jsonquote(out, "repair");
    lossless::jsoncolumns(out, "repair", lossless::repairhint(s.input()));
  } else {
    lossless::jsonfield(out, "next");
    lossless::jsonquote(out, "unreadable");
  }
  out += '}';
  return lossless::roomanswer(room, out);
}

// {"record": the session's record, for "copy my work"}.
const char* lossless_sessionrecord(SessionRoom* room) {
  std::string out = "{";
  lossless::jsonfield(out, "record");
  lossless::jsonquote(out, room->session->record());
  out += '}';
  return lossless::roomanswer(room, out);
}

// Replays a record into a fresh session of the same input, move by move:
// {"fault": "" or why it is refused (recordfaultname), "position": the
// bad move's place from 1, "moves": [{"token", "kind" (its letter),
// "numbers", "sets", "code", "check"}], code and check as
// lossless_sessionplay gives them (those played before a budget fault
// too), "session" and "chase" of the session kept}. With keep the fresh
// session takes the place of the room's when the record is read whole;
// without, the room's stays (a teacher checking a student's work).
const char* lossless_sessionreplay(SessionRoom* room, const char* text, int keep) {
  std::unique_ptr<lossless::PracticeSession> fresh(
      new lossless::PracticeSession(room->session->input()));
  std::vector<lossless::SessionMove> moves;
  size_t position = 0;
  lossless::RecordFault fault = lossless::readrecord(text, fresh->input(), moves, position);
  std::string played = "[";
  for (size_t k = 0; fault == lossless::RecordFault::none && k < moves.size(); ++k) {
    std::string code = fresh->play(moves[k]);
    if (code == "full") {
      fault = lossless::RecordFault::budget;
      position = k + 1;
      break;
    }
    played += k ? ",{" : "{";
    lossless::jsonfield(played, "token");
    lossless::jsonquote(played, lossless::writemove(moves[k]));
    lossless::jsonfield(played, "kind");
    lossless::jsonquote(played, std::string(1, moves[k].kind));
    lossless::jsonfield(played, "numbers");
    lossless::jsonnumbers(played, moves[k].numbers);
    lossless::jsonfield(played, "sets");
    played += '[';
    for (size_t s = 0; s < moves[k].sets.size(); ++s) {
      if (s) played += ',';
      lossless::jsonnumbers(played, moves[k].sets[s]);
    }
    played += ']';
    lossless::jsonfield(played, "code");
    lossless::jsonquote(played, code);
    lossless::jsonfield(played, "check");
    played += code == "badmove" ? "{}" : lossless::lastcheckanswer(*fresh, moves[k].kind);
    played += '}';
  }
  played += ']';
  if (keep && fault == lossless::RecordFault::none) room->session = std::move(fresh);
  std::string out = "{";
  lossless::jsonfield(out, "fault");
  lossless::jsonquote(out, lossless::recordfaultname(fault));
  lossless::jsonnumber(out, "position", static_cast<long long>(position));
  lossless::jsonfield(out, "moves");
  out += played;
  lossless::states(out, *room->session);
  out += '}';
  return lossless::roomanswer(room, out);
}

// The record a text pasted holds, read as lossless-explain --work reads
// a file (linkedrecord): the record itself, or the page's link with the
// work. {"fault": "" or "escape", "twice", "toolong"; "position": the bad
// escape's byte from 1; "escape": it, shown as a name is; "record"}.
const char* lossless_sessionlinked(SessionRoom* room, const char* text) {
  std::string_view pasted(text);
  lossless::LinkedRecord linked = lossless::linkedrecord(pasted.substr(0, lossless::WORKFILEBYTES),
                                                         pasted.size() > lossless::WORKFILEBYTES);
  static const char* const FAULTS[] = {"", "escape", "twice", "toolong"};
  std::string out = "{";
  lossless::jsonfield(out, "fault");
  lossless::jsonquote(out, FAULTS[static_cast<int>(linked.fault)]);
  lossless::jsonnumber(out, "position", static_cast<long long>(linked.position));
  lossless::jsonfield(out, "escape");
  lossless::jsonquote(out, lossless::shownname(linked.escape));
  lossless::jsonfield(out, "record");
  lossless::jsonquote(out, linked.record);
  out += '}';
  return lossless::roomanswer(room, out);
}

void lossless_sessionfree(SessionRoom* room) { delete room; }

}  // extern "C"
