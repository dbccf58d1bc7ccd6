// The classroom's JSON answers to the page, and its room.

#include "classroom_answers.h"

#include <cstddef>

#include "chase/names.h"
#include "classroom/practice_keys.h"
#include "classroom/practice_preservation.h"
#include "classroom/practice_repair.h"
#include "explain/shown.h"
#include "explain/visible.h"
#include "sentences/analysis_sentences.h"

namespace lossless {

namespace {

// Turns the practice session's check results and state into JSON text, built by hand in one
// growing string. Small writers append a quoted string, number, flag, list or move, and jsonfield
// decides from the last character written whether a comma is due, so fields must be appended in
// order to the same string. The answer functions each open an object, append the fields of one
// check and close it. lastcheckanswer picks among them by letter, while chasestate and
// sessionstate describe the whole practice. roomanswer keeps a finished text in the room so that a
// plain pointer to it can be handed out.
const char* const REFUSALS[] = {"", "noschemas", "noattributes", "rows", "columns", "dependencies"};

// A side of a dependency, each name as the explanation shows it, so that
// the practice shows a name as the explanation does and the student types
// what the answers hold.
std::string shownnames(const NameList& names) {
  std::string s;
  // The separator goes before each name but the first, so an empty list gives an empty string,
  // which dependencytext tests for.
  for (size_t k = 0; k < names.size(); ++k) s += (k ? "," : "") + shownname(names[k]);
  return s;
}

// Appends a whole field, name included, so the caller must have an object open. One change of
// column 2 from 5 to 1 in rows 1 and 3 gives
// "changes":[{"column":2,"old":5,"new":1,"rows":[1,3]}].
void changes(std::string& out, const std::vector<Change>& list) {
  jsonfield(out, "changes");
  out += '[';
  for (size_t i = 0; i < list.size(); ++i) {
    const Change& c = list[i];
    // The brace has to be the last character here, since jsonfield leaves out the comma only after
    // a brace.
    out += i ? ",{" : "{";
    jsonnumber(out, "column", static_cast<long long>(c.column));
    jsonnumber(out, "old", c.oldsymbol);
    jsonnumber(out, "new", c.newsymbol);
    jsonfield(out, "rows");
    jsonnumbers(out, c.rows);
    out += '}';
  }
  out += ']';
}

// Wraps the move's fields and its changes in an object of their own, so it can stand as an array
// element or as a field's value.
void applied(std::string& out, const Applied& a) {
  out += '{';
  jsonmove(out, a.move);
  changes(out, a.changes);
  out += '}';
}

// One body serves both jsonnumbers overloads. An empty list gives [], and no comma is written
// before the list, so separating it from what precedes is the caller's task.
template <typename List>
void numberlist(std::string& out, const List& list) {
  out += '[';
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(list[i]);
  }
  out += ']';
}

}  // namespace

// The pointer leads into the room's own string, so it holds only until the next answer is stored
// or the room is gone. A caller that needs the text longer must copy it first.
const char* roomanswer(SessionRoom* room, std::string text) {
  room->answer = std::move(text);
  return room->answer.c_str();
}

// Walks the text by whole sequences, not bytes: validprefix gives the length of the piece that may
// be copied from position i, or 0 if none may.
void jsonquote(std::string& out, std::string_view text) {
  static const char HEX[] = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = validprefix(text, i);
    if (n == 0 || c < 0x20 || c == 0x7f) {
      out += "\\u00";
      out += HEX[c >> 4];
      out += HEX[c & 15];
      ++i;
    } else {
      // Only the quote and the backslash need a backslash before them; the character itself is
      // then copied with the rest of its sequence.
      if (c == '"' || c == '\\') out += '\\';
      out.append(text, i, n);
      i += n;
    }
  }
  out += '"';
}

