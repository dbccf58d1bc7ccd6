// Internal to the explanation: what happened in the chase, as the
// explanation tells it, in no language and no format. gather.cpp makes it
// once per explanation; every writer (writer.h) is handed the same. Names
// and dependencies come shown (visible.h, bounded.h); rows, schemas and columns count
// from 0, symbols are cell values (DISTINGUISHED is a).

#ifndef LOSSLESS_EXPLAIN_MODEL_H_
#define LOSSLESS_EXPLAIN_MODEL_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/bcnf.h"
#include "checks/columns.h"
#include "design/cover.h"
#include "checks/keys.h"
#include "design/normalforms.h"
#include "checks/preservation.h"
#include "checks/repair.h"
#include "design/synthesis.h"
#include "checks/twoschema.h"
#include "explain/sections.h"

namespace lossless {

// A tableau is shown whole up to this size, else told by its size.
const size_t MAXROWS = 200;
const size_t MAXCOLS = 60;
// Up to this size in both, small enough to show again after every step.
const size_t REPEATED = 40;
// The rows a step's sentence lists per column, and its columns.
const size_t LISTED = 10;
const size_t STEPCOLUMNS = 10;

// Strings kept end to end in blocks of a fixed size: for the lists of one
// string per dependency line, where a string each would cost its own
// allocation and spare capacity, often more than its text, and one buffer
// grown by doubling up to twice the text.
class TextList {
 public:
  void push_back(std::string_view text) {
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < text.size()) {
      blocks_.emplace_back();
      blocks_.back().reserve(text.size() > BLOCK ? text.size() : BLOCK);
      firsts_.push_back(starts_.size());
    }
    starts_.push_back(static_cast<uint32_t>(blocks_.back().size()));
    blocks_.back().append(text);
  }
  size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  // A copy of the k-th string.
  std::string operator[](size_t k) const { return std::string(view(k)); }
  std::string_view view(size_t k) const {
    size_t block = static_cast<size_t>(std::upper_bound(firsts_.begin(), firsts_.end(), k) -
                                       firsts_.begin()) - 1;
    const std::string& text = blocks_[block];
    bool last =
        k + 1 == starts_.size() || (block + 1 < firsts_.size() && firsts_[block + 1] == k + 1);
    size_t end = last ? text.size() : starts_[k + 1];
    return std::string_view(text).substr(starts_[k], end - starts_[k]);
  }

 private:
  // A string longer than a block has a block of its own, at 0.
  static constexpr size_t BLOCK = 1 << 16;
  std::vector<std::string> blocks_;
  std::vector<size_t> firsts_;    // per block, its first string
  std::vector<uint32_t> starts_;  // per string, where it starts in its block
};

// One list of a ColumnLists, in place.
struct ColumnRun {
  const int32_t* first = nullptr;
  const int32_t* last = nullptr;
  const int32_t* begin() const { return first; }
  const int32_t* end() const { return last; }
  size_t size() const { return static_cast<size_t>(last - first); }
  bool empty() const { return first == last; }
  int32_t operator[](size_t k) const { return first[k]; }
};

// Lists of columns kept end to end in one array, for one list per
// dependency line: a vector each would cost its own allocation.
class ColumnLists {
 public:
  void push_back(const std::vector<int32_t>& list) {
    columns_.insert(columns_.end(), list.begin(), list.end());
    ends_.push_back(columns_.size());
  }
  // Once the lists are all in: drops the spare capacity.
  void shrink() {
    columns_.shrink_to_fit();
    ends_.shrink_to_fit();
  }
  size_t size() const { return ends_.size(); }
  ColumnRun operator[](size_t k) const {
    size_t start = k == 0 ? 0 : ends_[k - 1];
    return {columns_.data() + start, columns_.data() + ends_[k]};
  }

 private:
  std::vector<int32_t> columns_;
  std::vector<size_t> ends_;  // where each list ends in columns_
};

// The input as the explanation shows it.
struct Shown {
  size_t rows = 0;  // of the tableau: a row per schema
  size_t cols = 0;  // a column per attribute
  // Shown position -> column: the order in which the names first appear in
  // the schemas, which the test does not depend on.
  std::vector<int32_t> order;
  std::vector<std::string> names;  // per column
  bool printable = false;          // at most MAXROWS x MAXCOLS: shown whole
  bool repeated = false;           // at most REPEATED x REPEATED
  std::vector<std::string> schemas;  // per row, its schema as written; when printable
  TextList echoes;  // per dependency, as written, its sides bounded
  TextList lefts;   // per dependency, its left names that are attributes,
                    // each once, as the test reads it, the first LISTNAMES
  ColumnLists leftcols;  // per dependency, those names' columns
};

// Where the input may be read otherwise than it was meant.
struct Note {
  enum class Kind {
    bom,      // the file begins with a byte order mark
    cronly,   // its lines end with CR alone
    arrow,    // a schema holds a name with "->": a dependency before the blank line
    noleft,   // a dependency has no left side
    noright,  // a dependency has no right side
    unknown,   // a dependency names what is in no schema
    codepage,  // names hold bytes that are no UTF-8
    samecase,  // attributes differ only in letter case
  };
  // What the test makes of a dependency with names in no schema.
  enum class Remains {
    never,    // no left name remains: it never applies
    nothing,  // no right name remains: it changes nothing
    applied,  // the names that remain
  };
  Kind kind = Kind::bom;
  size_t schema = 0;                 // arrow: the schema
  std::string name;                  // arrow: the name
  std::string dependency;            // noleft, noright, unknown: as written
  // unknown: its names in no schema but the empty one, each once, the first
  // LISTNAMES; samecase: the attributes, the first LISTNAMES.
  std::vector<std::string> unknown;
  size_t count = 0;                  // of those names
  bool emptyname = false;            // unknown: the empty name is one of them
  Remains remains = Remains::never;  // unknown
  std::string applied;               // unknown, applied: the dependency applied
  bool stronger = false;             // unknown, applied: a left name was lost
};

