// The exercise's checks, each the core's own: preservation, the two-schema
// rule, the keys and the repair, the minimal cover, the normal forms and
// the two decompositions, over the input as the chase reads it.

#include "explain/checks.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chase/chase.h"
#include "checks/closure.h"
#include "checks/columns.h"
#include "checks/minimalrepairs.h"
#include "chase/tableau.h"
#include "explain/explain.h"

namespace lossless {

namespace {

// Sorts sets of columns by size, then by their columns' shown positions,
// as a textbook lists keys.
void sortsets(std::vector<std::vector<int32_t>>& sets, const std::vector<size_t>& position) {
  auto shown = [&position](std::vector<int32_t> set) {
    std::vector<size_t> places;
    for (int32_t c : set) places.push_back(position[static_cast<size_t>(c)]);
    std::sort(places.begin(), places.end());
    return places;
  };
  std::vector<std::pair<std::vector<size_t>, size_t>> keyed;
  for (size_t k = 0; k < sets.size(); ++k) keyed.emplace_back(shown(sets[k]), k);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first.size() != b.first.size()) return a.first.size() < b.first.size();
    return a.first < b.first;
  });
  std::vector<std::vector<int32_t>> sorted;
  for (auto& k : keyed) sorted.push_back(std::move(sets[k.second]));
  sets = std::move(sorted);
}

// The columns of a closure (each once), ascending: one nearly all the
// columns is ordered by a pass over them, not sorted. inplus is all 0, one
// per column, and is left so.
std::vector<int32_t> ascending(std::vector<int32_t> closure, std::vector<uint8_t>& inplus) {
  if (closure.size() < inplus.size() / 16) {
    std::sort(closure.begin(), closure.end());
    return closure;
  }
  for (int32_t c : closure) inplus[static_cast<size_t>(c)] = 1;
  closure.clear();
  for (size_t c = 0; c < inplus.size(); ++c) {
    if (!inplus[c]) continue;
    closure.push_back(static_cast<int32_t>(c));
    inplus[c] = 0;
  }
  return closure;
}

// The order of the explanation's own chase, by default: pass by pass while
// the step lines are shown (each application to a pair of rows one line),
// to the end when the tableau is printable, then the fastest order.
class ExplainedOrder : public ChaseListener {
 public:
  explicit ExplainedOrder(bool printable) : printable_(printable) {}
  void step(const Step& s) override {
    if (lines_ == 0 || s.dependency != dependency_ || s.newrow != newrow_ || s.oldrow != oldrow_) {
      ++lines_;
    }
    dependency_ = s.dependency;
    newrow_ = s.newrow;
    oldrow_ = s.oldrow;
  }
  bool inorder() const override { return printable_ || lines_ < ExplainOptions().steps; }
  bool listrows() const override { return false; }

 private:
  bool printable_;
  size_t lines_ = 0;
  size_t dependency_ = 0;
  int32_t newrow_ = 0, oldrow_ = 0;
};

}  // namespace