// The name is written as it stands, without escaping, so it must be plain text that needs none.
void jsonfield(std::string& out, const char* name) {
  // Reads the last character, so the string must not be empty. Just after an opening brace no
  // comma is due; after a finished value, such as one ending in a digit, quote or bracket, one is.
  if (out.back() != '{') out += ',';
  out += '"';
  out += name;
  out += "\":";
}

void jsonnumber(std::string& out, const char* name, long long value) {
  jsonfield(out, name);
  out += std::to_string(value);
}

void jsonflag(std::string& out, const char* name, bool value) {
  jsonfield(out, name);
  out += value ? "true" : "false";
}

void jsonnumbers(std::string& out, const std::vector<int32_t>& list) { numberlist(out, list); }
void jsonnumbers(std::string& out, const std::vector<size_t>& list) { numberlist(out, list); }

void jsoncolumns(std::string& out, const char* name, const std::vector<int32_t>& set) {
  jsonfield(out, name);
  jsonnumbers(out, set);
}

// No mistake is sent as an empty string, without asking mistakename for a name.
void jsonmistake(std::string& out, Mistake mistake) {
  jsonfield(out, "mistake");
  jsonquote(out, mistake == Mistake::none ? "" : mistakename(mistake));
}

// Adds three fields to the object already open and no braces, so verdictanswer can place them
// beside its own fields while applied gives them a separate object.
void jsonmove(std::string& out, const Move& move) {
  jsonnumber(out, "dependency", static_cast<long long>(move.dependency));
  jsonnumber(out, "first", static_cast<long long>(move.first));
  jsonnumber(out, "second", static_cast<long long>(move.second));
}

// The enumerator's value is the index into REFUSALS, so the two must keep the same order, and a
// new refusal needs its entry there. Value 0 gives the empty string.
const char* refusalname(Refusal refusal) { return REFUSALS[static_cast<int>(refusal)]; }

// Spaces appear only beside a side that has names: A,B and C give "A,B -> C", an empty left side
// gives "-> C", an empty right side "A,B ->", and two empty sides "->".
std::string dependencytext(const Dependency& dependency) {
  std::string left = shownnames(dependency.left), right = shownnames(dependency.right);
  return left + (left.empty() ? "->" : " ->") + (right.empty() ? "" : " ") + right;
}

std::string movecheckanswer(const MoveCheck& check) {
  std::string out = "{";
  jsonmistake(out, check.mistake);
  jsonnumber(out, "row", static_cast<long long>(check.row));
  jsonnumber(out, "column", static_cast<long long>(check.column));
  jsonnumber(out, "firstsymbol", check.firstsymbol);
  jsonnumber(out, "secondsymbol", check.secondsymbol);
  jsonnumber(out, "old", check.oldsymbol);
  jsonnumber(out, "new", check.newsymbol);
  jsonnumber(out, "given", check.given);
  changes(out, check.changes);
  out += '}';
  return out;
}

std::string verdictanswer(const VerdictCheck& check) {
  std::string out = "{";
  jsonmistake(out, check.mistake);
  jsonflag(out, "right", check.right);
  jsonnumber(out, "fullrow", static_cast<long long>(check.fullrow));
  jsonflag(out, "moveleft", check.moveleft);
  jsonmove(out, check.move);
  out += '}';
  return out;
}

std::string growthanswer(const GrowthCheck& check) {
  std::string out = "{";
  jsonfield(out, "mistake");
  jsonquote(out, growthmistakename(check.mistake));
  jsonnumber(out, "schema", static_cast<long long>(check.schema));
  jsoncolumns(out, "wrong", check.wrong);
  jsoncolumns(out, "missing", check.missing);
  jsoncolumns(out, "common", check.common);
  jsoncolumns(out, "closure", check.closure);
  jsoncolumns(out, "added", check.added);
  jsoncolumns(out, "witness", check.witness);
  out += '}';
  return out;
}

