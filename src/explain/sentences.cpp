// The explanation's sentences from what happened: each fact of the model
// put into the words of a language, with names quoted where a note quotes
// them, rows and schemas counted from 1, and tuples written as (s1, s2, ...).

#include "explain/sentences.h"

#include <string>
#include <vector>

#include "core/tableau.h"
#include "explain/shown.h"

namespace lossless {

namespace {

std::string inquotes(const std::string& shownname) { return "\"" + shownname + "\""; }

// The tuple of values (one per column) in cols, as (s1, s2, ...).
std::string symbols(const int32_t* values, const std::vector<int32_t>& cols) {
  std::string s = "(";
  for (size_t k = 0; k < cols.size(); ++k) {
    if (k) s += ", ";
    // values is indexed by column number while cols gives the order, so one row can be written in
    // shown order or cut to a projection.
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

// Most kinds are one fixed sentence and return from the switch. An unknown name leaves it and gets
// two parts: the names that were not found, then what remains of the dependency, which is either
// nothing useful or the form in which it was applied.
std::string notesentence(const Note& note, const Words& words) {
  std::string written = inquotes(note.dependency);
  switch (note.kind) {
    case Note::Kind::bom: return words.bom;
    case Note::Kind::cronly: return words.cronly;
    case Note::Kind::arrow: return words.arrow(note.schema + 1, inquotes(note.name));
    case Note::Kind::noleft: return words.noleft(written);
    case Note::Kind::noright: return words.noright(written);
    case Note::Kind::unknown: break;
  }
  std::vector<std::string> names;
  for (const std::string& n : note.unknown) names.push_back(inquotes(n));
  std::string s = words.unknown(names);
  switch (note.remains) {
    case Note::Remains::never: return s + words.neverapplies(written);
    case Note::Remains::nothing: return s + words.changesnothing(written);
    case Note::Remains::applied: break;
  }
  return s + words.appliedas(written, inquotes(note.applied), note.stronger);
}

}  // namespace

std::string countsentence(const Opening& opening, const Words& words) {
  return words.counts(opening.shown.rows, opening.shown.cols, opening.dependencies);
}

std::vector<std::string> edgesentences(const Opening& opening, const Words& words) {
  std::vector<std::string> edges;
  if (opening.shown.rows == 0) edges.push_back(words.noschemas);
  // Missing attributes are reported only if there are schemas, since without schemas the first
  // sentence already covers it. Missing dependencies are reported independently, so two sentences
  // can come out.
  if (opening.shown.rows > 0 && opening.shown.cols == 0) edges.push_back(words.noattributes);
  if (opening.dependencies == 0) edges.push_back(words.nodependencies);
  return edges;
}

std::vector<std::string> notesentences(const Opening& opening, const Words& words) {
  std::vector<std::string> notes;
  for (const Note& n : opening.notes) notes.push_back(words.note + notesentence(n, words));
  if (opening.morenotes) notes.push_back(words.note + words.morenotes(opening.morenotes));
  return notes;
}

// Writes one step as the dependency, the two rows that agree on its left side, and then a clause
// for each change, all joined by "; ". The model's rows count from 0, so first 0 and second 2 are
// written as 1 and 3.
std::string stepsentence(const StepLine& line, const Shown& shown, const Words& words) {
  std::string s = shown.echoes[line.dependency] + ": " +
                  words.agree(static_cast<size_t>(line.first) + 1,
                              static_cast<size_t>(line.second) + 1, shown.lefts[line.dependency]);
  std::string oldsymbol, newsymbol;
  std::vector<size_t> rows;
  for (const StepLine::Clause& c : line.clauses) {
    oldsymbol.clear();
    newsymbol.clear();
    appendsymbol(oldsymbol, c.oldvalue);
    appendsymbol(newsymbol, c.newvalue);
    rows.clear();
    // At most LISTED rows are written, while c.count is passed along with them so that the words
    // can account for the others.
    for (size_t k = 0; k < c.rows.size() && k < LISTED; ++k) {
      rows.push_back(static_cast<size_t>(c.rows[k]) + 1);
    }
    s += "; ";
    s += words.clause(shown.names[static_cast<size_t>(c.column)], oldsymbol, newsymbol, rows,
                      c.count);
  }
  return s;
}

std::string moresentence(const More& more, const Words& words) {
  return words.moresteps(more.steps, more.firstpass, more.lastpass, more.reordered);
}

std::vector<std::string> endsentences(const Ending& ending, const Words& words) {
  // fullrow is read only for a lossless ending, where a row of all a exists to point to.
  if (!ending.lossless) return {words.nochange};
  return {words.allrow(static_cast<size_t>(ending.fullrow) + 1), words.why};
}

std::vector<std::string> whysentences(const Ending& ending, const Shown& shown,
                                      const Words& words) {
  // The cases run from least to most data: nothing to explain, an empty tableau, one too large to
  // print, and then the full counterexample. Only the last reads the cells and the projections, so
  // the earlier returns must stay ahead of it.
  if (ending.lossless) return {};
  // The flag tells which is missing; with neither schemas nor attributes it is the schemas that
  // are named.
  if (shown.rows == 0 || shown.cols == 0) return {words.nothing(shown.rows == 0)};
  std::vector<std::string> lines = {words.counterexample};
  if (!shown.printable) {
    lines.push_back("  " + words.bigrelation(shown.rows, shown.cols));
    lines.push_back("  " + words.notheld(words.bigalla));
    return lines;
  }
  const Counterexample& ce = ending.counterexample;
  // The cells lie row after row, shown.cols to a row, so with 4 columns the cell in row 2, column
  // 1 is at 2 * 4 + 1 = 9. ce.relation and p.rows hold such row numbers.
  const int32_t* cells = ending.cells.data();
  std::string head = "  r(";
  for (size_t p = 0; p < shown.order.size(); ++p) {
    if (p) head += ',';
    head += shown.names[static_cast<size_t>(shown.order[p])];
  }
  lines.push_back(head + "):");
  // The relation's tuples use the same column order as the head above, so values and names line
  // up.
  for (size_t row : ce.relation) {
    lines.push_back("    " + symbols(cells + row * shown.cols, shown.order));
  }
  std::vector<size_t> schemas;
  std::vector<std::string> alltuples;
  for (size_t i = 0; i < ce.projections.size(); ++i) {
    const Counterexample::Projection& p = ce.projections[i];
    std::string names;
    for (size_t k = 0; k < p.columns.size(); ++k) {
      if (k) names += ',';
      names += shown.names[static_cast<size_t>(p.columns[k])];
    }
    std::vector<std::string> tuples;
    // A projected tuple is the stored row read only at p.columns, the same order as names. p.count
    // goes to the words separately from the tuples listed here.
    for (size_t row : p.rows) tuples.push_back(symbols(cells + row * shown.cols, p.columns));
    lines.push_back("  " + words.projection(i + 1, names, tuples, p.count));
    schemas.push_back(i + 1);
    // Each projection contributes its tuple of all a, as long as its column list: two columns give
    // (a, a). The sentence on the join puts these together into the full-width tuple, which is the
    // one the relation does not hold.
    alltuples.push_back(allsymbols(p.columns.size()));
  }
  std::string joined = allsymbols(shown.order.size());
  lines.push_back("  " + words.join(schemas, alltuples, joined));
  lines.push_back("  " + words.notheld(joined));
  return lines;
}

const char* verdictsentence(const Ending& ending, const Words& words) {
  return ending.lossless ? words.lossless : words.lossy;
}

}  // namespace lossless
