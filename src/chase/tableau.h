// The tableau of the test: buildtableau makes it from the decomposition,
// the chase changes it, islossless reads the verdict off it.

#ifndef LOSSLESS_CHASE_TABLEAU_H_
#define LOSSLESS_CHASE_TABLEAU_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "chase/names.h"

namespace lossless {

// Cell value of a column's distinguished symbol. Row i's own symbol in a
// column is i + 1; values are compared only within one column.
const int32_t DISTINGUISHED = 0;

// The tableau of the test, held as classes of cells rather than as a
// rows x columns array. In each column the cells that hold one symbol form
// a class; a cell's value is the least original value in its class: 0 for
// the distinguished class, else the lowest member row + 1. Only cells that
// share their class exist in memory:
// - a row's schema (its columns, ascending) says which cells started
//   distinguished;
// - a cell that later joined the distinguished class is recorded in its
//   row's bit set of distinguished cells, made when the row first gains
//   one, where the columns are few enough (4096) for a row to hold one bit
//   each; otherwise in its column's set of such rows (a hash set, a bit
//   set once dense);
// - a cell that shares a class with another non-distinguished cell is
//   recorded in its row's cells, with its class: a small hash table of
//   columns, which becomes an array of one class per column once it would
//   take more room than that, so that a row never takes more than a dense
//   row of 4-byte symbols would;
// - a class knows its rows (a list, or a bit per row once that is the
//   smaller), so that a merge relabels the smaller class, and a class
//   absorbed into the distinguished one hands over its members; their
//   cells keep their record of it, which then stands for the
//   distinguished class (rows with a bit set get their bits too). Class j
//   (j < cols) is column j's distinguished class; it keeps no members and
//   survives every merge.
// Classes only ever merge, so values only fall.
class Tableau {
 public:
  // An empty tableau of no rows and no columns.
  Tableau();

  // Row i for schema i, a column per attribute, in order. Every schema
  // name must be among attributes.
  Tableau(const std::vector<NameList>& decomposition,
          const NameList& attributes);

  // Row i for schemas[i], its columns ascending and distinct, each less
  // than columns: the same tableau, for schemas whose names were looked
  // up once already.
  Tableau(const std::vector<std::vector<int32_t>>& schemas, size_t columns);

  size_t rows() const { return rowstart_.size() - 1; }
  size_t cols() const { return cols_; }

  // Current value of cell (i, j).
  int32_t cell(size_t i, size_t j) const;

  // The current values of row i's cells, in column order, into values.
  void row(size_t i, std::vector<int32_t>& values) const;

  // The class of cell (i, j): j for the distinguished class, a number
  // >= cols for another class, or -1 for a cell alone in its class.
  int32_t classof(size_t i, size_t j) const {
    // Most often answered by the row's bits: distinguished, or alone.
    const Row& r = row_state_[i];
    if (r.bits != NOBITS) {
      if ((bits_[r.bits * words_ + (j >> 6)] >> (j & 63)) & 1) return static_cast<int32_t>(j);
      if (r.cells == NOCELLS) return -1;
    }
    return slowclassof(i, j);
  }

  // The value of the cells of class c (as classof gives it) in row i.
  int32_t value(int32_t c, size_t i) const {
    if (c < 0) return static_cast<int32_t>(i + 1);
    if (static_cast<size_t>(c) < cols_) return DISTINGUISHED;
    return classes_[static_cast<size_t>(c) - cols_].least + 1;
  }

  // Whether class c (as classof gives it) still stands for its cells;
  // a class absorbed by another never comes back.
  bool live(int32_t c) const {
    return c >= 0 && (static_cast<size_t>(c) < cols_ ||
                      classes_[static_cast<size_t>(c) - cols_].size > 0);
  }

  // Cell (row, j), alone in its class, joins the distinguished class: the
  // merge of the two in its commonest form.
  void distinguishalone(int32_t row, size_t j) {
    join(row, j);
    distinguish(row);
  }

  // Whether a row can hold a bit per column (at most 4096 columns), as
  // distinguishedcells and distinguishcells need.
  bool rowbits() const { return words_ > 0; }

