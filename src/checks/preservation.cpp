// The polynomial test of dependency preservation.

#include "checks/preservation.h"

#include <algorithm>
#include <functional>
#include <queue>

#include "checks/closure.h"

namespace lossless {

namespace {

// What the test keeps across dependencies: the distinct schemas, the
// schemas of each column, and the per-dependency scratch, cleaned after
// each one by its lists of what it touched.
struct Tester {
  const ColumnInput& input;
  const std::vector<size_t>& distinct;  // distinct schema k is schema distinct[k]
  std::vector<size_t> holdersstart;  // schemas of column c: holders[holdersstart[c]..]
  std::vector<int32_t> holders;
  ClosureIndex index;
  std::vector<uint8_t> inz, inplus;
  std::vector<int32_t> zlist, pluslist;
  // Per distinct schema: |Z ∩ S|; whether it waits to be taken (Z grew on
  // it since it last was); whether it can add nothing any more.
  std::vector<int32_t> zcount;
  std::vector<uint8_t> pending, dead;
  std::vector<int32_t> touched;
  size_t work = 0;

  explicit Tester(const ColumnInput& in) : input(in), distinct(in.distinct), index(in) {
    holdersstart.assign(in.columns + 1, 0);
    for (size_t s : distinct) {
      for (int32_t c : in.schemas[s]) ++holdersstart[static_cast<size_t>(c) + 1];
    }
    for (size_t c = 0; c < in.columns; ++c) holdersstart[c + 1] += holdersstart[c];
    holders.resize(holdersstart[in.columns]);
    std::vector<size_t> fill(holdersstart.begin(), holdersstart.end() - 1);
    for (size_t k = 0; k < distinct.size(); ++k) {
      for (int32_t c : in.schemas[distinct[k]]) {
        holders[fill[static_cast<size_t>(c)]++] = static_cast<int32_t>(k);
      }
    }
    inz.assign(in.columns, 0);
    inplus.assign(in.columns, 0);
    zcount.assign(distinct.size(), 0);
    pending.assign(distinct.size(), 0);
    dead.assign(distinct.size(), 0);
    work = in.columns + distinct.size() + holders.size();
  }

  size_t spent() const { return work + index.work(); }

  void clean() {
    for (int32_t c : zlist) inz[static_cast<size_t>(c)] = 0;
    for (int32_t c : pluslist) inplus[static_cast<size_t>(c)] = 0;
    for (int32_t k : touched) {
      size_t s = static_cast<size_t>(k);
      zcount[s] = 0;
      pending[s] = 0;
      dead[s] = 0;
    }
    zlist.clear();
    pluslist.clear();
    touched.clear();
  }

  // Whether one of the first schemas of X's rarest column holds X and Y
  // both, so that X->Y is preserved at once: a decomposition made from
  // the dependencies has such a schema for nearly every one, where the
  // passes could take a closure through all of R first. Each look is
  // counted as work.
  bool heldbyone(const ColumnDependency& dep);

