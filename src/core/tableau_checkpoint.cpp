// The tableau's checkpoint: rows added and chased on from a fixpoint, then
// taken back, each change undone at the cost of having made it.

#include "core/tableau.h"

#include <algorithm>
#include <utility>

namespace lossless {

// Grows the tableau by rows and lets a run of changes be taken back. A checkpoint records the
// arrays' sizes and starts a new mark; the save functions then keep the old state of a row, class
// or column that existed at that moment, so they must run before it is changed. The rollback
// writes those states back, then cuts the arrays to the recorded sizes, which drops what was added
// since.
void Tableau::addrow(const std::vector<int32_t>& schema) {
  size_t begin = schema_.size();
  schema_.insert(schema_.end(), schema.begin(), schema.end());
  endrow(begin);
}

void Tableau::checkpoint() {
  Noting& n = noting_;
  n.on = true;
  // An entry counts as saved when its mark equals the current one, so a new checkpoint clears
  // nothing. When the counter wraps to 0, old marks could match again: all are zeroed and counting
  // restarts at 1.
  if (++n.mark == 0) {
    std::fill(n.rowmarks.begin(), n.rowmarks.end(), 0);
    std::fill(n.classmarks.begin(), n.classmarks.end(), 0);
    std::fill(n.columnmarks.begin(), n.columnmarks.end(), 0);
    n.mark = 1;
  }
  n.rows = rows();
  n.bitwords = bits_.size();
  n.cells = cells_.size();
  n.classes = classes_.size();
  n.fullrow = fullrow_;
  n.joined = !joined_.empty();
  n.rowmarks.resize(n.rows, 0);
  n.classmarks.resize(n.classes, 0);
  n.classat.resize(n.classes, 0);
  if (n.joined) n.columnmarks.resize(cols_, 0);
}

void Tableau::saverow(size_t i) {
  noting_.rowmarks[i] = noting_.mark;
  noting_.savedrows.emplace_back();
  SavedRow& saved = noting_.savedrows.back();
  saved.row = i;
  saved.state = row_state_[i];
  if (saved.state.bits != NOBITS) {
    auto first = bits_.begin() + static_cast<std::ptrdiff_t>(saved.state.bits * words_);
    saved.bits.assign(first, first + static_cast<std::ptrdiff_t>(words_));
  }
  if (saved.state.cells != NOCELLS) saved.cells = cells_[saved.state.cells];
}

void Tableau::saveclass(size_t k, bool whole) {
  Noting& n = noting_;
  const SharedClass& c = classes_[k];
  if (n.classmarks[k] != n.mark) {
    n.classmarks[k] = n.mark;
    n.classat[k] = static_cast<uint32_t>(n.savedclasses.size());
    // The short form holds only the list's length, least and size, so a class that has bits is
    // kept whole.
    whole = whole || !c.bits.empty();
    SavedClass saved{k, whole, c.rows.size(), SharedClass()};
    if (whole) {
      saved.state = c;
    } else {
      saved.state.least = c.least;
      saved.state.size = c.size;
    }
    n.savedclasses.push_back(std::move(saved));
    return;
  }
  SavedClass& saved = n.savedclasses[n.classat[k]];
  if (!whole || saved.whole) return;
  // Its list only grew since it was kept: its start is the list then.
  saved.whole = true;
  // Kept at 3 rows and now at 5, the class gets its first 3 back; least and size were kept the
  // first time.
  saved.state.rows.assign(c.rows.begin(), c.rows.begin() + static_cast<std::ptrdiff_t>(saved.listlength));
}

void Tableau::touchcolumn(size_t j) {
  Noting& n = noting_;
  // Sets made since the checkpoint are dropped whole.
  if (!n.on || !n.joined || n.columnmarks[j] == n.mark) return;
  n.columnmarks[j] = n.mark;
  n.savedcolumns.emplace_back(j, joined_[j]);
}

void Tableau::rollback() {
  Noting& n = noting_;
  // Newest first: if a row was saved twice, its oldest state is written last and stays.
  for (auto saved = n.savedrows.rbegin(); saved != n.savedrows.rend(); ++saved) {
    row_state_[saved->row] = saved->state;
    if (!saved->bits.empty()) {
      std::copy(saved->bits.begin(), saved->bits.end(),
                bits_.begin() + static_cast<std::ptrdiff_t>(saved->state.bits * words_));
    }
    if (saved->state.cells != NOCELLS) cells_[saved->state.cells] = std::move(saved->cells);
  }
  for (SavedClass& saved : n.savedclasses) {
    SharedClass& c = classes_[saved.index];
    if (saved.whole) {
      c = std::move(saved.state);
    } else {
      c.rows.resize(saved.listlength);
      c.least = saved.state.least;
      c.size = saved.state.size;
    }
  }
  for (auto& saved : n.savedcolumns) joined_[saved.first] = std::move(saved.second);
  if (!n.joined) joined_.clear();
  bits_.resize(n.bitwords);
  cells_.resize(n.cells);
  classes_.resize(n.classes);
  rowstart_.resize(n.rows + 1);
  // rowstart_ holds one entry more than there are rows, the last being the end of schema_, so it
  // must be cut first.
  schema_.resize(rowstart_.back());
  row_state_.resize(n.rows);
  fullrow_ = n.fullrow;
  n.savedrows.clear();
  n.savedclasses.clear();
  n.savedcolumns.clear();
  n.on = false;
}

}  // namespace lossless
