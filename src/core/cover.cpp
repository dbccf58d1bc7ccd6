// The minimal cover, step by step.

#include "core/cover.h"

#include <algorithm>
#include <map>

#include "core/closure.h"

namespace lossless {

namespace {

// Closures under a list of single-column dependencies of which some are
// dropped, one more left out per call: the test of redundancy.
class UnitClosure {
 public:
  UnitClosure(const std::vector<CoverDependency>& units, size_t columns)
      : units_(units), start_(columns + 1, 0), missing_(units.size(), 0),
        reached_(columns, 0), alive_(units.size(), 1) {
    for (const CoverDependency& u : units) {
      for (int32_t c : u.left) ++start_[static_cast<size_t>(c) + 1];
    }
    for (size_t c = 0; c < columns; ++c) start_[c + 1] += start_[c];
    users_.resize(start_[columns]);
    std::vector<size_t> fill(start_.begin(), start_.end() - 1);
    for (size_t d = 0; d < units.size(); ++d) {
      for (int32_t c : units[d].left) users_[fill[static_cast<size_t>(c)]++] = d;
    }
  }

  void drop(size_t unit) { alive_[unit] = 0; }
  bool alive(size_t unit) const { return alive_[unit] != 0; }

  // The closure of left under the live dependencies but without, ascending.
  std::vector<int32_t> close(const std::vector<int32_t>& left, size_t without) {
    std::vector<int32_t> result;
    std::vector<size_t> touched;
    for (int32_t c : left) {
      if (!reached_[static_cast<size_t>(c)]) {
        reached_[static_cast<size_t>(c)] = 1;
        result.push_back(c);
      }
    }
    for (size_t next = 0; next < result.size(); ++next) {
      size_t c = static_cast<size_t>(result[next]);
      work_ += 1 + start_[c + 1] - start_[c];
      for (size_t u = start_[c]; u < start_[c + 1]; ++u) {
        size_t d = users_[u];
        if (!alive_[d] || d == without) continue;
        if (missing_[d] == 0) {
          missing_[d] = static_cast<int32_t>(units_[d].left.size());
          touched.push_back(d);
        }
        if (--missing_[d] != 0) continue;
        missing_[d] = -1;  // applied: never counted again in this closure
        int32_t r = units_[d].right;
        if (!reached_[static_cast<size_t>(r)]) {
          reached_[static_cast<size_t>(r)] = 1;
          result.push_back(r);
        }
      }
    }
    for (int32_t c : result) reached_[static_cast<size_t>(c)] = 0;
    for (size_t d : touched) missing_[d] = 0;
    std::sort(result.begin(), result.end());
    return result;
  }

  size_t work() const { return work_; }

 private:
  const std::vector<CoverDependency>& units_;
  std::vector<size_t> start_;
  std::vector<size_t> users_;
  std::vector<int32_t> missing_;  // 0: not touched in this closure
  std::vector<uint8_t> reached_;
  std::vector<uint8_t> alive_;
  size_t work_ = 0;
};

}  // namespace

MinimalCover minimalcover(const ColumnInput& input, const CoverOptions& options) {
  MinimalCover out;
  std::vector<CoverDependency> units;
  for (const ColumnDependency& d : input.dependencies) {
    if (d.right.empty()) {
      out.steps.push_back({CoverStep::Kind::trivial, d.index, d.left, -1, -1, {}});
      continue;
    }
    for (int32_t r : d.right) units.push_back({d.left, r, d.index});
  }

  // Extraneous left columns. Replacing X->A by (X-B)->A when A is in
  // (X-B)+ keeps the set equivalent, so every closure of this step may be
  // taken under the input's own dependencies; the units of one line share
  // their closures.
  ClosureIndex index(input);
  std::map<std::vector<int32_t>, std::vector<int32_t>> known;
  auto closed = [&](const std::vector<int32_t>& start) -> const std::vector<int32_t>& {
    auto it = known.find(start);
    if (it != known.end()) return it->second;
    std::vector<int32_t> c = index.close(start.data(), start.data() + start.size());
    std::sort(c.begin(), c.end());
    return known.emplace(start, std::move(c)).first->second;
  };
  size_t line = SIZE_MAX;
  for (CoverDependency& u : units) {
    if (u.line != line) {
      known.clear();  // keeps the memory to one line's closures
      line = u.line;
    }
    for (size_t k = 0; k < u.left.size() && u.left.size() > 1 && out.complete;) {
      if (index.work() > options.work) {
        out.complete = false;
        break;
      }
      std::vector<int32_t> rest = u.left;
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
      const std::vector<int32_t>& c = closed(rest);
      if (std::binary_search(c.begin(), c.end(), u.right)) {
        out.steps.push_back({CoverStep::Kind::extraneous, u.line, u.left, u.right, u.left[k], c});
        u.left = std::move(rest);
      } else {
        ++k;
      }
    }
  }

  // Repeats first, so that no dependency is found redundant by its twin
  // alone; then the redundant ones, each tested against those still kept.
  UnitClosure unitclosure(units, input.columns);
  std::map<std::pair<std::vector<int32_t>, int32_t>, size_t> seen;
  for (size_t d = 0; d < units.size(); ++d) {
    const CoverDependency& u = units[d];
    if (seen.emplace(std::make_pair(u.left, u.right), d).second) continue;
    out.steps.push_back({CoverStep::Kind::repeated, u.line, u.left, u.right, -1, {}});
    unitclosure.drop(d);
  }
  for (size_t d = 0; d < units.size(); ++d) {
    const CoverDependency& u = units[d];
    if (!unitclosure.alive(d)) continue;
    if (!out.complete || index.work() + unitclosure.work() > options.work) {
      out.complete = false;
      break;
    }
    std::vector<int32_t> c = unitclosure.close(u.left, d);
    if (std::binary_search(c.begin(), c.end(), u.right)) {
      out.steps.push_back({CoverStep::Kind::redundant, u.line, u.left, u.right, -1, std::move(c)});
      unitclosure.drop(d);
    }
  }
  for (size_t d = 0; d < units.size(); ++d) {
    if (unitclosure.alive(d)) out.dependencies.push_back(units[d]);
  }
  out.work = index.work() + unitclosure.work();
  return out;
}

}  // namespace lossless
