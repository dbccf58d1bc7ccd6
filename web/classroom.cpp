// The page's entry points for the classroom, compiled to WebAssembly
// beside entry.cpp: a student's chase checked move by move (a Practice per
// handle) and the exercises by seed. Each call answers in a compact JSON
// text that the worker hands to the page as it is: codes and numbers, the
// wording being the page's. Nothing here decides anything itself.
//
// Numbering as Practice's: rows from 1, columns and dependencies from 0,
// a symbol 0 for a, N for bN.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "checks/columns.h"
#include "classroom/exercise.h"
#include "chase/input.h"
#include "checks/keys.h"
#include "chase/names.h"
#include "classroom/practice.h"
#include "checks/preservation.h"
#include "explain/visible.h"

namespace lossless {

namespace {

// The JSON string of bytes: valid UTF-8 as it is, every other byte as the
// Latin-1 character of its value, as the page shows such a name.
void quote(std::string& out, std::string_view text) {
  static const char HEX[] = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7f) {
      out += "\\u00";
      out += HEX[c >> 4];
      out += HEX[c & 15];
      ++i;
      continue;
    }
    size_t n = c < 0x80 ? 1 : c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3
               : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    bool whole = n > 0 && i + n <= text.size();
    for (size_t k = 1; whole && k < n; ++k) {
      whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
    }
    if (whole && n == 3) {
      unsigned char d = static_cast<unsigned char>(text[i + 1]);
      whole = !(c == 0xe0 && d < 0xa0) && !(c == 0xed && d >= 0xa0);
    } else if (whole && n == 4) {
      unsigned char d = static_cast<unsigned char>(text[i + 1]);
      whole = !(c == 0xf0 && d < 0x90) && !(c == 0xf4 && d >= 0x90);
    }
    if (whole) {
      out.append(text, i, n);
      i += n;
    } else {
      out += "\\u00";
      out += HEX[c >> 4];
      out += HEX[c & 15];
      ++i;
    }
  }
  out += '"';
}

// A side of a dependency, each name as the explanation shows it, so that
// the practice shows a name as the explanation does and the student types
// what the answers hold.
std::string shownnames(const NameList& names) {
  std::string s;
  for (size_t k = 0; k < names.size(); ++k) s += (k ? "," : "") + shownname(names[k]);
  return s;
}

void field(std::string& out, const char* name) {
  if (out.back() != '{') out += ',';
  out += '"';
  out += name;
  out += "\":";
}

void number(std::string& out, const char* name, long long value) {
  field(out, name);
  out += std::to_string(value);
}

template <typename List>
void numbers(std::string& out, const List& list) {
  out += '[';
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(list[i]);
  }
  out += ']';
}

void mistake(std::string& out, Mistake m) {
  field(out, "mistake");
  quote(out, m == Mistake::none ? "" : mistakename(m));
}

void changes(std::string& out, const std::vector<Change>& list) {
  field(out, "changes");
  out += '[';
  for (size_t i = 0; i < list.size(); ++i) {
    const Change& c = list[i];
    out += i ? ",{" : "{";
    number(out, "column", static_cast<long long>(c.column));
    number(out, "old", c.oldsymbol);
    number(out, "new", c.newsymbol);
    field(out, "rows");
    numbers(out, c.rows);
    out += '}';
  }
  out += ']';
}

void move(std::string& out, const Move& m) {
  number(out, "dependency", static_cast<long long>(m.dependency));
  number(out, "first", static_cast<long long>(m.first));
  number(out, "second", static_cast<long long>(m.second));
}

void applied(std::string& out, const Applied& a) {
  out += '{';
  move(out, a.move);
  changes(out, a.changes);
  out += '}';
}

std::string movecheck(const MoveCheck& check) {
  std::string out = "{";
  mistake(out, check.mistake);
  number(out, "row", static_cast<long long>(check.row));
  number(out, "column", static_cast<long long>(check.column));
  number(out, "firstsymbol", check.firstsymbol);
  number(out, "secondsymbol", check.secondsymbol);
  number(out, "old", check.oldsymbol);
  number(out, "new", check.newsymbol);
  number(out, "given", check.given);
  changes(out, check.changes);
  out += '}';
  return out;
}

