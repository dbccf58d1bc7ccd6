// The page's entry points for the chase's finer checks, which only read
// the session's Practice: the initial tableau a cell at a time, whether a
// move applies, the new symbols of a move, the step the tool would take
// next. What changes the practice (a move made, undo, redo, the verdict)
// goes through the session (classroom_session.cpp), so that its record
// holds it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "classroom/practice.h"
#include "classroom_answers.h"

namespace lossless {
namespace {

Move movefrom(size_t dependency, size_t first, size_t second) {
  Move m;
  m.dependency = dependency;
  m.first = first;
  m.second = second;
  return m;
}

// A symbol as typed, or -1 for text that is none ("x", "b0").
int32_t symbolfrom(const char* text) {
  int32_t symbol = -1;
  return readsymbol(text, symbol) ? symbol : -1;
}

}  // namespace
}  // namespace lossless

using lossless::SessionRoom;

extern "C" {

// The chase as it stands (see chasestate).
const char* lossless_practicestate(SessionRoom* room) {
  return lossless::roomanswer(room, lossless::chasestate(*room->session));
}

// The student's text for a cell of the initial tableau:
// {"mistake", "expected"}; the mistake "unreadable" for text that is no
// symbol at all.
const char* lossless_practiceinitial(SessionRoom* room, size_t row, size_t column, const char* text) {
  int32_t symbol = lossless::symbolfrom(text);
  std::string out = "{";
  if (symbol < 0) {
    lossless::jsonfield(out, "mistake");
    out += "\"unreadable\"";
  } else {
    lossless::CellCheck check = room->session->chase().checkinitial(row, column, symbol);
    lossless::jsonmistake(out, check.mistake);
    lossless::jsonnumber(out, "expected", check.expected);
  }
  out += '}';
  return lossless::roomanswer(room, out);
}

// Whether the move applies now, and what it changes (see movecheckanswer).
const char* lossless_practicecheck(SessionRoom* room, size_t dependency, size_t first, size_t second) {
  return lossless::roomanswer(room, lossless::movecheckanswer(room->session->chase().check(
                                        lossless::movefrom(dependency, first, second))));
}

// The same, then the student's text for the new symbol of one column; the
// mistake "unreadable" for text that is no symbol.
const char* lossless_practicesymbol(SessionRoom* room, size_t dependency, size_t first,
                                    size_t second, size_t column, const char* text) {
  const lossless::Practice& chase = room->session->chase();
  lossless::Move move = lossless::movefrom(dependency, first, second);
  int32_t symbol = lossless::symbolfrom(text);
  lossless::MoveCheck check = chase.check(move);
  if (check.mistake == lossless::Mistake::none && symbol < 0) {
    return lossless::roomanswer(room, "{\"mistake\":\"unreadable\",\"column\":" +
                                          std::to_string(column) + "}");
  }
  if (check.mistake == lossless::Mistake::none) check = chase.checksymbol(move, column, symbol);
  return lossless::roomanswer(room, lossless::movecheckanswer(check));
}

// The step the tool would take next on the tableau as it stands:
// {"moveleft", the move, "fullrow"} (the first row all a, or 0).
const char* lossless_practicenext(SessionRoom* room) {
  const lossless::Practice& chase = room->session->chase();
  lossless::Move next;
  bool left = chase.nextmove(next);
  std::string out = "{";
  lossless::jsonflag(out, "moveleft", left);
  lossless::jsonmove(out, next);
  lossless::jsonnumber(out, "fullrow", static_cast<long long>(chase.fullrow()));
  out += '}';
  return lossless::roomanswer(room, out);
}

}  // extern "C"
