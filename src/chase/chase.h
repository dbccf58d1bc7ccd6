// The chase of the tableau test, in either of its two orders, and what it
// tells a listener of the steps it makes.

#ifndef LOSSLESS_CHASE_CHASE_H_
#define LOSSLESS_CHASE_CHASE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "chase/input.h"
#include "chase/names.h"
#include "chase/tableau.h"

namespace lossless {

// One change the chase makes: rows newrow and oldrow agree on every left
// column of the dependency, and in column they hold newvalue and oldvalue
// (newvalue < oldvalue); oldvalue is replaced by newvalue throughout the
// column, in the cells of rows (ascending).
struct Step {
  size_t dependency = 0;  // index in the dependency list
  int32_t newrow = 0;
  int32_t oldrow = 0;
  int32_t column = 0;
  int32_t oldvalue = 0;
  int32_t newvalue = 0;
  std::vector<int32_t> rows;
};

// Told of the chase's progress. Steps come in the order the changes are
// made, each one justified by the tableau as it stands just before it.
class ChaseListener {
 public:
  virtual ~ChaseListener() = default;
  // Only when chasing pass by pass: before pass number (from 1).
  virtual void pass(size_t number) { (void)number; }
  virtual void step(const Step& step) = 0;
  // Asked before each row the pass order takes: false lets the chase go on
  // in the fastest order, which is then told once by reordered(), and no
  // pass follows.
  virtual bool inorder() const { return true; }
  virtual void reordered() {}
  // Whether the next step must list its rows; else they are left empty.
  virtual bool listrows() const { return true; }
  // Whether the listener only counts from here on, by applications (one
  // dependency to one pair of rows: the steps of one come one after
  // another, with the same dependency and rows); then the chase may tell
  // many at once by counted().
  virtual bool counting() const { return false; }
  virtual void counted(size_t applications) { (void)applications; }
  // Asked after each change (after a block of rows' changes, where the
  // chase works by blocks): true ends the chase there, the tableau as it
  // stands, at no fixpoint; the listener knows why it asked.
  virtual bool enough() const { return false; }
};

// The order of the chase's work. Its unit is one dependency applied to one
// pair of rows that agree on its left side, which makes their cells equal
// in every right column they differ on: one change (a Step) per column.
enum class ChaseOrder {
  // Pass by pass, the dependencies in file order, each taking the rows
  // whose agreement changed since it was last taken, rows ascending: the
  // order of a chase by hand.
  passbypass,
  // Whatever order reaches the end soonest.
  fastest,
};

struct ChaseOptions {
  ChaseOrder order = ChaseOrder::fastest;
  // Go on to the fixpoint even when some row is all DISTINGUISHED; else
  // stop, since such a row stays so and decides the verdict: in the
  // fastest order at once, pass by pass once the pair in hand is equal on
  // every right column, so that the tableau left is one that whole
  // applications lead to, whatever the order of the columns.
  bool full = false;
  ChaseListener* listener = nullptr;
  // The fastest order may first chase the distinguished cells alone, by
  // blocks of rows: the same fixpoint, reached by other steps. False keeps
  // it to the row-by-row work throughout.
  bool byblocks = true;
};

// The chase: while two rows agree on every left column of a dependency
// (its names that are attributes; one with none never applies) but not on
// a right column, the greater of their two symbols there is replaced by the
// smaller throughout that column. The fixpoint does not depend on the
// order of the work, and is the tableau that the pairwise chase reaches.
void chase(Tableau& tableau, const NameList& attributes,
           const std::vector<Dependency>& dependencies,
           const ChaseOptions& options = ChaseOptions());

struct DependencyColumns;

// The same chase, of dependencies made columns once by dependencycolumns
// (chase_plan.h): for chasing many tableaux over the same attributes, as
// the repair's trials do, without looking their names up each time.
void chase(Tableau& tableau, const std::vector<DependencyColumns>& columns,
           const ChaseOptions& options = ChaseOptions());

// A chase of a tableau to its fixpoint, kept with its work so that rows can
// be tried on it one at a time: a trial adds a row, chases on from the
// fixpoint at the cost of what that row changes, and takes it all back.
// The chase reaches one fixpoint whatever the order of its work, and the
// fixpoint of the first rows is a state that the chase of them with the
// new row can pass through; so a trial's verdict is that of a chase from
// scratch. The fastest order, with no listener of steps.
class ChaseFixpoint {
 public:
  // Chases tableau, listener (or null) counting and perhaps ending it.
  // A trial's notes hold up to notes units (see Tableau::noted), 0 for a
  // unit per 64 cells and 2^19 more (some 16 bytes a unit).
  ChaseFixpoint(Tableau tableau, const std::vector<DependencyColumns>& columns,
                ChaseListener* listener, size_t notes = 0);
  ~ChaseFixpoint();
  ChaseFixpoint(const ChaseFixpoint&) = delete;
  ChaseFixpoint& operator=(const ChaseFixpoint&) = delete;

  // The tableau between trials: where the first chase ended.
  const Tableau& tableau() const;
  // Whether that is the fixpoint: no row all distinguished, and not ended
  // by the listener. Trials need it.
  bool atfixpoint() const;

  // Adds a row for schema (columns ascending, distinct) and chases on, told
  // to listener, to a row all distinguished, the fixpoint or the
  // listener's end; returns the lowest row all distinguished there (the
  // new row is tableau().rows()), or -1. The tableau is then back at the
  // fixpoint: its changes taken back, or, where they were too many to
  // note, its rows chased again to it,
  // told to listener too; where the listener ended the trial or that
  // chase, there is no fixpoint (atfixpoint() is false).
  int32_t trial(const std::vector<int32_t>& schema, ChaseListener* listener);

  // The work of the last trial (or the one under way) beside its steps:
  // the tableau's noting of what it changed (Tableau::noted).
  size_t noted() const { return lost_ + (tableau_ ? tableau_->noted() : 0); }

 private:
  struct Kept;
  // Makes kept_ from tableau and chases it.
  void chasefirst(Tableau tableau, ChaseListener* listener);
  std::vector<DependencyColumns> columns_;
  std::unique_ptr<Kept> kept_;
  const Tableau* tableau_ = nullptr;  // kept_'s, asked at every change
  size_t lost_ = 0;  // the noting of a trial chased again from its rows
  size_t notes_;
};

}  // namespace lossless

#endif  // LOSSLESS_CHASE_CHASE_H_