const char* REFUSALS[] = {"", "noschemas", "noattributes", "rows", "columns", "dependencies"};

}  // namespace

// A practice on one input, and the last answer given, which stays the
// caller's to read until the next call on the same handle.
struct Classroom {
  explicit Classroom(const Input& read) : input(read), practice(read) {}
  Input input;
  Practice practice;
  std::string answer;
};

namespace {

// Everything the page shows of the practice: the names, the schemas, the
// dependencies as written and as columns, the tableau now, the moves made
// and those to redo, the first row all a.
std::string wholestate(const Classroom& room) {
  const Practice& p = room.practice;
  std::string out = "{";
  field(out, "refusal");
  quote(out, REFUSALS[static_cast<int>(practicable(room.input))]);
  number(out, "rows", static_cast<long long>(p.rows()));
  field(out, "names");
  out += '[';
  for (size_t c = 0; c < p.columns(); ++c) {
    if (c) out += ',';
    quote(out, shownname(p.names()[c]));
  }
  out += ']';
  field(out, "inschema");
  out += '[';
  for (size_t r = 1; r <= p.rows(); ++r) {
    out += r > 1 ? ",[" : "[";
    for (size_t c = 0; c < p.columns(); ++c) {
      if (c) out += ',';
      out += p.inschema(r, c) ? '1' : '0';
    }
    out += ']';
  }
  out += ']';
  field(out, "cells");
  out += '[';
  for (size_t r = 1; r <= p.rows(); ++r) {
    std::vector<int32_t> row;
    for (size_t c = 0; c < p.columns(); ++c) row.push_back(p.cell(r, c));
    if (r > 1) out += ',';
    numbers(out, row);
  }
  out += ']';
  field(out, "dependencies");
  out += '[';
  for (size_t d = 0; d < p.dependencies().size(); ++d) {
    const Dependency& written = room.input.dependencies[d];
    out += d ? ",{" : "{";
    field(out, "text");
    // "A -> B"; a side that is empty leaves no space of its own ("-> B").
    std::string left = shownnames(written.left), right = shownnames(written.right);
    quote(out, left + (left.empty() ? "->" : " ->") + (right.empty() ? "" : " ") + right);
    field(out, "left");
    numbers(out, p.dependencies()[d].left);
    field(out, "right");
    numbers(out, p.dependencies()[d].right);
    out += '}';
  }
  out += ']';
  field(out, "history");
  out += '[';
  for (size_t i = 0; i < p.history().size(); ++i) {
    if (i) out += ',';
    applied(out, p.history()[i]);
  }
  out += ']';
  number(out, "undone", static_cast<long long>(p.undone().size()));
  number(out, "fullrow", static_cast<long long>(p.fullrow()));
  out += '}';
  return out;
}

const char* answer(Classroom* room, std::string text) {
  room->answer = std::move(text);
  return room->answer.c_str();
}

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

using lossless::Classroom;

extern "C" {

// A practice on the size bytes at data (which stay the caller's), read as
// lossless reads its input file; the caller ends it with
// lossless_practicefree.
Classroom* lossless_practice(char* data, size_t size) {
  return new Classroom(lossless::readbytes(data, size));
}

// The practice as it stands (see wholestate).
const char* lossless_practicestate(Classroom* room) {
  return lossless::answer(room, lossless::wholestate(*room));
}

// The student's text for a cell of the initial tableau:
// {"mistake", "expected"}; the mistake "unreadable" for text that is no
// symbol at all.
const char* lossless_practiceinitial(Classroom* room, size_t row, size_t column, const char* text) {
  int32_t symbol = lossless::symbolfrom(text);
  std::string out = "{";
  if (symbol < 0) {
    lossless::field(out, "mistake");
    out += "\"unreadable\"";
  } else {
    lossless::CellCheck check = room->practice.checkinitial(row, column, symbol);
    lossless::mistake(out, check.mistake);
    lossless::number(out, "expected", check.expected);
  }
  out += '}';
  return lossless::answer(room, out);
}

// Whether the move applies now, and what it changes (see movecheck).
const char* lossless_practicecheck(Classroom* room, size_t dependency, size_t first, size_t second) {
  return lossless::answer(room, lossless::movecheck(room->practice.check(
                                    lossless::movefrom(dependency, first, second))));
}

// The same, then the student's text for the new symbol of one column; the
// mistake "unreadable" for text that is no symbol.
const char* lossless_practicesymbol(Classroom* room, size_t dependency, size_t first,
                                    size_t second, size_t column, const char* text) {
  lossless::Move move = lossless::movefrom(dependency, first, second);
  int32_t symbol = lossless::symbolfrom(text);
  lossless::MoveCheck check = room->practice.check(move);
  if (check.mistake == lossless::Mistake::none && symbol < 0) {
    return lossless::answer(room, "{\"mistake\":\"unreadable\",\"column\":" +
                                      std::to_string(column) + "}");
  }
  if (check.mistake == lossless::Mistake::none) {
    check = room->practice.checksymbol(move, column, symbol);
  }
  return lossless::answer(room, lossless::movecheck(check));
}

// Makes the move when it applies: {"check": movecheck, "state": the
// practice after it}.
const char* lossless_practiceapply(Classroom* room, size_t dependency, size_t first, size_t second) {
  std::string check = lossless::movecheck(room->practice.apply(
      lossless::movefrom(dependency, first, second)));
  return lossless::answer(room, "{\"check\":" + check + ",\"state\":" + lossless::wholestate(*room) + "}");
}

// Takes back the last move (back 1) or makes the last one undone again
// (back 0): {"done": whether there was one, "state"}.
const char* lossless_practiceundo(Classroom* room, int back) {
  bool done = back ? room->practice.undo() : room->practice.redo();
  return lossless::answer(room, std::string("{\"done\":") + (done ? "true" : "false") +
                                    ",\"state\":" + lossless::wholestate(*room) + "}");
}

// The verdict declared (1 lossless, 0 lossy) checked: {"mistake", "right",
// "fullrow", "moveleft", the first move left}, and with a right verdict,
// "reference": the tool's own chase, a move per entry with its pass.
const char* lossless_practicedeclare(Classroom* room, int lossless) {
  lossless::VerdictCheck check = room->practice.declare(lossless != 0);
  std::string out = "{";
  lossless::mistake(out, check.mistake);
  lossless::field(out, "right");
  out += check.right ? "true" : "false";
  lossless::number(out, "fullrow", static_cast<long long>(check.fullrow));
  lossless::field(out, "moveleft");
  out += check.moveleft ? "true" : "false";
  lossless::move(out, check.move);
  if (check.right && check.mistake == lossless::Mistake::none) {
    lossless::field(out, "reference");
    out += '[';
    const auto& reference = room->practice.reference();
    for (size_t i = 0; i < reference.size(); ++i) {
      out += i ? ",{" : "{";
      lossless::number(out, "pass", static_cast<long long>(reference[i].pass));
      lossless::field(out, "move");
      lossless::applied(out, reference[i].applied);
      out += '}';
    }
    out += ']';
  }
  out += '}';
  return lossless::answer(room, out);
}

// The step the tool would take next on the tableau as it stands:
// {"moveleft", the move, "fullrow"} (the first row all a, or 0).
const char* lossless_practicenext(Classroom* room) {
  lossless::Move next;
  bool left = room->practice.nextmove(next);
  std::string out = "{";
  lossless::field(out, "moveleft");
  out += left ? "true" : "false";
  lossless::move(out, next);
  lossless::number(out, "fullrow", static_cast<long long>(room->practice.fullrow()));
  out += '}';
  return lossless::answer(room, out);
}

}  // extern "C"

namespace lossless {
namespace {

// The columns of the names of text, one a line, that are attributes; the
// others into unknown.
std::vector<int32_t> namedcolumns(const NameList& attributes, std::string_view text,
                                  std::vector<std::string>& unknown) {
  std::vector<int32_t> columns;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view name = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (name.empty()) continue;
    size_t c = 0;
    while (c < attributes.size() && attributes[c] != name) ++c;
    if (c < attributes.size()) columns.push_back(static_cast<int32_t>(c));
    else unknown.emplace_back(name);
  }
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

// "field":[the names of columns], in the attributes' order.
void namelist(std::string& out, const NameList& attributes, const char* name,
              const std::vector<int32_t>& columns) {
  field(out, name);
  out += '[';
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) out += ',';
    quote(out, attributes[static_cast<size_t>(columns[i])]);
  }
  out += ']';
}

void textlist(std::string& out, const char* name, const std::vector<std::string>& texts) {
  field(out, name);
  out += '[';
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ',';
    quote(out, texts[i]);
  }
  out += ']';
}

