// The chase works on classes of cells (see Tableau) and looks only at what
// changed. Each dependency has a table from a row's left key (the classes
// of its left cells) to a row filed under that key (see KeyTable); a row
// is filed when its key may have changed, and meeting a row already filed
// under the same key means the two agree, so their right cells' classes
// are merged. A merge in column c changes the keys of the rows of the
// absorbed class only, and they are filed again for the dependencies with
// c on their left. A cell alone in its class agrees with nobody, so a row
// is filed only once none of its left cells is alone: at the start, the
// rows whose schema holds the whole left side. An entry notes which of its
// row's right cells are distinguished already.
//
// The fixpoint is the same in any order, but the time is not. The fast
// order works depth first: the dependencies' groups of schema rows are fed
// row by row, the last dependency first, each group's first row being one
// whose schema covers most of its right side, so that merges go into the
// distinguished class; merges of two non-distinguished classes wait until
// nothing else is left, since most are absorbed by then. A cell that joins
// the distinguished class is followed at once through the groups of
// distinguished keys (spread), the commonest work, without the general
// filing; what is not of that kind goes back to it. The pass order
// takes the dependencies in file order, each on the rows filed for it since
// it was last taken, ascending, as one chases by hand; asked to, it hands
// the rows it has still to take over to the fast order and ends that way.

#include "core/chase.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/chase_keys.h"

namespace lossless {

namespace {

std::vector<int32_t> columnsof(const NameList& side, const NameList& attributes) {
  std::vector<int32_t> cols;
  for (const std::string& name : side) {
    int32_t c = findcolumn(attributes, name);
    if (c >= 0) cols.push_back(c);
  }
  std::sort(cols.begin(), cols.end());
  cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
  return cols;
}

// A dependency's columns.
struct Columns {
  std::vector<int32_t> left;   // distinct
  std::vector<int32_t> right;  // distinct, none of them left
};

std::vector<Columns> columnsof(const std::vector<Dependency>& dependencies,
                               const NameList& attributes) {
  std::vector<Columns> all;
  all.reserve(dependencies.size());
  for (const Dependency& dep : dependencies) {
    Columns c;
    c.left = columnsof(dep.left, attributes);
    for (int32_t col : columnsof(dep.right, attributes)) {
      if (!std::binary_search(c.left.begin(), c.left.end(), col)) c.right.push_back(col);
    }
    all.push_back(std::move(c));
  }
  return all;
}

std::vector<size_t> leftlengths(const std::vector<Columns>& deps) {
  std::vector<size_t> lengths;
  for (const Columns& c : deps) lengths.push_back(c.left.size());
  return lengths;
}

class Engine {
 public:
  Engine(Tableau& t, const NameList& attributes,
         const std::vector<Dependency>& dependencies, const ChaseOptions& o);
  void fast();
  void inpasses();
  void run();

 private:
  // File row for dep, its cell in column col being of class cls; or, with
  // row -1, feed dep's group from position col.
  struct Work {
    int32_t row;
    int32_t dep;
    int32_t col;
    int32_t cls;
  };
  struct Pending {
    int32_t a, b, col, dep;
  };

  bool key(int32_t row, size_t d, int32_t col, int32_t cls, bool& distinguished);
  KeyEntry* file(int32_t row, size_t d, int32_t col = -1, int32_t cls = -1);
  void agree(int32_t row, KeyEntry& partner, size_t d);
  void apply(size_t d, int32_t a, int32_t x, int32_t b, int32_t y, int32_t col);
  void tell(size_t d, int32_t newrow, int32_t oldrow, int32_t col, int32_t oldvalue,
            int32_t newvalue);
  void refile(int32_t row, int32_t col, int32_t cls);
  void spread(int32_t row, int32_t col);
  bool usable(size_t d) const { return !deps_[d].left.empty() && !deps_[d].right.empty(); }
  const int32_t* rowsof(int32_t col) const { return colrows_.data() + colstart_[col]; }
  const int32_t* rowsend(int32_t col) const { return colrows_.data() + colstart_[col + 1]; }
  std::vector<int32_t> group(size_t d) const;

  Tableau& t_;
  const ChaseOptions& o_;
  std::vector<Columns> deps_;
  std::vector<std::vector<int32_t>> onleft_;  // per column: usable deps
  KeyTable keys_;
  std::vector<int32_t> roots_;     // key of the row being filed
  std::vector<int32_t> refile_;
  Step step_;
  bool inpasses_ = false;  // the order now: the pass order may become the fast one
  bool changed_ = false;
  bool stop_ = false;

