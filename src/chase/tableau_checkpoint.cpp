// The tableau's checkpoint: rows added and chased on from a fixpoint, then
// taken back, each change undone at the cost of having made it.

#include "chase/tableau.h"

#include <algorithm>
#include <utility>

#include "chase/hashing.h"

namespace lossless {

// Notes the old state before a change overwrites it, and puts the tableau back from those notes.
// checkpoint() records the lengths of the arrays and starts a new mark. From then on the save
// functions, touchcolumn() and keepclass() append old values to the lists in noting_, charging
// count() for them. rollback() restores rows and remade tables first, then cells from last to
// first, then classes and column sets, and cuts what was appended off by length. Once the charge
// passes the limit the notes are dropped, and rollback() returns false with the changes left in
// place.
void Tableau::addrow(const std::vector<int32_t>& schema) {
  size_t begin = schema_.size();
  schema_.insert(schema_.end(), schema.begin(), schema.end());
  endrow(begin);
}

// Both numbers are what is about to be added, on top of what is there.
void Tableau::reserve(size_t rows, size_t columns) {
  schema_.reserve(schema_.size() + columns);
  rowstart_.reserve(rowstart_.size() + rows);
  row_state_.reserve(row_state_.size() + rows);
}

// The lists of notes are not emptied here: they must already be empty, as rollback() leaves them.
void Tableau::checkpoint(size_t limit) {
  Noting& n = noting_;
  n.on = true;
  n.units = 0;
  n.limit = limit;
  n.lost = false;
  // An entry of classat or columnmarks holds just while its mark equals this one, so raising the
  // mark voids the old entries at once. When it wraps to 0, old marks could match again: they are
  // wiped, and 0 stays free to mean unset.
  if (++n.mark == 0) {
    std::fill(n.rowat.begin(), n.rowat.end(), Noting::NotedAt{0, 0});
    std::fill(n.classat.begin(), n.classat.end(), Noting::NotedAt{0, 0});
    std::fill(n.columnmarks.begin(), n.columnmarks.end(), 0);
    n.mark = 1;
  }
  n.rows = rows();
  n.bitwords = bits_.size();
  n.cells = cells_.size();
  n.classes = classes_.size();
  n.fullrow = fullrow_;
  n.joined = !joined_.empty();
  n.rowat.resize(n.rows, Noting::NotedAt{0, 0});
  n.classat.resize(n.classes, Noting::NotedAt{0, 0});
  if (n.joined) {
    n.columnmarks.resize(cols_, 0);
    n.columnat.resize(cols_, 0);
  }
}

// A total equal to the limit still passes: with limit 10 and 9 units, count(1) is fine and
// count(2) loses the notes. A caller about to index the notes must stop on false, since they are
// empty then.
bool Tableau::count(size_t units) {
  Noting& n = noting_;
  if (n.lost) return false;
  n.units += units;
  if (n.units <= n.limit) return true;
  n.lost = true;
  n.savedrows = std::vector<SavedRow>();
  n.savedmore = std::vector<SavedRowMore>();
  n.savedcells = std::vector<SavedCell>();
  n.savedclasses = std::vector<SavedClass>();
  n.savedcolumns = std::vector<Noting::SavedColumn>();
  n.joins = std::vector<std::pair<size_t, int32_t>>();
  return false;
}

void Tableau::saverow(size_t i) {
  noting_.rowat[i].mark = noting_.mark;
  if (!count(1 + (row_state_[i].bits != NOBITS ? words_ : 0))) return;
  Noting& n = noting_;
  n.rowat[i].at = static_cast<uint32_t>(n.savedrows.size());
  const Row& state = row_state_[i];
  n.savedrows.push_back({i, state, NOMORE});
  if (state.bits != NOBITS) {
    n.savedrows.back().more = static_cast<uint32_t>(n.savedmore.size());
    n.savedmore.emplace_back();
    auto first = bits_.begin() + static_cast<std::ptrdiff_t>(state.bits * words_);
    n.savedmore.back().bits.assign(first, first + static_cast<std::ptrdiff_t>(words_));
  }
}

// Runs before record() writes the cell, so that recorded() still finds the old class for UNKNOWN.
// The row's own note must exist by now, as rowat is used to find it.
void Tableau::savecell(size_t i, size_t j, const RowCells& rc, int32_t before) {
  Noting& n = noting_;
  if (!count(1)) return;
  if (before == UNKNOWN) before = recorded(i, j);
  // The test by which record() rebuilds a table after a new pair: with 8 slots (4 pairs) and 2
  // pairs held, 4 * 3 > 8, so the third pair remakes it. The table is copied before that, and
  // cellsbefore parts the older notes, still to be replayed on the copy, from those the copy
  // covers.
  if (!rc.dense && before < 0 && 4 * (rc.count + 1) > rc.slots.size()) {
    SavedRow& saved = n.savedrows[n.rowat[i].at];
    if (saved.more == NOMORE) {
      saved.more = static_cast<uint32_t>(n.savedmore.size());
      n.savedmore.emplace_back();
    }
    SavedRowMore& more = n.savedmore[saved.more];
    if (!more.remade) {
      more.remade = true;
      more.cellsbefore = n.savedcells.size();
      more.cells = rc;
      if (!count(rc.slots.size())) return;
    }
  }
  n.savedcells.push_back({n.rowat[i].at, static_cast<int32_t>(j), before});
}

// A class is kept whole, or as its list length, least and size, which is enough while rows are
// just appended. The whole form must be asked for before the list turns into bits, as addmember()
// does.
void Tableau::saveclass(size_t k, bool whole) {
  Noting& n = noting_;
  const SharedClass& c = classes_[k];
  if (n.classat[k].mark != n.mark) {
    n.classat[k] = {n.mark, static_cast<uint32_t>(n.savedclasses.size())};
    whole = whole || !c.bits.empty();
    if (!count(1 + (whole ? c.rows.size() + c.bits.size() : 0))) return;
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
  if (n.lost) return;
  SavedClass& saved = n.savedclasses[n.classat[k].at];
  if (!whole || saved.whole) return;
  // Its list only grew since it was kept: its start is the list then.
  saved.whole = true;
  if (!count(saved.listlength)) return;
  saved.state.rows.assign(c.rows.begin(), c.rows.begin() + static_cast<std::ptrdiff_t>(saved.listlength));
}

Tableau::SharedClass Tableau::takeclass(size_t k) {
  SharedClass taken = std::move(classes_[k]);
  classes_[k] = SharedClass();
  return taken;
}

void Tableau::keepclass(size_t k, SharedClass taken) {
  // As saveclass(k, true) before the class was taken, moving its members
  // into the notes rather than copying them.
  Noting& n = noting_;
  // A class made since the checkpoint needs no note: rollback() drops it when it cuts classes_.
  if (!n.on || k >= n.classes) return;
  if (n.classat[k].mark != n.mark) {
    n.classat[k] = {n.mark, static_cast<uint32_t>(n.savedclasses.size())};
    if (!count(1 + taken.rows.size() + taken.bits.size())) return;
    // Braces are evaluated left to right, so the list length is read before the move empties the
    // list.
    n.savedclasses.push_back({k, true, taken.rows.size(), std::move(taken)});
    return;
  }
  if (n.lost) return;
  SavedClass& saved = n.savedclasses[n.classat[k].at];
  if (saved.whole) return;
  saved.whole = true;
  if (!count(saved.listlength)) return;
  // Rows added since the short note are cut off; least and size are already in it.
  taken.rows.resize(saved.listlength);
  saved.state.rows = std::move(taken.rows);
}

void Tableau::touchcolumn(size_t j, int32_t row) {
  Noting& n = noting_;
  // Sets made since the checkpoint are dropped whole.
  if (!n.on || !n.joined) return;
  const RowSet& set = joined_[j];
  // Such a set is copied the first time, and joinsbefore tells which joins are older than the copy
  // and must still be erased from it. With 640 rows, a set of 10 meets the first test: 11 * 64 >
  // 640.
  bool remade = set.bits.empty() &&
                ((set.count + 1) * 64 > rows() || 2 * (set.count + 1) > set.slots.size());
  if (remade && n.columnmarks[j] != n.mark) {
    n.columnmarks[j] = n.mark;
    n.columnat[j] = static_cast<uint32_t>(n.savedcolumns.size());
    if (!count(set.slots.size() + set.bits.size())) return;
    n.savedcolumns.push_back({j, n.joins.size(), set});
  }
  if (!count(1)) return;
  n.joins.emplace_back(j, row);
}

bool Tableau::RowSet::erase(int32_t row) {
  // Taken out last first, no row gained after it is left whose probe
  // passed its slot, so the slot can be emptied.
  --count;
  if (!bits.empty()) {
    bits[static_cast<size_t>(row) >> 6] &= ~(uint64_t(1) << (row & 63));
    return true;
  }
  for (Probe p(mixhash(static_cast<uint64_t>(row)), slots.size());; p.next()) {
    if (slots[p.slot] == row) {
      slots[p.slot] = -1;
      return true;
    }
    if (slots[p.slot] < 0) return false;
  }
}

bool Tableau::rollback() {
  Noting& n = noting_;
  if (n.lost) {
    n.on = false;
    n.lost = false;
    return false;
  }
  // The rows and cells lie anywhere in the tableau: each is fetched a
  // few notes ahead.
  for (auto saved = n.savedrows.rbegin(); saved != n.savedrows.rend(); ++saved) {
    // On a reverse iterator saved[8] is the note eight places earlier in the list; the test keeps
    // it in range.
    if (n.savedrows.rend() - saved > 8) __builtin_prefetch(&row_state_[saved[8].row]);
    row_state_[saved->row] = saved->state;
    if (saved->more == NOMORE) continue;
    SavedRowMore& more = n.savedmore[saved->more];
    if (!more.bits.empty()) {
      std::copy(more.bits.begin(), more.bits.end(),
                bits_.begin() + static_cast<std::ptrdiff_t>(saved->state.bits * words_));
    }
    // The copy must be back before the cell loop, which replays the row's older notes on it.
    if (more.remade) cells_[saved->state.cells] = std::move(more.cells);
  }
  // Each cell back, last first: a pair taken out of a row's table is then
  // the last one in, so that no probe of another passed its slot.
  for (size_t k = n.savedcells.size(); k-- > 0;) {
    if (k >= 8) __builtin_prefetch(&cells_[n.savedrows[n.savedcells[k - 8].at].state.cells]);
    if (k >= 4) {
      const SavedCell& ahead = n.savedcells[k - 4];
      const RowCells& rc = cells_[n.savedrows[ahead.at].state.cells];
      const size_t slot = rc.dense ? static_cast<size_t>(ahead.column)
                                   : 2 * (mixhash(static_cast<uint64_t>(ahead.column)) &
                                          (rc.slots.size() / 2 - 1));
      if (slot < rc.slots.size()) __builtin_prefetch(rc.slots.data() + slot);
    }
    const SavedCell& cell = n.savedcells[k];
    const SavedRow& saved = n.savedrows[cell.at];
    // Putting the copy back has already undone these. With cellsbefore at 5, the row's notes below
    // 5 are replayed and the rest skipped.
    if (saved.more != NOMORE && n.savedmore[saved.more].remade &&
        k >= n.savedmore[saved.more].cellsbefore) {
      continue;
    }
    RowCells& rc = cells_[saved.state.cells];
    if (rc.dense) {
      int32_t& slot = rc.slots[static_cast<size_t>(cell.column)];
      if (slot >= 0 && cell.before < 0) --rc.count;
      slot = cell.before;
      continue;
    }
    // The probe needs no stop at an empty slot: the note was made for writing this column, and
    // later changes are already undone, so the pair is there.
    const size_t mask = rc.slots.size() / 2 - 1;
    size_t slot = mixhash(static_cast<uint64_t>(cell.column)) & mask;
    while (rc.slots[2 * slot] != cell.column) slot = (slot + 1) & mask;
    // With an old class the pair was there before and keeps its slot; without one it was new and
    // goes.
    if (cell.before >= 0) {
      rc.slots[2 * slot + 1] = cell.before;
    } else {
      rc.slots[2 * slot] = -1;
      rc.slots[2 * slot + 1] = -1;
      --rc.count;
    }
  }
  n.savedcells.clear();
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
  if (n.joined) {
    for (Noting::SavedColumn& saved : n.savedcolumns) joined_[saved.column] = std::move(saved.state);
    for (size_t k = n.joins.size(); k-- > 0;) {
      const size_t j = n.joins[k].first;
      // columnat is read just under a current mark, since an older entry points into notes that
      // are gone.
      if (n.columnmarks[j] == n.mark && k >= n.savedcolumns[n.columnat[j]].joinsbefore) continue;
      joined_[j].erase(n.joins[k].second);
    }
  } else {
    joined_.clear();
  }
  n.joins.clear();
  bits_.resize(n.bitwords);
  cells_.resize(n.cells);
  classes_.resize(n.classes);
  // Cut before schema_, which takes its length from the last entry: the end of the last row's
  // columns.
  rowstart_.resize(n.rows + 1);
  schema_.resize(rowstart_.back());
  row_state_.resize(n.rows);
  fullrow_ = n.fullrow;
  // clear() keeps the capacity for the next checkpoint, where count() gives the memory back.
  n.savedrows.clear();
  n.savedmore.clear();
  n.savedclasses.clear();
  n.savedcolumns.clear();
  n.on = false;
  return true;
}

}  // namespace lossless