// The mistake and the reason are both values of the same kind, so one naming function serves the
// two fields.
std::string keyanswer(const KeyCheck& check) {
  std::string out = "{";
  jsonfield(out, "mistake");
  jsonquote(out, keymistakename(check.mistake));
  jsonfield(out, "reason");
  jsonquote(out, keymistakename(check.reason));
  jsonnumber(out, "column", check.column);
  jsonnumber(out, "entry", static_cast<long long>(check.entry));
  jsoncolumns(out, "closure", check.closure);
  jsonflag(out, "superkey", check.superkey);
  jsonflag(out, "key", check.key);
  jsoncolumns(out, "lacking", check.lacking);
  jsoncolumns(out, "part", check.part);
  out += '}';
  return out;
}

std::string ruleanswer(const RuleCheck& check) {
  std::string out = "{";
  jsonfield(out, "mistake");
  jsonquote(out, rulemistakename(check.mistake));
  jsonfield(out, "stage");
  jsonquote(out, rulestagename(check.stage));
  jsonnumber(out, "column", check.column);
  jsoncolumns(out, "extra", check.extra);
  jsoncolumns(out, "lacking", check.lacking);
  out += '}';
  return out;
}

std::string repairanswer(const RepairCheck& check) {
  std::string out = "{";
  jsonfield(out, "mistake");
  jsonquote(out, rulemistakename(check.mistake));
  jsonnumber(out, "column", check.column);
  jsonflag(out, "lossless", check.lossless);
  jsonnumber(out, "fullrow", static_cast<long long>(check.fullrow));
  jsonflag(out, "superkey", check.superkey);
  jsonnumber(out, "droppable", check.droppable);
  jsoncolumns(out, "repair", check.repair);
  out += '}';
  return out;
}

// Runs no check itself, but writes the result the session holds for that kind. Some letters share
// a result, as g and p do, and an unknown letter gives an empty object, which is still valid JSON.
std::string lastcheckanswer(const PracticeSession& session, char kind) {
  switch (kind) {
    case 'c': return movecheckanswer(session.lastmove());
    case 'v': return verdictanswer(session.lastverdict());
    case 'g': case 'p': return growthanswer(session.lastgrowth());
    case 'k': case 'l': return keyanswer(session.lastkey());
    case 'a': case 'd': return ruleanswer(session.lastrule());
    case 'x': return repairanswer(session.lastrepair());
    default: return "{}";
  }
}

// The refusal is worked out from the session's input, while the table, history and reference come
// from the chase practice.
std::string chasestate(const PracticeSession& session) {
  const Practice& p = session.chase();
  std::string out = "{";
  jsonfield(out, "refusal");
  jsonquote(out, refusalname(practicable(session.input())));
  jsonnumber(out, "rows", static_cast<long long>(p.rows()));
  jsonfield(out, "names");
  out += '[';
  for (size_t c = 0; c < p.columns(); ++c) {
    if (c) out += ',';
    jsonquote(out, shownname(p.names()[c]));
  }
  out += ']';
  jsonfield(out, "inschema");
  out += '[';
  // Rows count from 1 and columns from 0, here and in the cells below; starting rows at 0 would
  // ask for a row outside the range.
  for (size_t r = 1; r <= p.rows(); ++r) {
    out += r > 1 ? ",[" : "[";
    for (size_t c = 0; c < p.columns(); ++c) {
      if (c) out += ',';
      out += p.inschema(r, c) ? '1' : '0';
    }
    out += ']';
  }
  out += ']';
  jsonfield(out, "cells");
  out += '[';
  for (size_t r = 1; r <= p.rows(); ++r) {
    std::vector<int32_t> row;
    // The row is gathered first because jsonnumbers writes a whole list at once.
    for (size_t c = 0; c < p.columns(); ++c) row.push_back(p.cell(r, c));
    if (r > 1) out += ',';
    jsonnumbers(out, row);
  }
  out += ']';
  jsonfield(out, "dependencies");
  out += '[';
  for (size_t d = 0; d < p.dependencies().size(); ++d) {
    out += d ? ",{" : "{";
    jsonfield(out, "text");
    // The text comes from the input and the column lists from the practice, so both must hold the
    // dependencies in the same order for index d to mean the same one.
    jsonquote(out, dependencytext(session.input().dependencies[d]));
    jsonfield(out, "left");
    jsonnumbers(out, p.dependencies()[d].left);
    jsonfield(out, "right");
    jsonnumbers(out, p.dependencies()[d].right);
    out += '}';
  }
  out += ']';
  jsonfield(out, "history");
  out += '[';
  for (size_t i = 0; i < p.history().size(); ++i) {
    if (i) out += ',';
    applied(out, p.history()[i]);
  }
  out += ']';
  // Only the number of undone moves is sent, unlike the history, which goes out in full.
  jsonnumber(out, "undone", static_cast<long long>(p.undone().size()));
  jsonnumber(out, "fullrow", static_cast<long long>(p.fullrow()));
  jsonfield(out, "reference");
  out += '[';
  const std::vector<ReferenceMove>& reference = p.reference();
  for (size_t i = 0; i < reference.size(); ++i) {
    out += i ? ",{" : "{";
    jsonnumber(out, "pass", static_cast<long long>(reference[i].pass));
    jsonfield(out, "move");
    applied(out, reference[i].applied);
    out += '}';
  }
  out += ']';
  out += '}';
  return out;
}