  // The rows whose schema holds column c, ascending, for the columns of
  // the dependencies: colrows_[colstart_[c] .. colstart_[c + 1]).
  std::vector<size_t> colstart_;
  std::vector<int32_t> colrows_;

  std::vector<Work> stack_;
  // Fast order: cells (row, col) that have just become distinguished.
  std::vector<std::pair<int32_t, int32_t>> spread_;
  std::vector<Pending> waiting_;
  std::vector<std::vector<int32_t>> pending_;  // pass order: rows per dep
};

Engine::Engine(Tableau& t, const NameList& attributes,
               const std::vector<Dependency>& dependencies, const ChaseOptions& o)
    : t_(t), o_(o), deps_(columnsof(dependencies, attributes)), onleft_(t.cols()),
      keys_(t, leftlengths(deps_)), inpasses_(o.inpasses) {
  std::vector<bool> used(t.cols(), false);
  for (size_t d = 0; d < deps_.size(); ++d) {
    if (!usable(d)) continue;
    for (int32_t c : deps_[d].left) {
      onleft_[c].push_back(static_cast<int32_t>(d));
      used[c] = true;
    }
    for (int32_t c : deps_[d].right) used[c] = true;
  }
  colstart_.assign(t.cols() + 1, 0);
  for (size_t i = 0; i < t.rows(); ++i) {
    for (const int32_t* c = t.schemabegin(i); c != t.schemaend(i); ++c) {
      if (used[*c]) ++colstart_[*c + 1];
    }
  }
  for (size_t c = 0; c < t.cols(); ++c) colstart_[c + 1] += colstart_[c];
  colrows_.resize(colstart_[t.cols()]);
  std::vector<size_t> next(colstart_.begin(), colstart_.end() - 1);
  for (size_t i = 0; i < t.rows(); ++i) {
    for (const int32_t* c = t.schemabegin(i); c != t.schemaend(i); ++c) {
      if (used[*c]) colrows_[next[*c]++] = static_cast<int32_t>(i);
    }
  }
  stop_ = !o_.full && t_.fullrow() >= 0;
}

// The rows whose schema holds d's whole left side, ascending: the lists of
// its left columns intersected, walked in order rather than row by row.
std::vector<int32_t> Engine::group(size_t d) const {
  const std::vector<int32_t>& left = deps_[d].left;
  int32_t rarest = left[0];
  for (int32_t c : left) {
    if (rowsend(c) - rowsof(c) < rowsend(rarest) - rowsof(rarest)) rarest = c;
  }
  std::vector<int32_t> rows(rowsof(rarest), rowsend(rarest));
  for (int32_t c : left) {
    if (c == rarest) continue;
    std::vector<int32_t> both;
    std::set_intersection(rows.begin(), rows.end(), rowsof(c), rowsend(c),
                          std::back_inserter(both));
    rows.swap(both);
  }
  return rows;
}

// The classes of row's left cells for d into roots_; col's is cls if that
// is live. False when one of the cells is alone. Sets distinguished when
// all of them are.
bool Engine::key(int32_t row, size_t d, int32_t col, int32_t cls, bool& distinguished) {
  roots_.clear();
  distinguished = true;
  bool hint = col >= 0 && t_.live(cls);
  for (int32_t c : deps_[d].left) {
    int32_t k = hint && c == col ? cls
                                 : t_.classof(static_cast<size_t>(row), static_cast<size_t>(c));
    if (k < 0) return false;
    roots_.push_back(k);
    distinguished = distinguished && k == c;
  }
  return true;
}

// Files row under its key for dependency d. Returns the entry of the row
// found there before it, which agrees with it, or null.
KeyEntry* Engine::file(int32_t row, size_t d, int32_t col, int32_t cls) {
  bool distinguished;
  if (!key(row, d, col, cls, distinguished)) return nullptr;
  return distinguished ? keys_.filedistinguished(d, row) : keys_.file(d, roots_, row);
}

// Row agrees with the row of entry e on d's left side: their right cells
// are made equal. A distinguished cell stays so, which e remembers.
void Engine::agree(int32_t row, KeyEntry& e, size_t d) {
  const int32_t partner = e.row;
  const std::vector<int32_t>& right = deps_[d].right;
  for (size_t k = 0; k < right.size() && !stop_; ++k) {
    int32_t c = right[k];
    int32_t x = c;
    if (k >= 32 || !((e.known >> k) & 1)) {
      x = t_.classof(static_cast<size_t>(partner), static_cast<size_t>(c));
      if (x == c && k < 32) e.known |= uint32_t(1) << k;
    }
    int32_t y = t_.classof(static_cast<size_t>(row), static_cast<size_t>(c));
    if (x >= 0 && x == y) continue;
    if (!inpasses_ && x != c && y != c) {
      waiting_.push_back({partner, row, c, static_cast<int32_t>(d)});
      continue;
    }
    apply(d, partner, x, row, y, c);
  }
}

void Engine::apply(size_t d, int32_t a, int32_t x, int32_t b, int32_t y, int32_t col) {
  size_t c = static_cast<size_t>(col);
  if ((x == col && y < 0) || (y == col && x < 0)) {
    // The commonest change, made without the general merge: a cell alone
    // joins the distinguished class.
    if (y == col) {
      std::swap(a, b);
      std::swap(x, y);
    }
    t_.distinguishalone(b, c);
    changed_ = true;
    if (o_.listener) {
      step_.rows.assign(1, b);
      tell(d, a, b, col, b + 1, DISTINGUISHED);
    }
    if (!o_.full && t_.fullrow() >= 0) {
      stop_ = true;
      return;
    }
    refile(b, col, col);
    return;
  }
  int32_t va = t_.value(x, static_cast<size_t>(a));
  refile_.clear();
  bool list = o_.listener && o_.listener->listrows();
  if (!list) step_.rows.clear();
  Tableau::Merged m = t_.merge(c, a, x, b, y, refile_, list ? &step_.rows : nullptr);
  if (!m.changed) return;
  changed_ = true;
  if (o_.listener) {
    bool anew = va == m.newvalue;
    tell(d, anew ? a : b, anew ? b : a, col, m.oldvalue, m.newvalue);
  }
  if (!o_.full && t_.fullrow() >= 0) {
    stop_ = true;
    return;
  }
  for (int32_t row : refile_) refile(row, col, m.merged);
}

// Row's cell in column col is of class cls now: the row is filed again for
// the dependencies with col on the left, in the order's way.
void Engine::refile(int32_t row, int32_t col, int32_t cls) {
  size_t c = static_cast<size_t>(col);
  if (inpasses_) {
    for (int32_t d : onleft_[c]) pending_[static_cast<size_t>(d)].push_back(row);
  } else if (cls == col) {
    spread_.push_back({row, col});
  } else {
    for (int32_t d : onleft_[c]) stack_.push_back({row, d, col, cls});
  }
}

// The step just made, to the listener; step_.rows holds its rows.
void Engine::tell(size_t d, int32_t newrow, int32_t oldrow, int32_t col, int32_t oldvalue,
                  int32_t newvalue) {
  step_.dependency = d;
  step_.newrow = newrow;
  step_.oldrow = oldrow;
  step_.column = col;
  step_.oldvalue = oldvalue;
  step_.newvalue = newvalue;
  o_.listener->step(step_);
}

// Cell (row, col) has just become distinguished: row is filed at once for
// the dependencies with col on the left, where its other left cells are
// distinguished too, since it then meets their group of distinguished
// cells; where one of them is alone it meets nobody. The rest is left to
// the general filing.
void Engine::spread(int32_t row, int32_t col) {
  size_t r = static_cast<size_t>(row);
  for (int32_t d : onleft_[static_cast<size_t>(col)]) {
    if (stop_) return;
    bool distinguished = true, alone = false;
    for (int32_t c : deps_[static_cast<size_t>(d)].left) {
      int32_t k = c == col ? c : t_.classof(r, static_cast<size_t>(c));
      if (k == c) continue;
      distinguished = false;
      alone = k < 0;
      break;
    }
    if (alone) continue;
    if (!distinguished) {
      stack_.push_back({row, d, col, col});
      continue;
    }
    if (KeyEntry* g = keys_.filedistinguished(static_cast<size_t>(d), row)) {
      agree(row, *g, static_cast<size_t>(d));
    }
  }
}

void Engine::fast() {
  for (size_t d = 0; d < deps_.size(); ++d) {
    if (usable(d)) stack_.push_back({-1, static_cast<int32_t>(d), 0, 0});
  }
  run();
}

// The fast order's work to the fixpoint (or the first full row).
void Engine::run() {
  std::vector<std::vector<int32_t>> feeds(deps_.size());  // per dep: its group, while fed
  size_t next = 0;  // of waiting_
  while (!stop_) {
    if (!spread_.empty()) {
      std::pair<int32_t, int32_t> cell = spread_.back();
      spread_.pop_back();
      spread(cell.first, cell.second);
      continue;
    }
    if (stack_.empty()) {
      if (next == waiting_.size()) break;
      Pending p = waiting_[next++];
      size_t c = static_cast<size_t>(p.col);
      apply(static_cast<size_t>(p.dep), p.a, t_.classof(static_cast<size_t>(p.a), c), p.b,
            t_.classof(static_cast<size_t>(p.b), c), p.col);
      continue;
    }
    Work w = stack_.back();
    stack_.pop_back();
    size_t d = static_cast<size_t>(w.dep);
    if (w.row >= 0) {
      if (KeyEntry* e = file(w.row, d, w.col, w.cls)) agree(w.row, *e, d);
      continue;
    }
    std::vector<int32_t>& rows = feeds[d];
    if (w.col == 0) {
      rows = group(d);
      if (rows.empty()) continue;
      // The row whose schema holds most of the right side goes first: its
      // cells there are distinguished, and the others' join them.
      std::vector<int32_t> held(rows.size(), 0);
      for (int32_t c : deps_[d].right) {
        const int32_t* r = rowsof(c);
        for (size_t k = 0; k < rows.size(); ++k) {
          while (r != rowsend(c) && *r < rows[k]) ++r;
          if (r != rowsend(c) && *r == rows[k]) ++held[k];
        }
      }
      size_t best = static_cast<size_t>(std::max_element(held.begin(), held.end()) - held.begin());
      std::swap(rows[0], rows[best]);
      if (KeyEntry* e = file(rows[0], d)) agree(rows[0], *e, d);
      w.col = 1;
    }
    size_t pos = static_cast<size_t>(w.col);
    if (pos >= rows.size()) {
      rows = std::vector<int32_t>();
      continue;
    }
    stack_.push_back({-1, w.dep, static_cast<int32_t>(pos + 1), 0});
    stack_.push_back({rows[pos], w.dep, -1, -1});
  }
}

void Engine::inpasses() {
  pending_.resize(deps_.size());
  for (size_t d = 0; d < deps_.size(); ++d) {
    if (usable(d)) pending_[d] = group(d);
  }
  std::vector<int32_t> rows;
  for (size_t pass = 1; !stop_; ++pass) {
    if (o_.listener) o_.listener->pass(pass);
    changed_ = false;
    for (size_t d = 0; d < deps_.size() && !stop_; ++d) {
      rows.clear();
      rows.swap(pending_[d]);
      std::sort(rows.begin(), rows.end());
      rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
      for (size_t k = 0; k < rows.size() && !stop_; ++k) {
        // The rows are scattered over the tableau; what the next ones need
        // is fetched while this one is filed.
        if (k + 32 < rows.size()) t_.prefetch(static_cast<size_t>(rows[k + 32]), 0);
        if (k + 16 < rows.size()) t_.prefetch(static_cast<size_t>(rows[k + 16]), 1);
        if (o_.listener && !o_.listener->inorder()) {
          // The rows waiting for every dependency are the fast order's
          // work: the table of filed rows serves both orders alike.
          for (size_t rest = k; rest < rows.size(); ++rest) {
            stack_.push_back({rows[rest], static_cast<int32_t>(d), -1, -1});
          }
          for (size_t other = 0; other < deps_.size(); ++other) {
            for (int32_t row : pending_[other]) {
              stack_.push_back({row, static_cast<int32_t>(other), -1, -1});
            }
          }
          inpasses_ = false;
          o_.listener->reordered();
          run();
          return;
        }
        int32_t r = rows[k];
        KeyEntry* e = file(r, d);
        if (!e) continue;
        agree(r, *e, d);
        // By hand, a row is compared with the first row of its group; the
        // two now agree on the right side too, so e's notes still hold.
        if (r < e->row) e->row = r;
      }
    }
    if (!changed_) break;
  }
}

}  // namespace

void chase(Tableau& tableau, const NameList& attributes,
           const std::vector<Dependency>& dependencies, const ChaseOptions& options) {
  Engine engine(tableau, attributes, dependencies, options);
  if (options.inpasses) {
    engine.inpasses();
  } else {
    engine.fast();
  }
}

}  // namespace lossless