// What is told before the chase.
struct Opening {
  size_t dependencies = 0;
  Shown shown;
  std::vector<int32_t> cells;  // the initial tableau row by row, when printable
  std::vector<Note> notes;     // the first of them
  size_t morenotes = 0;        // the notes past those
  Sections sections;           // what the text and the page write
};

// One line of the chase: a dependency applied to the rows first < second,
// with the columns it changed, in the order of the columns shown.
struct StepLine {
  struct Clause {
    int32_t column;
    int32_t oldvalue;
    int32_t newvalue;  // which replaced oldvalue throughout the column
    // Ascending: every row changed when the tableau is repeated, else the
    // first LISTED of them.
    std::vector<int32_t> rows;
    size_t count;  // of the rows changed
  };
  size_t dependency = 0;
  int32_t first = 0;
  int32_t second = 0;
  std::vector<int32_t> values;  // the rows' own on the left names shown
  std::vector<Clause> clauses;
};

// The step lines a writer was not given, past its bound.
struct More {
  size_t steps = 0;        // 0: it was given every one
  size_t firstpass = 0;    // the passes of the first and the last of them
  size_t lastpass = 0;
  bool reordered = false;  // the chase left the pass order, after firstpass
  bool none = false;       // no step line was given before them
  // The pass after them that changed nothing and ended the chase, whose
  // heading follows their sentence; 0 for none.
  size_t nextpass = 0;
};

// The final tableau of a lossy decomposition read as a relation r, a tuple
// per row: its tuples, and its projection onto each schema; the all-a
// tuple is the join of a tuple of each projection, and not in r. Listed
// only when the tableau is printable.
struct Counterexample {
  // The first row of each of r's tuples, in row order, and all its rows.
  std::vector<size_t> relation;
  std::vector<std::vector<size_t>> rowsof;
  struct Projection {
    std::vector<int32_t> columns;  // the schema's attributes, each once
    std::vector<size_t> rows;      // the first row of each of its first tuples
    std::vector<std::vector<size_t>> rowsof;  // and all rows of each
    size_t count = 0;              // of its tuples
  };
  std::vector<Projection> projections;  // per schema
};

// The exercise's answers beside the lossless join, as the core decided
// them: what was asked for, and for every writer that writes the whole
// result, all of them.
struct Checks {
  bool preservationdone = false;
  bool ruledone = false;
  bool keysdone = false;
  bool repairdone = false;
  bool coverdone = false;
  bool normalformsdone = false;
  bool synthesisdone = false;
  bool bcnfdone = false;
  // The dependencies as the checks take them (ColumnInput::dependencies),
  // and those they leave out (Input::dependencies indexes): no attribute
  // on the left, so they never apply.
  std::vector<ColumnDependency> dependencies;
  std::vector<size_t> leftout;
  // Per one of dependencies: its right side's attributes as written (those
  // on the left too), ascending, each once.
  ColumnLists rights;
  // The schemas over columns and which are distinct (ColumnInput's), for
  // the schemas a pass of the preservation test takes by hand.
  std::vector<std::vector<int32_t>> schemas;
  std::vector<size_t> distinct;
  Preservation preservation;
  TwoSchemaRule rule;
  KeySearch keys;  // keys sorted by size, then by the columns' shown order
  // Per key of the first KEYREASONS: the closure of the key without each
  // of its first KEYPARTS columns (each short of every column).
  std::vector<std::vector<std::vector<int32_t>>> keyparts;
  // needed false, and nothing else, when lossless; its fullrow the row
  // all a that the explanation's own chase (its default order) names on
  // the input with the repair's schema added as its last line
  Repair repair;
  int32_t repairedrow = -1;  // the same, from 0; -1 when none
  // Other minimal schemas that repair it, beside repair.schema, sorted as
  // the keys; othersknown when every minimal one was sought.
  std::vector<std::vector<int32_t>> otherrepairs;
  bool othersknown = false;
  MinimalCover cover;
  NormalForms normalforms;
  Synthesis synthesis;
  BcnfDecomposition bcnf;
  // With either decomposition, when an output writes it as an input file
  // (or the explanation is kept): the attributes' names and the dependency
  // lines as the input has them.
  std::vector<std::string> inputnames;
  TextList inputlines;
};

// The keys whose reasons are written, and the parts of each.
const size_t KEYREASONS = 20;
const size_t KEYPARTS = 6;

// What is told after the chase.
struct Ending {
  size_t steps = 0;        // the step lines of the whole chase
  size_t passes = 0;       // the number of the last pass begun, 0 for none
  bool reordered = false;  // the chase went on in the fastest order
  bool lossless = false;
  int32_t fullrow = -1;        // a row of all a, when lossless
  std::vector<int32_t> cells;  // the final tableau row by row, when printable
  Counterexample counterexample;  // when lossy, printable, with rows and columns
  Checks checks;
};

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_MODEL_H_