  // Row i's distinguished cells into columns, a bit per column (a word per
  // 64 columns, column j at bit j % 64 of word j / 64). Needs rowbits().
  void distinguishedcells(size_t i, uint64_t* columns) const;

  // Every cell that shares a class other than the distinguished one, as
  // row * cols() + column, in no order.
  std::vector<uint64_t> sharedcells() const;

  // Whether some cell of row i has shared a class with another row's
  // (false: each of its cells is distinguished or alone).
  bool hasshared(size_t i) const { return row_state_[i].cells != NOCELLS; }

  // Row i's cells in the columns whose bits are set in columns (as
  // distinguishedcells gives them) join the distinguished class; count is
  // how many are set, which holds every cell distinguished already. Needs
  // rowbits(); the cells not distinguished yet must be alone.
  void distinguishcells(size_t i, const uint64_t* columns, size_t count);

  // A hint that row i will be looked at soon: its state (stage 0), then
  // its bits (stage 1, once its state is at hand).
  void prefetch(size_t i, int stage) const {
    if (stage == 0) {
      __builtin_prefetch(&row_state_[i]);
    } else if (row_state_[i].bits != NOBITS) {
      __builtin_prefetch(&bits_[row_state_[i].bits * words_]);
    } else {
      __builtin_prefetch(schema_.data() + rowstart_[i]);
    }
  }

  // The columns of schema i, ascending, each once.
  const int32_t* schemabegin(size_t i) const { return schema_.data() + rowstart_[i]; }
  const int32_t* schemaend(size_t i) const { return schema_.data() + rowstart_[i + 1]; }

  // The lowest row whose cells are all distinguished, or -1 (also with no
  // column). Which rows are so does not hang on the order of the changes
  // that made them.
  int32_t fullrow() const { return fullrow_; }

  // What merge did.
  struct Merged {
    bool changed = false;   // false: the two cells were in one class already
    int32_t oldvalue = 0;   // the greater value, which the merge replaced
    int32_t newvalue = 0;   // the smaller value, which every member now has
    int32_t merged = -1;    // the class of both cells now
  };

  // Merges the classes of cells (a, j) and (b, j), which are x and y as
  // classof gives them now. Appends to refile every
  // row whose cell (r, j) changed class or stopped being alone, that is
  // whose agreement with other rows in column j may have changed. With
  // changed given, fills it with the rows whose cell held oldvalue,
  // ascending (costs a walk of that class).
  Merged merge(size_t j, int32_t a, int32_t x, int32_t b, int32_t y,
               std::vector<int32_t>& refile, std::vector<int32_t>* changed);

  // Adds a row for schema (columns ascending, distinct, each less than
  // cols()): distinguished there, alone everywhere else.
  void addrow(const std::vector<int32_t>& schema);
  // Room for rows more rows of columns schema columns in all, to be added.
  void reserve(size_t rows, size_t columns);

  // From here every change is noted, at the cost of what it changes (the
  // state of a row, a class or a column, once each), so that rollback()
  // brings the tableau back to what it is now, rows added since dropped.
  // One checkpoint at a time. Past limit units of noting (see noted()) the
  // notes are dropped, so that they never hold much more than the tableau
  // does: rollback() then returns false and leaves the tableau as it is.
  void checkpoint(size_t limit = SIZE_MAX);
  bool rollback();
  bool noting() const { return noting_.on; }
  // The work of noting since the last checkpoint (also after its
  // rollback): a unit per state kept, per element copied and per cell
  // that changed class, which is about what the rollback takes; up to
  // where the notes were dropped.
  size_t noted() const { return noting_.units; }
  // Whether the notes since the checkpoint were dropped at their limit.
  bool noteslost() const { return noting_.lost; }

 private:
  // Rows whose cell in one column joined the distinguished class alone.
  struct RowSet {
    std::vector<int32_t> slots;  // open addressing, -1 empty
    size_t count = 0;
    std::vector<uint64_t> bits;  // used instead once the set is dense
    bool contains(int32_t row) const;
    void insert(int32_t row, size_t rows);
    // Takes out row, the last inserted of those still in.
    bool erase(int32_t row);
  };