// Where Z stands for dependency's test: whether it holds the right side,
// and the first schema (in input order) that would still add to it, or -1.
void standing(std::string& out, const ColumnInput& input, const ColumnDependency& dep,
              const std::vector<int32_t>& reached) {
  bool holds = std::includes(reached.begin(), reached.end(), dep.right.begin(), dep.right.end());
  long long more = -1;
  for (size_t s = 0; s < input.schemas.size() && more < 0; ++s) {
    if (!preservationadds(input, reached, s).empty()) more = static_cast<long long>(s);
  }
  field(out, "holds");
  out += holds ? "true" : "false";
  number(out, "more", more);
}

// The ColumnInput's dependency of Input's dependency d, or null for one
// left out of the checks (no attribute on its left).
const ColumnDependency* checked(const ColumnInput& input, size_t d) {
  for (const ColumnDependency& dep : input.dependencies) {
    if (dep.index == d) return &dep;
  }
  return nullptr;
}

}  // namespace
}  // namespace lossless

extern "C" {

// A step of the preservation test of dependency d by hand: what schema
// adds to Z (reached, names one a line) against what the student gave
// (names one a line): {"leftout"} for a dependency the test leaves out,
// else {"unknown", "added", "extra", "missing", "reached" (Z with what
// the schema adds), "holds", "more"}.
const char* lossless_practicegrow(Classroom* room, size_t d, size_t schema, const char* reachedtext,
                                  const char* giventext) {
  const lossless::NameList& attributes = room->input.attributes;
  lossless::ColumnInput input = lossless::columninput(room->input);
  const lossless::ColumnDependency* dep = lossless::checked(input, d);
  if (!dep || schema >= input.schemas.size()) return lossless::answer(room, "{\"leftout\":true}");
  std::vector<std::string> unknown;
  std::vector<int32_t> reached = lossless::namedcolumns(attributes, reachedtext, unknown);
  std::vector<int32_t> given = lossless::namedcolumns(attributes, giventext, unknown);
  std::vector<int32_t> added = lossless::preservationadds(input, reached, schema);
  std::vector<int32_t> extra, missing, grown;
  std::set_difference(given.begin(), given.end(), added.begin(), added.end(), std::back_inserter(extra));
  std::set_difference(added.begin(), added.end(), given.begin(), given.end(), std::back_inserter(missing));
  std::set_union(reached.begin(), reached.end(), added.begin(), added.end(), std::back_inserter(grown));
  std::string out = "{";
  lossless::textlist(out, "unknown", unknown);
  lossless::namelist(out, attributes, "added", added);
  lossless::namelist(out, attributes, "extra", extra);
  lossless::namelist(out, attributes, "missing", missing);
  lossless::namelist(out, attributes, "reached", grown);
  lossless::standing(out, input, *dep, grown);
  out += '}';
  return lossless::answer(room, out);
}

// The student's verdict on dependency d with Z as reached: {"leftout"},
// or {"mistake": "" (right), "notyet" (preserved, but Z does not hold the
// right side yet), "holds" (lost, but Z holds it), "premature" (lost, but
// a schema still adds to Z), "holds", "more", "start" (the left side, Z's
// start)}.
const char* lossless_practicepreserved(Classroom* room, size_t d, const char* reachedtext, int preserved) {
  const lossless::NameList& attributes = room->input.attributes;
  lossless::ColumnInput input = lossless::columninput(room->input);
  const lossless::ColumnDependency* dep = lossless::checked(input, d);
  if (!dep) return lossless::answer(room, "{\"leftout\":true}");
  std::vector<std::string> unknown;
  std::vector<int32_t> reached = lossless::namedcolumns(attributes, reachedtext, unknown);
  bool holds = std::includes(reached.begin(), reached.end(), dep->right.begin(), dep->right.end());
  bool more = false;
  for (size_t s = 0; s < input.schemas.size() && !more; ++s) {
    more = !lossless::preservationadds(input, reached, s).empty();
  }
  const char* mistake = preserved ? (holds ? "" : "notyet") : holds ? "holds" : more ? "premature" : "";
  std::string out = "{";
  lossless::field(out, "mistake");
  lossless::quote(out, mistake);
  lossless::standing(out, input, *dep, reached);
  lossless::namelist(out, attributes, "start", dep->left);
  out += '}';
  return lossless::answer(room, out);
}

// A key the student proposes, its names one a line, checked by the keys'
// own checkkey: {"unknown": names that are no attribute, "closure",
// "superkey", "removable": names whose removal leaves a superkey}, the
// names as the input writes them, in the attributes' order.
const char* lossless_practicekey(Classroom* room, const char* text) {
  const lossless::NameList& attributes = room->input.attributes;
  std::vector<int32_t> proposed;
  std::vector<std::string> unknown;
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view name = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (name.empty()) continue;
    size_t c = 0;
    while (c < attributes.size() && attributes[c] != name) ++c;
    if (c < attributes.size()) proposed.push_back(static_cast<int32_t>(c));
    else unknown.emplace_back(name);
  }
  lossless::ProposedKey key = lossless::checkkey(lossless::columninput(room->input), proposed);
  auto names = [&](std::string& out, const char* field, const std::vector<int32_t>& columns) {
    lossless::field(out, field);
    out += '[';
    for (size_t i = 0; i < columns.size(); ++i) {
      if (i) out += ',';
      lossless::quote(out, attributes[static_cast<size_t>(columns[i])]);
    }
    out += ']';
  };
  std::string out = "{";
  lossless::field(out, "unknown");
  out += '[';
  for (size_t i = 0; i < unknown.size(); ++i) {
    if (i) out += ',';
    lossless::quote(out, unknown[i]);
  }
  out += ']';
  names(out, "closure", key.closure);
  lossless::field(out, "superkey");
  out += key.superkey ? "true" : "false";
  names(out, "removable", key.removable);
  out += '}';
  return lossless::answer(room, out);
}

