// A repair for a lossy decomposition: a schema S whose addition makes it
// lossless, and minimal (no column of S can be left out), found by the
// chase itself: S starts as every column, which makes a row all
// distinguished at once, and each column whose removal keeps the
// decomposition with S lossless is dropped.

#ifndef LOSSLESS_CHECKS_REPAIR_H_
#define LOSSLESS_CHECKS_REPAIR_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/columns.h"
#include "chase/input.h"

namespace lossless {

struct RepairOptions {
  // The bound on the work: the first chase's size (its tableau's rows,
  // schemas' columns and columns, its plan: per left column of a
  // dependency, the rows that hold it) and changes; per trial, its row
  // (S's columns and the dependencies' columns) and its changes, each
  // cell they move counted (see Tableau::noted), and a tableau's size
  // where a trial is chased from scratch; and the closures that find the
  // first key when it is not given. Whether S is a key has a bound of its
  // own, of the same size, in closure units.
  // It is counted as the work is done: a trial is ended by the change
  // that passes it (and not begun when its row alone would), and S is
  // then left as found so far. The first chase, which tells whether a
  // repair is needed, is always made to its end, and counts beside the
  // bound (Repair::work holds it too). Inputs of up to 1,000 schemas, 30
  // attributes and 100 dependencies stay well within.
  size_t work = 15000000;
  // The first key of the relation (findkeys' KeySearch::keys[0]) when
  // already found, which S first loses the columns outside of; else it
  // is found here, within the bound.
  const std::vector<int32_t>* key = nullptr;
};

struct Repair {
  bool needed = false;    // the decomposition is lossy
  bool possible = false;  // needed, and there is an attribute (with none no
                          // schema makes a row all distinguished)
  std::vector<int32_t> schema;  // S, ascending, when possible
  // Every column of S was tried and is needed: without it the
  // decomposition with S is lossy. (A column kept was needed beside a
  // larger S, so beside S too: a larger added schema never makes a
  // lossless decomposition lossy.) False when the bound came first.
  bool minimal = false;
  // A row all distinguished where the chase of the decomposition with S
  // added stops (schemas with equal columns chased once): a row of
  // Input::decomposition, the first of its equal ones, or
  // Input::decomposition.size() for S itself. -1 when not possible.
  int32_t fullrow = -1;
  bool superkey = false;   // S's closure is every column
  bool keydecided = false; // whether key is known: its closures stayed
                           // within the bound (of closure units)
  bool key = false;        // a superkey none of whose columns can be left out
  size_t chases = 0;       // the chases run
  size_t work = 0;         // the work done, in the units of the bound
};

// The repair of input (columns is columninput(input)). The decomposition
// is chased once to its fixpoint to see whether it is lossy; a trial adds
// S's row to that fixpoint and chases on from there (ChaseFixpoint); a trial
// drops a block of columns (at first every column outside a key of the
// relation, then halves of what could not go at once), so that columns
// that can all go cost one chase.
Repair findrepair(const Input& input, const ColumnInput& columns,
                  const RepairOptions& options = RepairOptions());

}  // namespace lossless

#endif  // LOSSLESS_CHECKS_REPAIR_H_
