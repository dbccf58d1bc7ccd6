// The chase works on classes of cells (see Tableau) and looks only at what
// changed. Each dependency has a table from a row's left key (the classes
// of its left cells) to a row filed under that key (see KeyTable); a row
// is filed when its key may have changed, and meeting a row already filed
// under the same key means the two agree, so their right cells' classes
// are merged. A merge in column c changes the keys of the rows of the
// absorbed class only, and they are filed again for the dependencies with
// c on their left. A cell alone in its class agrees with nobody, so a row
// is filed only once none of its left cells is alone: at the start, the
// rows whose schema holds the whole left side (the dependency's group).
// An entry notes which of its row's right cells are distinguished already.
//
// What is fixed per input is the plan (chase_plan.h); what moves is the
// work (chase_work.h), which the two orders share. The fixpoint is the same
// in either order, but the time is not: the verdict takes the fastest
// (chase_fast.cpp), which first chases the distinguished cells alone by
// blocks of rows (chase_blocks.cpp), the explanation the pass-by-pass
// (chase_passes.cpp).

#include "chase/chase.h"

#include "chase/chase_work.h"

#include <utility>

namespace lossless {

namespace {

// Whether the first pass would take a row: some dependency that can apply
// has a group.
bool firstpasstakes(const ChasePlan& plan) {
  for (size_t d = 0; d < plan.dependencies.size(); ++d) {
    if (canapply(plan, d) && !group(plan, d).empty()) return true;
  }
  return false;
}

// The chase of chase(), from the dependencies as columns.
void chasecolumns(Tableau& tableau, std::vector<DependencyColumns> columns,
                  const ChaseOptions& options) {
  ChaseListener* listener = options.listener;
  if (options.order == ChaseOrder::passbypass && listener && !listener->inorder() &&
      (options.full || tableau.fullrow() < 0)) {
    // A listener that wants no step in the pass order from the start gets
    // the fastest order from the start, as the first pass leaving the
    // order at its first row, and with it the work by blocks of rows.
    // Joining keeps the left sides, so the joined plan tells whether a
    // group is there to take.
    ChasePlan plan = makechaseplan(tableau, std::move(columns), true);
    listener->pass(1);
    if (!firstpasstakes(plan)) return;
    listener->reordered();
    ChaseOptions fastest = options;
    fastest.order = ChaseOrder::fastest;
    ChaseWork work(tableau, std::move(plan), fastest);
    chasefastest(work);
    return;
  }
  // Pass by pass each dependency is taken in turn; in the fastest order
  // those of one left side are one.
  bool joined = options.order == ChaseOrder::fastest;
  ChaseWork work(tableau, makechaseplan(tableau, std::move(columns), joined), options);
  if (options.order == ChaseOrder::passbypass) {
    chasepassbypass(work);
  } else {
    chasefastest(work);
  }
}

}  // namespace

void chase(Tableau& tableau, const NameList& attributes,
           const std::vector<Dependency>& dependencies, const ChaseOptions& options) {
  chasecolumns(tableau, dependencycolumns(attributes, dependencies), options);
}

void chase(Tableau& tableau, const std::vector<DependencyColumns>& columns,
           const ChaseOptions& options) {
  chasecolumns(tableau, columns, options);
}

struct ChaseFixpoint::Kept {
  Tableau tableau;
  ChaseOptions options;
  ChaseWork work;
  bool atfixpoint = false;
  Kept(Tableau t, const std::vector<DependencyColumns>& columns, ChaseListener* listener)
      : tableau(std::move(t)), options(withlistener(listener)),
        work(tableau, makechaseplan(tableau, columns, true), options) {}
  static ChaseOptions withlistener(ChaseListener* listener) {
    ChaseOptions options;
    options.listener = listener;
    return options;
  }
};

ChaseFixpoint::ChaseFixpoint(Tableau tableau, const std::vector<DependencyColumns>& columns,
                             ChaseListener* listener, size_t notes)
    : columns_(columns), notes_(notes) {
  if (notes_ == 0) notes_ = (size_t(1) << 19) + tableau.rows() * tableau.cols() / 64;
  chasefirst(std::move(tableau), listener);
}

ChaseFixpoint::~ChaseFixpoint() = default;

void ChaseFixpoint::chasefirst(Tableau tableau, ChaseListener* listener) {
  kept_.reset();
  tableau_ = nullptr;
  kept_ = std::make_unique<Kept>(std::move(tableau), columns_, listener);
  tableau_ = &kept_->tableau;
  chasefastest(kept_->work);
  // What was left to do is done: its lists' memory goes back.
  kept_->work.putoff = std::vector<PutOff>();
  kept_->work.filings = std::vector<Filing>();
  kept_->work.newlydistinguished = std::vector<Cell>();
  kept_->atfixpoint = kept_->tableau.fullrow() < 0 && !(listener && listener->enough());
  kept_->options.listener = nullptr;
}

const Tableau& ChaseFixpoint::tableau() const { return kept_->tableau; }

bool ChaseFixpoint::atfixpoint() const { return kept_->atfixpoint; }


namespace {

template <typename T>
void shrinklist(std::vector<T>& list) {
  if (list.capacity() > (size_t(1) << 16)) {
    list = std::vector<T>();
  } else {
    list.clear();
  }
}

}  // namespace

int32_t ChaseFixpoint::trial(const std::vector<int32_t>& schema, ChaseListener* listener) {
  Kept& k = *kept_;
  if (!k.atfixpoint) return k.tableau.fullrow();
  const size_t rows = k.tableau.rows();
  const size_t cols = k.tableau.cols();
  lost_ = 0;
  k.tableau.checkpoint(notes_);
  k.work.keys.checkpoint();
  k.tableau.addrow(schema);
  // The chase ends itself once the changes are too many to note.
  k.options.listener = listener;
  resumefastest(k.work, static_cast<int32_t>(rows));
  int32_t full = k.tableau.fullrow();
  k.options.listener = nullptr;
  // The lists' memory goes back where it is large; small, it is kept for
  // the next trial, which would grow it again.
  shrinklist(k.work.filings);
  shrinklist(k.work.newlydistinguished);
  shrinklist(k.work.putoff);
  if (k.tableau.rollback()) {
    k.work.keys.rollback();
    k.work.stopped = false;
    return full;
  }
  // Too much changed to be noted: the trial is a chase from scratch of the
  // rows with the new one, then the first rows are chased again to their
  // fixpoint, one tableau at a time; each counts its size.
  std::vector<std::vector<int32_t>> schemas(rows + 1);
  size_t size = 0;
  for (size_t i = 0; i <= rows; ++i) {
    schemas[i].assign(k.tableau.schemabegin(i), k.tableau.schemaend(i));
    size += schemas[i].size() + 1;
  }
  for (const DependencyColumns& d : columns_) size += d.left.size() + d.right.size();
  lost_ = k.tableau.noted() + 2 * (size + cols);
  kept_.reset();
  tableau_ = nullptr;
  {
    Tableau scratch(schemas, cols);
    ChaseOptions options;
    options.listener = listener;
    chase(scratch, columns_, options);
    full = scratch.fullrow();
  }
  schemas.pop_back();
  if (listener && listener->enough()) {
    // Ended by the listener, which wants no more: no fixpoint is made.
    kept_ = std::make_unique<Kept>(Tableau(schemas, cols), columns_, nullptr);
    tableau_ = &kept_->tableau;
    return -1;
  }
  chasefirst(Tableau(schemas, cols), listener);
  return full;
}

}  // namespace lossless
