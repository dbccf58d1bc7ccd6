// The explanation's sentences in English. The lines keep the forms that
// scripts read.

#include "explain/words.h"

#include <string>
#include <vector>

namespace lossless {

namespace {

// Turns counts, row numbers and ready-made names into finished English phrases, held in one
// constant table of literals and function pointers. Small helpers write numbers, counted nouns and
// lists, and the table's lambdas join their results with fixed wording. The lambdas capture
// nothing and keep no state, so they can be called in any order and any number of times. Entries
// fill Words by position, so the table has to follow the order of its members.
std::string num(size_t n) { return std::to_string(n); }

// Picks the noun by the count: only exactly 1 takes the singular, so 0 gives "0 rows" and 1 gives
// "1 row". Both forms are passed in, so no rule for plurals is needed for pairs such as dependency
// and dependencies.
std::string many(size_t n, const char* one, const char* more) {
  return num(n) + " " + (n == 1 ? one : more);
}

// Puts sep between items and not after the last; an empty vector gives an empty string.
std::string list(const std::vector<std::string>& items, const char* sep) {
  std::string s;
  // The choice of separator needs its parentheses: + binds tighter than ?:, so without them the
  // item would join only the branch for k = 0.
  for (size_t k = 0; k < items.size(); ++k) s += (k ? sep : "") + items[k];
  return s;
}

std::string numbers(const std::vector<size_t>& rows) {
  std::string s;
  for (size_t k = 0; k < rows.size(); ++k) s += (k ? ", " : "") + num(rows[k]);
  return s;
}

}  // namespace

// In the list of languages.
extern const Words ENGLISH;

// Neighbouring members often share a type, so two swapped entries can compile and still print the
// wrong sentence. The extern declaration above gives the table external linkage, which a const at
// namespace scope otherwise lacks.
const Words ENGLISH = {
    [](size_t s, size_t a, size_t d) {
      // Each count picks its own noun form: 1, 3 and 2 give "1 schema, 3 attributes, 2
      // dependencies".
      return many(s, "schema", "schemas") + ", " + many(a, "attribute", "attributes") + ", " +
             many(d, "dependency", "dependencies");
    },
    "symbols: a = the distinguished symbol of the column, bN = row N's own symbol; "
    "of two symbols the smaller stays (a < b1 < b2 < ...)",
    "no schemas: the tableau has no rows",
    "no attributes: the tableau has no columns",
    "no dependencies: the chase changes nothing",
    "initial tableau",
    "final tableau",
    "row",
    "schema",
    [](size_t r, size_t c, size_t maxr, size_t maxc) {
      return "the tableau has " + many(r, "row", "rows") + " and " + many(c, "column", "columns") +
             ", too large to print (it is printed up to " + num(maxr) + " rows and " + num(maxc) +
             " columns)";
    },
    [](size_t n) { return "pass " + num(n); },
    [](size_t i, size_t j, const std::string& names) {
      return "rows " + num(i) + " and " + num(j) + " agree on " + names;
    },
    [](const std::string& col, const std::string& o, const std::string& n,
       const std::vector<size_t>& rows, size_t count) {
      // rows may hold fewer entries than count. With count 5 and rows 2 and 3, column C going from
      // b3 to a reads "C: b3 becomes a (rows 2, 3 and 3 more)".
      std::string s = col + ": " + o + " becomes " + n + " (";
      // Follows count rather than rows.size(), so one listed row out of several still reads
      // "rows".
      s += count == 1 ? "row " : "rows ";
      s += numbers(rows);
      // The test also keeps the unsigned subtraction from wrapping when count is the smaller.
      if (count > rows.size()) s += " and " + num(count - rows.size()) + " more";
      return s + ")";
    },
    [](size_t steps, size_t first, size_t last, bool reordered) {
      std::string s = many(steps, "more step", "more steps");
      if (reordered) {
        // Only the starting pass is named here; last is not read, since the steps no longer follow
        // the passes.
        s += " from pass " + num(first) + " on, in the fastest order";
      } else {
        // Three steps from pass 2 to pass 4 read "3 more steps in passes 2 to 4"; equal ends
        // shorten to "in pass 2".
        s += " in " + (first == last ? "pass " + num(first)
                                     : "passes " + num(first) + " to " + num(last));
      }
      return s + ", not shown (--steps all shows " + (steps == 1 ? "it)" : "them)");
    },
    [](size_t row) { return "row " + num(row) + " is all a"; },
    "so for every relation that satisfies the dependencies, the join of its projections "
    "onto the schemas is the relation itself: the decomposition is lossless",
    "no dependency changes the tableau",
    "verdict: lossless",
    "verdict: lossy",
    [](bool noschemas) {
      // The first literal is wrapped in std::string because two plain literals cannot be added;
      // the same wrap makes the lambda return the type the table expects.
      return std::string("with no ") + (noschemas ? "schemas" : "attributes") +
             " no row can be all a";
    },
    "note: ",
    "the file begins with a UTF-8 byte order mark (the bytes EF BB BF), which is read as part "
    "of the first name: that name differs from the same name written without it",
    "the file's lines end with CR alone; only LF ends a line, so they are read as one line",
    [](size_t schema, const std::string& name) {
      return "schema " + num(schema) + " holds the name " + name +
             ": a dependency written before the blank line is read as a schema";
    },
    [](const std::vector<std::string>& names) {
      // The verb agrees with the number of names: "X is in no schema", but "X, Y are in no
      // schema".
      return list(names, ", ") + (names.size() == 1 ? " is" : " are") + " in no schema";
    },
    [](const std::string& d) { return ": " + d + " never applies"; },
    [](const std::string& d) { return ": " + d + " changes nothing"; },
    [](const std::string& d, const std::string& applied, bool stronger) {
      // The leading colon makes this a continuation of text the caller has already written, not a
      // sentence of its own.
      std::string s = ": " + d + " is applied as " + applied;
      if (stronger) {
        s += ", a stronger dependency than written: it takes every two rows that agree on the "
             "left names that remain";
      }
      return s;
    },
    [](const std::string& d) {
      return d + " has an empty left side, so it never applies here (a textbook reads an empty "
                 "left side as \"the right side is constant\")";
    },
    [](const std::string& d) { return d + " has no right side, so it changes nothing"; },
    [](size_t n) { return many(n, "more note", "more notes") + " not shown"; },
    "counterexample: read the final tableau as a relation r, a tuple per row and each symbol "
    "a value; r satisfies every dependency",
    [](size_t schema, const std::string& names, const std::vector<std::string>& tuples,
       size_t count) {
      std::string s = "projection of r onto schema " + num(schema) + " (" + names + "): " +
                      list(tuples, ", ");
      if (count > tuples.size()) s += " and " + num(count - tuples.size()) + " more";
      return s;
    },
    [](const std::vector<size_t>& schemas, const std::vector<std::string>& tuples,
       const std::string& alla) {
      std::string s = "one tuple of each projection, all a: ";
      for (size_t k = 0; k < schemas.size(); ++k) {
        // The loop runs over schemas, so tuples must hold at least as many entries, matched by
        // index.
        s += (k ? ", " : "") + tuples[k] + " of schema " + num(schemas[k]);
      }
      return s + "; their join is " + alla;
    },
    [](size_t tuples, size_t attributes) {
      return "r has " + many(tuples, "tuple", "tuples") + " over " +
             many(attributes, "attribute", "attributes") +
             ", too many to list; the projection of r onto each schema N holds row N's tuple "
             "there, which is all a, and the join of these tuples is the tuple of all a";
    },
    "the tuple of all a",
    [](const std::string& alla) {
      return "r does not hold " + alla +
             ": the join of the projections is more than r, so the decomposition loses "
             "information";
    },
    "the chase",
    "Counterexample",
    "Lossless-join test",
    [](size_t r, size_t c) {
      return "The tableau has " + many(r, "row", "rows") + " and " +
             many(c, "column", "columns") +
             ", too many to repeat after every step: the steps are listed.";
    },
    "In the tableau after each step the two rows that agree are marked at their number, "
    "their left cells framed in blue; the changed cells are yellow, the distinguished "
    "symbols blue.",
    [](size_t n) { return many(n, "more step is", "more steps are") + " not shown on this page."; },
    "english",
    "In the tableau after each step the two rows that agree are marked with a triangle at "
    "their number, their left cells underlined; the changed cells are framed, the "
    "distinguished symbols bold.",
    [](size_t n) {
      return many(n, "more step is", "more steps are") + " not shown in this document.";
    },
};

}  // namespace lossless