std::string sessionstate(const PracticeSession& session) {
  const Input& in = session.input();
  const PreservationPractice& p = session.preservation();
  std::string out = "{";
  jsonfield(out, "refusal");
  jsonquote(out, refusalname(practicable(in)));
  bool practised = practicable(in) == Refusal::none;
  jsonfield(out, "names");
  out += '[';
  // A refused input leaves the list of names empty, though the field itself is still written.
  for (size_t c = 0; practised && c < in.attributes.size(); ++c) {
    if (c) out += ',';
    jsonquote(out, shownname(in.attributes[c]));
  }
  out += ']';
  // The explanation's letter for the growing set, over the names as it
  // shows them, so that the page never calls the set by an attribute's name.
  std::vector<std::string> shown;
  for (std::string_view a : in.attributes) shown.push_back(shownname(a));
  jsonfield(out, "letter");
  jsonquote(out, growingsetname(shown));
  jsonfield(out, "schemas");
  out += '[';
  for (size_t k = 0; k < p.columns().schemas.size(); ++k) {
    if (k) out += ',';
    jsonnumbers(out, p.columns().schemas[k]);
  }
  out += ']';
  jsonfield(out, "dependencies");
  out += '[';
  for (size_t d = 0; d < p.dependencies(); ++d) {
    out += d ? ",{" : "{";
    jsonfield(out, "text");
    // As in chasestate, index d must name the same dependency in the input and in the practice.
    jsonquote(out, dependencytext(in.dependencies[d]));
    jsonflag(out, "tested", p.tested(d));
    jsoncolumns(out, "left", p.left(d));
    jsoncolumns(out, "right", p.right(d));
    jsoncolumns(out, "grown", p.grown(d));
    jsonflag(out, "declared", p.declared(d));
    out += '}';
  }
  out += ']';
  jsonflag(out, "rule", session.rule().rule().applies);
  jsonfield(out, "stage");
  jsonquote(out, rulestagename(session.rule().stage()));
  jsonfield(out, "tokens");
  out += '[';
  for (size_t k = 0; k < session.moves().size(); ++k) {
    if (k) out += ',';
    // Moves are sent in their written form, as quoted strings, not as objects like those in the
    // chase history.
    jsonquote(out, writemove(session.moves()[k]));
  }
  out += ']';
  jsonfield(out, "codes");
  out += '[';
  for (size_t k = 0; k < session.codes().size(); ++k) {
    if (k) out += ',';
    jsonquote(out, session.codes()[k]);
  }
  out += ']';
  out += '}';
  return out;
}

}  // namespace lossless
