// The explanation's sentences in English. The lines keep the forms that
// scripts read.

#include "explain/words.h"

#include <string>
#include <vector>

namespace lossless {

namespace {

std::string num(size_t n) { return std::to_string(n); }

std::string many(size_t n, const char* one, const char* more) {
  return num(n) + " " + (n == 1 ? one : more);
}

std::string list(const std::vector<std::string>& items, const char* sep) {
  std::string s;
  for (size_t k = 0; k < items.size(); ++k) s += (k ? sep : "") + items[k];
  return s;
}

std::string numbers(const std::vector<size_t>& rows) {
  std::string s;
  for (size_t k = 0; k < rows.size(); ++k) s += (k ? ", " : "") + num(rows[k]);
  return s;
}

// n with its digits grouped by three, by sep, from five digits on, or
// from four when four is true.
std::string grouped(size_t n, const char* sep, bool four) {
  std::string digits = num(n);
  if (digits.size() < (four ? 4u : 5u)) return digits;
  std::string s;
  for (size_t k = 0; k < digits.size(); ++k) {
    if (k && (digits.size() - k) % 3 == 0) s += sep;
    s += digits[k];
  }
  return s;
}

// Groups of row numbers, each "rows I, J".
std::string groupsof(const std::vector<std::vector<size_t>>& groups, const char* rows) {
  std::string s;
  for (size_t k = 0; k < groups.size(); ++k) s += (k ? "; " : "") + std::string(rows) + numbers(groups[k]);
  return s;
}

}  // namespace

// In the list of languages.
extern const Words ENGLISH;

const Words ENGLISH = {
    [](size_t s, size_t a, size_t d) {
      return many(s, "schema", "schemas") + ", " + many(a, "attribute", "attributes") + ", " +
             many(d, "dependency", "dependencies");
    },
    "symbols: a = the distinguished symbol of the column, bN = row N's own symbol; "
    "of two symbols made equal the smaller stays (a < b1 < b2 < ...) and replaces the other "
    "in every cell of the column that holds it, so a step may change rows beside its two",
    [](size_t n) { return " and " + num(n) + " more"; },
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
    [](size_t i, size_t j, const std::string& names, const std::vector<std::string>& values) {
      return "rows " + num(i) + " and " + num(j) + " agree on " + names + " (" +
             list(values, ", ") + ")";
    },
    [](const std::string& col, const std::string& o, const std::string& n,
       const std::vector<size_t>& rows, size_t count) {
      std::string s = col + ": " + o + " becomes " + n + " (";
      s += count == 1 ? "row " : "rows ";
      s += numbers(rows);
      if (count > rows.size()) s += " and " + num(count - rows.size()) + " more";
      return s + ")";
    },
    [](size_t n) { return "and " + num(n) + " more " + (n == 1 ? "column" : "columns"); },
    [](size_t steps, size_t first, size_t last, bool reordered) {
      std::string s = many(steps, "more step", "more steps");
      if (reordered) {
        s += " from pass " + num(first) + " on, no longer pass by pass but in the fastest order";
      } else {
        s += " in " + (first == last ? "pass " + num(first)
                                     : "passes " + num(first) + " to " + num(last));
      }
      return s + ", not shown (--steps all shows " + (steps == 1 ? "it)" : "them)");
    },
    [](size_t row) { return "row " + num(row) + " is all a"; },
    "so for every relation that satisfies the dependencies, the join of its projections "
    "onto the schemas is the relation itself: the decomposition is lossless",
    [](size_t) { return std::string("no dependency changes the tableau"); },
    "verdict: lossless",
    "verdict: lossy",
    [](bool noschemas) {
      return std::string("with no ") + (noschemas ? "schemas" : "attributes") +
             " no row can be all a";
    },
    "note: ",
    "the file begins with a UTF-8 byte order mark (the bytes EF BB BF), which is read as part "
    "of the first name: that name differs from the same name written without it",
    "the file's lines end with CR alone (no LF); only LF ends a line, so the whole file is read "
    "as one line",
    [](size_t schema, const std::string& name) {
      return "schema " + num(schema) + " holds the name " + name +
             ": a dependency written before the blank line is read as a schema";
    },
    [](const std::vector<std::string>& names, bool emptyname) {
      if (names.empty()) return std::string("the dependency holds an empty name (\"\"), which is in no schema");
      return list(names, ", ") + (emptyname ? " and the dependency's empty name (\"\") are" :
                                  names.size() == 1 ? " is" : " are") + " in no schema";
    },
    "names hold bytes that are not UTF-8, shown as \\xHH: the file is probably in a Windows or "
    "ISO 8859 code page; names are compared byte for byte, so the verdict stands; saved as "
    "UTF-8 the names would show as written",
    [](const std::vector<std::string>& names) {
      std::string s;
      for (size_t k = 0; k < names.size(); ++k) {
        s += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
      }
      return s + " differ only in letter case, so they are different attributes";
    },
    [](const std::string& d) { return ": " + d + " never applies"; },
    [](const std::string& d) { return ": " + d + " changes nothing"; },
    [](const std::string& d, const std::string& applied, bool stronger) {
      std::string s = ": " + d + " is applied as " + applied;
      if (stronger) {
        s += ", a stronger dependency than written: it takes every two rows that agree on the "
             "left attributes that remain";
      }
      return s;
    },
    [](const std::string& d) {
      return d + " has an empty left side, so it never applies here (a textbook reads an empty "
                 "left side as \"the right side is constant\")";
    },
    [](const std::string& d) { return d + " has no right side, so it changes nothing"; },
    [](size_t n) { return "(" + many(n, "more note", "more notes") + ", not shown)"; },
    "counterexample: ",
    [](bool allapply) {
      return std::string("read the final tableau as a relation r, a tuple per row and each "
                         "symbol a value; r satisfies every dependency") +
             (allapply ? "" : " that applies here");
    },
    [](size_t tuples, size_t rows, const std::vector<std::vector<size_t>>& groups) {
      return "r has " + many(tuples, "tuple", "tuples") + ", not " + num(rows) +
             ": rows that became equal are one tuple (" + groupsof(groups, "rows ") + ")";
    },
    [](size_t schema, const std::string& names) {
      return "projection of r onto schema " + num(schema) + " (" + names + ")";
    },
    [](const std::vector<size_t>& schemas, const std::vector<std::string>& tuples,
       const std::string& alla) {
      std::string s = "one tuple of each projection, all a: ";
      for (size_t k = 0; k < schemas.size(); ++k) {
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
    "the steps of the chase",
    "Counterexample",
    "Lossless-join test",
    [](size_t r, size_t c) {
      return "The tableau has " + many(r, "row", "rows") + " and " +
             many(c, "column", "columns") +
             ", too many to repeat after every step: the steps are listed.";
    },
    "; so it is not repeated after the steps either: the steps are listed",
    "rows",
    "In the tableau after each step the number of the two rows that agree on the dependency's "
    "left side is marked, and in them the cells of the left side's attributes are framed in "
    "blue; the changed cells are yellow, the distinguished symbols blue; in the final tableau "
    "the row of all a is green.",
    [](size_t n) {
      return grouped(n, ",", true) + (n == 1 ? " more step is" : " more steps are") +
             " not shown on this page.";
    },
    [](const std::string& codes) {
      std::string option = "  --lang " + codes;
      option.append(option.size() < 18 ? 18 - option.size() : 1, ' ');
      return "usage: lossless-explain [--html PAGE] [--latex FILE] [--lang " + codes +
             "]\n"
             "                        [--steps N|all] INPUT\n"
             "Shows the tableau test of the lossless-join property for INPUT (the input\n"
             "file of lossless) step by step on standard output.\n"
             "  --html PAGE     also write the explanation as a web page into PAGE\n"
             "  --latex FILE    also write it as a LaTeX document (for pdflatex) into FILE\n" +
             option +
             "Hungarian or English (default: Hungarian when the first\n"
             "                  set of LC_ALL, LC_MESSAGES, LANG starts with hu, or on\n"
             "                  Windows when the user's interface language is Hungarian)\n"
             "  --steps N|all   write at most N step lines (default 10000), or all\n"
             "  --help          show this help\n"
             "  --version       show the version\n"
             "INPUT holds one schema per line, its attribute names separated by \",\";\n"
             "then, after a blank line, one functional dependency per line, written\n"
             "LEFT->RIGHT, each side a list of names separated by \",\".\n"
             "Exit status: 0 after a complete explanation, whatever the verdict; 1 with\n"
             "the messages of lossless when INPUT cannot be read or PAGE written; 2 on\n"
             "wrong usage, with this help.\n"
             "More: the README (/usr/share/doc/lossless/README.md when installed) and\n"
             "man lossless-explain.\n";
    },
    [](const std::string& o) { return o + " needs a value"; },
    [](const std::string& o) { return o + " is given twice"; },
    [](const std::string& v) { return "--steps takes a number or all, not " + v; },
    [](const std::string& v, const std::string& codes) {
      return "--lang takes " + codes + ", not " + v;
    },
    [](const std::string& o) { return "unknown option " + o; },
    "no INPUT given",
    [](const std::string& a, const std::string& b) {
      return "one INPUT only, not both " + a + " and " + b;
    },
    "standard output could not be written",
    "english",
    "In the tableau after each step the number of the two rows that agree on the "
    "dependency's left side is marked with a triangle, and in them the cells of the left "
    "side's attributes are underlined; the changed cells are framed, the distinguished "
    "symbols bold.",
    [](size_t n) {
      return many(n, "more step is", "more steps are") + " not shown in this document.";
    },
};

}  // namespace lossless
