// The minimal cover, step by step.

#include "design/cover.h"

#include <algorithm>
#include <map>

#include "checks/closure.h"

namespace lossless {

namespace {

// Closures under the single-column dependencies still kept, grouped by
// left side so that a closure costs the size of the grouped set and not
// that of every split dependency (a line X->A1..An split into n is one
// group): the test of redundancy, one dependency left out per call.
class GroupClosure {
 public:
  GroupClosure(const std::vector<CoverDependency>& units, size_t columns)
      : units_(units), groupof_(units.size(), 0), alive_(units.size(), 1),
        reached_(columns, 0) {
    // Equal left sides are mostly one shared vector: compared by their
    // place first, by their columns only when two vectors are distinct.
    std::map<const std::vector<int32_t>*, size_t> byplace;
    std::map<std::vector<int32_t>, size_t> groupnumber;
    for (size_t d = 0; d < units.size(); ++d) {
      const std::vector<int32_t>* left = units[d].left.get();
      auto place = byplace.find(left);
      if (place != byplace.end()) {
        groupof_[d] = place->second;
        members_[place->second].push_back(d);
        continue;
      }
      auto it = groupnumber.emplace(*left, lefts_.size()).first;
      byplace.emplace(left, it->second);
      if (it->second == lefts_.size()) {
        lefts_.push_back(left);
        members_.emplace_back();
      }
      groupof_[d] = it->second;
      members_[it->second].push_back(d);
    }
    missing_.assign(lefts_.size(), 0);
    start_.assign(columns + 1, 0);
    for (const std::vector<int32_t>* left : lefts_) {
      for (int32_t c : *left) ++start_[static_cast<size_t>(c) + 1];
    }
    for (size_t c = 0; c < columns; ++c) start_[c + 1] += start_[c];
    users_.resize(start_[columns]);
    std::vector<size_t> fill(start_.begin(), start_.end() - 1);
    for (size_t g = 0; g < lefts_.size(); ++g) {
      for (int32_t c : *lefts_[g]) users_[fill[static_cast<size_t>(c)]++] = g;
    }
  }

  void drop(size_t unit) { alive_[unit] = 0; }
  // The same number for units of equal left sides.
  size_t group(size_t unit) const { return groupof_[unit]; }
  bool alive(size_t unit) const { return alive_[unit] != 0; }

  // Whether units[unit].right follows from its left side under the live
  // dependencies but unit itself; with closure, then the whole closure
  // that shows it, ascending.
  bool follows(size_t unit, std::vector<int32_t>* closure) {
    const CoverDependency& u = units_[unit];
    const int32_t wanted = u.right;
    for (int32_t c : *u.left) reach(c);
    bool found = reached_[static_cast<size_t>(wanted)] != 0;
    for (size_t next = 0; next < result_.size() && (closure || !found); ++next) {
      size_t c = static_cast<size_t>(result_[next]);
      work_ += 1 + start_[c + 1] - start_[c];
      for (size_t k = start_[c]; k < start_[c + 1]; ++k) {
        size_t g = users_[k];
        if (missing_[g] == 0) {
          missing_[g] = static_cast<int32_t>(lefts_[g]->size());
          touched_.push_back(g);
        }
        if (--missing_[g] != 0) continue;
        missing_[g] = -1;  // applied: never counted again in this closure
        work_ += members_[g].size();
        for (size_t d : members_[g]) {
          if (!alive_[d] || d == unit) continue;
          reach(units_[d].right);
        }
      }
      found = reached_[static_cast<size_t>(wanted)] != 0;
    }
    if (closure && found) {
      *closure = result_;
      std::sort(closure->begin(), closure->end());
    }
    for (int32_t c : result_) reached_[static_cast<size_t>(c)] = 0;
    for (size_t g : touched_) missing_[g] = 0;
    result_.clear();
    touched_.clear();
    return found;
  }

  size_t work() const { return work_; }

 private:
  void reach(int32_t c) {
    if (reached_[static_cast<size_t>(c)]) return;
    reached_[static_cast<size_t>(c)] = 1;
    result_.push_back(c);
  }

  const std::vector<CoverDependency>& units_;
  std::vector<const std::vector<int32_t>*> lefts_;  // per group
  std::vector<std::vector<size_t>> members_;        // per group: its units
  std::vector<size_t> groupof_;
  std::vector<size_t> start_;     // users of column c: users_[start_[c]..]
  std::vector<size_t> users_;
  std::vector<int32_t> missing_;  // per group; 0: not touched in this closure
  std::vector<size_t> touched_;
  std::vector<uint8_t> alive_;
  std::vector<uint8_t> reached_;
  std::vector<int32_t> result_;
  size_t work_ = 0;
};

// The extraneous left columns of the units of one line, which all start
// from the line's left side: a column's test is one closure for every
// unit whose left side is still the same, the units parting only where
// the closure holds the right side of some and not of others. Each unit's
// steps are those it would take alone, in the same order.
class LeftReduction {
 public:
  LeftReduction(ClosureIndex& index, const CoverOptions& options, MinimalCover& out)
      : index_(index), options_(options), out_(out) {}

