#ifndef LOSSLESS_CLASSROOM_PRACTICE_H_
#define LOSSLESS_CLASSROOM_PRACTICE_H_

// A student's own chase, checked move by move: a small dense tableau of
// its own, apart from the fast Tableau, with the rules of the chase by
// hand and the reasons a move is wrong, as codes and data (the wording is
// the languages' business).
//
// Numbering, as the explanation shows the tableau: rows from 1 (row N is
// schema N); columns from 0, in the order the names first appear in the
// schemas, read line by line; dependencies from 0, in file order. A symbol
// is a number: 0 is a (distinguished), N is bN (row N's own).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chase/input.h"
#include "chase/names.h"

namespace lossless {

// The largest input practised on: a tableau to be done by hand.
const size_t PRACTICEROWS = 30;
const size_t PRACTICECOLUMNS = 30;
const size_t PRACTICEDEPENDENCIES = 100;

// Why an input is not practised on.
enum class Refusal {
  none,
  noschemas,     // no row
  noattributes,  // no column: every schema is empty
  rows,          // more than PRACTICEROWS schemas
  columns,       // more than PRACTICECOLUMNS attributes
  dependencies,  // more than PRACTICEDEPENDENCIES dependencies
};

Refusal practicable(const Input& input);

// "a" for 0, "bN" for N.
std::string symboltext(int32_t symbol);

// The symbol written as text: "a", or "b" and a row number from 1 without
// leading zeros, spaces around allowed. False, symbol untouched, for
// anything else.
bool readsymbol(std::string_view text, int32_t& symbol);

// What is wrong with a cell, a move or a verdict; none when nothing is.
// The data each needs are in the check that gives it.
enum class Mistake {
  none,
  norow,         // row is not a row of the tableau
  nocolumn,      // column is not a column of it
  nodependency,  // no dependency of that number
  badsymbol,     // not a symbol of the tableau: neither a nor a row's own
  // The initial tableau.
  inschema,     // column is in schema row, so the cell is a
  notinschema,  // column is not in schema row, so the cell is row's own symbol
  ownsymbol,    // the cell is row's own symbol, brow, not another row's
  // A move: the dependency on rows first and second.
  samerow,     // the two rows are one
  noleft,      // the dependency has no attribute on its left: it never applies
  noright,     // no attribute on its right beyond the left: it changes nothing
  disagree,    // the rows differ in a left column
  agree,       // the rows agree on the right side already: nothing changes
  notright,    // a column not on the dependency's right side
  agreethere,  // a right column where the rows agree already
  notsmaller,  // the new symbol of a column is the smaller of the two rows'
  notold,      // the cell does not hold the greater symbol, so it stays
  missed,      // the cell holds the greater symbol, so it changes too
  // A verdict.
  premature,  // lossy, yet some move still changes the tableau
  fullrow,    // lossy, yet a row is all a
  nofullrow,  // lossless, yet no row is all a
};

// The code's name as the language files key it ("inschema", ...).
const char* mistakename(Mistake mistake);

// A dependency as the practised chase applies it: its names that are attributes,
// each once, in the order written; right omits what is on the left.
struct PracticeDependency {
  std::vector<size_t> left;
  std::vector<size_t> right;
};

// The dependency numbered dependency applied to rows first and second
// (from 1, either order).
struct Move {
  size_t dependency = 0;
  size_t first = 0;
  size_t second = 0;
};

// What a move does in one column: oldsymbol, the greater of the two rows'
// symbols there, becomes newsymbol, the smaller, in every cell that held
// it: those of rows (from 1, ascending).
struct Change {
  size_t column = 0;
  int32_t oldsymbol = 0;
  int32_t newsymbol = 0;
  std::vector<size_t> rows;
};

// A move made, with its changes, columns ascending.
struct Applied {
  Move move;
  std::vector<Change> changes;
};

// A move of the tool's own chase, in the pass (from 1) it made it.
struct ReferenceMove {
  size_t pass = 0;
  Applied applied;
};

// A student's new symbol for the cell (row, column).
struct Edit {
  size_t row = 0;
  size_t column = 0;
  int32_t symbol = 0;
};

struct CellCheck {
  // none, norow, nocolumn, badsymbol, inschema, notinschema, ownsymbol.
  Mistake mistake = Mistake::none;
  int32_t expected = 0;  // the cell's symbol, where row and column exist
};

struct MoveCheck {
  Mistake mistake = Mistake::none;
  // norow: the row that is none. From checkedits, past the mistakes of
  // check: the row of the cell concerned.
  size_t row = 0;
  // disagree: the first of the dependency's left columns, in its order,
  // where the two rows differ. From checksymbol: the column given. From
  // checkedits, past the mistakes of check: the column of the cell
  // concerned.
  size_t column = 0;
  // disagree: the symbols of the move's first and second row there.
  int32_t firstsymbol = 0;
  int32_t secondsymbol = 0;
  // notsmaller, notold, missed: the column's change, its greater and its
  // smaller symbol.
  int32_t oldsymbol = 0;
  int32_t newsymbol = 0;
  // badsymbol, notsmaller: the symbol given; notold: the one the cell holds.
  int32_t given = 0;
  // none: what the move changes, columns ascending.
  std::vector<Change> changes;
};

struct VerdictCheck {
  Mistake mistake = Mistake::none;  // none, premature, fullrow, nofullrow
  bool right = false;     // the verdict declared is the tool's
  size_t fullrow = 0;     // the first row all a now (from 1), or 0
  bool moveleft = false;  // some move still changes the tableau:
  Move move;              // the first, dependencies in file order, then
                          // rows first < second ascending
};

// One practice: the tableau as the student's moves left it, the moves made
// (to undo and redo), and the tool's own chase of the same input beside
// it. Every move made is a right one; a wrong one is refused with its
// reason and changes nothing.
class Practice {
 public:
  // On an input that is not practicable, a practice of no row, no column
  // and no dependency, where every move is refused.
  explicit Practice(const Input& input);

