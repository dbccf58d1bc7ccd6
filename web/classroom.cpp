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

#include "core/columns.h"
#include "core/exercise.h"
#include "core/input.h"
#include "core/keys.h"
#include "core/names.h"
#include "core/practice.h"
#include "core/preservation.h"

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
    quote(out, p.names()[c]);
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
    std::string left = joinednames(written.left), right = joinednames(written.right);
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
