// The explanation's sentences in English. The lines keep the forms that
// scripts read.

#include "languages/phrasing.h"
#include "languages/words.h"

#include <string>
#include <vector>

namespace lossless {

namespace {

// Plain digits without grouping. Row, schema, pass and step numbers are written with it, and so
// are the "and N more" tails; amounts that may grow long go through count() or many() instead.
std::string num(size_t n) { return std::to_string(n); }

// A count of things, its digits grouped from five on as the page writes them.
std::string count(size_t n) { return grouped(n, ",", false); }

// The singular is taken for exactly 1, so zero reads as a plural: many(0, "row", "rows") gives "0
// rows". The two forms may carry a verb as well, as in "more step is" and "more steps are", which
// keeps noun and verb in agreement with one choice.
std::string many(size_t n, const char* one, const char* more) {
  return count(n) + " " + (n == 1 ? one : more);
}

}  // namespace

// In the list of languages.
extern const Words ENGLISH;

// The entries are matched to the members of Words by position alone, so a new sentence must go in
// at the same place as its member. Two neighbours of the same type can be swapped without a
// compile error, and then the wrong sentence is printed. The extern declaration above is needed
// because a const at namespace scope would otherwise be private to this source file. The inner
// braces near the end fill a nested group, the sentences about a student's work.
const Words ENGLISH = {
    [](size_t s, size_t a, size_t d) {
      // Each of the three numbers picks its own noun form: 3, 5 and 1 give "3 schemas, 5
      // attributes, 1 dependency".
      return many(s, "schema", "schemas") + ", " + many(a, "attribute", "attributes") + ", " +
             many(d, "dependency", "dependencies");
    },
    "symbols: a = the distinguished symbol of the column, bN = row N's own symbol; "
    "of two symbols made equal the smaller stays (a < b1 < b2 < ...) and replaces the other "
    "in every cell of the column that holds it, so a step may change rows beside its two",
    "no schemas: the tableau has no rows",
    "no attributes: the tableau has no columns",
    "no dependencies: the chase changes nothing",
    "initial tableau",
    "final tableau",
    "row",
    "schema",
    [](size_t r, size_t c, size_t maxr, size_t maxc) {
      // The tableau's own size is grouped by many(), while the two limits are written by num() and
      // take a fixed plural.
      return "the tableau has " + many(r, "row", "rows") + " and " + many(c, "column", "columns") +
             ", too large to print (it is printed up to " + num(maxr) + " rows and " + num(maxc) +
             " columns)";
    },
    [](size_t n) { return "pass " + num(n); },
    [](size_t i, size_t j, const std::string& names, const std::vector<std::string>& values) {
      // The names arrive already joined in one string, but the values come as a vector and are
      // joined here. Value k is expected to belong to the k-th name, since nothing else in the
      // sentence ties them together.
      return "rows " + num(i) + " and " + num(j) + " agree on " + names + " (" +
             list(values, ", ") + ")";
    },
    [](const std::string& col, const std::string& o, const std::string& n,
       const std::vector<size_t>& rows, size_t count) {
      // The parameter count hides the function count() inside this lambda, so numbers here have to
      // go through num(). It is the total of changed rows, while the vector rows may hold just the
      // first of them.
      std::string s = col + ": " + o + " becomes " + n + " (";
      // The noun follows the total and not the length of the list: with one row listed out of
      // three the text is "rows 2 and 2 more", not "row 2 and 2 more".
      s += count == 1 ? "row " : "rows ";
      s += numbers(rows);
      // The comparison also guards the subtraction: both values are unsigned, and a total below
      // the list's length would wrap round to a huge number.
      if (count > rows.size()) s += " and " + num(count - rows.size()) + " more";
      return s + ")";
    },
    [](size_t n) { return "and " + num(n) + " more " + (n == 1 ? "column" : "columns"); },
    [](size_t steps, size_t first, size_t last, bool reordered, bool none) {
      // With none set no step was written before this line, so the word "more" is left out. For
      // 12000 steps in passes 2 to 5 after some shown ones the whole reads "12,000 more steps in
      // passes 2 to 5, not shown (--steps all shows them)".
      std::string s = count(steps) + (none ? (steps == 1 ? " step" : " steps")
                                           : (steps == 1 ? " more step" : " more steps"));
      // Once the steps are reordered they no longer fall into passes, so a range would mean
      // nothing: the sentence gives the pass where that begins and leaves the last one unread.
      if (reordered) {
        s += " from pass " + num(first) + " on, no longer pass by pass but in the fastest order";
      } else {
        // A range that starts and ends in the same pass is written as "pass 3", not as "passes 3
        // to 3".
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
      // The two empty inputs are lossy for different reasons. Without schemas there is no row that
      // could be all a; without attributes a row would be all a vacuously, so that verdict is a
      // convention and the text must say so.
      if (noschemas) return std::string("with no schemas no row can be all a");
      return std::string("with no attributes the tool counts the decomposition lossy by "
                         "convention (a row with no cells would be all a vacuously)");
    },
    "note: ",
    "\"",
    "\"",
    "the file begins with a UTF-8 byte order mark (the bytes EF BB BF), which is read as part "
    "of the first name: that name differs from the same name written without it",
    "the file's lines end with CR alone (no LF); only LF ends a line, so the whole file is read "
    "as one line",
    [](size_t schema, const std::string& name) {
      return "schema " + num(schema) + " holds the name " + name +
             ": a dependency written before the blank line is read as a schema";
    },
    [](const std::vector<std::string>& names, bool emptyname) {
      // An empty list means the empty name is the sole one missing, so emptyname is not looked at
      // here. The std::string is needed: the return type is deduced, and a bare literal would
      // disagree with the string that the other return yields.
      if (names.empty()) return std::string("the dependency holds an empty name (\"\"), which is in no schema");
      // With the empty name added the subject has at least two parts, so the verb is "are" even
      // for a single listed name. Without it the verb follows the length of the list.
      return list(names, ", ") + (emptyname ? " and the dependency's empty name (\"\") are" :
                                  names.size() == 1 ? " is" : " are") + " in no schema";
    },
    "names hold bytes that are not UTF-8, shown as \\xHH: the file is probably in a Windows or "
    "ISO 8859 code page; names are compared byte for byte, so the verdict stands; saved as "
    "UTF-8 the names would show as written",
    [](const std::vector<std::string>& names) {
      std::string s;
      for (size_t k = 0; k < names.size(); ++k) {
        // The test for the first name comes before the test for the last, so a lone name gets no
        // separator. Two names give "A and a", three give "x, y and z".
        s += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
      }
      return s + " differ only in letter case, so they are different attributes";
    },
    [](const std::string& d) { return ": " + d + " never applies"; },
    [](const std::string& d) { return ": " + d + " changes nothing"; },
    [](const std::string& d, const std::string& applied, bool stronger) {
      // The text begins with ": " because it is a tail, to be put after a sentence that names the
      // missing attributes; the two entries before this one are built the same way.
      std::string s = ": " + d + " is applied as " + applied;
      // Left attributes outside the schemas are dropped, which leaves fewer conditions for two
      // rows to meet. With X in no schema, A,X->B is applied as A->B and so reaches rows that the
      // written form would also have compared on X. A dependency that lost nothing on the left
      // gets no such remark.
      if (stronger) {
        s += ", a stronger dependency than written: it takes every two rows that agree on the "
             "left attributes that remain";
      }
      return s;
    },
    [](const std::string& d) {
      // Any two rows agree on an empty set of attributes, so by the usual definition such a
      // dependency would make its right side constant. The tool does not apply it at all, and the
      // note tells the reader of that difference.
      return d + " has an empty left side, so it never applies here (a textbook reads an empty "
                 "left side as \"the right side is constant\")";
    },
    [](const std::string& d) { return d + " has no right side, so it changes nothing"; },
    [](size_t n) { return "(" + many(n, "more note", "more notes") + ", not shown)"; },
    "counterexample: ",
    [](bool allapply) {
      // The claim that r satisfies the dependencies holds for those the chase could apply. If some
      // never applied, allapply is false and the sentence is narrowed, as r may well break them.
      // The explicit std::string is there because two char pointers cannot be added.
      return std::string("read the final tableau as a relation r, a tuple per row and each "
                         "symbol a value; r satisfies every dependency") +
             (allapply ? "" : " that applies here");
    },
    [](size_t tuples, size_t rows, const std::vector<std::vector<size_t>>& groups) {
      // A relation is a set, so rows made equal by the chase count once: five rows of which two
      // became equal give "4 tuples, not 5". The groups list which rows fell together, so that
      // tuples can still be traced back to rows.
      return "r has " + many(tuples, "tuple", "tuples") + ", not " + num(rows) +
             ": rows that became equal are one tuple (" + groupsof(groups, "rows ") + ")";
    },
    [](size_t schema, const std::string& names) {
      return "projection of r onto schema " + num(schema) + " (" + names + ")";
    },
    [](const std::vector<size_t>& schemas, const std::vector<std::string>& tuples,
       const std::string& alla) {
      std::string s = "one tuple of each projection, all a: ";
      // The vectors schemas and tuples run in parallel: tuples[k] is the tuple taken from the
      // projection onto schemas[k]. The second must be at least as long as the first, since its
      // length is not checked.
      for (size_t k = 0; k < schemas.size(); ++k) {
        s += (k ? ", " : "") + tuples[k] + " of schema " + num(schemas[k]);
      }
      return s + "; their join is " + alla;
    },
    [](size_t tuples, size_t attributes) {
      // Used in place of the listed tuples when they are too many. The claim holds because row N
      // starts with a in the columns of schema N, and a is the smallest symbol, so no step can
      // replace it there.
      return "r has " + many(tuples, "tuple", "tuples") + " over " +
             many(attributes, "attribute", "attributes") +
             ", too many to list; the projection of r onto each schema N holds row N's tuple "
             "there, which is all a, and the join of these tuples is the tuple of all a";
    },
    "the tuple of all a",
    [](const std::string& alla) {
      // This closes the argument for a lossy verdict: the all-a tuple is in the join of the
      // projections but not in r, so r cannot be rebuilt from its projections.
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
    "blue; the changed cells are yellow, the distinguished symbols blue.",
    "In the final tableau the row of all a is green.",
    [](size_t n) {
      // Calls grouped() itself with true as the last argument, where count() passes false, so this
      // line cannot simply be turned into a call of many().
      return grouped(n, ",", true) + (n == 1 ? " more step is" : " more steps are") +
             " not shown on this page.";
    },
    [](const std::string& codes, const std::string& sections) {
      std::string option = "  --lang " + codes;
      // Pads the option to column 18, where the other descriptions start. A codes string of five
      // characters makes the option 14 long and gets 4 spaces. At 18 or more a single space is
      // added; the test also keeps the unsigned subtraction from wrapping.
      option.append(option.size() < 18 ? 18 - option.size() : 1, ' ');
      // The language codes and the section names are passed in, so a new one appears here without
      // an edit. The rest is fixed text: "Hungarian or English", the default of 10,000 steps, the
      // exercise levels and the exit statuses must be changed by hand with the code they describe.
      // The lines are wrapped by hand, and wrapcommas() is given 18 to match the column of the
      // descriptions.
      return "usage: lossless-explain [--html PAGE] [--latex FILE] [--lang " + codes +
             "]\n"
             "                        [--json FILE] [--steps N|all] [--sections LIST]\n"
             "                        [--decompose 3nf|bcnf FILE] [--latex-fragments DIR]\n"
             "                        [--exercise SEED[:LEVEL]] [--work RECORD] INPUT\n"
             "Shows the tableau test of the lossless-join property for INPUT (the input\n"
             "file of lossless) step by step on standard output, then dependency\n"
             "preservation, the two-schema rule, the keys and a repair for a lossy split;\n"
             "then a minimal cover, the normal forms, the 3NF synthesis and the BCNF\n"
             "decomposition.\n"
             "  --html PAGE     also write the explanation as a web page into PAGE\n"
             "  --latex FILE    also write it as a LaTeX document (for pdflatex) into FILE\n"
             "  --json FILE     also write the whole result as a JSON document into FILE\n"
             "  --decompose 3nf|bcnf FILE\n"
             "                  also write the 3NF synthesis or the BCNF decomposition,\n"
             "                  with INPUT's dependencies, as an input file into FILE\n"
             "  --latex-fragments DIR\n"
             "                  also write each tableau of the LaTeX document, with a step's\n"
             "                  marks, into a file of its own in DIR, for slides\n"
             "  --exercise SEED[:LEVEL]\n"
             "                  write the input of the web page's exercise SEED at LEVEL\n"
             "                  (binary, three, passes or any, the default) to standard\n"
             "                  output, instead of explaining an INPUT\n"
             "  --work RECORD   check a student's work, the page's \"copy my work\" text\n"
             "                  or exercise link in the file RECORD, move by move against\n"
             "                  INPUT: written to standard output instead of the\n"
             "                  explanation\n" +
             option +
             "Hungarian or English (default: Hungarian when the first\n"
             "                  set of LC_ALL, LC_MESSAGES, LANG starts with hu, or on\n"
             "                  Windows when the user's interface language is Hungarian)\n"
             "  --steps N|all   write at most N step lines (default 10,000), or all\n"
             "  --sections LIST the sections to write, separated by \",\" (default: all), of\n"
             "                  " + wrapcommas(sections, 60, 18) + "\n"
             "  --help          show this help\n"
             "  --version       show the version\n"
             "INPUT holds one schema per line, its attribute names separated by \",\";\n"
             "then, after a blank line, one functional dependency per line, written\n"
             "LEFT->RIGHT, each side a list of names separated by \",\".\n"
             "Exit status: 0 after a complete explanation, whatever the verdict; 1 with\n"
             "the messages of lossless when INPUT or RECORD cannot be read or PAGE or\n"
             "FILE written, and when RECORD is refused (another input's, or damaged);\n"
             "2 on wrong usage, with this help.\n"
             "More: the README (/usr/share/doc/lossless/README.md when installed, or\n"
             "/usr/local/share/doc/lossless/README.md when installed under /usr/local)\n"
             "and man lossless-explain.\n";
    },
    [](const std::string& v, const std::string& sections, bool repeated) {
      // A repeated name is a valid one, so the list of sections is added just for an unknown name,
      // where the user needs it.
      if (repeated) return "--sections: " + v + " is named twice";
      return "--sections: " + v + " is no section (the sections: " + sections + ")";
    },
    [](const std::string& o) { return o + " needs a value"; },
    [](const std::string& o) { return o + " is given twice"; },
    [](const std::string& v) { return "--steps takes a number or all, not " + v; },
    [](const std::string& v) { return "--decompose takes 3nf or bcnf, not " + v; },
    [](const std::string& v, const std::string& codes) {
      return "--lang takes " + codes + ", not " + v;
    },
    [](const std::string& v, const std::string& levels) {
      return "--exercise: the level is one of " + spoken(levels, " or ") + ", not " + v;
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
    "In the final tableau a star (⋆) stands before the row of all a.",
    [](size_t n) {
      return many(n, "more step is", "more steps are") + " not shown in this document.";
    },
    [](size_t step) {
      return "From step " + num(step) + " on the tableau is not repeated after each step, so "
             "that the document stays short; the final tableau follows the steps.";
    },

    [](size_t n) { return " and " + num(n) + " more"; },
    "answer: ",
    "dependency preservation",
    [](const std::string& h) {
      // The parameter h is the name the growing set is written under; the sentences that follow
      // take it too and must be given the same one. Working schema by schema avoids listing the
      // projected dependencies. With schemas AB and BC and dependencies A->B and B->C, the test of
      // A->C starts from A, AB adds B, BC adds C, and C is reached: preserved.
      return "the test, for each dependency: " + h + " := its left side; then, schema S by "
             "schema S in turn, " + h + " := " + h + " ∪ ((" + h + " ∩ S)⁺ ∩ S), where ⁺ is the "
             "closure under all the dependencies; the passes over the schemas go on while " + h +
             " grows; the dependency is preserved exactly when its right side ⊆ " + h +
             " at the end";
    },
    [](const std::vector<std::string>& deps, size_t more) {
      // Number agreement follows the full total, listed plus unlisted, in both places. Such
      // dependencies are left out because a closure would treat an empty left side as always met,
      // while the chase never applies it, and the two answers could then differ.
      std::string s = list(deps, ", ");
      if (more) s += " and " + num(more) + " more";
      return s + (deps.size() + more == 1 ? " is" : " are") +
             " left out of the checks of preservation, keys and repair: with no attribute of "
             "the schemas on the left " + (deps.size() + more == 1 ? "it never applies" :
                                           "they never apply") + " in the chase";
    },
    [](const std::string& d, const std::string& h, const std::string& start) {
      return d + ": " + h + " := " + start;
    },
    [](size_t pass, size_t schema, const std::string& names, const std::string& h,
       const std::string& common, const std::string& added, const std::string& grown) {
      // An empty names string drops the parentheses altogether, so the line still reads well when
      // the schema's attributes are not to be repeated.
      std::string s = "pass " + num(pass) + ", schema " + num(schema) +
                      (names.empty() ? "" : " (" + names + ")") + ": " + h + " ∩ S = " + common;
      // When nothing is added the set stays as it was, so no new value is written and grown is not
      // read.
      if (added.empty()) return s + ", adds nothing";
      return s + ", (" + h + " ∩ S)⁺ ∩ S adds " + added + ", " + h + " := " + grown;
    },
    [](size_t n, size_t grew, const std::string& h) {
      // Sums up schemas whose lines were left out: with n = 12 and grew = 1 it ends in "1 of them
      // grows" and the set's name. The reader can thus follow a set that is larger in the next
      // shown line than in the last one.
      return many(n, "more schema", "more schemas") + " taken, not shown; " +
             (grew == 0 ? std::string("none of them grows ") + h
                        : num(grew) + " of them " + (grew == 1 ? "grows " : "grow ") + h);
    },
    [](const std::string& right, const std::string& h, bool trivial, bool none) {
      // With none set there is nothing on the right side to reach, so the dependency is preserved
      // whatever the set is, and the other parameters are not read. The mark "(trivial)" tells the
      // cases that needed no test of the schemas from those that did.
      if (none) return std::string("preserved: the right side has no attribute of the schemas");
      return "preserved: " + right + " ⊆ " + h + (trivial ? " (trivial)" : "");
    },
    [](const std::string& missing, const std::string& h, bool grew) {
      // If grew is false the set is still the left side it began with, and "stops growing" would
      // suggest steps that never took place.
      return "lost: " + h + (grew ? " stops growing" : " does not grow") + " and lacks " +
             missing + " of the right side";
    },
    [](const std::string& agreed, const std::string& h, const std::string& left,
       const std::string& missing) {
      // The proof rests on the final set being closed: in each schema the two tuples agree exactly
      // on the set's part there, and the closure of that part adds nothing new within the schema.
      // So a dependency holding on the schema cannot be broken by them. The left side lies in the
      // set and the missing attributes do not, which breaks the lost dependency.
      return "two tuples that break it: t1 a on every attribute; t2 a on the final " + h + " (" +
             agreed + ") and b elsewhere. The projection of {t1, t2} onto each schema satisfies "
             "every dependency that holds on that schema, yet t1 and t2 agree on the left side " +
             left + " and not on " + missing;
    },
    [](const std::string& first, const std::string& second, const std::string& attributes) {
      return "t1 = " + first + ", t2 = " + second + " over " + attributes;
    },
    "not decided: the bound on the work came first",
    [](size_t n, size_t preserved, size_t lost, size_t undecided) {
      std::string s = many(n, "more dependency", "more dependencies") + " not written: " +
                      num(preserved) + " preserved, " + num(lost) + " lost";
      // The third figure is written just when it is not zero, so a test that ran to its end does
      // not mention undecided dependencies.
      if (undecided) s += ", " + num(undecided) + " not decided";
      return s;
    },
    "the decomposition preserves the dependencies",
    [](const std::string& d, size_t number) {
      return d + " (dependency " + num(number) + ")";
    },
    [](const std::vector<std::string>& lost, size_t more, size_t decided, size_t total) {
      // The dependencies are parted by semicolons, since the sides of a dependency may hold commas
      // themselves.
      std::string s = "the decomposition does not preserve the dependencies; lost: " +
                      list(lost, "; ");
      if (more) s += " and " + num(more) + " more";
      // One lost dependency settles the verdict, so undecided ones cannot change it. They can
      // still lengthen the list of lost ones, which is why the bound is mentioned.
      if (decided < total) {
        s += "; the bound on the work came first: " + num(decided) + " of " +
             many(total, "dependency", "dependencies") + " decided";
      }
      return s;
    },
    [](size_t decided, size_t total, const std::vector<std::string>& lost, size_t more) {
      std::string s = "not decided within the bound on the work: " + num(decided) + " of " +
                      many(total, "dependency", "dependencies") + " decided; ";
      // Ends the sentence early when nothing was found lost; the number of unlisted ones is then
      // not read.
      if (lost.empty()) return s + "none lost so far";
      s += "lost so far: " + list(lost, "; ");
      if (more) s += " and " + num(more) + " more";
      return s;
    },
    "two-schema rule",
    "the rule: a decomposition into two schemas R1 and R2 is lossless exactly when "
    "R1 ∩ R2 -> R1 − R2 or R1 ∩ R2 -> R2 − R1 follows from the dependencies, that is, when "
    "the closure (R1 ∩ R2)⁺ holds R1 − R2 or R2 − R1",
    [](size_t schemas, size_t distinct) {
      std::string s = "the rule is for a decomposition into two schemas; this one has " +
                      num(distinct);
      // Repeated schema lines would make a bare number puzzling, so the sentence is written anew
      // with both figures: four lines that hold three different schemas give "3 distinct schemas
      // on 4 lines".
      if (distinct != schemas) {
        s = "the rule is for a decomposition into two schemas; this one has " +
            many(distinct, "distinct schema", "distinct schemas") + " on " +
            many(schemas, "line", "lines");
      }
      return s;
    },
    [](size_t lines, size_t first, size_t second) {
      // The numbers of R1 and R2 are positions in the input and need not be 1 and 2: the lines AB,
      // AB, BC give R1 = schema 1 and R2 = schema 3.
      return "the " + num(lines) + " schema lines hold two distinct schemas, taken as R1 = "
             "schema " + num(first) + " and R2 = schema " + num(second) + "; the others repeat "
             "them, which changes no verdict";
    },
    "the rule does not apply",
    [](const std::string& common, const std::string& closure) {
      return "R1 ∩ R2 = " + common + ", its closure (R1 ∩ R2)⁺ = " + closure;
    },
    [](const std::string& d, const std::string& added) { return d + " adds " + added; },
    [](size_t n) {
      return many(n, "more dependency", "more dependencies") + " added to it, not shown";
    },
    [](bool first, const std::string& difference, bool held) {
      // Written for one of the two differences at a time, and one that is held is enough. For R1 =
      // AB, R2 = BC and B->C the closure of B is BC: R1 − R2 = A is not in it, but R2 − R1 = C is,
      // so the split is lossless.
      return std::string(first ? "R1 − R2 = " : "R2 − R1 = ") + difference +
             (held ? " ⊆ (R1 ∩ R2)⁺" : " ⊄ (R1 ∩ R2)⁺");
    },
    [](bool lossless) {
      // One flag serves for both answers, as the rule and the chase agree for functional
      // dependencies. It must therefore be the verdict of the same input, with the same
      // dependencies taken into account.
      return std::string(lossless ? "lossless" : "lossy") +
             " by the rule, as the chase found (the rule's answer always equals the chase's)";
    },
    "keys",
    [](const std::string& attributes) { return "R = " + attributes + ", every attribute"; },
    "with no attributes the one key is the empty set ∅, and every schema holds it; the verdict "
    "lossy above is only the tool's convention for a tableau with no columns",
    [](const std::string& columns) {
      // No dependency can bring such an attribute into a closure, so a set without it never
      // reaches R.
      return "on no right side, so in every key: " + columns;
    },
    [](const std::string& columns) {
      // Such an attribute helps to derive nothing else, and the attributes of some left side give
      // it back, so a superkey that holds it can do without it.
      return "on right sides only, so in no key: " + columns;
    },
    [](size_t n, bool complete) {
      // The words "all" and "the only one" claim that the search ran to its end, so they appear
      // just when complete is set; otherwise the text leaves room for further keys.
      if (complete) {
        return many(n, "candidate key", "candidate keys") + (n == 1 ? ", the only one" : ", all");
      }
      return many(n, "candidate key", "candidate keys") +
             " found before the search's bound; there may be more";
    },
    [](size_t n, const std::string& key) {
      // The colon at the end leads into the lines of the key's parts, written by the next entry. A
      // closure can only shrink when its set does, so if the parts one attribute short all miss R,
      // the smaller parts miss it too.
      return "key " + num(n) + ": " + key + ", as " + key + "⁺ = R, and no part of it is a key:";
    },
    [](const std::string& part, const std::string& closure) {
      return part + "⁺ = " + closure + " ≠ R";
    },
    [](size_t n) { return "and " + num(n) + " more parts, each short of R as well"; },
    [](size_t n, const std::string& key) {
      // The weaker word for a set whose closure is R but whose minimality was not established, as
      // when the bound stopped the minimizing.
      return "superkey " + num(n) + ": " + key + ", as " + key + "⁺ = R";
    },
    [](size_t n) { return many(n, "more key", "more keys") + " not written"; },
    [](size_t schema, const std::string& names, bool holds) {
      return "schema " + num(schema) + (names.empty() ? "" : " (" + names + ")") +
             (holds ? ": holds a key" : ": holds no key");
    },
    [](size_t n, size_t holding) {
      return many(n, "more schema", "more schemas") + " not written: " +
             (holding == 0   ? std::string("none of them holds a key")
              : holding == 1 ? "1 of them holds a key"
                             : num(holding) + " of them hold a key");
    },
    "the bound on the work came first: the schemas not reached are counted as holding no key",
    "the bound on the work stopped the minimizing of key 1: it is a superkey, and some of its "
    "attributes may be left out",
    [](const std::vector<std::string>& keys, size_t more, bool complete,
       const std::vector<size_t>& holding, size_t moreholding, bool schemasdecided) {
      // The noun follows the total of keys, listed or not, so one listed key with two more still
      // reads "the candidate keys".
      std::string s = (keys.size() + more == 1 ? "the candidate key: " : "the candidate keys: ") +
                      list(keys, ", ");
      if (more) s += " and " + num(more) + " more";
      if (!complete) s += " (found within the bound)";
      // Schemas that the bound left untested count as holding no key. Without this qualifier "no
      // schema holds a key" would claim more than was checked, so it is added to both endings
      // below.
      const char* reached = schemasdecided ? "" : " (of the schemas reached within the bound)";
      if (holding.empty()) return s + "; no schema holds a key" + reached;
      s += holding.size() + moreholding == 1 ? "; schema " : "; schemas ";
      s += numbers(holding);
      if (moreholding) s += " and " + num(moreholding) + " more";
      return s + (holding.size() + moreholding == 1 ? " holds a key" : " hold a key") + reached;
    },
    "repair",
    "the decomposition is lossless: it needs no repair",
    "with no attributes there is nothing to add to the decomposition",
    [](const std::string& schema) {
      return "adding the schema " + schema + " makes the decomposition lossless";
    },
    [](size_t row, bool own) {
      // The row that ends all a need not be the one the added schema brought in: the new row may
      // instead agree with an older one and give it the symbols it lacked.
      return own ? "the chase then makes the added schema's own row, row " + num(row) + ", all a"
                 : "the chase then makes row " + num(row) + " all a";
    },
    [](bool minimal) {
      return std::string(minimal ? "minimal: without any one of its attributes the "
                                   "decomposition with it stays lossy"
                                 : "the bound on the work stopped the minimizing: some of its "
                                   "attributes might be left out");
    },
    [](bool superkey, bool key, bool decided) {
      // The order of the tests matters: a set that is no superkey cannot be a key, so that answer
      // stands even if decided is false. The flag key is read last, since it means something just
      // when the question was decided.
      if (!superkey) return std::string("it is not a superkey");
      if (!decided) return std::string("it is a superkey; whether it is a key was not decided "
                                       "within the bound");
      return std::string(key ? "it is a key" : "it is a superkey, but not a key");
    },
    [](const std::vector<std::string>& schemas, size_t more, bool complete) {
      // An empty list has two meanings: after a full search it proves there is no other minimal
      // schema, after a bounded one it says just that none was found.
      if (schemas.empty()) {
        return std::string(complete ? "no other minimal schema repairs it"
                                    : "no other minimal schema was found within the bound");
      }
      std::string s = (schemas.size() + more == 1 ? "another minimal schema repairs it too: "
                                                   : "other minimal schemas repair it too: ") +
                      list(schemas, ", ");
      if (more) s += " and " + num(more) + " more";
      return s + (complete ? "" : " (found within the bound; there may be more)");
    },
    "the other minimal schemas are not sought: the decomposition has too many attributes",
    [](size_t schema, bool lost) {
      // Explains a result that looks like a contradiction. With schemas AB and C and the
      // dependency A->C the key AB lies in schema 1, yet the two rows agree nowhere and the split
      // is lossy: A->C is lost, and the usual theorem needs it preserved. If lost is false the
      // last clause is left out.
      return "schema " + num(schema) + " already holds a key, yet the decomposition is lossy: "
             "a schema that holds a key makes it lossless when the decomposition also preserves "
             "the dependencies" + std::string(lost ? ", and this one loses some" : "");
    },
    [](const std::string& schema) { return "add the schema " + schema; },
    "no repair needed",
    "no schema repairs it",
    "minimal cover",
    "the algorithm: the right sides split into single attributes (trivial dependencies "
    "dropped), then each extraneous attribute removed from the left sides, then each redundant "
    "dependency removed; the dependencies are taken in file order: a minimal cover is not "
    "unique, and another order may give another",
    [](const std::vector<std::string>& d, size_t more) {
      // Splitting turns A->B,C into A->B and A->C, so the list may be longer than the input's;
      // later lines refer to these single forms.
      std::string s = "right sides split: " + list(d, ", ");
      if (more) s += " and " + num(more) + " more";
      return s;
    },
    [](const std::string& d) {
      return d + ": trivial (its right side adds nothing to its left side), dropped";
    },
    [](const std::string& d, const std::string& removed, const std::string& rest,
       const std::string& closure, const std::string& right) {
      // The removed attribute is not needed if the rest of the left side already determines the
      // right side. With A->B and A,B->C the closure of A is ABC and holds C, so B goes and A->C
      // is left. A shortened dependency can come out equal to an earlier one, for which the next
      // entry has its own sentence.
      return d + ": " + removed + " is extraneous on the left, since " + rest + "⁺ = " + closure +
             " holds " + right;
    },
    [](const std::string& d) { return d + ": the same as an earlier dependency, dropped"; },
    [](const std::string& d, const std::string& left, const std::string& closure,
       const std::string& right) {
      // The closure must be taken without the dependency itself, or each one would look redundant.
      // Of A->B, B->C and A->C the last can go: the closure of A from the other two is still ABC.
      return d + ": redundant, since without it " + left + "⁺ = " + closure + " still holds " +
             right;
    },
    [](size_t n) { return many(n, "more step", "more steps") + " not written"; },
    "the bound on the work came first: the dependencies left are equivalent to the input's, "
    "but may not be minimal",
    "the minimal cover, by left side:",
    [](size_t n) { return many(n, "more left side", "more left sides") + " not written"; },
    [](const std::vector<std::string>& groups, size_t more, bool complete) {
      // The cover is empty when the input's dependencies were all trivial or there were none; more
      // is not read then.
      if (groups.empty()) return std::string("the minimal cover is empty");
      // The word "minimal" is kept for a run that finished. A list cut short is still equivalent
      // to the input's dependencies, because every removal made so far kept their closures.
      std::string s = complete ? "a minimal cover: "
                               : "the dependencies left when the bound on the work came first "
                                 "(equivalent to the input's, but may not be minimal): ";
      s += list(groups, "; ");
      if (more) s += " and " + num(more) + " more";
      return s;
    },
    "normal forms",
    "every attribute is taken as atomic (1NF); R is judged under the dependencies, each schema "
    "under their projection onto it; where a form fails, a dependency that holds there and "
    "breaks it is given",
    [](size_t schema, const std::string& names, const std::vector<std::string>& keys,
       size_t morekeys, bool complete, const std::string& prime) {
      // Schema 0 stands for the whole relation R, as the numbers of the input's schemas start at
      // 1.
      std::string s = schema == 0 ? "R = " + names : "schema " + num(schema) + " " + names;
      // Without a key the prime attributes cannot be named either, so the line ends here.
      if (keys.empty()) return s + ": no key found within the bound";
      s += complete ? (keys.size() + morekeys == 1 ? ": key " : ": keys ")
                    : ": keys found within the bound ";
      s += list(keys, ", ");
      if (morekeys) s += " and " + num(morekeys) + " more";
      return s + "; prime attributes " + prime;
    },
    [](const char* form, bool complete, bool violated, int violates, const std::string& d,
       const std::string& left, const std::string& right) {
      std::string s;
      // An unfinished test gives just a lower limit, hence "at least in". A break of BCNF can
      // still be reported, since one dependency proves it, and violates is not read on this path.
      if (!complete) {
        s = std::string("the bound on the work came first: at least in ") + form;
        if (violated) s += "; not in BCNF: " + d + " breaks it, " + left + " is no superkey";
        return s;
      }
      s = std::string("in ") + form;
      if (!violated) return s;
      // The value of violates names the lowest form that is broken, and each sentence gives the
      // condition that fails. With key AB, A->C breaks 2NF: A is part of the key and C is not
      // prime. With A->B and B->C, key A, B->C breaks 3NF.
      if (violates == 2) {
        return s + ", not in 2NF: " + d + " breaks it, " + left + " is a proper part of a key " +
               "and no attribute of " + right + " is prime";
      }
      if (violates == 3) {
        return s + ", not in 3NF: " + d + " breaks it, " + left + " is no superkey and no " +
               "attribute of " + right + " is prime";
      }
      // What remains is a break of BCNF alone. With A,B->C and C->B the set C is no superkey, but
      // B is prime, so 3NF holds; the sentence thus speaks of the left side and not of prime
      // attributes.
      return s + ", not in BCNF: " + d + " breaks it, " + left + " is no superkey";
    },
    [](size_t n) { return many(n, "more schema", "more schemas") + " not written"; },
    [](size_t n) {
      return "the bound on the work of all the schemas came first: " +
             many(n, "schema", "schemas") + " not tested, not complete";
    },
    [](const char* relation, const std::vector<size_t>& schemas,
       const std::vector<const char*>& forms, size_t more, bool complete) {
      std::string s = std::string("R: ") + relation;
      for (size_t k = 0; k < schemas.size(); ++k) {
        // The vectors schemas and forms run in parallel. A semicolon parts R from the schemas and
        // commas part the schemas, as in "R: 2NF; schema 1: BCNF, schema 2: 3NF".
        s += (k ? ", schema " : "; schema ") + num(schemas[k]) + ": " + forms[k];
      }
      if (more) s += " and " + num(more) + " more";
      if (!complete) s += " (not all decided within the bound)";
      return s;
    },
    "with no attributes there is nothing to decompose",
    "3NF synthesis",
    "the algorithm: from the minimal cover, a schema for each left side with its right sides; "
    "a key of R as a schema when no schema holds one; schemas inside others dropped",
    [](const std::string& d, const std::string& schema, size_t inside) {
      std::string s = d + " gives " + schema;
      // Zero means that the schema is kept; another value is the number of the schema that
      // contains it, as when AB lies inside ABC.
      if (inside) s += ", inside schema " + num(inside) + ": dropped";
      return s;
    },
    [](bool added, const std::string& key, size_t holder) {
      // Just one of key and holder is read, depending on added. A schema with a key of R is what
      // makes the synthesis lossless, so the step is told even when nothing had to be added.
      if (added) return "no schema holds a key of R: the key " + key + " added as a schema";
      return "schema " + num(holder) + " holds a key of R: no schema added";
    },
    "the minimal cover was cut short by its bound: the schemas still make a lossless, "
    "dependency-preserving decomposition, but may not all be in 3NF",
    "the decomposition:",
    [](size_t n, const std::string& names) { return "schema " + num(n) + ": " + names; },
    [](size_t n) { return many(n, "more schema", "more schemas") + " not written"; },
    [](bool lossless) {
      return std::string("the chase on this decomposition: ") + (lossless ? "lossless" : "lossy");
    },
    [](bool complete, const std::vector<std::string>& lost, size_t more) {
      std::string s = "the preservation test: ";
      // An empty list of lost dependencies proves preservation only if the test was finished, so
      // the two cases must not share a sentence.
      if (lost.empty()) {
        return s + (complete ? "every dependency is preserved" : "not decided within its bound");
      }
      if (!complete) s += "not decided within its bound; ";
      s += (complete ? "lost: " : "lost so far: ") + list(lost, ", ");
      if (more) s += " and " + num(more) + " more";
      return s;
    },
    [](const std::vector<std::string>& schemas, size_t more, bool lossless, bool preserved,
       bool decided) {
      std::string s = list(schemas, ", ");
      if (more) s += " and " + num(more) + " more";
      s += lossless ? "; lossless" : "; lossy";
      // The flag preserved is read after this test alone, since an undecided test gives it no
      // meaning.
      if (!decided) return s + "; dependency preservation not decided within its bound";
      return s + (preserved ? " and dependency preserving" : ", not dependency preserving");
    },
    "BCNF decomposition",
    "the algorithm: a schema in which a dependency breaks BCNF (its left side is no superkey of "
    "the schema) is split in two: the part of the left side's closure within the schema, and "
    "the schema without the other attributes the left side determines; this is repeated while "
    "some schema breaks BCNF",
    [](const std::string& schema, const std::string& d, const std::string& first,
       const std::string& second) {
      // For the schema ABC broken by B->C the first part is BC, the closure of B within the
      // schema, and the second is AB, the schema without C. They share B, which determines the
      // whole first part, so by the two-schema rule the split is lossless.
      return schema + ": " + d + " breaks BCNF; split into " + first + " and " + second;
    },
    [](const std::string& schema, bool complete, bool dropped) {
      // A schema whose test met its bound is kept unsplit, so it is not claimed to be in BCNF. The
      // remark about dropping comes after either ending.
      std::string s = schema + (complete ? ": in BCNF" : ": not decided within the bound, kept");
      if (dropped) s += ", but inside another schema: dropped";
      return s;
    },
    [](size_t n) { return many(n, "more schema", "more schemas") + " of the splits not written"; },
    [](const std::vector<std::string>& schemas, size_t more, bool lossless,
       const std::vector<std::string>& lost, size_t morelost, bool complete,
       bool preservationcomplete) {
      // The two flags belong to different tests: preservationcomplete to the preservation test,
      // complete to the BCNF test of the schemas. Lost dependencies are a normal outcome here:
      // with A,B->C and C->B the schema ABC is split into BC and AC, and A,B->C is lost.
      std::string s = list(schemas, ", ");
      if (more) s += " and " + num(more) + " more";
      s += lossless ? "; lossless" : "; lossy";
      if (!preservationcomplete) s += "; dependency preservation not decided within its bound";
      if (lost.empty()) {
        // "no dependency lost" is said just after a finished test; the line before has already
        // told of an unfinished one.
        if (preservationcomplete) s += "; no dependency lost";
      } else {
        s += (preservationcomplete ? "; lost: " : "; lost so far: ") + list(lost, ", ");
        if (morelost) s += " and " + num(morelost) + " more";
      }
      if (!complete) s += " (a schema's test met its bound: it may not be in BCNF)";
      return s;
    },
    {
        [](size_t moves) { return "the student's work: " + many(moves, "move", "moves"); },
        [](size_t n, const std::string& move, bool right, const std::string& told) {
          std::string s = num(n) + ". " + move + (right ? ": right" : ": wrong");
          // With no explanation the line ends after the judgement. Otherwise it is added after a
          // colon, as in "3. chase: undo: wrong: there is no step to undo".
          return told.empty() ? s : s + ": " + told;
        },
        [](size_t n) { return many(n, "more move", "more moves") + " not written"; },
        [](size_t moves, size_t right, size_t wrong) {
          return many(moves, "move", "moves") + ": " + count(right) + " right, " + count(wrong) +
                 " wrong";
        },
        [](size_t d) { return "dependency " + num(d); },
        [](const std::string& d, size_t first, size_t second) {
          return d + " on rows " + num(first) + " and " + num(second);
        },
        [](const std::string& step) { return "chase: " + step; },
        "chase: undo",
        "chase: redo",
        [](bool lossless) {
          // Here and in the other entries that say "declared" the value is what the student
          // claimed, not what the tool found; the judgement is added by the numbered line above.
          return std::string("chase: declared ") + (lossless ? "lossless" : "lossy");
        },
        [](const std::string& d, size_t schema, const std::string& added) {
          return "preservation of " + d + ": schema " + num(schema) + " adds " + added;
        },
        [](const std::string& d, bool preserved) {
          return "preservation of " + d + ": declared " + (preserved ? "preserved" : "lost");
        },
        [](const std::string& set) { return "keys: tried " + set; },
        [](const std::string& keys) {
          // A student may declare the list complete without having found a key, and an empty
          // string would leave a colon with nothing after it.
          if (keys.empty()) return std::string("keys: declared complete with no key");
          return "keys: declared complete: " + keys;
        },
        [](size_t stage, const std::string& set) {
          // The stages follow the order in which the rule is worked: 0 asks for the intersection,
          // 1 for its closure. A set given at another stage has no name of its own and is called
          // just "the set". The entry that tells what is asked for now uses the same numbers.
          return std::string(stage == 0   ? "two-schema rule: R1 ∩ R2 = "
                             : stage == 1 ? "two-schema rule: (R1 ∩ R2)⁺ = "
                                          : "two-schema rule: the set ") +
                 set;
        },
        [](bool lossless) {
          return std::string("two-schema rule: declared ") + (lossless ? "lossless" : "lossy");
        },
        [](const std::string& schema) { return "repair: proposed the schema " + schema; },
        [](size_t d) { return "there is no dependency " + num(d); },
        [](size_t row) { return "there is no row " + num(row); },
        "the two rows are one",
        [](const std::string& d) {
          return d + " has no attribute of the tableau on its left side, so it never applies";
        },
        [](const std::string& d) {
          return d + " changes nothing: its right side has no attribute beyond its left side";
        },
        [](size_t first, size_t second, const std::string& column, const std::string& x,
           const std::string& y) {
          // Names one column where the rows differ, with the two symbols found there; a single
          // difference is enough to refuse the step.
          return "rows " + num(first) + " and " + num(second) + " do not agree on " + column +
                 " (" + x + " and " + y + ")";
        },
        [](size_t first, size_t second, const std::string& columns) {
          return "it changes nothing: rows " + num(first) + " and " + num(second) +
                 " already agree on " + columns;
        },
        [](const std::string& step) { return "taken back: " + step; },
        [](const std::string& step) { return "made again: " + step; },
        "there is no step to undo",
        "there is no undone step to redo",
        [](const std::string& step) {
          return "not done yet: " + step + " still changes the tableau";
        },
        [](size_t row) {
          // Lossless may be declared before the chase is finished: a is the smallest symbol, so no
          // later step can change a row that is all a.
          return "row " + num(row) + " is all a, so the decomposition is lossless";
        },
        [](const std::string& step) {
          // An empty step means that the chase has ended, which settles lossy. If a step is still
          // open the claim is premature even when it turns out true, and the text names that step.
          if (step.empty()) {
            return std::string("no row is all a, and no step changes the tableau any more");
          }
          return "no row is all a yet, and " + step + " still changes the tableau";
        },
        "the verdict is the other one",
        [](size_t row) {
          // Row 0 stands for no row, as rows are numbered from 1. The text then gives both halves
          // of the reason, since the lack of an all-a row proves nothing while steps remain.
          if (row == 0) {
            return std::string("no step changes the tableau any more, and no row is all a");
          }
          return "row " + num(row) + " is all a";
        },
        [](size_t schema) { return "there is no schema " + num(schema); },
        [](const std::string& column) {
          return "the record names column " + column + ", which the relation does not have";
        },
        [](const std::string& d) {
          return d + " has no attribute of the schemas on its left side: the test leaves it out";
        },
        [](size_t schema, const std::string& h) {
          // The word "now" matters: the same schema can add something later, after another one has
          // made the set grow.
          return "schema " + num(schema) + " adds nothing to " + h + " now";
        },
        [](const std::string& set, const std::string& h) {
          // This and the next two entries tell apart three wrong answers for a schema: attributes
          // the set already holds, attributes the schema does not add, and an answer that is right
          // but not complete.
          return set + " is in " + h + " already";
        },
        [](size_t schema, const std::string& set) {
          return "schema " + num(schema) + " does not add " + set;
        },
        [](size_t schema, const std::string& set) {
          return "schema " + num(schema) + " adds " + set + " more";
        },
        [](const std::string& h, const std::string& set) { return h + " = " + set; },
        [](size_t schema, const std::string& h) {
          return "not done yet: schema " + num(schema) + " still adds to " + h;
        },
        [](const std::string& h, const std::string& set) {
          // Answers a wrong claim that the dependency is lost, by showing a set that already holds
          // the right side.
          return "not lost: " + h + " = " + set + " holds the right side, so it is preserved";
        },
        [](const std::string& h, const std::string& missing) {
          return "not preserved: no schema adds to " + h + " any more, and it lacks " + missing +
                 " of the right side";
        },
        [](const std::string& h, const std::string& set) {
          return h + " = " + set + " holds the right side";
        },
        [](const std::string& h, const std::string& set, const std::string& missing) {
          // The counterpart for a right claim of a loss: the final set and what it lacks are both
          // named, so the student sees what the claim rests on.
          return h + " = " + set + " stops growing without " + missing;
        },
        [](const std::string& set) {
          return set + "⁺ = R, and no attribute of it can go: a key";
        },
        [](const std::string& set, const std::string& closure, const std::string& lacking) {
          // Not a superkey is the first way to fail; the lacking attributes are named, since they
          // show what the tried set cannot determine.
          return set + "⁺ = " + closure + " lacks " + lacking + ": no superkey, so no key";
        },
        [](const std::string& set, const std::string& column, const std::string& key) {
          // The other way to fail is a superkey with something to spare. With A->B and B->C over
          // ABC the set AB reaches R, but it does so without B too, and A inside it is the key.
          return set + "⁺ = R, a superkey, but no key: without " + column +
                 " it is a superkey still (" + key + " inside it is a key)";
        },
        "these are all the keys",
        [](size_t most) { return "a list holds at most " + count(most) + " keys"; },
        [](size_t entry, const std::string& set, const std::string& why) {
          // The reason why is passed in as finished text and put after the colon, so it must read
          // well without a capital or an ending.
          return "key " + num(entry) + " of the list, " + set + ", is no key: " + why;
        },
        [](size_t entry, const std::string& set) {
          return "key " + num(entry) + " of the list, " + set + ", repeats an earlier one";
        },
        [](const std::string& key) { return "the list lacks a key: " + key; },
        "the rule needs exactly two schemas",
        "the rule is worked through already",
        [](size_t stage) {
          // Answers a move made out of turn; after stages 0 and 1 just the verdict is left to
          // give.
          return std::string(stage == 0   ? "R1 ∩ R2 is asked for now"
                             : stage == 1 ? "(R1 ∩ R2)⁺ is asked for now"
                                          : "the verdict is asked for now");
        },
        [](const std::string& set) { return set + " does not belong"; },
        [](const std::string& set) { return set + " is missing"; },
        "with it the decomposition is still lossy",
        "this input is not practised on: it has no schema or no attribute, or more than 30 "
        "schemas, 30 attributes or 100 dependencies",
        [](const std::string& column) {
          // Lossless alone does not make a proposed repair right; one attribute that can be left
          // out is enough to show that it is not minimal.
          return "without " + column + " it is lossless still, so it is not minimal";
        },
        [](size_t most) { return "the record is longer than " + count(most) + " bytes"; },
        "this is no record of practice: it does not begin with LP1",
        [](const std::string& token) {
          return "the record is of another version, " + token + "; this program reads LP1";
        },
        "the record has no hash of its input after LP1 (16 hex digits)",
        "the record is of another input: its hash is not this input's",
        [](size_t position, const std::string& token) {
          return "move " + count(position) + ", " + token + ", is no move";
        },
        [](size_t most) { return "the record holds more than " + count(most) + " moves"; },
        [](size_t position) {
          return "checking the moves reaches the bound of work at move " + count(position);
        },
        [](size_t position, const std::string& escape) {
          // A bad escape is a % without two hex digits after it, as in "%zz" or a % at the very
          // end. The position counts bytes, so it can be found in a link that also holds longer
          // characters.
          return "the link's work= has a bad escape, " + escape + ", at byte " + count(position) +
                 ": a % must be followed by two hex digits";
        },
        "the link gives work= more than once: which record to check is not clear",
        [](size_t most) { return "the link is longer than " + count(most) + " bytes"; },
    },
};

}  // namespace lossless