  size_t rows() const { return rows_; }
  size_t columns() const { return names_.size(); }
  // The names of the columns, in order, as read.
  const NameList& names() const { return names_; }
  const std::vector<PracticeDependency>& dependencies() const { return dependencies_; }

  // Whether schema row holds the column's name; row and column must exist.
  bool inschema(size_t row, size_t column) const {
    return schema_[(row - 1) * columns() + column];
  }
  // The initial tableau's symbol and the current one; row and column must
  // exist.
  int32_t initial(size_t row, size_t column) const {
    return inschema(row, column) ? 0 : static_cast<int32_t>(row);
  }
  int32_t cell(size_t row, size_t column) const { return cells_[(row - 1) * columns() + column]; }

  // The student's symbol for a cell of the initial tableau.
  CellCheck checkinitial(size_t row, size_t column, int32_t symbol) const;

  // Whether move applies now: the dependency and rows exist and differ,
  // the rows agree on its left side and not on its right. When it does
  // (none), the changes it makes.
  MoveCheck check(const Move& move) const;

  // The same, then the student's new symbol for one column of the move.
  MoveCheck checksymbol(const Move& move, size_t column, int32_t symbol) const;

  // The same, then the cells the student changed for the move: for a cell
  // edited more than once the last edit counts, and an edit to the symbol
  // the cell holds is no change. The first mistake in the order: edits
  // out of range, in their order; changed cells by column, then row;
  // cells left unchanged that must change, by column, then row.
  MoveCheck checkedits(const Move& move, const std::vector<Edit>& edits) const;

  // Makes move when check gives none, and returns what check gives. Clears
  // what undo had taken back.
  MoveCheck apply(const Move& move);

  // Takes back the last move made, restoring the tableau exactly, and
  // keeps it to be redone; false when no move is left to undo.
  bool undo();
  // Makes the last move undone again; false when there is none.
  bool redo();

  // The moves made, in order; and those undone that redo would make again,
  // the next one last.
  const std::vector<Applied>& history() const { return history_; }
  const std::vector<Applied>& undone() const { return undone_; }

  // The first row (from 1) all a now, or 0: from then on the student may
  // stop, since the decomposition is lossless.
  size_t fullrow() const;

  // The step the tool would take next: the first move that changes the
  // tableau as it stands, dependencies in file order, then rows first <
  // second ascending. False, move untouched, when none does.
  bool nextmove(Move& move) const;

  // The declared verdict checked against the tableau as it stands and the
  // tool's verdict.
  VerdictCheck declare(bool lossless) const;

  // The tool's verdict.
  bool lossless() const { return lossless_; }

  // The tool's pass-by-pass chase, as the explanation shows it: one move
  // per dependency and pair of rows, in its order, ending at the first row
  // all a.
  const std::vector<ReferenceMove>& reference() const { return reference_; }

 private:
  std::vector<Change> changesof(const Move& move) const;
  void make(const std::vector<Change>& changes, bool forward);

  size_t rows_ = 0;
  NameList names_;
  std::vector<bool> schema_;     // row by row, rows from 0
  std::vector<int32_t> cells_;   // row by row, rows from 0
  std::vector<PracticeDependency> dependencies_;
  std::vector<Applied> history_;
  std::vector<Applied> undone_;
  bool lossless_ = false;
  std::vector<ReferenceMove> reference_;
};

}  // namespace lossless

#endif  // LOSSLESS_CLASSROOM_PRACTICE_H_
