// The pass-by-pass order, as one chases by hand: each pass takes the
// dependencies in file order, each on the rows filed for it since it was
// last taken, ascending; the first pass takes each dependency's group. A
// pass that changes nothing ends the chase. Asked to, it hands the rows it
// has still to take over to the fastest order, which ends the chase.

#include "chase/chase_work.h"

#include <algorithm>

namespace lossless {

namespace {

// What is left to take, from row k of rows (dependency d's in this pass)
// on, becomes the fastest order's work: the table of filed rows serves
// both orders alike, and the rows wait in work.tofile as the fastest
// order takes them (finishfastest).
void handover(ChaseWork& work, size_t d, const std::vector<int32_t>& rows, size_t k) {
  work.tofile[d].insert(work.tofile[d].end(), rows.begin() + static_cast<std::ptrdiff_t>(k),
                        rows.end());
  work.order = ChaseOrder::fastest;
  work.options.listener->reordered();
}

}  // namespace

void chasepassbypass(ChaseWork& work) {
  const size_t count = work.plan.dependencies.size();
  ChaseListener* listener = work.options.listener;
  work.tofile.resize(count);
  for (size_t d = 0; d < count; ++d) {
    if (canapply(work.plan, d)) work.tofile[d] = group(work.plan, d);
  }
  std::vector<int32_t> rows;
  for (size_t pass = 1; !work.stopped; ++pass) {
    if (listener) listener->pass(pass);
    work.changed = false;
    for (size_t d = 0; d < count && !work.stopped; ++d) {
      rows.clear();
      rows.swap(work.tofile[d]);
      if (work.plan.repeats[d]) continue;
      std::sort(rows.begin(), rows.end());
      rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
      for (size_t k = 0; k < rows.size() && !work.stopped; ++k) {
        // The rows are scattered over the tableau; what the next ones need
        // is fetched while this one is filed.
        if (k + 32 < rows.size()) work.tableau.prefetch(static_cast<size_t>(rows[k + 32]), 0);
        if (k + 16 < rows.size()) work.tableau.prefetch(static_cast<size_t>(rows[k + 16]), 1);
        if (listener && !listener->inorder()) {
          handover(work, d, rows, k);
          finishfastest(work);
          return;
        }
        int32_t row = rows[k];
        KeyEntry* entry = file(work, row, d);
        if (!entry) continue;
        agree(work, row, *entry, d);
        // The stop waits for the pair's last right column: the tableau left
        // is then the same whichever of the columns made a row all
        // distinguished, as a chase by hand leaves it.
        work.stopped = muststop(work);
        // By hand, a row is compared with the first row of its group; the
        // two now agree on the right side too, so the entry's notes still
        // hold.
        if (row < entry->row) entry->row = row;
      }
    }
    if (!work.changed) break;
  }
}

}  // namespace lossless