  // kept: the growth entries to keep; reached: whether to keep Z.
  DependencyPreservation test(const ColumnDependency& dep, size_t bound, size_t kept,
                              bool reached);
};

bool Tester::heldbyone(const ColumnDependency& dep) {
  const size_t LOOKS = 8;
  auto held = [this](size_t col) { return holdersstart[col + 1] - holdersstart[col]; };
  size_t rarest = static_cast<size_t>(dep.left.front());
  for (int32_t c : dep.left) {
    if (held(static_cast<size_t>(c)) < held(rarest)) rarest = static_cast<size_t>(c);
  }
  work += dep.left.size();
  auto holds = [](const std::vector<int32_t>& schema, const std::vector<int32_t>& side) {
    for (int32_t c : side) {
      if (!std::binary_search(schema.begin(), schema.end(), c)) return false;
    }
    return true;
  };
  const size_t first = holdersstart[rarest];
  for (size_t h = first; h < holdersstart[rarest + 1] && h < first + LOOKS; ++h) {
    const std::vector<int32_t>& schema = input.schemas[distinct[static_cast<size_t>(holders[h])]];
    work += dep.left.size() + dep.right.size();
    if (holds(schema, dep.left) && holds(schema, dep.right)) return true;
  }
  return false;
}

DependencyPreservation Tester::test(const ColumnDependency& dep, size_t bound, size_t kept,
                                    bool reached) {
  DependencyPreservation out;
  out.dependency = dep.index;
  // Z never leaves X+, so a schema with no column of X+ outside Z adds
  // nothing. X+ is taken only once the test runs long, since most
  // dependencies are decided by their first few schemas.
  size_t taken = 0;
  bool plus = false;
  size_t missing = dep.right.size();  // columns of Y not in Z
  // Round 0 is before the first pass, when every schema is still ahead.
  size_t round = 0, current = 0;
  // This pass's schemas still to take, and the next pass's.
  std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> now;
  std::vector<size_t> later;
  auto add = [&](int32_t c) {
    inz[static_cast<size_t>(c)] = 1;
    zlist.push_back(c);
    if (std::binary_search(dep.right.begin(), dep.right.end(), c)) --missing;
    size_t col = static_cast<size_t>(c);
    work += holdersstart[col + 1] - holdersstart[col];
    for (size_t h = holdersstart[col]; h < holdersstart[col + 1]; ++h) {
      size_t k = static_cast<size_t>(holders[h]);
      if (zcount[k] == 0) touched.push_back(static_cast<int32_t>(k));
      ++zcount[k];
      if (pending[k] || dead[k]) continue;
      pending[k] = 1;
      if (round == 0 || k > current) {
        now.push(k);
      } else {
        later.push_back(k);
      }
    }
  };
  for (int32_t c : dep.left) add(c);
  round = 1;
  std::vector<int32_t> common, outside, added;
  while (missing > 0) {
    if (now.empty()) {
      if (later.empty()) break;
      ++round;
      for (size_t k : later) now.push(k);
      later.clear();
    }
    if (spent() > bound) return out;
    size_t k = now.top();
    now.pop();
    current = k;
    pending[k] = 0;
    const std::vector<int32_t>& schema = input.schemas[distinct[k]];
    work += schema.size();
    if (!plus && ++taken > 16) {
      plus = true;
      for (int32_t c : index.close(dep.left.data(), dep.left.data() + dep.left.size())) {
        inplus[static_cast<size_t>(c)] = 1;
        pluslist.push_back(c);
      }
    }
    bool useful = false;
    for (int32_t c : schema) {
      useful = useful || ((!plus || inplus[static_cast<size_t>(c)]) && !inz[static_cast<size_t>(c)]);
    }
    if (!useful) {
      dead[k] = 1;
      continue;
    }
    common.clear();
    outside.clear();
    for (int32_t c : schema) {
      (inz[static_cast<size_t>(c)] ? common : outside).push_back(c);
    }
    // The closure is needed only as far as it meets the rest of S.
    index.closetoward(common.data(), common.data() + common.size(), outside);
    added.clear();
    for (int32_t c : outside) {
      if (index.contains(c)) added.push_back(c);
    }
    if (added.empty()) continue;
    if (out.growths++ < kept) out.growth.push_back({round, distinct[k], common, added});
    out.lastround = round;
    out.lastschema = distinct[k];
    for (int32_t c : added) add(c);
  }
  out.decided = true;
  out.preserved = missing == 0;
  if (reached) {
    out.reached = zlist;
    std::sort(out.reached.begin(), out.reached.end());
  }
  return out;
}

}  // namespace

Preservation checkpreservation(const ColumnInput& input, const PreservationOptions& options) {
  Preservation out;
  Tester tester(input);
  // Exactly one entry per dependency: grown by doubling, the list would
  // take up to twice its size.
  if (options.entries) out.dependencies.reserve(input.dependencies.size());
  size_t tested = 0;
  for (const ColumnDependency& dep : input.dependencies) {
    DependencyPreservation d;
    d.dependency = dep.index;
    if (out.complete && !options.entries && tester.spent() <= options.work &&
        tester.heldbyone(dep)) {
      // Told by its verdict alone, it needs no passes.
      d.decided = d.preserved = true;
    } else if (out.complete) {
      bool detailed = tested++ < options.detailed;
      d = tester.test(dep, options.work, detailed ? options.growths : 0, detailed);
      tester.clean();
    }
    if (!d.decided) out.complete = false;
    if (d.decided && !d.preserved) out.lost.push_back(dep.index);
    if (options.entries) out.dependencies.push_back(std::move(d));
  }
  out.preserved = out.complete && out.lost.empty();
  out.work = tester.spent();
  return out;
}

}  // namespace lossless