Checks gatherchecks(const Input& input, bool lossless, const Sections& sections,
                    const std::vector<int32_t>& order, bool inputlines) {
  Checks e;
  if (!sections.preservation && !sections.rule && !sections.keys && !sections.repair &&
      !sections.cover && !sections.normalforms && !sections.synthesis && !sections.bcnf) {
    return e;
  }
  ColumnInput columns = columninput(input);
  std::vector<size_t> position(columns.columns, 0);
  for (size_t p = 0; p < order.size(); ++p) position[static_cast<size_t>(order[p])] = p;
  if (sections.preservation) {
    e.preservation = checkpreservation(columns);
    e.preservationdone = true;
  }
  if (sections.rule) {
    e.rule = twoschemarule(columns);
    e.ruledone = true;
  }
  // The repair tells whether a schema already holds a key and starts from
  // the first key; the normal forms and the synthesis need the keys, the
  // synthesis the cover, whether or not their own sections are asked for.
  if (sections.keys || sections.repair || sections.normalforms || sections.synthesis) {
    e.keys = findkeys(columns);
    sortsets(e.keys.keys, position);
    // Why each key is one: without any one of its columns the closure
    // falls short of R.
    ClosureIndex index(columns);
    std::vector<uint8_t> inplus(columns.columns, 0);
    for (size_t k = 0; sections.keys && k < e.keys.keys.size() && k < KEYREASONS; ++k) {
      const std::vector<int32_t>& key = e.keys.keys[k];
      e.keyparts.emplace_back();
      for (size_t drop = 0; drop < key.size() && drop < KEYPARTS; ++drop) {
        std::vector<int32_t> part;
        for (size_t i = 0; i < key.size(); ++i) {
          if (i != drop) part.push_back(key[i]);
        }
        std::vector<int32_t> plus = index.close(part.data(), part.data() + part.size());
        e.keyparts.back().push_back(ascending(plus, inplus));
      }
    }
    e.keysdone = sections.keys;
  }
  if (sections.repair) {
    // A lossless decomposition needs none, and its chase is already known.
    // The first key is the keys' own, found above.
    RepairOptions options;
    if (!e.keys.keys.empty()) options.key = &e.keys.keys.front();
    if (!lossless) e.repair = findrepair(input, columns, options);
    if (e.repair.possible) {
      // The row is the one the explanation of the repaired input names:
      // its chase, pass by pass, with the schema as a last line.
      Input repaired = input;
      repaired.decomposition.emplace_back();
      for (int32_t c : e.repair.schema) {
        repaired.decomposition.back().push_back(input.attributes[static_cast<size_t>(c)]);
      }
      Tableau tableau = buildtableau(repaired.decomposition, repaired.attributes);
      bool printable = tableau.rows() <= MAXROWS && tableau.cols() <= MAXCOLS;
      ExplainedOrder order(printable);
      ChaseOptions o;
      o.order = ChaseOrder::passbypass;
      o.listener = &order;
      chase(tableau, repaired.attributes, repaired.dependencies, o);
      e.repairedrow = tableau.fullrow();
      e.repair.fullrow = e.repairedrow;
      MinimalRepairs all = findminimalrepairs(input, columns);
      e.othersknown = all.complete;
      for (std::vector<int32_t>& s : all.schemas) {
        if (s != e.repair.schema) e.otherrepairs.push_back(std::move(s));
      }
      sortsets(e.otherrepairs, position);
    }
    e.repairdone = true;
  }
  if (sections.cover || sections.synthesis) {
    e.cover = minimalcover(columns);
    e.coverdone = sections.cover;
  }
  if (sections.normalforms) {
    e.normalforms = normalforms(columns, e.keys);
    e.normalformsdone = true;
  }
  if (sections.synthesis) {
    e.synthesis = synthesize(input, columns, e.cover, e.keys);
    e.synthesisdone = true;
  }
  if (sections.bcnf) {
    e.bcnf = bcnfdecompose(input, columns);
    e.bcnfdone = true;
  }
  if (inputlines && (sections.synthesis || sections.bcnf)) {
    for (std::string_view n : input.attributes) e.inputnames.emplace_back(n);
    for (const Dependency& d : input.dependencies) {
      std::string line;
      for (size_t k = 0; k < d.left.size(); ++k) {
        if (k) line += ',';
        line += d.left[k].empty() ? " " : std::string(d.left[k]);
      }
      line += "->";
      for (size_t k = 0; k < d.right.size(); ++k) {
        if (k) line += ',';
        line += d.right[k].empty() ? " " : std::string(d.right[k]);
      }
      e.inputlines.push_back(line);
    }
  }
  for (const ColumnDependency& d : columns.dependencies) {
    std::vector<int32_t> right;
    for (std::string_view name : input.dependencies[d.index].right) {
      int32_t c = findcolumn(input.attributes, name);
      if (c >= 0) right.push_back(c);
    }
    std::sort(right.begin(), right.end());
    right.erase(std::unique(right.begin(), right.end()), right.end());
    e.rights.push_back(right);
  }
  e.rights.shrink();
  e.schemas = columns.schemas;
  e.distinct = columns.distinct;
  e.leftout = std::move(columns.leftout);
  e.dependencies = std::move(columns.dependencies);
  return e;
}

}  // namespace lossless