  // A row's cells that share a class: open addressing of (column, class)
  // pairs, column -1 empty, while that is smaller than a class per column;
  // then one class per column, -1 for none.
  struct RowCells {
    std::vector<int32_t> slots;
    uint32_t count = 0;
    bool dense = false;
  };

  // A class of cells of one column other than the distinguished one: its
  // least row, how many cells it has (0 once absorbed), and its rows, as
  // a list or, once that is the smaller, a bit per row; whether it was
  // absorbed into the distinguished class, which its members' records of
  // it then mean.
  struct SharedClass {
    int32_t least = 0;
    int32_t size = 0;
    std::vector<int32_t> rows;
    std::vector<uint64_t> bits;
    bool distinguished = false;
  };
  // The class a record c of column j stands for.
  int32_t resolved(int32_t c, size_t j) const {
    return c >= static_cast<int32_t>(cols_) && classes_[static_cast<size_t>(c) - cols_].distinguished
               ? static_cast<int32_t>(j)
               : c;
  }

  bool inschema(size_t i, size_t j) const;
  int32_t slowclassof(size_t i, size_t j) const;
  // The class that row i's cells records for column j, or -1.
  int32_t recorded(size_t i, size_t j) const;
  // Records class c for cell (i, j), whose record is before (-1: none)
  // where the caller knows it, else found.
  static constexpr int32_t UNKNOWN = -2;
  void record(size_t i, size_t j, int32_t c, int32_t before = UNKNOWN);
  void join(int32_t row, size_t j);
  // Row i's schema as a bit per column into columns (words_ of them).
  void schemabits(size_t i, uint64_t* columns) const;
  // Row i's bit set, made from its schema when it gains its first
  // distinguished cell beyond it.
  uint64_t* rowbitsof(size_t i);
  void distinguish(int32_t row);
  // A new class of the two cells (a, j) and (b, j), a < b.
  int32_t newclass(int32_t a, int32_t b, size_t j);
  // Adds row to class c's members.
  void addmember(SharedClass& c, int32_t row);
  // Calls f(column, class) for each cell row i's cells record.
  template <typename F>
  void eachrecorded(size_t i, F f) const;
  // Calls f(row) for each member of c, ascending where it keeps bits.
  template <typename F>
  void eachmember(const SharedClass& c, F f) const;
  // The same for a merge that changes each member's state and, with
  // cells, its cell in column j: the rows' states and notes (and cells)
  // are fetched a few members ahead, since members lie anywhere in the
  // tableau.
  template <typename F>
  void eachrecordedmember(const SharedClass& c, size_t j, bool cells, F f);

  size_t cols_ = 0;
  std::vector<size_t> rowstart_;  // schema of row i: schema_[rowstart_[i]..]
  std::vector<int32_t> schema_;
  // What is kept per row, together, since a row's cells are looked at
  // together.
  struct Row {
    uint32_t bits;     // its bit set of distinguished cells is at
                       // bits_[bits * words_], or NOBITS
    int32_t dcount;    // its distinguished cells
    uint32_t cells;    // its shared cells are cells_[cells], or NOCELLS
  };
  std::vector<Row> row_state_;
  // Ends the row whose schema columns start at schema_[begin]: it holds
  // only its schema's distinguished cells.
  void endrow(size_t begin);
  int32_t fullrow_ = -1;
  std::vector<RowSet> joined_;    // per column, if rows hold no bit sets
  // The rows' bit sets; words_ is 0 when the columns are too many.
  std::vector<uint64_t> bits_;
  size_t words_ = 0;
  static constexpr uint32_t NOBITS = ~uint32_t(0);
  static constexpr uint32_t NOCELLS = ~uint32_t(0);

  std::vector<RowCells> cells_;
  std::vector<int32_t> members_;  // kept for eachrecordedmember's memory
  std::vector<SharedClass> classes_;  // class cols + k is classes_[k]

