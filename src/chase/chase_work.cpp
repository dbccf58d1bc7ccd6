// The steps of the chase, which both orders make alike: filing a row under
// its key, and making the right cells of two agreeing rows equal. Where
// the orders differ is in what waits: a row refiled goes to the fastest
// order's work lists or to the next pass's.

#include "chase/chase_work.h"

#include <algorithm>
#include <utility>

namespace lossless {

namespace {

// At most this many changes are put off (16 bytes each): past them a
// change is made at once, so that a chase whose classes mostly stay apart
// holds its classes once, not again as a list of changes to make.
const size_t MAXPUTOFF = size_t(1) << 20;

// The classes of row's left cells for d into work.key; column's is
// columnclass if that class lives. False when one of the cells is alone.
// Sets distinguished when all of them are distinguished.
bool leftkey(ChaseWork& work, int32_t row, size_t d, int32_t column, int32_t columnclass,
             bool& distinguished) {
  work.key.clear();
  distinguished = true;
  bool known = column >= 0 && work.tableau.live(columnclass);
  for (int32_t c : work.plan.dependencies[d].left) {
    int32_t k = known && c == column
                    ? columnclass
                    : work.tableau.classof(static_cast<size_t>(row), static_cast<size_t>(c));
    if (k < 0) return false;
    work.key.push_back(k);
    distinguished = distinguished && k == c;
  }
  return true;
}

// Row's cell in column is of class columnclass now: the row is filed again
// for the dependencies with column on the left, when the order takes it.
void refile(ChaseWork& work, int32_t row, int32_t column, int32_t columnclass) {
  size_t c = static_cast<size_t>(column);
  if (work.order == ChaseOrder::passbypass) {
    for (int32_t d : work.plan.withleft[c]) work.tofile[static_cast<size_t>(d)].push_back(row);
  } else if (columnclass == column) {
    work.newlydistinguished.push_back({row, column});
  } else {
    for (int32_t d : work.plan.withleft[c]) work.filings.push_back({row, d, column, columnclass});
  }
}

// The change just made, to the listener; work.step.rows holds its rows.
void tell(ChaseWork& work, size_t d, int32_t newrow, int32_t oldrow, int32_t column,
          int32_t oldvalue, int32_t newvalue) {
  Step& step = work.step;
  step.dependency = d;
  step.newrow = newrow;
  step.oldrow = oldrow;
  step.column = column;
  step.oldvalue = oldvalue;
  step.newvalue = newvalue;
  work.options.listener->step(step);
}

}  // namespace

ChaseWork::ChaseWork(Tableau& tableau, ChasePlan plan, const ChaseOptions& options)
    : tableau(tableau), plan(std::move(plan)), options(options),
      keys(tableau, leftlengths(this->plan)), order(options.order) {
  stopped = muststop(*this);
}

KeyEntry* file(ChaseWork& work, int32_t row, size_t d, int32_t column, int32_t columnclass) {
  bool distinguished;
  if (!leftkey(work, row, d, column, columnclass, distinguished)) return nullptr;
  return distinguished ? work.keys.filedistinguished(d, row) : work.keys.file(d, work.key, row);
}

// A distinguished cell stays so, which the entry notes for its row.
void agree(ChaseWork& work, int32_t row, KeyEntry& entry, size_t d) {
  const int32_t partner = entry.row;
  const std::vector<int32_t>& right = work.plan.dependencies[d].right;
  for (size_t k = 0; k < right.size() && !work.stopped; ++k) {
    int32_t c = right[k];
    int32_t partnerclass = c;
    if (k >= 32 || !((entry.known >> k) & 1)) {
      partnerclass = work.tableau.classof(static_cast<size_t>(partner), static_cast<size_t>(c));
      if (partnerclass == c && k < 32) work.keys.setknown(entry, k);
    }
    int32_t rowclass = work.tableau.classof(static_cast<size_t>(row), static_cast<size_t>(c));
    if (partnerclass >= 0 && partnerclass == rowclass) continue;
    int32_t told = origin(work.plan, d, k);
    if (work.order == ChaseOrder::fastest && partnerclass != c && rowclass != c &&
        work.putoff.size() < MAXPUTOFF) {
      work.putoff.push_back({partner, row, c, told});
      continue;
    }
    apply(work, static_cast<size_t>(told), partner, partnerclass, row, rowclass, c);
  }
}

void apply(ChaseWork& work, size_t d, int32_t partner, int32_t partnerclass, int32_t row,
           int32_t rowclass, int32_t column) {
  Tableau& tableau = work.tableau;
  ChaseListener* listener = work.options.listener;
  size_t c = static_cast<size_t>(column);
  if ((partnerclass == column && rowclass < 0) || (rowclass == column && partnerclass < 0)) {
    // The commonest change, made without the general merge: a cell alone
    // joins the distinguished class.
    if (rowclass == column) {
      std::swap(partner, row);
      std::swap(partnerclass, rowclass);
    }
    tableau.distinguishalone(row, c);
    work.changed = true;
    if (listener) {
      work.step.rows.assign(1, row);
      tell(work, d, partner, row, column, row + 1, DISTINGUISHED);
    }
    if (muststop(work)) {
      // Nothing more is filed. Pass by pass the chase ends once the pair
      // in hand is done, which its order sees to.
      work.stopped = work.order == ChaseOrder::fastest;
      return;
    }
    refile(work, row, column, column);
    return;
  }
  int32_t partnervalue = tableau.value(partnerclass, static_cast<size_t>(partner));
  work.moved.clear();
  bool list = listener && listener->listrows();
  if (!list) work.step.rows.clear();
  Tableau::Merged merged = tableau.merge(c, partner, partnerclass, row, rowclass, work.moved,
                                         list ? &work.step.rows : nullptr);
  if (!merged.changed) return;
  work.changed = true;
  if (listener) {
    bool partnerkept = partnervalue == merged.newvalue;
    tell(work, d, partnerkept ? partner : row, partnerkept ? row : partner, column,
         merged.oldvalue, merged.newvalue);
  }
  if (muststop(work)) {
    work.stopped = work.order == ChaseOrder::fastest;
    return;
  }
  for (int32_t movedrow : work.moved) refile(work, movedrow, column, merged.merged);
}

}  // namespace lossless
