// The projection of the dependencies by eliminating columns.

#include "design/projection.h"

#include <algorithm>

namespace lossless {

namespace {

// Works on dependencies held as 64-bit column masks: maskdependencies splits the input into them,
// projectonto eliminates the columns outside a schema, and projectionkeys finds the schema's keys
// in the result by repeated maskclosure calls. Columns must stay in 0 to 63, since a wider shift
// is undefined. The two searches count their work and stop early past a bound, reported through
// done and complete.
bool has(uint64_t set, int32_t column) { return (set >> column) & 1u; }

// Drops the dependencies another one implies (same right column, a left
// side inside), and repeats.
void minimize(std::vector<MaskDependencyOf>& dependencies, size_t& work) {
  // Within one right column smaller left sides come first, so whatever implies a dependency is
  // already in kept when it is reached, and one pass is enough.
  std::sort(dependencies.begin(), dependencies.end(),
            [](const MaskDependencyOf& a, const MaskDependencyOf& b) {
              if (a.right != b.right) return a.right < b.right;
              int ca = __builtin_popcountll(a.left), cb = __builtin_popcountll(b.left);
              return ca != cb ? ca < cb : a.left < b.left;
            });
  std::vector<MaskDependencyOf> kept;
  size_t first = 0;  // of the kept ones with this right column
  for (const MaskDependencyOf& d : dependencies) {
    if (!kept.empty() && kept.back().right != d.right) first = kept.size();
    bool implied = false;
    for (size_t k = first; k < kept.size() && !implied; ++k) {
      ++work;
      implied = (kept[k].left & ~d.left) == 0;
    }
    if (!implied) kept.push_back(d);
  }
  dependencies.swap(kept);
}

}  // namespace

std::vector<MaskDependencyOf> maskdependencies(const ColumnInput& input) {
  std::vector<MaskDependencyOf> out;
  if (input.columns > 64) return out;
  for (const ColumnDependency& d : input.dependencies) {
    uint64_t left = 0;
    for (int32_t c : d.left) left |= uint64_t(1) << c;
    for (int32_t r : d.right) out.push_back({left, r});
  }
  return out;
}

uint64_t maskclosure(const std::vector<MaskDependencyOf>& dependencies, uint64_t start) {
  uint64_t z = start;
  for (bool grew = true; grew;) {
    grew = false;
    for (const MaskDependencyOf& d : dependencies) {
      if ((d.left & ~z) == 0 && !has(z, d.right)) {
        z |= uint64_t(1) << d.right;
        grew = true;
      }
    }
  }
  return z;
}

SchemaProjection projectonto(const std::vector<MaskDependencyOf>& dependencies, size_t columns,
                       uint64_t schema, size_t work) {
  SchemaProjection out;
  std::vector<MaskDependencyOf> now = dependencies;
  minimize(now, out.work);
  for (size_t b = 0; b < columns; ++b) {
    int32_t column = static_cast<int32_t>(b);
    if (has(schema, column)) continue;
    std::vector<MaskDependencyOf> next, into, from;
    for (const MaskDependencyOf& d : now) {
      if (d.right == column) into.push_back(d);
      else if (has(d.left, column)) from.push_back(d);
      else next.push_back(d);
    }
    for (const MaskDependencyOf& x : into) {
      for (const MaskDependencyOf& z : from) {
        ++out.work;
        // With column 1, {0}->1 and {1,2}->3 give {0,2}->3. A result whose left side holds its own
        // right column is trivial and skipped.
        uint64_t left = (x.left | z.left) & ~(uint64_t(1) << column);
        if (!has(left, z.right)) next.push_back({left, z.right});
      }
      if (out.work > work) return out;
    }
    minimize(next, out.work);
    now.swap(next);
    // An early return leaves done false and dependencies empty; the bound is tested between
    // batches, so work can end above it.
    if (out.work > work) return out;
  }
  out.done = true;
  out.dependencies = std::move(now);
  return out;
}

std::vector<uint64_t> projectionkeys(const std::vector<MaskDependencyOf>& projection,
                                     uint64_t schema, size_t maxkeys, size_t work,
                                     bool& complete, size_t& used) {
  used = 0;
  auto superkey = [&](uint64_t k) {
    used += projection.size() + 1;
    return (maskclosure(projection, k) & schema) == schema;
  };
  // Shrinks a superkey to a key, column by column.
  auto shrink = [&](uint64_t k) {
    for (int32_t c = 0; c < 64; ++c) {
      // One pass suffices: a column that could not be dropped from a larger set cannot be dropped
      // from a smaller one.
      if (has(k, c) && superkey(k & ~(uint64_t(1) << c))) k &= ~(uint64_t(1) << c);
    }
    return k;
  };
  std::vector<uint64_t> keys(1, shrink(schema));
  complete = true;
  // Indexed because keys grows, and may reallocate, inside the loop.
  for (size_t i = 0; i < keys.size(); ++i) {
    for (const MaskDependencyOf& d : projection) {
      if (used > work || keys.size() >= maxkeys) {
        complete = false;
        return keys;
      }
      if (!has(keys[i], d.right)) continue;
      // Still a superkey, as d.left gives back the column removed. With 0->1 and 1->0 over {0,1},
      // the first key is {1}; 0->1 then makes t {0}, which holds no known key and becomes the
      // second.
      uint64_t t = d.left | (keys[i] & ~(uint64_t(1) << d.right));
      bool holds = false;
      for (uint64_t k : keys) holds = holds || (k & ~t) == 0;
      used += keys.size();
      if (!holds) keys.push_back(shrink(t));
    }
  }
  return keys;
}

}  // namespace lossless