  // What the checkpoint keeps: the sizes then, and the first state since
  // of each row, class or column changed (marked by the checkpoint's
  // number, so that each is kept once).
  // A row's state, kept small since most rows a trial touches keep
  // nothing else; the rest, where there is some, in a SavedRowMore.
  struct SavedRow {
    size_t row;
    Row state;
    uint32_t more;  // where in savedmore, or NOMORE
  };
  static constexpr uint32_t NOMORE = ~uint32_t(0);
  struct SavedRowMore {
    std::vector<uint64_t> bits;  // its bit set, if it had one then
    // Its cells as they were when first remade since (a table grown or
    // made dense), with how many of the cells noted came before.
    bool remade = false;
    size_t cellsbefore = 0;
    RowCells cells;
  };
  // A cell of a row's cells that held class before (-1: none); at is
  // where in savedrows its row is kept.
  struct SavedCell {
    uint32_t at;
    int32_t column;
    int32_t before;
  };
  struct SavedClass {
    size_t index;
    bool whole;          // else only its list grew since: its length then
    size_t listlength;
    SharedClass state;   // least and size always; rows and bits if whole
  };
  struct Noting {
    bool on = false;
    uint32_t mark = 0;
    size_t units = 0;
    size_t limit = 0;
    bool lost = false;  // past the limit: only counted
    size_t rows = 0, bitwords = 0, cells = 0, classes = 0;
    int32_t fullrow = -1;
    bool joined = false;
    // Per row and per class, the checkpoint that last kept it and where
    // in savedrows or savedclasses: one place, looked at together.
    struct NotedAt {
      uint32_t mark;
      uint32_t at;
    };
    std::vector<NotedAt> rowat, classat;
    std::vector<uint32_t> columnmarks;
    std::vector<SavedCell> savedcells;
    std::vector<SavedRow> savedrows;
    std::vector<SavedRowMore> savedmore;
    std::vector<SavedClass> savedclasses;
    // A column's set of joined rows: the rows it gained, taken out again
    // last first; where the set was remade, as it was then, with how many
    // of the rows gained came before.
    std::vector<std::pair<size_t, int32_t>> joins;
    struct SavedColumn {
      size_t column;
      size_t joinsbefore;
      RowSet state;
    };
    std::vector<SavedColumn> savedcolumns;
    std::vector<uint32_t> columnat;
  };
  Noting noting_;
  // Keep the state of row i, class k or column j's set before it changes.
  void touchrow(size_t i) {
    if (noting_.on && i < noting_.rows && noting_.rowat[i].mark != noting_.mark) saverow(i);
  }
  void touchclass(size_t k, bool whole) {
    if (noting_.on && k < noting_.classes) saveclass(k, whole);
  }
  // Before row joins column j's set.
  void touchcolumn(size_t j, int32_t row);
  void saverow(size_t i);
  // Counts units of noting; past the limit, drops the notes.
  bool count(size_t units);
  // Before cell (i, j) of rc, row i's cells since before the checkpoint,
  // is recorded; before as record has it.
  void savecell(size_t i, size_t j, const RowCells& rc, int32_t before);
  void saveclass(size_t k, bool whole);
  // Takes class k out whole (it is left empty), noted as touchclass(k,
  // true) would, its members handed to keepclass once walked.
  SharedClass takeclass(size_t k);
  void keepclass(size_t k, SharedClass taken);
};

// Position of name in the sorted, duplicate-free attributes, or -1: the
// answer findind gives, found by binary search.
int32_t findcolumn(const NameList& attributes, std::string_view name);

// Row i holds DISTINGUISHED in the columns of schema i's names and i + 1
// in every other column.
Tableau buildtableau(const std::vector<NameList>& decomposition,
                     const NameList& attributes);

// True when the tableau has a column and some row is all DISTINGUISHED.
bool islossless(const Tableau& tableau);

// Every cell, row by row: for tests and for showing small tableaux.
std::vector<int32_t> cells(const Tableau& tableau);

}  // namespace lossless

#endif  // LOSSLESS_CHASE_TABLEAU_H_
