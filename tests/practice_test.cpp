/*
 * Tests the practice chase, where a student fills in a tableau and makes moves that are accepted
 * or refused with a reason. Inputs are written as text, parsed by read() and given to a Practice;
 * show() turns its cells and changes back into text, so one string compares a whole state. Rows
 * count from 1, so 0 can mean no row, while columns and dependencies count from 0; symbol 0 is a
 * and symbol n is bn. Early tests pin down hand-worked answers; the last two run generated inputs,
 * one of them against the tool's chase, a reference chase and the rule in applies().
 */
#include "classroom/practice.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chase/chase.h"
#include "classroom/exercise.h"
#include "chase/input.h"
#include "chase/tableau.h"
#include "support/reference_chase.h"

namespace lossless {
namespace {

Input read(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

// The bundled example: W, X / Y, Z / W, X, Y with W -> Z, Y -> Z.
const char* const WORKED = "W, X\nY, Z\nW, X, Y\n\nW -> Z\nY -> Z\n";

// Columns are joined by commas and rows by slashes, so WORKED starts as "a,a,b1,b1 / b2,b2,a,a /
// a,a,a,b3". The expected strings below depend on this exact form.
std::string show(const Practice& p) {
  std::string s;
  for (size_t i = 1; i <= p.rows(); ++i) {
    s += i > 1 ? " / " : "";
    for (size_t c = 0; c < p.columns(); ++c) s += (c ? "," : "") + symboltext(p.cell(i, c));
  }
  return s;
}

// Writes column, old symbol, new symbol and the rows changed: "3: b3>b1 rows 3" means that b3
// became b1 in column 3 of row 3. An empty list gives "", which is what refused moves are compared
// with.
std::string show(const std::vector<Change>& changes) {
  std::string s;
  for (const Change& c : changes) {
    s += (s.empty() ? "" : "; ") + std::to_string(c.column) + ": " + symboltext(c.oldsymbol) +
         ">" + symboltext(c.newsymbol) + " rows";
    for (size_t r : c.rows) s += " " + std::to_string(r);
  }
  return s;
}

// A tableau of input's columns, in the order p shows them, as show()
// writes it.
std::string inorder(const Dense& t, const Input& input, const Practice& p) {
  std::string s;
  for (size_t i = 0; i < t.rows; ++i) {
    s += i ? " / " : "";
    for (size_t c = 0; c < p.columns(); ++c) {
      // Looked up by name because the chase keeps its columns in the order of input.attributes,
      // which need not be the order p shows. Without this, equal tableaux could give different
      // strings. Every name p shows must therefore be among the attributes.
      size_t col = static_cast<size_t>(findcolumn(input.attributes, p.names()[c]));
      s += (c ? "," : "") + symboltext(t.cells[i * t.cols + col]);
    }
  }
  return s;
}

// The tool's fixpoint.
std::string toolfixpoint(const Input& input, const Practice& p) {
  Tableau t = buildtableau(input.decomposition, input.attributes);
  ChaseOptions o;
  // Goes on past the first row all a, where the tool would otherwise stop. The student's moves are
  // played until none is left, so only the full fixpoint can be compared with them.
  o.full = true;
  chase(t, input.attributes, input.dependencies, o);
  return inorder(densify(t), input, p);
}

// The reference chase's.
std::string modelfixpoint(const Input& input, const Practice& p) {
  Dense t = modeltableau(input.decomposition, input.attributes);
  modelchase(t, input.attributes, input.dependencies);
  return inorder(t, input, p);
}

// Whether the dependency applies to rows i and k of p as the rules say,
// read off the cells and the input's names alone.
bool applies(const Practice& p, const Input& input, size_t dep, size_t i, size_t k) {
  auto column = [&](std::string_view name) {
    for (size_t c = 0; c < p.columns(); ++c) {
      if (p.names()[c] == name) return static_cast<int>(c);
    }
    return -1;
  };
  const Dependency& d = input.dependencies[dep];
  bool anyleft = false;
  for (std::string_view n : d.left) {
    int c = column(n);
    // A name in no schema has no column and puts no condition on the rows. It does not count as a
    // left side either: with Q in no schema, Q -> W leaves anyleft false and never applies.
    if (c < 0) continue;
    anyleft = true;
    if (p.cell(i, static_cast<size_t>(c)) != p.cell(k, static_cast<size_t>(c))) return false;
  }
  // A left side without any column would agree on all pairs of rows, so it has to be ruled out
  // here explicitly.
  if (!anyleft || i == k) return false;
  for (std::string_view n : d.right) {
    int c = column(n);
    // One right column where the rows differ is enough. If they agree on all of them, the move
    // would change nothing and so is not a right one.
    if (c >= 0 && p.cell(i, static_cast<size_t>(c)) != p.cell(k, static_cast<size_t>(c))) {
      return true;
    }
  }
  return false;
}

// A small input of names from a few letters, some in no schema, with
// empty sides and repeated names now and then.
std::string randominput(std::mt19937& random) {
  // The bound is included: upto(4) gives 0 to 4, so names below is 2 to 6.
  auto upto = [&](unsigned n) { return static_cast<size_t>(random() % (n + 1)); };
  const char* letters = "ABCDEFG";
  size_t names = 2 + upto(4);
  std::string text;
  for (size_t s = 0, rows = 1 + upto(5); s < rows; ++s) {
    for (size_t k = 0, count = 1 + upto(3); k < count; ++k) {
      text += (k ? "," : "") + std::string(1, letters[upto(static_cast<unsigned>(names) - 1)]);
    }
    text += "\n";
  }
  text += "\n";
  for (size_t d = 0, deps = upto(6); d < deps; ++d) {
    for (size_t k = 0, count = upto(2); k < count; ++k) {
      // The index may reach names itself, one letter further than the schemas can use. With names
      // 2 the schemas draw from A and B, but a dependency may also hold C, which then has no
      // column. At most names is 6, which picks G, the last letter.
      text += (k ? "," : "") + std::string(1, letters[upto(static_cast<unsigned>(names))]);
    }
    text += "->";
    // The count may be 0 on either side, so lines such as "A->" and a bare "->" come up too.
    for (size_t k = 0, count = upto(2); k < count; ++k) {
      text += (k ? "," : "") + std::string(1, letters[upto(static_cast<unsigned>(names))]);
    }
    text += "\n";
  }
  return text;
}

TEST(Practice, Refusals) {
  EXPECT_EQ(practicable(read(WORKED)), Refusal::none);
  EXPECT_EQ(practicable(Input()), Refusal::noschemas);
  Input empty;
  // Two schemas without names: there are rows but no columns, which is a different refusal from
  // having no schema at all.
  empty.decomposition = {{}, {}};
  EXPECT_EQ(practicable(empty), Refusal::noattributes);
  std::string rows, cols, deps = "A\n\n";
  // These three texts go one past their limit each, and only that limit, so that the refusal shows
  // which bound was hit.
  for (size_t k = 0; k < PRACTICEROWS + 1; ++k) rows += "A\n";
  for (size_t k = 0; k < PRACTICECOLUMNS + 1; ++k) cols += (k ? "," : "") + std::to_string(k);
  for (size_t k = 0; k < PRACTICEDEPENDENCIES + 1; ++k) deps += "A->A\n";
  EXPECT_EQ(practicable(read(rows)), Refusal::rows);
  EXPECT_EQ(practicable(read(cols)), Refusal::columns);
  EXPECT_EQ(practicable(read(deps)), Refusal::dependencies);
  // Takes one item off each text to land exactly on the limit, which is still allowed: the first
  // "A\n", the last comma with the name after it, and the five characters of the last "A->A\n".
  rows.erase(0, 2);
  cols.erase(cols.rfind(','));
  deps.erase(deps.size() - 5);
  EXPECT_EQ(practicable(read(rows)), Refusal::none);
  EXPECT_EQ(practicable(read(cols)), Refusal::none);
  EXPECT_EQ(practicable(read(deps)), Refusal::none);
  // One row more puts rows over its limit again. A Practice built from a refused input is empty
  // but can still be asked: dependency 0 is unknown to it although the text has one, and row 1
  // does not exist.
  Practice refused(read(rows + "A\n\nA -> A\n"));
  EXPECT_EQ(refused.rows(), 0u);
  EXPECT_EQ(refused.columns(), 0u);
  EXPECT_EQ(refused.check({0, 1, 2}).mistake, Mistake::nodependency);
  EXPECT_EQ(refused.checkinitial(1, 0, 0).mistake, Mistake::norow);
  EXPECT_FALSE(refused.undo());
  EXPECT_TRUE(refused.reference().empty());
}

TEST(Practice, Symbols) {
  struct Case {
    const char* text;
    bool read;
    int32_t symbol;
  } cases[] = {
      {"a", true, 0},   {" b3 ", true, 3}, {"b12", true, 12}, {"b0", false, 0},
      {"b03", false, 0}, {"b", false, 0},   {"A", false, 0},   {"b-1", false, 0},
      {"c1", false, 0},  {"", false, 0},    {"b1x", false, 0}, {"b99999999999", false, 0},
  };
  for (const Case& c : cases) {
    // No case reads as -7, so finding it afterwards proves that a refused text leaves the caller's
    // variable untouched.
    int32_t symbol = -7;
    EXPECT_EQ(readsymbol(c.text, symbol), c.read) << c.text;
    EXPECT_EQ(symbol, c.read ? c.symbol : -7) << c.text;
    if (c.read) {
      // Reading and writing are inverse up to the blanks around the text: " b3 " reads as 3, which
      // is written "b3".
      EXPECT_EQ(symboltext(symbol), trim(c.text)) << c.text;
    }
  }
}

TEST(Practice, ColumnsInTheOrderShownAndDependenciesAsApplied) {
  Input input = read("C, A\nB, A, D\n\nA, X, A -> C, A, B, B\nX -> D\n->\n");
  Practice p(input);
  // Columns stand in the order their names first appear in the schemas: C and A from the first,
  // then B and D from the second.
  EXPECT_EQ(p.names(), (NameList{"C", "A", "B", "D"}));
  ASSERT_EQ(p.dependencies().size(), 3u);
  // In A, X, A -> C, A, B, B the left side loses X, which has no column, and the second A. The
  // right side loses A, which is on the left already, and the second B, leaving C and B as columns
  // 0 and 2.
  EXPECT_EQ(p.dependencies()[0].left, (std::vector<size_t>{1}));
  EXPECT_EQ(p.dependencies()[0].right, (std::vector<size_t>{0, 2}));
  // Dependencies that can never apply stay in the list with an empty side, so a dependency's index
  // still matches its line in the input.
  EXPECT_TRUE(p.dependencies()[1].left.empty());
  EXPECT_EQ(p.dependencies()[1].right, (std::vector<size_t>{3}));
  EXPECT_TRUE(p.dependencies()[2].right.empty());
  EXPECT_EQ(show(p), "a,a,b1,b1 / b2,a,a,a");
  EXPECT_TRUE(p.inschema(2, 3));
  EXPECT_FALSE(p.inschema(1, 3));
}

TEST(Practice, InitialCells) {
  Practice p(read(WORKED));  // columns W X Y Z
  // A cell starts as a if the row's schema has the column, and otherwise as b with the row's own
  // number. Row 3 lacks Z, so b3 is expected there: a gives notinschema and b2 gives ownsymbol.
  // With three rows, 4 and -1 are no symbols at all.
  struct Case {
    size_t row, column;
    int32_t symbol;
    Mistake mistake;
    int32_t expected;
  } cases[] = {
      {1, 0, 0, Mistake::none, 0},         {1, 2, 1, Mistake::none, 1},
      {1, 0, 1, Mistake::inschema, 0},     {3, 2, 2, Mistake::inschema, 0},
      {1, 2, 0, Mistake::notinschema, 1},  {3, 3, 0, Mistake::notinschema, 3},
      {2, 0, 1, Mistake::ownsymbol, 2},    {3, 3, 2, Mistake::ownsymbol, 3},
      {1, 0, 4, Mistake::badsymbol, 0},    {1, 0, -1, Mistake::badsymbol, 0},
      {0, 0, 0, Mistake::norow, 0},        {4, 0, 0, Mistake::norow, 0},
      {1, 4, 0, Mistake::nocolumn, 0},
  };
  for (const Case& c : cases) {
    CellCheck check = p.checkinitial(c.row, c.column, c.symbol);
    // Comparing names instead of enum values lets a failure print which mistake came back; the
    // std::string on one side makes it a comparison of text.
    EXPECT_EQ(mistakename(check.mistake), std::string(mistakename(c.mistake)))
        << c.row << " " << c.column << " " << c.symbol;
    EXPECT_EQ(check.expected, c.expected) << c.row << " " << c.column << " " << c.symbol;
  }
}

TEST(Practice, MovesAndTheirReasons) {
  // Columns W X Y Z; a third dependency of names in no schema, a fourth
  // with nothing on the right beyond its left.
  Practice p(read(std::string(WORKED) + "Q -> W\nW -> W, Q\nX -> Y\n"));
  // The row, column and symbols are filled in only where they explain the mistake, and are 0
  // otherwise. For disagree they name the left column and both symbols in the order the move gives
  // its rows: move {1, 3, 1} finds a in row 3 and b1 in row 1 under Y, hence 0 and 1.
  struct Case {
    Move move;
    Mistake mistake;
    size_t row, column;
    int32_t firstsymbol, secondsymbol;
    const char* changes;
  } cases[] = {
      {{0, 1, 3}, Mistake::none, 0, 0, 0, 0, "3: b3>b1 rows 3"},
      {{0, 3, 1}, Mistake::none, 0, 0, 0, 0, "3: b3>b1 rows 3"},
      {{5, 1, 3}, Mistake::nodependency, 0, 0, 0, 0, ""},
      {{0, 0, 3}, Mistake::norow, 0, 0, 0, 0, ""},
      {{0, 1, 4}, Mistake::norow, 4, 0, 0, 0, ""},
      {{0, 2, 2}, Mistake::samerow, 0, 0, 0, 0, ""},
      {{2, 1, 3}, Mistake::noleft, 0, 0, 0, 0, ""},
      {{3, 1, 3}, Mistake::noright, 0, 0, 0, 0, ""},
      {{0, 1, 2}, Mistake::disagree, 0, 0, 0, 2, ""},
      {{1, 3, 1}, Mistake::disagree, 0, 2, 0, 1, ""},
      {{4, 1, 3}, Mistake::none, 0, 0, 0, 0, "2: b1>a rows 1"},
  };
  for (const Case& c : cases) {
    MoveCheck check = p.check(c.move);
    std::string what = std::to_string(c.move.dependency) + ": " + std::to_string(c.move.first) +
                       "," + std::to_string(c.move.second);
    EXPECT_EQ(mistakename(check.mistake), std::string(mistakename(c.mistake))) << what;
    EXPECT_EQ(check.row, c.row) << what;
    EXPECT_EQ(check.column, c.column) << what;
    EXPECT_EQ(check.firstsymbol, c.firstsymbol) << what;
    EXPECT_EQ(check.secondsymbol, c.secondsymbol) << what;
    EXPECT_EQ(show(check.changes), c.changes) << what;
  }
  // Until here only check() ran, so all cases saw the initial tableau. This apply turns b3 into b1
  // in row 3, after which the same move has nothing left to change and is refused as agree.
  EXPECT_EQ(mistakename(p.apply({0, 1, 3}).mistake), std::string("none"));
  EXPECT_EQ(mistakename(p.check({0, 1, 3}).mistake), std::string("agree"));
  // A move replaces the old symbol throughout the column, not just in its two rows: row 1 is not
  // part of this move, yet its b1 becomes a as well.
  EXPECT_EQ(show(p.check({1, 2, 3}).changes), "3: b1>a rows 1 3");
}

TEST(Practice, ProposedSymbols) {
  Practice p(read(std::string(WORKED) + "W -> Y, X, Z\n"));
  // The added dependency has index 2 and is tried on rows 1 and 3. Under Z they hold b1 and b3, so
  // b1 is the only right answer; even a is refused as notsmaller, since neither row holds it.
  // Under Y, b1 meets a and a wins.
  struct Case {
    size_t column;
    int32_t symbol;
    Mistake mistake;
    int32_t oldsymbol, newsymbol;
  } cases[] = {
      {3, 1, Mistake::none, 0, 0},       {3, 3, Mistake::notsmaller, 3, 1},
      {3, 0, Mistake::notsmaller, 3, 1}, {2, 0, Mistake::none, 0, 0},
      {1, 0, Mistake::agreethere, 0, 0}, {0, 0, Mistake::notright, 0, 0},
      {4, 0, Mistake::nocolumn, 0, 0},   {3, 9, Mistake::badsymbol, 0, 0},
  };
  for (const Case& c : cases) {
    MoveCheck check = p.checksymbol({2, 1, 3}, c.column, c.symbol);
    EXPECT_EQ(mistakename(check.mistake), std::string(mistakename(c.mistake)))
        << c.column << " " << c.symbol;
    EXPECT_EQ(check.oldsymbol, c.oldsymbol) << c.column << " " << c.symbol;
    EXPECT_EQ(check.newsymbol, c.newsymbol) << c.column << " " << c.symbol;
  }
  // The move itself is judged before the proposed symbol: rows 1 and 2 differ on W, so no symbol
  // can be right.
  EXPECT_EQ(mistakename(p.checksymbol({0, 1, 2}, 3, 1).mistake), std::string("disagree"));
}

TEST(Practice, EditedCells) {
  // W -> Z on rows 1 and 3 first; then Y -> Z on rows 2 and 3 turns b1
  // into a in rows 1 and 3.
  Input input = read(WORKED);
  Practice p(input);
  ASSERT_EQ(mistakename(p.apply({0, 1, 3}).mistake), std::string("none"));
  const Move move{1, 2, 3};
  // Each edit is a row, a column and the symbol written there. Columns and rows in the expected
  // answer point at the first cell to blame, and given is the symbol that was entered if it was
  // wrong.
  struct Case {
    const char* what;
    std::vector<Edit> edits;
    Mistake mistake;
    size_t row, column;
    int32_t given;
  } cases[] = {
      {"right", {{1, 3, 0}, {3, 3, 0}}, Mistake::none, 0, 0, 0},
      {"right, with an edit to the same symbol", {{3, 3, 0}, {2, 0, 2}, {1, 3, 0}},
       Mistake::none, 0, 0, 0},
      {"the last edit of a cell counts", {{1, 3, 1}, {3, 3, 0}, {1, 3, 0}}, Mistake::none, 0, 0,
       0},
      {"one holder of the old symbol left", {{3, 3, 0}}, Mistake::missed, 1, 3, 0},
      {"nothing edited", {}, Mistake::missed, 1, 3, 0},
      {"the greater symbol kept", {{1, 3, 1}, {3, 3, 1}, {2, 3, 1}}, Mistake::notsmaller, 2, 3,
       1},
      {"a cell of another symbol", {{1, 3, 0}, {3, 3, 0}, {2, 3, 0}}, Mistake::none, 0, 0, 0},
      {"a column not on the right", {{1, 3, 0}, {3, 3, 0}, {1, 0, 1}}, Mistake::notright, 1, 0,
       0},
      {"no such row", {{4, 3, 0}}, Mistake::norow, 4, 3, 0},
      {"no such column", {{1, 7, 0}}, Mistake::nocolumn, 1, 7, 0},
      {"no such symbol", {{1, 3, 5}}, Mistake::badsymbol, 1, 3, 5},
  };
  for (const Case& c : cases) {
    // checkedits() only judges and leaves p as it was, so all cases start from the same tableau.
    MoveCheck check = p.checkedits(move, c.edits);
    EXPECT_EQ(mistakename(check.mistake), std::string(mistakename(c.mistake))) << c.what;
    EXPECT_EQ(check.row, c.row) << c.what;
    EXPECT_EQ(check.column, c.column) << c.what;
    EXPECT_EQ(check.given, c.given) << c.what;
    EXPECT_EQ(show(check.changes), c.mistake == Mistake::none ? "3: b1>a rows 1 3" : "")
        << c.what;
  }
  // Row 3 holds b3 in B, neither of the two rows' symbols: it stays.
  Practice q(read("A, B\nA, C\nC\n\nA -> B\n"));  // columns A B C
  // Column B holds a, b2 and b3. The move turns b2 into a in row 2 only, so the edit to row 3
  // overwrites a symbol the move does not touch.
  MoveCheck notold = q.checkedits({0, 1, 2}, {{2, 1, 0}, {3, 1, 0}});
  EXPECT_EQ(mistakename(notold.mistake), std::string("notold"));
  EXPECT_EQ(notold.row, 3u);
  EXPECT_EQ(notold.column, 1u);
  // For notold, given is what the cell held, b3, and not the a that was written over it.
  EXPECT_EQ(notold.given, 3);
  EXPECT_EQ(notold.oldsymbol, 2);
  EXPECT_EQ(notold.newsymbol, 0);
  // Writing b2 into row 3 is notsmaller instead: a symbol other than the move's new one is
  // reported as such even in a cell that should have stayed.
  EXPECT_EQ(mistakename(q.checkedits({0, 1, 2}, {{2, 1, 0}, {3, 1, 2}}).mistake),
            std::string("notsmaller"));
  // A right column where the rows agree already.
  Practice r(read("A, B\nA, B, C\n\nA -> B, C\n"));
  // The edit of C in row 1 is right, but both rows already hold a in B, so changing B in row 2 has
  // no ground.
  MoveCheck there = r.checkedits({0, 1, 2}, {{1, 2, 0}, {2, 1, 1}});
  EXPECT_EQ(mistakename(there.mistake), std::string("agreethere"));
  EXPECT_EQ(there.row, 2u);
  EXPECT_EQ(there.column, 1u);
}

TEST(Practice, UndoAndRedoRestoreExactly) {
  Practice p(read(WORKED));
  const std::string start = show(p);
  EXPECT_FALSE(p.undo());
  EXPECT_FALSE(p.redo());
  ASSERT_EQ(mistakename(p.apply({0, 1, 3}).mistake), std::string("none"));
  const std::string after1 = show(p);
  ASSERT_EQ(mistakename(p.apply({1, 2, 3}).mistake), std::string("none"));
  const std::string after2 = show(p);
  EXPECT_EQ(after2, "a,a,b1,a / b2,b2,a,a / a,a,a,a");
  EXPECT_EQ(p.fullrow(), 3u);
  // A wrong move changes nothing and is not kept.
  EXPECT_EQ(mistakename(p.apply({0, 1, 2}).mistake), std::string("disagree"));
  EXPECT_EQ(p.history().size(), 2u);
  ASSERT_TRUE(p.undo());
  EXPECT_EQ(show(p), after1);
  EXPECT_EQ(p.fullrow(), 0u);
  ASSERT_TRUE(p.undo());
  EXPECT_EQ(show(p), start);
  EXPECT_FALSE(p.undo());
  EXPECT_EQ(p.undone().size(), 2u);
  ASSERT_TRUE(p.redo());
  EXPECT_EQ(show(p), after1);
  ASSERT_TRUE(p.redo());
  EXPECT_EQ(show(p), after2);
  EXPECT_FALSE(p.redo());
  ASSERT_TRUE(p.undo());
  // A wrong move keeps what was undone; a right one drops it.
  ASSERT_EQ(mistakename(p.apply({0, 1, 2}).mistake), std::string("disagree"));
  EXPECT_EQ(p.undone().size(), 1u);
  // The undone move again with its rows swapped. It leads to the same tableau, but it counts as a
  // new move: the redo list is emptied, and the history keeps the rows in the order they were
  // given.
  ASSERT_EQ(mistakename(p.apply({1, 3, 2}).mistake), std::string("none"));
  EXPECT_TRUE(p.undone().empty());
  EXPECT_FALSE(p.redo());
  EXPECT_EQ(show(p), after2);
  EXPECT_EQ(p.history().back().move.first, 3u);
}

TEST(Practice, Verdicts) {
  Practice p(read(WORKED));  // lossless
  // declare(false) claims a lossy decomposition. right tells whether the claim is true of the
  // input, while mistake tells whether the tableau already justifies it, so the two are checked
  // separately.
  VerdictCheck early = p.declare(false);
  EXPECT_EQ(mistakename(early.mistake), std::string("premature"));
  EXPECT_FALSE(early.right);
  EXPECT_TRUE(early.moveleft);
  EXPECT_EQ(early.move.dependency, 0u);
  EXPECT_EQ(early.move.first, 1u);
  EXPECT_EQ(early.move.second, 3u);
  VerdictCheck nofull = p.declare(true);
  EXPECT_EQ(mistakename(nofull.mistake), std::string("nofullrow"));
  // The claim is true, but no row is all a yet, so it is still reported as nofullrow. moveleft and
  // move point to the next step to make.
  EXPECT_TRUE(nofull.right);
  EXPECT_TRUE(nofull.moveleft);
  p.apply({0, 1, 3});
  EXPECT_EQ(p.declare(false).move.dependency, 1u);
  p.apply({1, 2, 3});
  VerdictCheck done = p.declare(true);
  EXPECT_EQ(mistakename(done.mistake), std::string("none"));
  EXPECT_TRUE(done.right);
  EXPECT_EQ(done.fullrow, 3u);
  VerdictCheck full = p.declare(false);
  EXPECT_EQ(mistakename(full.mistake), std::string("fullrow"));
  EXPECT_FALSE(full.right);
  EXPECT_EQ(full.fullrow, 3u);

  // The rows are a,a,b1 and b2,a,a. They differ on A and on C, the only left sides, so the initial
  // tableau is already the fixpoint and declaring it lossy needs no move.
  Practice q(read("A, B\nB, C\n\nA -> B\nC -> A\n"));  // lossy: nothing applies
  EXPECT_FALSE(q.lossless());
  VerdictCheck lossy = q.declare(false);
  EXPECT_EQ(mistakename(lossy.mistake), std::string("none"));
  EXPECT_TRUE(lossy.right);
  EXPECT_FALSE(lossy.moveleft);
  // The same mistake as for the early claim above, told apart by right and moveleft both being
  // false: no further move could produce the full row.
  VerdictCheck wrong = q.declare(true);
  EXPECT_EQ(mistakename(wrong.mistake), std::string("nofullrow"));
  EXPECT_FALSE(wrong.right);
  EXPECT_FALSE(wrong.moveleft);
}

TEST(Practice, TheToolsOwnChase) {
  Practice p(read(WORKED));
  ASSERT_EQ(p.reference().size(), 2u);
  EXPECT_EQ(p.reference()[0].pass, 1u);
  EXPECT_EQ(p.reference()[0].applied.move.dependency, 0u);
  EXPECT_EQ(p.reference()[0].applied.move.first, 1u);
  EXPECT_EQ(p.reference()[0].applied.move.second, 3u);
  EXPECT_EQ(show(p.reference()[0].applied.changes), "3: b3>b1 rows 3");
  EXPECT_EQ(p.reference()[1].applied.move.dependency, 1u);
  EXPECT_EQ(show(p.reference()[1].applied.changes), "3: b1>a rows 1 3");
  EXPECT_TRUE(p.lossless());
}

// On many small inputs: every check agrees with the rules read off the
// cells; the tool's moves, made by the student one by one, are right and
// change what the tool changed; any sequence of right moves ends at the
// fixpoint of the tool and of the reference chase; undoing them all gives
// back the initial tableau.
TEST(Practice, AgainstTheTool) {
  std::mt19937 random(20261220);
  std::vector<std::string> texts;
  for (size_t k = 0; k < 400; ++k) texts.push_back(randominput(random));
  for (uint64_t seed = 0; seed < 100; ++seed) texts.push_back(makeexercise(seed, Level::any).text);
  for (const std::string& text : texts) {
    Input input = read(text);
    // Generated inputs may break a limit or be otherwise refused; a Practice of those is empty and
    // has nothing to compare.
    if (practicable(input) != Refusal::none) continue;
    Practice replayed(input);
    for (const ReferenceMove& m : replayed.reference()) {
      MoveCheck check = replayed.apply(m.applied.move);
      ASSERT_EQ(mistakename(check.mistake), std::string("none")) << text;
      // The tool stops at the first row all a, perhaps within a move.
      if (replayed.fullrow() == 0) {
        ASSERT_EQ(show(check.changes), show(m.applied.changes)) << text;
      }
    }
    EXPECT_EQ(replayed.fullrow() != 0, replayed.lossless()) << text;

    Practice p(input);
    const std::string start = show(p);
    for (size_t moves = 0;; ++moves) {
      // Moves only replace a symbol by a smaller one, so play must come to an end. The bound turns
      // a loop that does not into a failure instead of a hang.
      ASSERT_LT(moves, 1000u) << text;
      std::vector<Move> right;
      for (size_t d = 0; d < p.dependencies().size(); ++d) {
        for (size_t i = 1; i <= p.rows(); ++i) {
          // Tries both orders of each pair and a row with itself, so check() is compared with the
          // rule on the refused moves as well as the right ones.
          for (size_t k = 1; k <= p.rows(); ++k) {
            Move move{d, i, k};
            bool rule = applies(p, input, d, i, k);
            ASSERT_EQ(p.check(move).mistake == Mistake::none, rule) << text << d << i << k;
            if (!rule) continue;
            right.push_back(move);
            MoveCheck check = p.check(move);
            std::vector<Edit> edits;
            for (const Change& c : check.changes) {
              for (size_t r : c.rows) edits.push_back({r, c.column, c.newsymbol});
            }
            ASSERT_EQ(p.checkedits(move, edits).mistake, Mistake::none) << text;
            // A right move changes at least one cell, so there is an edit to drop. Leaving it out
            // keeps one holder of the old symbol, which must be reported as missed.
            edits.pop_back();
            ASSERT_EQ(p.checkedits(move, edits).mistake, Mistake::missed) << text;
          }
        }
      }
      // The step the tool would take next is the first right move, in
      // file order of the dependencies, then of the rows.
      Move next;
      ASSERT_EQ(p.nextmove(next), !right.empty()) << text;
      if (!right.empty()) {
        EXPECT_EQ(next.dependency, right.front().dependency) << text;
        EXPECT_EQ(next.first, right.front().first) << text;
        EXPECT_EQ(next.second, right.front().second) << text;
        // The rule does not depend on the order of the two rows, so the first right pair found in
        // row order has the smaller row first.
        EXPECT_LT(next.first, next.second) << text;
      }
      VerdictCheck verdict = p.declare(p.fullrow() != 0);
      if (right.empty()) {
        EXPECT_FALSE(verdict.moveleft) << text;
        EXPECT_TRUE(verdict.right) << text;
        break;
      }
      EXPECT_TRUE(verdict.moveleft) << text;
      // A random choice among the right moves makes the order of play differ from the tool's,
      // which is what puts the common fixpoint to the test.
      ASSERT_EQ(p.apply(right[random() % right.size()]).mistake, Mistake::none);
    }
    EXPECT_EQ(show(p), toolfixpoint(input, p)) << text;
    EXPECT_EQ(show(p), modelfixpoint(input, p)) << text;
    EXPECT_EQ(p.fullrow() != 0, p.lossless()) << text;
    // The loop needs no body: undo() returns false once the history is empty.
    while (p.undo()) {
    }
    EXPECT_EQ(show(p), start) << text;
  }
}

// Whatever the input and whatever is asked, an answer: numbers out of
// range are refused with their reason, nothing is read outside the
// tableau, and only right moves change it.
TEST(Practice, AnyInputAnyQuestion) {
  std::mt19937 random(7);
  // The characters that give an input its structure, plus a two-byte UTF-8 sequence. Bytes are
  // drawn one at a time, so the sequence often arrives torn apart.
  const std::string bytes = "AB,, ->\n\n\xC5\x91 \t";
  for (int k = 0; k < 2000; ++k) {
    std::string text;
    for (size_t n = random() % 60; n > 0; --n) text += bytes[random() % bytes.size()];
    Input input = read(text);
    // Built without asking practicable() first, so empty and refused inputs are questioned too.
    Practice p(input);
    // Gives 0 to 7, which covers row 0 and numbers past the end of these small tableaux.
    auto any = [&]() { return static_cast<size_t>(random() % 8); };
    for (int q = 0; q < 20; ++q) {
      Move move{any(), any(), any()};
      // Ranges from -2 to 7. The cast comes before the subtraction, since in unsigned arithmetic
      // the negative values would wrap around.
      int32_t symbol = static_cast<int32_t>(random() % 10) - 2;
      std::string before = show(p);
      p.checkinitial(any(), any(), symbol);
      p.checksymbol(move, any(), symbol);
      p.checkedits(move, {{any(), any(), symbol}, {any(), any(), symbol}});
      p.declare(random() % 2 == 0);
      ASSERT_EQ(show(p), before) << text;
      MoveCheck check = p.apply(move);
      if (check.mistake != Mistake::none) {
        ASSERT_EQ(show(p), before) << text;
      }
      // Undoing about one time in four mixes shorter histories in. The result is ignored because
      // there may be nothing to undo.
      if (random() % 4 == 0) p.undo();
    }
  }
}

}  // namespace
}  // namespace lossless