  // Reduces units[first, last), all of one line.
  void line(std::vector<CoverDependency>& units, size_t first, size_t last) {
    steps_.assign(last - first, {});
    closures_.clear();
    closurecolumns_ = 0;
    std::vector<size_t> all;
    for (size_t d = first; d < last; ++d) all.push_back(d);
    first_ = first;
    reduce(units, std::move(all), units[first].left, 0);
    for (std::vector<LineStep>& s : steps_) {
      for (LineStep& step : s) {
        if (step.closure != SIZE_MAX && out_.steps.size() < options_.closureskept) {
          step.step.closure = closures_[step.closure];
        }
        out_.steps.push_back(std::move(step.step));
      }
    }
  }

 private:
  struct LineStep {
    CoverStep step;
    size_t closure = SIZE_MAX;  // in closures_, or none kept
  };

  // The units of group, whose left side is left, tested from left[k] on.
  void reduce(std::vector<CoverDependency>& units, std::vector<size_t> group, CoverLeft left,
              size_t k) {
    while (k < left->size() && left->size() > 1) {
      if (index_.work() > options_.work) {
        out_.complete = false;
        break;
      }
      std::vector<int32_t> rest = *left;
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
      const std::vector<int32_t>& c = index_.close(rest.data(), rest.data() + rest.size());
      CoverLeft shorter;
      std::vector<size_t> removes, keeps;
      for (size_t d : group) (index_.contains(units[d].right) ? removes : keeps).push_back(d);
      if (!removes.empty()) {
        // Only the first steps are told with their closure: keep no more
        // than those could need.
        size_t kept = SIZE_MAX;
        if (out_.steps.size() < options_.closureskept && closurecolumns_ < CLOSURECOLUMNS) {
          kept = closures_.size();
          closures_.push_back(c);
          std::sort(closures_.back().begin(), closures_.back().end());
          closurecolumns_ += c.size();
        }
        shorter = std::make_shared<const std::vector<int32_t>>(std::move(rest));
        for (size_t d : removes) {
          steps_[d - first_].push_back(
              {{CoverStep::Kind::extraneous, units[d].line, left, units[d].right, (*left)[k], {}},
               kept});
          units[d].left = shorter;
        }
      }
      if (!keeps.empty() && !removes.empty()) reduce(units, std::move(keeps), left, k + 1);
      if (removes.empty()) {
        ++k;
      } else {
        group = std::move(removes);
        left = std::move(shorter);
      }
    }
  }

  // The columns of the closures kept for one line at most.
  static const size_t CLOSURECOLUMNS = 1 << 22;

  ClosureIndex& index_;
  const CoverOptions& options_;
  MinimalCover& out_;
  std::vector<std::vector<LineStep>> steps_;     // per unit of the line
  std::vector<std::vector<int32_t>> closures_;  // of this line's steps, ascending
  size_t closurecolumns_ = 0;
  size_t first_ = 0;
};

}  // namespace

MinimalCover minimalcover(const ColumnInput& input, const CoverOptions& options) {
  MinimalCover out;
  // Most often at most a step per line: room for that from the start, as
  // steps grown by doubling would keep up to as much again spare (and
  // room not used is never touched).
  out.steps.reserve(input.dependencies.size());
  std::vector<CoverDependency> units;
  units.reserve(input.dependencies.size());
  for (const ColumnDependency& d : input.dependencies) {
    if (d.right.empty()) {
      out.steps.push_back({CoverStep::Kind::trivial, d.index,
                           std::make_shared<const std::vector<int32_t>>(d.left), -1, -1, {}});
      continue;
    }
    CoverLeft left = std::make_shared<const std::vector<int32_t>>(d.left);
    for (int32_t r : d.right) units.push_back({left, r, d.index});
  }

  // Extraneous left columns. Replacing X->A by (X-B)->A when A is in
  // (X-B)+ keeps the set equivalent, so every closure of this step may be
  // taken under the input's own dependencies.
  ClosureIndex index(input);
  LeftReduction reduction(index, options, out);
  for (size_t first = 0; first < units.size() && out.complete;) {
    size_t last = first + 1;
    while (last < units.size() && units[last].line == units[first].line) ++last;
    reduction.line(units, first, last);
    first = last;
  }

  // Repeats first, so that no dependency is found redundant by its twin
  // alone; then the redundant ones, each tested against those still kept.
  GroupClosure groups(units, input.columns);
  std::map<std::pair<size_t, int32_t>, size_t> seen;
  for (size_t d = 0; d < units.size(); ++d) {
    const CoverDependency& u = units[d];
    if (seen.emplace(std::make_pair(groups.group(d), u.right), d).second) continue;
    out.steps.push_back({CoverStep::Kind::repeated, u.line, u.left, u.right, -1, {}});
    groups.drop(d);
  }
  for (size_t d = 0; d < units.size(); ++d) {
    const CoverDependency& u = units[d];
    if (!groups.alive(d)) continue;
    if (!out.complete || index.work() + groups.work() > options.work) {
      out.complete = false;
      break;
    }
    if (!groups.follows(d, nullptr)) continue;
    CoverStep step{CoverStep::Kind::redundant, u.line, u.left, u.right, -1, {}};
    if (out.steps.size() < options.closureskept) groups.follows(d, &step.closure);
    out.steps.push_back(std::move(step));
    groups.drop(d);
  }
  for (size_t d = 0; d < units.size(); ++d) {
    if (groups.alive(d)) out.dependencies.push_back(units[d]);
  }
  out.work = index.work() + groups.work();
  return out;
}

}  // namespace lossless
