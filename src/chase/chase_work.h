// The moving part of one chase, shared by the chase's units: the table of
// filed rows, what each order has still to do, and the steps both orders
// make alike. The orders themselves are in chase_passes.cpp (pass by pass)
// and chase_fast.cpp (the fastest).

#ifndef LOSSLESS_CHASE_CHASE_WORK_H_
#define LOSSLESS_CHASE_CHASE_WORK_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chase/chase.h"
#include "chase/chase_keys.h"
#include "chase/chase_plan.h"
#include "chase/tableau.h"

namespace lossless {

// A row to file for a dependency. With column >= 0, the row's cell there
// has just become of class columnclass, which saves looking it up while
// that class lives.
struct Filing {
  int32_t row;
  int32_t dependency;
  int32_t column;
  int32_t columnclass;
};

// A change the fastest order puts off: rows partner and row agree on the
// dependency's left side, and their cells in column are of two classes,
// most often neither distinguished. Most such classes have joined the
// distinguished one by the time nothing else is left to do.
struct PutOff {
  int32_t partner;
  int32_t row;
  int32_t column;
  int32_t dependency;  // the file's, as a step tells it
};

// A cell that has just joined the distinguished class.
struct Cell {
  int32_t row;
  int32_t column;
};

struct ChaseWork {
  ChaseWork(Tableau& tableau, ChasePlan plan, const ChaseOptions& options);

  Tableau& tableau;
  // Held here rather than referred to: it is read at every filing.
  const ChasePlan plan;
  const ChaseOptions& options;
  KeyTable keys;
  // The order now: pass by pass may hand over to the fastest.
  ChaseOrder order;
  bool changed = false;  // a change was made in the current pass
  // The chase ends here: a row is all distinguished, the chase is not to go
  // on to the fixpoint, and (pass by pass) the pair in hand is done.
  bool stopped = false;

  // The fastest order's work.
  std::vector<Filing> filings;  // the last first
  std::vector<Cell> newlydistinguished;
  // Per dependency, the spread that last looked at it (see chase_fast.cpp).
  std::vector<uint32_t> spreadseen;
  uint32_t spreadmark = 0;
  std::vector<PutOff> putoff;  // in the order put off
  // What the first stage (chasebyblocks) left, if it ran: the
  // distinguished cells by block of rows and column, a bit per row (laid
  // out in chase_blocks.cpp); and per dependency whether its group is
  // equal on every right column, all of them distinguished.
  std::vector<uint64_t> blocks;
  std::vector<bool> settled;

  // Pass by pass: per dependency, the rows to file for it when it is
  // taken next (ascending once sorted, repeats dropped).
  std::vector<std::vector<int32_t>> tofile;

  // Kept between uses for their memory: the key of the row being filed,
  // the rows whose cells the last merge moved, the change being told.
  std::vector<int32_t> key;
  std::vector<int32_t> moved;
  Step step;
};

// Files row under its key for dependency d, after its cell in column (if
// >= 0) has become of class columnclass. Returns the entry of the row
// filed there before, which agrees with row on d's left side, or null:
// also when one of row's left cells is alone in its class.
KeyEntry* file(ChaseWork& work, int32_t row, size_t d, int32_t column = -1,
               int32_t columnclass = -1);

// Whether the chase is to end: a row is all distinguished and the chase is
// not to go on to the fixpoint, the tableau's changes since its checkpoint
// are too many to note (a trial of ChaseFixpoint, then chased otherwise),
// or the listener has had enough. The fastest order ends at once; pass by
// pass, once the pair in hand is done.
inline bool muststop(const ChaseWork& work) {
  return (!work.options.full && work.tableau.fullrow() >= 0) || work.tableau.noteslost() ||
         (work.options.listener && work.options.listener->enough());
}

// Row agrees with the row of entry on d's left side: their right cells
// are made equal, in the fastest order those not put off. Pass by pass
// all of them, even when a row becomes all distinguished on the way.
void agree(ChaseWork& work, int32_t row, KeyEntry& entry, size_t d);

// Makes cells (partner, column) and (row, column), of classes partnerclass
// and rowclass as Tableau::classof gave them just now, equal for the
// file's dependency d, tells the listener, and refiles the rows whose cells
// moved; in the fastest order, stops the chase where it is to stop.
void apply(ChaseWork& work, size_t d, int32_t partner, int32_t partnerclass, int32_t row,
           int32_t rowclass, int32_t column);

// The pass-by-pass order from the start; it runs on in the fastest order
// when the listener asks.
void chasepassbypass(ChaseWork& work);

// The fastest order from the start.
void chasefastest(ChaseWork& work);

// The fastest order's first stage, on the tableau as built or as the pass
// order left it: the distinguished cells alone, by blocks of rows (see
// chase_blocks.cpp), to their own fixpoint or to a row all distinguished,
// where the chase is to stop there. Fills work.blocks and work.settled;
// every dependency's group is then to be fed. What it leaves to the
// row-by-row work (cells of shared classes) goes to work.filings and
// work.putoff. Does nothing where the rows cannot hold a bit per column
// or the cells are too many.
void chasebyblocks(ChaseWork& work);

// Dependency d's group as the first stage left it, ascending: the rows
// distinguished on its whole left side; or the first of them only.
std::vector<int32_t> blockgroup(const ChaseWork& work, size_t d, bool firstonly);

// The fastest order's work to its end: the fixpoint or the stop.
void finishfastest(ChaseWork& work);

// The fastest order on from its fixpoint, row just added: what the row
// sets off, to the new fixpoint or the stop.
void resumefastest(ChaseWork& work, int32_t row);

}  // namespace lossless

#endif  // LOSSLESS_CHASE_CHASE_WORK_H_
