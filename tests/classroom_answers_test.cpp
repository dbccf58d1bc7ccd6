// The page's classroom entry points (web/classroom_*.cpp), called as the
// page's worker calls them: every answer is one well-formed JSON value,
// moves played and replayed give the session's own codes, a replay for a
// teacher leaves the student's session as it was, and a record refused
// says why and where.

#include "classroom_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classroom/practice_record.h"
#include "support/explained.h"
#include "support/json.h"

using lossless::SessionRoom;

extern "C" {
SessionRoom* lossless_session(char* data, size_t size);
const char* lossless_sessionstate(SessionRoom* room);
const char* lossless_sessionplay(SessionRoom* room, const char* token);
const char* lossless_sessionhint(SessionRoom* room, const char* what);
const char* lossless_sessionrecord(SessionRoom* room);
const char* lossless_sessionreplay(SessionRoom* room, const char* text, int keep);
const char* lossless_sessionlinked(SessionRoom* room, const char* text);
void lossless_sessionfree(SessionRoom* room);
const char* lossless_practicestate(SessionRoom* room);
const char* lossless_practiceinitial(SessionRoom* room, size_t row, size_t column, const char* text);
const char* lossless_practicecheck(SessionRoom* room, size_t dependency, size_t first, size_t second);
const char* lossless_practicesymbol(SessionRoom* room, size_t dependency, size_t first, size_t second,
                                    size_t column, const char* text);
const char* lossless_practicenext(SessionRoom* room);
const char* lossless_exercise(const char* seedtext, const char* levelname);
}

namespace lossless {
namespace {

const char* const WORKED = "W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n";

SessionRoom* roomof(std::string text) { return lossless_session(&text[0], text.size()); }

Json parsed(const char* answer) {
  Json value;
  std::string error;
  EXPECT_TRUE(parsejson(answer, value, error)) << error << ": " << answer;
  return value;
}

std::string text(const Json& object, const char* name) {
  const Json* m = member(object, name);
  return m ? m->string : "(none)";
}

std::string recordof(SessionRoom* room) { return text(parsed(lossless_sessionrecord(room)), "record"); }

// The page names the preservation test's growing set by the letter the
// explanation uses, never by an attribute's name: the letter the state
// answer carries is the one in the explanation's sentence of the method.
TEST(ClassroomAnswers, StateCarriesTheExplanationsGrowingSetLetter) {
  const struct {
    const char* input;
    const char* letter;
  } cases[] = {
      {WORKED, "H"},                                    // W, X, Y, Z: the first letter
      {"H, Z\nZ, A\n\nH -> Z\n", "T"},                // H taken
      {"H, T, U, V, G\nK, L, M, N, P, Q\n\nH -> K\n", "H1"},  // every letter taken
      {"h, B\nB, C\n\nh -> C\n", "H"},                // names are case-sensitive
  };
  for (const auto& c : cases) {
    SessionRoom* room = roomof(c.input);
    Json state = parsed(lossless_sessionstate(room));
    lossless_sessionfree(room);
    const Json* session = member(state, "session");
    ASSERT_NE(session, nullptr) << c.input;
    EXPECT_EQ(text(*session, "letter"), c.letter) << c.input;
    std::string explained = explainedtext(c.input, sectionoptions("preservation"));
    std::string method = std::string("the test, for each dependency: ") + c.letter + " := its left side";
    EXPECT_NE(explained.find(method), std::string::npos) << c.input << explained;
  }
}

// A text pasted for a teacher's check: the record itself, or the page's
// link with the work, whose work= the engine decodes; a link it cannot
// read says why and where.
TEST(ClassroomAnswers, LinkedRecordReadOutOfALinkPasted) {
  SessionRoom* room = roomof(WORKED);
  parsed(lossless_sessionplay(room, "k0"));
  std::string record = recordof(room);
  std::string encoded = record;
  for (size_t at; (at = encoded.find(' ')) != std::string::npos;) encoded.replace(at, 1, "%20");
  const std::string page = "file:///home/t/lossless.html";
  const struct {
    std::string text;
    const char* fault;
    long long position;
    const char* escape;
    std::string record;
  } cases[] = {
      {record, "", 0, "", record},
      {page + "#exercise=7&work=" + encoded, "", 0, "", record},
      {page + "#work=" + encoded + "&work=" + encoded, "twice", 0, "", ""},
      {page + "#work=LP1%zz", "escape", static_cast<long long>(page.size() + 10), "%zz", ""},
  };
  for (const auto& c : cases) {
    Json linked = parsed(lossless_sessionlinked(room, c.text.c_str()));
    EXPECT_EQ(text(linked, "fault"), c.fault) << c.text;
    EXPECT_EQ(text(linked, "record"), c.record) << c.text;
    EXPECT_EQ(text(linked, "escape"), c.escape) << c.text;
    ASSERT_NE(member(linked, "position"), nullptr) << c.text;
    EXPECT_EQ(member(linked, "position")->number, static_cast<double>(c.position)) << c.text;
  }
  lossless_sessionfree(room);
}

TEST(ClassroomAnswers, EveryAnswerIsJson) {
  SessionRoom* room = roomof(WORKED);
  const char* tokens[] = {"c0,1,2", "c0,1,3", "u", "r", "u", "u", "r", "r", "v0", "c1,2,3", "v1",
                          "g0,1,3", "g9,1,3", "g1,2,3", "p0,0", "p1,1", "k0", "k0.1.2", "k99",
                          "l", "l0.1.2", "l0.1.2+0.1.2", "a0", "d1", "x0.1", "x0.99", "q", "",
                          "c1234567890,1,2"};
  for (const char* token : tokens) {
    Json answer = parsed(lossless_sessionplay(room, token));
    ASSERT_NE(member(answer, "code"), nullptr) << token;
    ASSERT_NE(member(answer, "check"), nullptr) << token;
    ASSERT_NE(member(answer, "session"), nullptr) << token;
    ASSERT_NE(member(answer, "chase"), nullptr) << token;
  }
  for (const char* what : {"g0", "g1", "g7", "g", "l", "l0.1.2", "l+", "a", "x", "", "z"}) {
    parsed(lossless_sessionhint(room, what));
  }
  parsed(lossless_sessionstate(room));
  parsed(lossless_practicestate(room));
  parsed(lossless_practiceinitial(room, 1, 0, "a"));
  parsed(lossless_practiceinitial(room, 9, 9, "b1"));
  parsed(lossless_practiceinitial(room, 1, 0, "x\"\\"));
  parsed(lossless_practicecheck(room, 0, 1, 3));
  parsed(lossless_practicesymbol(room, 0, 1, 3, 3, "b1"));
  parsed(lossless_practicesymbol(room, 0, 1, 3, 3, "?"));
  parsed(lossless_practicenext(room));
  parsed(lossless_exercise("2026", "binary"));
  lossless_sessionfree(room);
  // Names of any bytes: quotes, a backslash, a control character, bytes
  // that are no UTF-8 (as their Latin-1 characters), a refused input.
  for (std::string input : {std::string("N\xe9v,\"A\\\x01\nB\n\nN\xe9v->B\n"), std::string("\n\n"),
                            std::string("\xff\xfe\xc3\n\n\xc3->\xff\n")}) {
    SessionRoom* odd = roomof(input);
    Json state = parsed(lossless_sessionstate(odd));
    parsed(lossless_sessionplay(odd, "k0"));
    parsed(lossless_sessionreplay(odd, "LP1 0000000000000000 k0", 1));
    lossless_sessionfree(odd);
    if (input[0] == 'N') {
      const Json* chase = member(state, "chase");
      ASSERT_NE(chase, nullptr);
      std::vector<std::string> names = strings(*member(*chase, "names"));
      ASSERT_EQ(names.size(), 3u);
      EXPECT_EQ(names[0], "N\\xE9v") << "a byte that is no UTF-8 shown as the explanation shows it";
    }
  }
}

// The work played into one room, replayed for a teacher into another of
// the same input: each move with the code it had, the student's session
// untouched; replayed to keep, it takes the room's place.
TEST(ClassroomAnswers, ReplayedMoveByMove) {
  SessionRoom* student = roomof(WORKED);
  std::vector<std::string> played = {"c0,1,2", "c0,1,3", "u", "r", "v0", "c1,2,3", "v1", "k0.1.2", "x0.1", "a0"};
  std::vector<std::string> codes;
  for (const std::string& token : played) {
    codes.push_back(text(parsed(lossless_sessionplay(student, token.c_str())), "code"));
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"disagree", "", "", "", "premature", "", "", "", "notneeded",
                                             "notwo"}));
  std::string record = recordof(student);

