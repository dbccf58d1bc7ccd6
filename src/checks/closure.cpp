// The closure of a set of columns under the dependencies.

#include "checks/closure.h"

#include <algorithm>

namespace lossless {

// Finds the columns that follow from a starting set by counting, for each dependency, the left
// columns not yet reached; when the count falls to zero, its right side is reached. The
// constructor lists the dependencies by left column, end to end in users_ and cut by usersstart_.
// close(), closetoward() and extend() share run(), which works through result_ as a queue.
// extend() goes on from the last closure, while the others first undo its marks. They return
// result_ itself, which the next call changes.
ClosureIndex::ClosureIndex(const ColumnInput& input)
    : input_(input),
      usersstart_(input.columns + 1, 0),
      missing_(input.dependencies.size()),
      reached_(input.columns, 0),
      wanted_(input.columns, 0) {
  for (const ColumnDependency& d : input.dependencies) {
    for (int32_t c : d.left) ++usersstart_[static_cast<size_t>(c) + 1];
  }
  // Left sides {0}, {0, 2} and {2} over 3 columns give counts 0, 2, 0, 2 and so starts 0, 2, 2, 4:
  // column 1 has an empty list.
  for (size_t c = 0; c < input.columns; ++c) usersstart_[c + 1] += usersstart_[c];
  users_.resize(usersstart_[input.columns]);
  std::vector<size_t> fill(usersstart_.begin(), usersstart_.end() - 1);
  for (size_t d = 0; d < input.dependencies.size(); ++d) {
    const ColumnDependency& dep = input.dependencies[d];
    for (int32_t c : dep.left) users_[fill[static_cast<size_t>(c)]++] = static_cast<int32_t>(d);
    missing_[d] = static_cast<int32_t>(dep.left.size());
  }
}

const std::vector<int32_t>& ClosureIndex::close(const int32_t* begin, const int32_t* end,
                                                std::vector<ClosureStep>* steps) {
  return run(begin, end, steps, 0);
}

const std::vector<int32_t>& ClosureIndex::closetoward(const int32_t* begin, const int32_t* end,
                                                      const std::vector<int32_t>& wanted) {
  // Duplicates count once, or waiting would not get to zero. An empty wanted leaves it at zero,
  // which run() takes as a full closure.
  size_t waiting = 0;
  for (int32_t c : wanted) {
    uint8_t& w = wanted_[static_cast<size_t>(c)];
    waiting += !w;
    w = 1;
  }
  run(begin, end, nullptr, waiting);
  for (int32_t c : wanted) wanted_[static_cast<size_t>(c)] = 0;
  return result_;
}

// After a closetoward() that stopped early this also finishes the rest, as next_ stands at the
// first column not worked through.
const std::vector<int32_t>& ClosureIndex::extend(const int32_t* begin, const int32_t* end) {
  return run(begin, end, nullptr, 0, false);
}

const std::vector<int32_t>& ClosureIndex::run(const int32_t* begin, const int32_t* end,
                                              std::vector<ClosureStep>* steps, size_t waiting,
                                              bool fresh) {
  const bool toward = waiting > 0;
  if (fresh) {
    // Undo the last closure's marks: only what it touched.
    for (int32_t c : result_) reached_[static_cast<size_t>(c)] = 0;
    for (int32_t d : touched_) {
      missing_[static_cast<size_t>(d)] =
          static_cast<int32_t>(input_.dependencies[static_cast<size_t>(d)].left.size());
    }
    result_.clear();
    touched_.clear();
    next_ = 0;
  }
  auto reach = [&](int32_t c) {
    reached_[static_cast<size_t>(c)] = 1;
    result_.push_back(c);
    if (wanted_[static_cast<size_t>(c)]) --waiting;
  };
  for (const int32_t* p = begin; p != end; ++p) {
    if (!reached_[static_cast<size_t>(*p)]) reach(*p);
  }
  work_ += static_cast<size_t>(end - begin);
  for (; next_ < result_.size() && !(toward && waiting == 0); ++next_) {
    size_t c = static_cast<size_t>(result_[next_]);
    work_ += 1 + usersstart_[c + 1] - usersstart_[c];
    for (size_t u = usersstart_[c]; u < usersstart_[c + 1]; ++u) {
      size_t d = static_cast<size_t>(users_[u]);
      const ColumnDependency& dep = input_.dependencies[d];
      // A full count means d is touched for the first time, so it enters touched_ once.
      if (missing_[d] == static_cast<int32_t>(dep.left.size())) {
        touched_.push_back(static_cast<int32_t>(d));
      }
      if (--missing_[d] != 0) continue;
      work_ += dep.right.size();
      size_t before = result_.size();
      for (int32_t r : dep.right) {
        if (!reached_[static_cast<size_t>(r)]) reach(r);
      }
      // A dependency that reached nothing new leaves no step.
      if (steps && result_.size() > before) {
        steps->push_back({dep.index, std::vector<int32_t>(result_.begin() + static_cast<std::ptrdiff_t>(before),
                                                         result_.end())});
      }
    }
  }
  return result_;
}

Closure closure(const ColumnInput& input, const std::vector<int32_t>& start, bool record) {
  ClosureIndex index(input);
  Closure out;
  out.columns = index.close(start.data(), start.data() + start.size(),
                            record ? &out.steps : nullptr);
  // The steps stay in the order they fired; just the columns are sorted.
  std::sort(out.columns.begin(), out.columns.end());
  return out;
}

}  // namespace lossless
