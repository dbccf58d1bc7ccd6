// The student's tableau is a plain block of cells, small enough that each
// question is answered by looking at every cell concerned: what a move
// changes is found by a scan of the column, and undo writes the changes'
// old symbols back, which restores the block exactly, since a change
// lists every cell it rewrote. The tool's own chase runs once, beside it,
// on the fast Tableau.

#include "classroom/practice.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

#include "chase/chase.h"
#include "chase/tableau.h"

namespace lossless {

namespace {

// In the order of Mistake.
const char* const MISTAKENAMES[] = {
    "none",      "norow",    "nocolumn",  "nodependency", "badsymbol",
    "inschema",  "notinschema", "ownsymbol",
    "samerow",   "noleft",   "noright",   "disagree",     "agree",
    "notright",  "agreethere", "notsmaller", "notold",    "missed",
    "premature", "fullrow",  "nofullrow",
};
// mistakename indexes the table by the enum's value, so a Mistake inserted without a name must
// stop the build. This holds only while nofullrow stays the last enumerator, and the count says
// nothing about the order of the names.
static_assert(std::size(MISTAKENAMES) == static_cast<size_t>(Mistake::nofullrow) + 1,
              "a name for every mistake");

// The attributes' columns in the order of first appearance: position of
// each attribute (by its index in input.attributes).
std::vector<size_t> shownpositions(const Input& input) {
  // Positions run from 0 to size - 1, so the size itself can mark an attribute not yet met.
  const size_t none = input.attributes.size();
  std::vector<size_t> position(input.attributes.size(), none);
  size_t next = 0;
  for (const NameList& schema : input.decomposition) {
    for (std::string_view name : schema) {
      size_t c = static_cast<size_t>(findcolumn(input.attributes, name));
      // Only the first appearance takes a number: schemas "C, A" and "A, B" give C 0, A 1 and B 2.
      // The constructor uses the results as indexes, so each attribute has to occur in some
      // schema.
      if (position[c] == none) position[c] = next++;
    }
  }
  return position;
}

// The side's names that are attributes, each once, in the side's order, as
// positions; those in skip left out.
std::vector<size_t> sidecolumns(const NameList& side, const Input& input,
                                const std::vector<size_t>& position,
                                const std::vector<size_t>& skip) {
  std::vector<size_t> columns;
  for (std::string_view name : side) {
    int32_t c = findcolumn(input.attributes, name);
    // A name that no attribute bears has no column in the tableau, so it is dropped, which can
    // leave a side empty; check refuses such a move.
    if (c < 0) continue;
    size_t p = position[static_cast<size_t>(c)];
    if (std::find(columns.begin(), columns.end(), p) != columns.end()) continue;
    // For the right side, skip is the left side: rows that agree on the left already agree there.
    // "A, B -> B, C, C" leaves only C on the right.
    if (std::find(skip.begin(), skip.end(), p) != skip.end()) continue;
    columns.push_back(p);
  }
  return columns;
}

bool contains(const std::vector<size_t>& list, size_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Gathers the pass order's steps into moves, one per dependency and pair
// of rows, as the explanation's lines do.
class Recorder : public ChaseListener {
 public:
  // Both arguments are kept as references, so they must outlive the chase that reports to this
  // listener.
  Recorder(const std::vector<size_t>& position, std::vector<ReferenceMove>& moves)
      : position_(position), moves_(moves) {}

  void pass(size_t number) override { pass_ = number; }

  void step(const Step& s) override {
    // The chase numbers rows from 0, practice from 1. The smaller row goes first, so that a pair
    // reads the same whichever row kept its symbol.
    size_t first = static_cast<size_t>(std::min(s.newrow, s.oldrow)) + 1;
    size_t second = static_cast<size_t>(std::max(s.newrow, s.oldrow)) + 1;
    // Only the last move is compared, so the steps of one move are joined when they come one after
    // another. With A -> B, C, a pair that differs in B and C gives two steps but one move with
    // two changes.
    if (moves_.empty() || moves_.back().pass != pass_ ||
        moves_.back().applied.move.dependency != s.dependency ||
        moves_.back().applied.move.first != first ||
        moves_.back().applied.move.second != second) {
      moves_.push_back({pass_, {{s.dependency, first, second}, {}}});
    }
    Change change;
    change.column = position_[static_cast<size_t>(s.column)];
    change.oldsymbol = s.oldvalue;
    change.newsymbol = s.newvalue;
    for (int32_t row : s.rows) change.rows.push_back(static_cast<size_t>(row) + 1);
    std::vector<Change>& changes = moves_.back().applied.changes;
    changes.push_back(std::move(change));
    // Sorted by shown column after each step, the order in which changesof lists the changes of a
    // student's move.
    std::sort(changes.begin(), changes.end(),
              [](const Change& x, const Change& y) { return x.column < y.column; });
  }

 private:
  const std::vector<size_t>& position_;
  std::vector<ReferenceMove>& moves_;
  size_t pass_ = 0;
};

}  // namespace

// The tests run in a fixed order and the first that fails is the one told, so an input with too
// many rows and too many columns is refused for its rows.
Refusal practicable(const Input& input) {
  if (input.decomposition.empty()) return Refusal::noschemas;
  if (input.attributes.empty()) return Refusal::noattributes;
  if (input.decomposition.size() > PRACTICEROWS) return Refusal::rows;
  if (input.attributes.size() > PRACTICECOLUMNS) return Refusal::columns;
  if (input.dependencies.size() > PRACTICEDEPENDENCIES) return Refusal::dependencies;
  return Refusal::none;
}

// As "a" is 0 and "bN" is N, the symbol that wins a merge is simply the smaller number, and "a"
// beats every b.
std::string symboltext(int32_t symbol) {
  return symbol == 0 ? "a" : "b" + std::to_string(symbol);
}

// The reverse of symboltext, after trimming. "b0" and "b01" are refused, so each symbol has one
// spelling; on false, symbol is left as it was.
bool readsymbol(std::string_view text, int32_t& symbol) {
  text = trim(text);
  if (text == "a") {
    symbol = 0;
    return true;
  }
  // Row numbers of practice have at most a few digits.
  if (text.size() < 2 || text.size() > 10 || text[0] != 'b' || text[1] == '0') return false;
  int32_t value = 0;
  for (size_t k = 1; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
    value = value * 10 + (text[k] - '0');
    // Tested after each digit, so value is at most 1000000 before the next multiplication and
    // cannot overflow an int32_t.
    if (value > 1000000) return false;
  }
  symbol = value;
  return true;
}

const char* mistakename(Mistake mistake) { return MISTAKENAMES[static_cast<size_t>(mistake)]; }

// A refused input returns before anything is filled in, so ask practicable first when the reason
// matters.
Practice::Practice(const Input& input) {
  if (practicable(input) != Refusal::none) return;
  rows_ = input.decomposition.size();
  std::vector<size_t> position = shownpositions(input);
  // The inverse of position, needed because the names are listed by shown column while
  // input.attributes has its own order.
  std::vector<size_t> at(position.size());  // column shown at p: at[p]
  for (size_t c = 0; c < position.size(); ++c) at[position[c]] = c;
  for (size_t c : at) names_.push_back(input.attributes[c]);
  schema_.assign(rows_ * columns(), false);
  for (size_t i = 0; i < rows_; ++i) {
    for (std::string_view name : input.decomposition[i]) {
      schema_[i * columns() + position[static_cast<size_t>(findcolumn(input.attributes, name))]] =
          true;
    }
  }
  cells_.resize(rows_ * columns());
  for (size_t i = 1; i <= rows_; ++i) {
    for (size_t c = 0; c < columns(); ++c) cells_[(i - 1) * columns() + c] = initial(i, c);
  }
  for (const Dependency& d : input.dependencies) {
    PracticeDependency columns;
    columns.left = sidecolumns(d.left, input, position, {});
    // The left side has to be worked out first, since its columns are the ones left out here.
    columns.right = sidecolumns(d.right, input, position, columns.left);
    dependencies_.push_back(std::move(columns));
  }

  Tableau t = buildtableau(input.decomposition, input.attributes);
  Recorder recorder(position, reference_);
  ChaseOptions options;
  options.order = ChaseOrder::passbypass;
  options.listener = &recorder;
  // This chase works on its own tableau and leaves cells_ at the start position. It yields the
  // reference moves and, in lossless_, the verdict that declare compares with.
  chase(t, input.attributes, input.dependencies, options);
  lossless_ = islossless(t);
}

CellCheck Practice::checkinitial(size_t row, size_t column, int32_t symbol) const {
  CellCheck check;
  if (row < 1 || row > rows_) {
    check.mistake = Mistake::norow;
  } else if (column >= columns()) {
    check.mistake = Mistake::nocolumn;
  } else {
    // Set before the symbol is looked at, so even a badsymbol answer carries it. With three rows
    // and 2 expected, 0 is notinschema, 3 is ownsymbol and 4 is badsymbol.
    check.expected = initial(row, column);
    if (symbol < 0 || static_cast<size_t>(symbol) > rows_) {
      check.mistake = Mistake::badsymbol;
    } else if (symbol == check.expected) {
      check.mistake = Mistake::none;
    } else if (check.expected == 0) {
      check.mistake = Mistake::inschema;
    } else if (symbol == 0) {
      check.mistake = Mistake::notinschema;
    } else {
      check.mistake = Mistake::ownsymbol;
    }
  }
  return check;
}

// Does not test the move: the dependency and both rows must be in range, and agreement on the left
// side is for check to establish first.
std::vector<Change> Practice::changesof(const Move& move) const {
  std::vector<size_t> right = dependencies_[move.dependency].right;
  std::sort(right.begin(), right.end());
  std::vector<Change> changes;
  for (size_t c : right) {
    int32_t x = cell(move.first, c), y = cell(move.second, c);
    if (x == y) continue;
    Change change;
    change.column = c;
    change.oldsymbol = std::max(x, y);
    change.newsymbol = std::min(x, y);
    // The whole column is searched, not just the two rows: if b3 meets b1, every b3 in the column
    // becomes b1. A b3 left behind would lose its equality with the others.
    for (size_t i = 1; i <= rows_; ++i) {
      if (cell(i, c) == change.oldsymbol) change.rows.push_back(i);
    }
    changes.push_back(std::move(change));
  }
  return changes;
}

MoveCheck Practice::check(const Move& move) const {
  MoveCheck check;
  // Comes first because the dependency's number is used as an index further down; the rows are
  // tested before any cell is read for the same reason.
  if (move.dependency >= dependencies_.size()) {
    check.mistake = Mistake::nodependency;
    return check;
  }
  for (size_t row : {move.first, move.second}) {
    if (row < 1 || row > rows_) {
      check.mistake = Mistake::norow;
      check.row = row;
      return check;
    }
  }
  const PracticeDependency& d = dependencies_[move.dependency];
  if (move.first == move.second) {
    check.mistake = Mistake::samerow;
  } else if (d.left.empty()) {
    // With no left column the loop below would find no disagreement and let any two rows through.
    check.mistake = Mistake::noleft;
  } else if (d.right.empty()) {
    check.mistake = Mistake::noright;
  } else {
    // The first disagreeing column in the order of the left side is the one reported, with the
    // symbols of both rows.
    for (size_t c : d.left) {
      if (cell(move.first, c) == cell(move.second, c)) continue;
      check.mistake = Mistake::disagree;
      check.column = c;
      check.firstsymbol = cell(move.first, c);
      check.secondsymbol = cell(move.second, c);
      return check;
    }
    check.changes = changesof(move);
    // A move that changes nothing is refused, so every accepted move removes a symbol from at
    // least one column and a run of moves must end.
    if (check.changes.empty()) check.mistake = Mistake::agree;
  }
  return check;
}

MoveCheck Practice::checksymbol(const Move& move, size_t column, int32_t symbol) const {
  MoveCheck check = this->check(move);
  if (check.mistake != Mistake::none) return check;
  // Filled in before the tests, so that each mistake found below tells which column and symbol
  // were given.
  check.column = column;
  check.given = symbol;
  if (column >= columns()) {
    check.mistake = Mistake::nocolumn;
  } else if (symbol < 0 || static_cast<size_t>(symbol) > rows_) {
    check.mistake = Mistake::badsymbol;
  } else if (!contains(dependencies_[move.dependency].right, column)) {
    check.mistake = Mistake::notright;
  } else {
    auto change = std::find_if(check.changes.begin(), check.changes.end(),
                               [column](const Change& c) { return c.column == column; });
    if (change == check.changes.end()) {
      // The column is on the right side but has no change, which means the two rows already hold
      // the same symbol there.
      check.mistake = Mistake::agreethere;
    } else if (symbol != change->newsymbol) {
      check.mistake = Mistake::notsmaller;
      check.oldsymbol = change->oldsymbol;
      check.newsymbol = change->newsymbol;
    }
  }
  // Changes go out only with an accepted answer; a wrong one must not carry the solution along.
  if (check.mistake != Mistake::none) check.changes.clear();
  return check;
}

// Judges a whole set of edited cells in two stages: first that no edit is wrong, then that no cell
// the move rewrites was forgotten. The tableau itself is not touched.
MoveCheck Practice::checkedits(const Move& move, const std::vector<Edit>& edits) const {
  MoveCheck check = this->check(move);
  if (check.mistake != Mistake::none) return check;
  auto fail = [&check](Mistake mistake) {
    check.mistake = mistake;
    check.changes.clear();
    return check;
  };
  // By column, then row: the order the mistakes are told in.
  std::map<std::pair<size_t, size_t>, int32_t> edited;
  for (const Edit& e : edits) {
    check.row = e.row;
    check.column = e.column;
    check.given = e.symbol;
    if (e.row < 1 || e.row > rows_) return fail(Mistake::norow);
    if (e.column >= columns()) return fail(Mistake::nocolumn);
    if (e.symbol < 0 || static_cast<size_t>(e.symbol) > rows_) return fail(Mistake::badsymbol);
    // When a cell is edited twice the last symbol counts, but an out-of-range edit fails at once
    // even if a later one would replace it.
    edited[{e.column, e.row}] = e.symbol;
  }
  check.given = 0;
  const std::vector<size_t>& right = dependencies_[move.dependency].right;
  for (const auto& [cell, symbol] : edited) {
    const auto [column, row] = cell;
    // Writing the symbol a cell already holds is no edit. If the move should have changed that
    // cell, the second stage reports it as missed.
    if (symbol == this->cell(row, column)) continue;
    check.row = row;
    check.column = column;
    if (!contains(right, column)) return fail(Mistake::notright);
    // The capture copies column under its own name because a structured binding cannot be captured
    // directly in C++17.
    auto change = std::find_if(check.changes.begin(), check.changes.end(),
                               [column = column](const Change& c) { return c.column == column; });
    if (change == check.changes.end()) return fail(Mistake::agreethere);
    check.oldsymbol = change->oldsymbol;
    check.newsymbol = change->newsymbol;
    if (symbol != change->newsymbol) {
      check.given = symbol;
      return fail(Mistake::notsmaller);
    }
    // The new symbol is right but the cell is not part of the merge. If the move turns b2 into a,
    // a b3 in that column has to stay, and given then tells the b3 found there instead of the
    // symbol entered.
    if (this->cell(row, column) != change->oldsymbol) {
      check.given = this->cell(row, column);
      return fail(Mistake::notold);
    }
  }
  for (const Change& change : check.changes) {
    for (size_t row : change.rows) {
      auto e = edited.find({change.column, row});
      if (e != edited.end() && e->second == change.newsymbol) continue;
      check.row = row;
      check.column = change.column;
      check.oldsymbol = change.oldsymbol;
      check.newsymbol = change.newsymbol;
      return fail(Mistake::missed);
    }
  }
  // Clears what the first stage left from the last edit, so that a success carries only the
  // changes.
  check.row = 0;
  check.column = 0;
  check.oldsymbol = 0;
  check.newsymbol = 0;
  return check;
}

// Works both ways because each listed cell held oldsymbol before the move and newsymbol after it.
// Cells that held newsymbol all along are not listed, so going back leaves them alone.
void Practice::make(const std::vector<Change>& changes, bool forward) {
  for (const Change& change : changes) {
    int32_t symbol = forward ? change.newsymbol : change.oldsymbol;
    for (size_t row : change.rows) cells_[(row - 1) * columns() + change.column] = symbol;
  }
}

MoveCheck Practice::apply(const Move& move) {
  MoveCheck check = this->check(move);
  if (check.mistake != Mistake::none) return check;
  make(check.changes, true);
  history_.push_back({move, check.changes});
  // The undone moves' changes were worked out for cells that this move may have altered, so they
  // can no longer be replayed.
  undone_.clear();
  return check;
}

bool Practice::undo() {
  if (history_.empty()) return false;
  // The changes are written back before the entry is moved to undone_, which would leave nothing
  // to read.
  make(history_.back().changes, false);
  undone_.push_back(std::move(history_.back()));
  history_.pop_back();
  return true;
}

bool Practice::redo() {
  if (undone_.empty()) return false;
  // Replayed without a new check: apply empties undone_, so the cells are again as they were when
  // the move was first made.
  make(undone_.back().changes, true);
  history_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  return true;
}

// Returns the first row that is all a; 0 can stand for none because rows count from 1.
size_t Practice::fullrow() const {
  for (size_t i = 1; i <= rows_; ++i) {
    bool all = true;
    for (size_t c = 0; c < columns() && all; ++c) all = cell(i, c) == 0;
    if (all) return i;
  }
  return 0;
}

// Tries dependencies in input order and then pairs with i < j, which is enough since swapping the
// rows gives the same changes. False means that no dependency can change the tableau any more;
// move is then untouched.
bool Practice::nextmove(Move& move) const {
  for (size_t d = 0; d < dependencies_.size(); ++d) {
    for (size_t i = 1; i < rows_; ++i) {
      for (size_t j = i + 1; j <= rows_; ++j) {
        if (check({d, i, j}).mistake == Mistake::none) {
          move = {d, i, j};
          return true;
        }
      }
    }
  }
  return false;
}

VerdictCheck Practice::declare(bool lossless) const {
  VerdictCheck verdict;
  verdict.fullrow = fullrow();
  verdict.moveleft = nextmove(verdict.move);
  // Independent of mistake: right compares with the tool's verdict, mistake tells whether the
  // student's tableau shows it yet. Claiming lossless too early can be right and still get
  // nofullrow.
  verdict.right = lossless == lossless_;
  if (lossless) {
    if (verdict.fullrow == 0) verdict.mistake = Mistake::nofullrow;
  } else if (verdict.fullrow != 0) {
    // Tested before the moves left, because a full row settles the matter even while other moves
    // remain. Without one, lossy is shown only once no move is left.
    verdict.mistake = Mistake::fullrow;
  } else if (verdict.moveleft) {
    verdict.mistake = Mistake::premature;
  }
  return verdict;
}

}  // namespace lossless