  SessionRoom* teacher = roomof("W,X\r\nY,Z\r\nW,X,Y\r\n\r\nW->Z\r\nY->Z\r\n");
  parsed(lossless_sessionplay(teacher, "k0"));
  Json replay = parsed(lossless_sessionreplay(teacher, record.c_str(), 0));
  EXPECT_EQ(text(replay, "fault"), "");
  const Json& moves = *member(replay, "moves");
  ASSERT_EQ(moves.items.size(), played.size());
  for (size_t k = 0; k < played.size(); ++k) {
    EXPECT_EQ(text(moves.items[k], "token"), played[k]);
    EXPECT_EQ(text(moves.items[k], "kind"), played[k].substr(0, 1));
    EXPECT_EQ(text(moves.items[k], "code"), codes[k]) << played[k];
    const Json* check = member(moves.items[k], "check");
    ASSERT_NE(check, nullptr);
    if (played[k][0] == 'c') {
      EXPECT_EQ(text(*check, "mistake"), codes[k]) << played[k];
    }
  }
  EXPECT_EQ(integers(*member(moves.items[0], "numbers")), (std::vector<long long>{0, 1, 2}));
  EXPECT_EQ(integers(member(moves.items[7], "sets")->items[0]), (std::vector<long long>{0, 1, 2}));
  EXPECT_EQ(recordof(teacher), record.substr(0, 20) + " k0") << "checking a record keeps the room's own";
  // Kept, the replay is the room's session.
  Json kept = parsed(lossless_sessionreplay(teacher, record.c_str(), 1));
  EXPECT_EQ(text(kept, "fault"), "");
  EXPECT_EQ(recordof(teacher), record);
  EXPECT_EQ(strings(*member(*member(kept, "session"), "codes")), codes);

  struct Case {
    std::string text;
    const char* fault;
    long long position;
  } cases[] = {
      {record + " c0", "badmove", 11},
      {"LP1 " + std::string(16, '0') + " u", "otherinput", 0},
      {"nothing", "noheader", 0},
      {record + std::string(PRACTICERECORDBYTES, ' '), "toolong", 0},
  };
  for (const Case& c : cases) {
    for (int keep : {0, 1}) {
      Json refused = parsed(lossless_sessionreplay(teacher, c.text.c_str(), keep));
      EXPECT_EQ(text(refused, "fault"), c.fault) << c.text.substr(0, 40);
      EXPECT_EQ(member(refused, "position")->number, c.position) << c.text.substr(0, 40);
      EXPECT_TRUE(member(refused, "moves")->items.empty()) << c.text.substr(0, 40);
      EXPECT_EQ(recordof(teacher), record) << "a refused record changes nothing";
    }
  }
  lossless_sessionfree(student);
  lossless_sessionfree(teacher);
}

}  // namespace
}  // namespace lossless
