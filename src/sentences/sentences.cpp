// The explanation's sentences from what happened: each fact of the model
// put into the words of a language, with names quoted where a note quotes
// them, rows and schemas counted from 1, and tuples written as (s1, s2, ...).

#include "sentences/sentences.h"

#include <string>
#include <vector>

#include "chase/tableau.h"
#include "explain/bounded.h"
#include "explain/shown.h"

namespace lossless {

namespace {

// The quotes around a name: the terminal's ASCII ones, or where printed
// the language's own.
struct NoteQuotes {
  const char* open;
  const char* close;
};

std::string inquotes(const std::string& shownname, const NoteQuotes& q) {
  return q.open + shownname + q.close;
}

// The tuple of values (one per column) in cols, as (s1, s2, ...).
std::string symbols(const int32_t* values, const std::vector<int32_t>& cols) {
  std::string s = "(";
  for (size_t k = 0; k < cols.size(); ++k) {
    if (k) s += ", ";
    appendsymbol(s, values[static_cast<size_t>(cols[k])]);
  }
  s += ')';
  return s;
}

// The tuple of count distinguished symbols.
std::string allsymbols(size_t count) {
  std::string s = "(";
  for (size_t k = 0; k < count; ++k) s += k ? ", a" : "a";
  s += ')';
  return s;
}

// Quoted names, the first of count; the last says how many more.
std::vector<std::string> quotednames(const std::vector<std::string>& names, size_t count,
                                     const Words& words, const NoteQuotes& q) {
  std::vector<std::string> quoted;
  for (const std::string& n : names) quoted.push_back(inquotes(n, q));
  // count is the full number and names may hold fewer, so 12 with 10 names adds andmore(2) after
  // the last closing quote. With no names there is nothing to attach it to.
  if (count > names.size() && !quoted.empty()) quoted.back() += words.andmore(count - names.size());
  return quoted;
}

// Most kinds are a whole sentence and return from the switch. An unknown name breaks out of it,
// because its sentence has two parts: the names not known, then what remains of the dependency
// without them.
std::string notesentence(const Note& note, const Words& words, const NoteQuotes& q) {
  std::string written = inquotes(note.dependency, q);
  switch (note.kind) {
    case Note::Kind::bom: return words.bom;
    case Note::Kind::cronly: return words.cronly;
    case Note::Kind::codepage: return words.codepage;
    case Note::Kind::samecase: return words.samecase(quotednames(note.unknown, note.count, words, q));
    case Note::Kind::arrow: return words.arrow(note.schema + 1, inquotes(note.name, q));
    case Note::Kind::noleft: return words.noleft(written);
    case Note::Kind::noright: return words.noright(written);
    case Note::Kind::unknown: break;
  }
  std::string s = words.unknown(quotednames(note.unknown, note.count, words, q), note.emptyname);
  switch (note.remains) {
    case Note::Remains::never: return s + words.neverapplies(written);
    case Note::Remains::nothing: return s + words.changesnothing(written);
    case Note::Remains::applied: break;
  }
  return s + words.appliedas(written, inquotes(note.applied, q), note.stronger);
}

}  // namespace

std::string countsentence(const Opening& opening, const Words& words) {
  return words.counts(opening.shown.rows, opening.shown.cols, opening.dependencies);
}

// Without schemas the missing attributes are not mentioned as well, since the second test needs a
// row. The dependencies are tested on their own, so at most two lines come back.
std::vector<std::string> edgesentences(const Opening& opening, const Words& words) {
  std::vector<std::string> edges;
  if (opening.shown.rows == 0) edges.push_back(words.noschemas);
  if (opening.shown.rows > 0 && opening.shown.cols == 0) edges.push_back(words.noattributes);
  if (opening.dependencies == 0) edges.push_back(words.nodependencies);
  return edges;
}

std::vector<std::string> notesentences(const Opening& opening, const Words& words,
                                       bool printed) {
  NoteQuotes q = printed ? NoteQuotes{words.openquote, words.closequote} : NoteQuotes{"\"", "\""};
  std::vector<std::string> notes;
  for (const Note& n : opening.notes) notes.push_back(words.note + notesentence(n, words, q));
  if (opening.morenotes) notes.push_back(words.morenotes(opening.morenotes));
  return notes;
}

// Joins the dependency's echo, the two rows that agree on its left side with their values there,
// and one clause per changed column, parted by "; ". Rows are held from 0 and written from 1.
std::string stepsentence(const StepLine& line, const Shown& shown, const Words& words) {
  std::vector<std::string> values;
  for (int32_t v : line.values) {
    values.emplace_back();
    appendsymbol(values.back(), v);
  }
  std::string s = shown.echoes[line.dependency] + ": " +
                  words.agree(static_cast<size_t>(line.first) + 1,
                              static_cast<size_t>(line.second) + 1, shown.lefts[line.dependency],
                              values);
  std::string oldsymbol, newsymbol;
  std::vector<size_t> rows;
  for (size_t k = 0; k < line.clauses.size() && k < STEPCOLUMNS; ++k) {
    const StepLine::Clause& c = line.clauses[k];
    // appendsymbol adds to the end of its string, so both must be emptied before the next clause,
    // or the symbols of the last one would stay in front.
    oldsymbol.clear();
    newsymbol.clear();
    appendsymbol(oldsymbol, c.oldvalue);
    appendsymbol(newsymbol, c.newvalue);
    rows.clear();
    // This k hides the outer one; c was bound before the loop, so it still means the outer clause.
    // At most LISTED rows are copied, and c.count goes along to give the full number.
    for (size_t k = 0; k < c.rows.size() && k < LISTED; ++k) {
      rows.push_back(static_cast<size_t>(c.rows[k]) + 1);
    }
    s += "; ";
    s += words.clause(shown.names[static_cast<size_t>(c.column)], oldsymbol, newsymbol, rows,
                      c.count);
  }
  if (line.clauses.size() > STEPCOLUMNS) {
    s += "; " + words.morecolumns(line.clauses.size() - STEPCOLUMNS);
  }
  return s;
}

std::string moresentence(const More& more, const Words& words) {
  return words.moresteps(more.steps, more.firstpass, more.lastpass, more.reordered, more.none);
}

std::vector<std::string> endsentences(const Ending& ending, const Words& words) {
  // fullrow is read only past this line, as a lossy ending has no row of all a to name.
  if (!ending.lossless) return {words.nochange(ending.passes)};
  return {words.allrow(static_cast<size_t>(ending.fullrow) + 1), words.why};
}

// The cases are tested from the narrowest: lossless gives no lines, an empty tableau one, a
// tableau too big to print three general ones. Only after these are the cells and the
// counterexample read, so the order of the returns must stay.
std::vector<std::string> whysentences(const Ending& ending, const Shown& shown,
                                      const Words& words) {
  if (ending.lossless) return {};
  // With neither rows nor columns the flag is true, so the missing schemas are the reason given.
  if (shown.rows == 0 || shown.cols == 0) return {words.nothing(shown.rows == 0)};
  std::vector<std::string> lines = {words.counterlabel + counterbody(shown, words)};
  if (!shown.printable) {
    lines.push_back("  " + words.bigrelation(shown.rows, shown.cols));
    lines.push_back("  " + words.notheld(words.bigalla));
    return lines;
  }
  const Counterexample& ce = ending.counterexample;
  // The cells lie row by row in the columns' own order, so row r starts at r * shown.cols. The
  // shown order is applied later, when symbols picks the values.
  const int32_t* cells = ending.cells.data();
  std::string head = "  r(";
  for (size_t p = 0; p < shown.order.size(); ++p) {
    if (p) head += ',';
    head += shown.names[static_cast<size_t>(shown.order[p])];
  }
  lines.push_back(head + "):");
  for (size_t row : ce.relation) {
    // The head above and these tuples both follow shown.order, which keeps each symbol under its
    // attribute's name.
    lines.push_back("    " + symbols(cells + row * shown.cols, shown.order));
  }
  std::string same = sametuplesentence(ending, shown, words);
  if (!same.empty()) lines.push_back("  " + same);
  std::vector<size_t> schemas;
  std::vector<std::string> alltuples;
  for (size_t i = 0; i < ce.projections.size(); ++i) {
    const Counterexample::Projection& p = ce.projections[i];
    std::string tuples;
    for (size_t k = 0; k < p.rows.size(); ++k) {
      tuples += (k ? ", " : "") + symbols(cells + p.rows[k] * shown.cols, p.columns);
    }
    // rows may hold only the first tuples of the projection, while count is their full number.
    if (p.count > p.rows.size()) tuples += words.andmore(p.count - p.rows.size());
    lines.push_back("  " + projectionhead(i, ending, shown, words) + ": " + tuples);
    schemas.push_back(i + 1);
    // The tuple of all a is as wide as its schema: three columns give (a, a, a). The joined tuple
    // below has every shown column instead.
    alltuples.push_back(allsymbols(p.columns.size()));
  }
  std::string joined = allsymbols(shown.order.size());
  lines.push_back("  " + words.join(schemas, alltuples, joined));
  lines.push_back("  " + words.notheld(joined));
  return lines;
}

// One dependency with no left columns is enough to turn the flag false; with no dependencies at
// all it stays true.
std::string counterbody(const Shown& shown, const Words& words) {
  bool allapply = true;
  for (size_t k = 0; k < shown.leftcols.size(); ++k) {
    allapply = allapply && !shown.leftcols[k].empty();
  }
  return words.counterexample(allapply);
}

// Each entry of rowsof holds the tableau rows that make one tuple, and an entry with a single row
// says nothing worth telling. So {0, 2} and {1} give the one group {1, 3}, and when no group is
// left the caller gets "" and adds no line.
std::string sametuplesentence(const Ending& ending, const Shown& shown, const Words& words) {
  std::vector<std::vector<size_t>> groups;
  for (const std::vector<size_t>& rows : ending.counterexample.rowsof) {
    if (rows.size() < 2) continue;
    groups.emplace_back();
    for (size_t r : rows) groups.back().push_back(r + 1);
  }
  if (groups.empty()) return "";
  return words.sametuples(ending.counterexample.relation.size(), shown.rows, groups);
}

// schema must be below the number of projections, as it is not checked here. It counts from 0 and
// is written from 1, and the names are joined without a cut.
std::string projectionhead(size_t schema, const Ending& ending, const Shown& shown,
                           const Words& words) {
  const Counterexample::Projection& p = ending.counterexample.projections[schema];
  std::string names;
  for (size_t k = 0; k < p.columns.size(); ++k) {
    if (k) names += ',';
    names += shown.names[static_cast<size_t>(p.columns[k])];
  }
  return words.projectionof(schema + 1, names);
}

// Returns the pointer held by words, not a copy.
const char* verdictsentence(const Ending& ending, const Words& words) {
  return ending.lossless ? words.lossless : words.lossy;
}

}  // namespace lossless