void lossless_practicefree(Classroom* room) { delete room; }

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
  lossless::quote(out, e.text);
  out += '}';
  return out.c_str();
}

}  // extern "C"

// The practices beside the chase, and the record of a session, through a
// PracticeSession per handle. A move is given as its record's token
// (practice_record.h), so that what the page sends is what "copy my work"
// keeps. Sets of columns as readset reads them, over Input::attributes in
// their order (the session's "names"); schemas and rows from 1,
// dependencies from 0.

#include <memory>

#include "classroom/practice_keys.h"
#include "classroom/practice_preservation.h"
#include "classroom/practice_record.h"
#include "classroom/practice_repair.h"
#include "classroom/practice_sets.h"

namespace lossless {

struct SessionRoom {
  explicit SessionRoom(const Input& read) : session(new PracticeSession(read)) {}
  std::unique_ptr<PracticeSession> session;
  std::string answer;
};

namespace {

const char* answer(SessionRoom* room, std::string text) {
  room->answer = std::move(text);
  return room->answer.c_str();
}

void flag(std::string& out, const char* name, bool value) {
  field(out, name);
  out += value ? "true" : "false";
}

void columnset(std::string& out, const char* name, const std::vector<int32_t>& set) {
  field(out, name);
  numbers(out, set);
}

std::string growthcheck(const GrowthCheck& c) {
  std::string out = "{";
  field(out, "mistake");
  quote(out, growthmistakename(c.mistake));
  number(out, "schema", static_cast<long long>(c.schema));
  columnset(out, "wrong", c.wrong);
  columnset(out, "missing", c.missing);
  columnset(out, "common", c.common);
  columnset(out, "closure", c.closure);
  columnset(out, "added", c.added);
  columnset(out, "witness", c.witness);
  out += '}';
  return out;
}

std::string keycheck(const KeyCheck& c) {
  std::string out = "{";
  field(out, "mistake");
  quote(out, keymistakename(c.mistake));
  field(out, "reason");
  quote(out, keymistakename(c.reason));
  number(out, "column", c.column);
  number(out, "entry", static_cast<long long>(c.entry));
  columnset(out, "closure", c.closure);
  flag(out, "superkey", c.superkey);
  flag(out, "key", c.key);
  columnset(out, "lacking", c.lacking);
  columnset(out, "part", c.part);
  out += '}';
  return out;
}

std::string rulecheck(const RuleCheck& c) {
  std::string out = "{";
  field(out, "mistake");
  quote(out, rulemistakename(c.mistake));
  field(out, "stage");
  quote(out, rulestagename(c.stage));
  number(out, "column", c.column);
  columnset(out, "extra", c.extra);
  columnset(out, "lacking", c.lacking);
  out += '}';
  return out;
}

std::string repaircheck(const RepairCheck& c) {
  std::string out = "{";
  field(out, "mistake");
  quote(out, rulemistakename(c.mistake));
  number(out, "column", c.column);
  flag(out, "lossless", c.lossless);
  number(out, "fullrow", static_cast<long long>(c.fullrow));
  flag(out, "superkey", c.superkey);
  number(out, "droppable", c.droppable);
  columnset(out, "repair", c.repair);
  out += '}';
  return out;
}

std::string verdictcheck(const VerdictCheck& c) {
  std::string out = "{";
  mistake(out, c.mistake);
  flag(out, "right", c.right);
  number(out, "fullrow", static_cast<long long>(c.fullrow));
  flag(out, "moveleft", c.moveleft);
  move(out, c.move);
  out += '}';
  return out;
}

// The detail of the last check of a move of kind.
std::string lastcheck(const PracticeSession& s, char kind) {
  switch (kind) {
    case 'c': return movecheck(s.lastmove());
    case 'v': return verdictcheck(s.lastverdict());
    case 'g': case 'p': return growthcheck(s.lastgrowth());
    case 'k': case 'l': return keycheck(s.lastkey());
    case 'a': case 'd': return rulecheck(s.lastrule());
    case 'x': return repaircheck(s.lastrepair());
    default: return "{}";
  }
}

// What the page shows of the session beside the chase's own state.
std::string sessionstate(const PracticeSession& s) {
  const Input& in = s.input();
  const PreservationPractice& p = s.preservation();
  std::string out = "{";
  field(out, "refusal");
  quote(out, REFUSALS[static_cast<int>(practicable(in))]);
  bool practised = practicable(in) == Refusal::none;
  field(out, "names");
  out += '[';
  for (size_t c = 0; practised && c < in.attributes.size(); ++c) {
    if (c) out += ',';
    quote(out, shownname(in.attributes[c]));
  }
  out += ']';
  field(out, "schemas");
  out += '[';
  for (size_t k = 0; k < p.columns().schemas.size(); ++k) {
    if (k) out += ',';
    numbers(out, p.columns().schemas[k]);
  }
  out += ']';
  field(out, "dependencies");
  out += '[';
  for (size_t d = 0; d < p.dependencies(); ++d) {
    out += d ? ",{" : "{";
    field(out, "text");
    quote(out, shownnames(in.dependencies[d].left) + " -> " + shownnames(in.dependencies[d].right));
    flag(out, "tested", p.tested(d));
    columnset(out, "left", p.left(d));
    columnset(out, "right", p.right(d));
    columnset(out, "grown", p.grown(d));
    flag(out, "declared", p.declared(d));
    out += '}';
  }
  out += ']';
  flag(out, "rule", s.rule().rule().applies);
  field(out, "stage");
  quote(out, rulestagename(s.rule().stage()));
  number(out, "moves", static_cast<long long>(s.moves().size()));
  field(out, "codes");
  out += '[';
  for (size_t k = 0; k < s.codes().size(); ++k) {
    if (k) out += ',';
    quote(out, s.codes()[k]);
  }
  out += ']';
  out += '}';
  return out;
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

// The session as it stands (see sessionstate).
const char* lossless_sessionstate(SessionRoom* room) {
  return lossless::answer(room, lossless::sessionstate(*room->session));
}

// Plays one move, its record's token: {"code": "" when right, else the
// mistake's name, "unreadable" for a token that is no move; "check": the
// detail of the check of that kind of move}.
const char* lossless_sessionplay(SessionRoom* room, const char* token) {
  lossless::SessionMove move;
  if (!lossless::readmove(token, move)) {
    return lossless::answer(room, "{\"code\":\"unreadable\",\"check\":{}}");
  }
  std::string code = room->session->play(move);
  std::string out = "{";
  lossless::field(out, "code");
  lossless::quote(out, code);
  lossless::field(out, "check");
  out += code == "full" || code == "badmove" ? "{}" : lossless::lastcheck(*room->session, move.kind);
  out += '}';
  return lossless::answer(room, out);
}

// The tool's next step: what is "g" and a dependency (preservation),
// "l" and the student's keys joined by "+" (keys), "a" (the two-schema
// rule) or "x" (the repair). {"next"} with, by kind: grow: "schema",
// "added"; keys: "done", "key"; rule: "stage", "set", "lossless",
// "holdsfirst", "holdssecond"; repair: "repair" (empty when none is
// needed). {"next": "unreadable"} for anything else.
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
    lossless::field(out, "next");
    lossless::quote(out, NEXT[static_cast<int>(hint.next)]);
    lossless::number(out, "schema", static_cast<long long>(hint.schema));
    lossless::columnset(out, "added", hint.added);
  } else if (kind == 'l' && lossless::readmove("l" + std::string(text), keys)) {
    lossless::KeyHint hint = s.keys().hint(keys.sets);
    lossless::field(out, "next");
    lossless::quote(out, "keys");
    lossless::flag(out, "done", hint.done);
    lossless::columnset(out, "key", hint.key);
  } else if (kind == 'a' && text.empty()) {
    lossless::RuleHint hint = s.rule().hint();
    lossless::field(out, "next");
    lossless::quote(out, "rule");
    lossless::flag(out, "applies", s.rule().rule().applies);
    lossless::field(out, "stage");
    lossless::quote(out, lossless::rulestagename(hint.stage));
    lossless::columnset(out, "set", hint.set);
    lossless::flag(out, "lossless", hint.lossless);
    lossless::flag(out, "holdsfirst", hint.holdsfirst);
    lossless::flag(out, "holdssecond", hint.holdssecond);
  } else if (kind == 'x' && text.empty()) {
    lossless::field(out, "next");
    lossless::quote(out, "repair");
    lossless::columnset(out, "repair", lossless::repairhint(s.input()));
  } else {
    lossless::field(out, "next");
    lossless::quote(out, "unreadable");
  }
  out += '}';
  return lossless::answer(room, out);
}

// {"record": the session's record, for "copy my work"}.
const char* lossless_sessionrecord(SessionRoom* room) {
  std::string out = "{";
  lossless::field(out, "record");
  lossless::quote(out, room->session->record());
  out += '}';
  return lossless::answer(room, out);
}

// Replays a record into a fresh session of the same input, which takes
// the place of this one when the record is read: {"fault": "" or why it
// is refused (recordfaultname), "position": the bad move's place from 1,
// "state": sessionstate of the session kept}.
const char* lossless_sessionreplay(SessionRoom* room, const char* text) {
  std::unique_ptr<lossless::PracticeSession> fresh(
      new lossless::PracticeSession(room->session->input()));
  size_t position = 0;
  lossless::RecordFault fault = lossless::replayrecord(text, *fresh, position);
  if (fault == lossless::RecordFault::none) room->session = std::move(fresh);
  std::string out = "{";
  lossless::field(out, "fault");
  lossless::quote(out, lossless::recordfaultname(fault));
  lossless::number(out, "position", static_cast<long long>(position));
  lossless::field(out, "state");
  out += lossless::sessionstate(*room->session);
  out += '}';
  return lossless::answer(room, out);
}

void lossless_sessionfree(SessionRoom* room) { delete room; }

}  // extern "C"
