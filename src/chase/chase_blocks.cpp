// The fastest order's first stage: the distinguished cells alone, chased
// by blocks of 512 rows. Once some row of a dependency's group (the rows
// distinguished on its whole left side) is distinguished in a right
// column, every row of the group becomes so: the rule is found, and from
// then on it is one OR of words per block, however the group grows. So
// the cells are kept by block and column, a word per 64 rows (a lane),
// and each block is chased to its own fixpoint under the rules found so
// far; a rule found in a later block sends the chase back over the
// earlier ones. What it reaches is what the row-by-row work reaches
// through the distinguished keys alone, at a word's cost per 64 rows.

#include "chase/chase_work.h"

#include <algorithm>
#include <utility>

namespace lossless {

namespace {

// At most this many cells (a bit each) are kept by blocks, so that their
// memory stays near the rows' own bit sets.
const size_t MAXCELLS = size_t(1) << 29;

// A block's rows: a word of 64 rows per lane. Wider blocks take more
// cells per step of the work, and each step's cost is mostly its own.
const size_t LANES = 8;
const size_t BLOCKROWS = 64 * LANES;

// Where the word holding row's cell in column lies among the sets of a
// tableau of cols columns: the block's columns in order, each its lanes.
inline size_t wordof(size_t cols, size_t row, size_t column) {
  return (row / BLOCKROWS * cols + column) * LANES + row / 64 % LANES;
}

// What the stage has found, and where each column leads.
struct Rules {
  // Dependency d's left and right columns, together in one array, read at
  // every visit: from sides[sideat[d]], the number of left columns, the
  // number of right columns, the left columns, the right columns.
  std::vector<int32_t> sides;
  std::vector<size_t> sideat;
  // Dependency d's right column k has rule start[d] + k: whether it is
  // found, and then a row of the group distinguished in that column.
  std::vector<size_t> start;
  std::vector<char> found;
  std::vector<int32_t> witness;
  std::vector<size_t> pending;  // per dependency: its rules not yet found
  // Per column c: the dependencies with c on the right, at
  // withright[rightstart[c] .. rightstart[c + 1]).
  std::vector<size_t> rightstart;
  std::vector<int32_t> withright;
  // Per column c: the dependencies with c on the left, at
  // withleft[leftstart[c] .. leftstart[c + 1]).
  std::vector<size_t> leftstart;
  std::vector<int32_t> withleft;
  // The dependencies of the rules found, in the order found: a block
  // visited when there were `seen` of them is visited again for the rest.
  std::vector<int32_t> foundorder;
};

Rules makerules(const ChasePlan& plan, size_t cols) {
  Rules rules;
  const size_t deps = plan.dependencies.size();
  rules.start.assign(deps + 1, 0);
  rules.pending.assign(deps, 0);
  rules.rightstart.assign(cols + 1, 0);
  for (size_t d = 0; d < deps; ++d) {
    size_t n = canapply(plan, d) ? plan.dependencies[d].right.size() : 0;
    rules.start[d + 1] = rules.start[d] + n;
    rules.pending[d] = n;
    for (size_t k = 0; k < n; ++k) {
      ++rules.rightstart[static_cast<size_t>(plan.dependencies[d].right[k]) + 1];
    }
  }
  for (size_t c = 0; c < cols; ++c) rules.rightstart[c + 1] += rules.rightstart[c];
  rules.withright.resize(rules.rightstart[cols]);
  std::vector<size_t> next(rules.rightstart.begin(), rules.rightstart.end() - 1);
  for (size_t d = 0; d < deps; ++d) {
    if (!canapply(plan, d)) continue;
    for (int32_t c : plan.dependencies[d].right) {
      rules.withright[next[static_cast<size_t>(c)]++] = static_cast<int32_t>(d);
    }
  }
  rules.found.assign(rules.start[deps], 0);
  rules.witness.assign(rules.start[deps], -1);
  for (size_t d = 0; d < deps; ++d) {
    const DependencyColumns& dc = plan.dependencies[d];
    bool applies = canapply(plan, d);
    rules.sideat.push_back(rules.sides.size());
    rules.sides.push_back(applies ? static_cast<int32_t>(dc.left.size()) : 0);
    rules.sides.push_back(applies ? static_cast<int32_t>(dc.right.size()) : 0);
    if (!applies) continue;
    rules.sides.insert(rules.sides.end(), dc.left.begin(), dc.left.end());
    rules.sides.insert(rules.sides.end(), dc.right.begin(), dc.right.end());
  }
  rules.leftstart.assign(cols + 1, 0);
  for (size_t c = 0; c < cols; ++c) {
    rules.leftstart[c + 1] = rules.leftstart[c] + plan.withleft[c].size();
    rules.withleft.insert(rules.withleft.end(), plan.withleft[c].begin(), plan.withleft[c].end());
  }
  return rules;
}

// The dependencies still to take in the block at hand, the next on top.
struct Queue {
  std::vector<int32_t> deps;
  size_t head = 0;
  std::vector<char> in;  // per dependency

  bool empty() const { return head == deps.size(); }
  void push(int32_t d) {
    if (in[static_cast<size_t>(d)]) return;
    in[static_cast<size_t>(d)] = 1;
    deps.push_back(d);
  }
  int32_t pop() {
    int32_t d = deps[head++];
    if (head == deps.size()) {
      deps.clear();
      head = 0;
    }
    in[static_cast<size_t>(d)] = 0;
    return d;
  }
};

// Cell (row, column) has just become distinguished for dependency told,
// as in witness's row: the step, to the listener.
void tellcell(ChaseWork& work, int32_t told, int32_t witness, int32_t row, int32_t column) {
  ChaseListener* listener = work.options.listener;
  Step& step = work.step;
  step.dependency = static_cast<size_t>(told);
  step.newrow = witness;
  step.oldrow = row;
  step.column = column;
  step.oldvalue = row + 1;
  step.newvalue = DISTINGUISHED;
  if (listener->listrows()) {
    step.rows.assign(1, row);
  } else {
    step.rows.clear();
  }
  listener->step(step);
}

// The bits set in word, without an instruction every processor may lack.
inline size_t popcount(uint64_t word) {
  word -= (word >> 1) & 0x5555555555555555ULL;
  word = (word & 0x3333333333333333ULL) + ((word >> 2) & 0x3333333333333333ULL);
  word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<size_t>((word * 0x0101010101010101ULL) >> 56);
}

// Transposes the 64 x 64 bits of tile: bit j of word i goes to bit i of
// word j. Six rounds, each swapping the off-diagonal halves of every
// square of twice its width.
void transpose(uint64_t tile[64]) {
  uint64_t mask = 0x00000000FFFFFFFFULL;
  for (unsigned width = 32; width != 0; width >>= 1, mask ^= mask << width) {
    for (unsigned k = 0; k < 64; k = ((k | width) + 1) & ~width) {
      uint64_t swap = ((tile[k] >> width) ^ tile[k | width]) & mask;
      tile[k] ^= swap << width;
      tile[k | width] ^= swap;
    }
  }
}

// Row's cell in column has just become distinguished, where some cells
// share classes that are not the distinguished one: the row is filed
// again for each dependency with column on the left whose other left
// cells in row are none alone and not all distinguished. (With all of
// them distinguished, the group's feed files it.)
void refileshared(ChaseWork& work, int32_t row, int32_t column) {
  const size_t r = static_cast<size_t>(row);
  for (int32_t d : work.plan.withleft[static_cast<size_t>(column)]) {
    bool alone = false, shared = false;
    for (int32_t c : work.plan.dependencies[static_cast<size_t>(d)].left) {
      int32_t k = work.tableau.classof(r, static_cast<size_t>(c));
      alone = alone || k < 0;
      shared = shared || k >= static_cast<int32_t>(work.tableau.cols());
    }
    if (!alone && shared) work.filings.push_back({row, d, -1, -1});
  }
}

// The cells the stage made distinguished, into the tableau, row by row;
// with shared, the rows refiled whose keys they change.
void load(ChaseWork& work, bool shared) {
  Tableau& tableau = work.tableau;
  const size_t cols = tableau.cols(), rows = tableau.rows();
  const size_t words = (cols + 63) / 64;
  std::vector<uint64_t> rowbits(64 * words), before(words);
  uint64_t tile[64];
  for (size_t first = 0; first < rows; first += 64) {
    for (size_t w = 0; w < words; ++w) {
      for (size_t j = 0; j < 64; ++j) {
        tile[j] = w * 64 + j < cols ? work.blocks[wordof(cols, first, w * 64 + j)] : 0;
      }
      transpose(tile);
      for (size_t k = 0; k < 64; ++k) rowbits[k * words + w] = tile[k];
    }
    for (size_t k = 0; k < 64 && first + k < rows; ++k) {
      size_t i = first + k;
      const uint64_t* bits = rowbits.data() + k * words;
      tableau.distinguishedcells(i, before.data());
      size_t count = 0;
      bool added = false;
      for (size_t w = 0; w < words; ++w) {
        count += popcount(bits[w]);
        added = added || bits[w] != before[w];
      }
      if (!added) continue;
      tableau.distinguishcells(i, bits, count);
      // A row none of whose cells shares a class has no key but the
      // distinguished one, which the groups' feeds file.
      for (size_t w = 0; shared && tableau.hasshared(i) && w < words; ++w) {
        for (uint64_t now = bits[w] & ~before[w]; now; now &= now - 1) {
          refileshared(work, static_cast<int32_t>(i),
                       static_cast<int32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(now))));
        }
      }
    }
  }
}

// The cells that dependency d made distinguished in block b, told row by
// row (a row's cells made equal to one row's being one application, as
// the row-by-row work tells them), or counted where the listener only
// counts; told and toldrows are cleared.
void tellrows(ChaseWork& work, size_t d, size_t b, std::vector<uint64_t>& told,
              uint64_t* toldrows, const Rules& rules, size_t& counted) {
  ChaseListener* listener = work.options.listener;
  const int32_t* side = rules.sides.data() + rules.sideat[d];
  const int32_t* right = side + 2 + side[0];
  const size_t count = static_cast<size_t>(side[1]);
  const bool counting = listener->counting();
  for (size_t l = 0; l < LANES; ++l) {
    for (uint64_t bits = toldrows[l]; bits; bits &= bits - 1) {
      const size_t bit = static_cast<size_t>(__builtin_ctzll(bits));
      const int32_t row = static_cast<int32_t>(b * BLOCKROWS + l * 64 + bit);
      int32_t lastorigin = -1, lastwitness = -1;
      for (size_t k = 0; k < count; ++k) {
        if (!((told[k * LANES + l] >> bit) & 1)) continue;
        const int32_t from = origin(work.plan, d, k);
        const int32_t witness = rules.witness[rules.start[d] + k];
        if (!counting) {
          if (counted) listener->counted(counted);
          counted = 0;
          tellcell(work, from, witness, row, right[k]);
        } else if (from != lastorigin || witness != lastwitness) {
          ++counted;
        }
        lastorigin = from;
        lastwitness = witness;
      }
    }
    toldrows[l] = 0;
  }
  std::fill(told.begin(), told.begin() + static_cast<std::ptrdiff_t>(count * LANES), 0);
}

// The lowest row set in lanes, of block b; lanes must not be empty.
int32_t lowest(const uint64_t* lanes, size_t b) {
  size_t lane = 0;
  while (!lanes[lane]) ++lane;
  return static_cast<int32_t>(b * BLOCKROWS + lane * 64 +
                              static_cast<size_t>(__builtin_ctzll(lanes[lane])));
}

}  // namespace

void chasebyblocks(ChaseWork& work) {
  Tableau& tableau = work.tableau;
  const ChasePlan& plan = work.plan;
  const size_t rows = tableau.rows(), cols = tableau.cols();
  if (work.stopped || !work.options.byblocks || !tableau.rowbits() || rows == 0 ||
      rows > MAXCELLS / cols) {
    return;
  }
  ChaseListener* listener = work.options.listener;
  const size_t blocks = (rows + BLOCKROWS - 1) / BLOCKROWS;
  std::vector<uint64_t>& sets = work.blocks;
  sets.assign(blocks * cols * LANES, 0);
  std::vector<uint64_t> cells((cols + 63) / 64);
  for (size_t i = 0; i < rows; ++i) {
    tableau.distinguishedcells(i, cells.data());
    for (size_t w = 0; w < cells.size(); ++w) {
      for (uint64_t bits = cells[w]; bits; bits &= bits - 1) {
        size_t c = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
        sets[wordof(cols, i, c)] |= uint64_t(1) << (i & 63);
      }
    }
  }
  // Where the pass order left the chase, cells may share classes that are
  // not the distinguished one: the stage leaves them to the row-by-row
  // work, which joins a whole class at once.
  std::vector<uint64_t> shared;
  for (uint64_t cell : tableau.sharedcells()) {
    if (shared.empty()) shared.assign(sets.size(), 0);
    size_t i = static_cast<size_t>(cell / cols), c = static_cast<size_t>(cell % cols);
    shared[wordof(cols, i, c)] |= uint64_t(1) << (i & 63);
  }
  Rules rules = makerules(plan, cols);
  std::vector<int32_t> order = producersfirst(plan);
  Queue queue;
  queue.in.assign(plan.dependencies.size(), 0);
  std::vector<size_t> seen(blocks, 0);
  // The cells the dependency in hand made distinguished, to tell: per
  // right column its lanes; and the lanes of every row among them.
  size_t widest = 0;
  for (const DependencyColumns& dc : plan.dependencies) widest = std::max(widest, dc.right.size());
  std::vector<uint64_t> told(listener ? widest * LANES : 0);
  uint64_t toldrows[LANES] = {};
  size_t counted = 0;  // applications counted, not yet told
  bool full = false;
  for (bool first = true;; first = false) {
    bool visited = false;
    for (size_t b = 0; b < blocks && !full; ++b) {
      if (!first && seen[b] == rules.foundorder.size()) continue;
      visited = true;
      if (first) {
        for (int32_t d : order) queue.push(d);
      } else {
        for (size_t k = seen[b]; k < rules.foundorder.size(); ++k) {
          queue.push(rules.foundorder[k]);
        }
      }
      uint64_t* block = sets.data() + b * cols * LANES;
      bool changed = false;
      // First in, first out: a dependency taken late finds the changes of
      // many others made in its columns, all taken in one word.
      while (!queue.empty()) {
        size_t d = static_cast<size_t>(queue.pop());
        const int32_t* side = rules.sides.data() + rules.sideat[d];
        const int32_t* left = side + 2;
        const int32_t* right = left + side[0];
        uint64_t group[LANES];
        const uint64_t* firstleft = block + static_cast<size_t>(left[0]) * LANES;
        uint64_t any = 0;
        for (size_t l = 0; l < LANES; ++l) group[l] = firstleft[l];
        for (const int32_t* x = left + 1; x != right; ++x) {
          const uint64_t* cells = block + static_cast<size_t>(*x) * LANES;
          for (size_t l = 0; l < LANES; ++l) group[l] &= cells[l];
        }
        for (size_t l = 0; l < LANES; ++l) any |= group[l];
        if (!any) continue;
        for (int32_t k = 0; k < side[1]; ++k) {
          const size_t column = static_cast<size_t>(right[k]);
          uint64_t* cells = block + column * LANES;
          const size_t rule = rules.start[d] + static_cast<size_t>(k);
          if (!rules.found[rule]) {
            uint64_t both[LANES], anyboth = 0;
            for (size_t l = 0; l < LANES; ++l) anyboth |= both[l] = group[l] & cells[l];
            if (!anyboth) continue;
            rules.found[rule] = 1;
            rules.witness[rule] = lowest(both, b);
            --rules.pending[d];
            rules.foundorder.push_back(static_cast<int32_t>(d));
          }
          uint64_t added[LANES], anyadded = 0;
          for (size_t l = 0; l < LANES; ++l) anyadded |= added[l] = group[l] & ~cells[l];
          if (!shared.empty()) {
            const uint64_t* inclass = shared.data() + (b * cols + column) * LANES;
            anyadded = 0;
            for (size_t l = 0; l < LANES; ++l) anyadded |= added[l] &= ~inclass[l];
          }
          if (!anyadded) continue;
          for (size_t l = 0; l < LANES; ++l) cells[l] |= added[l];
          changed = true;
          if (listener) {
            std::copy(added, added + LANES, told.begin() + static_cast<std::ptrdiff_t>(k) * LANES);
            for (size_t l = 0; l < LANES; ++l) toldrows[l] |= added[l];
          }
          for (size_t at = rules.leftstart[column]; at < rules.leftstart[column + 1]; ++at) {
            queue.push(rules.withleft[at]);
          }
          for (size_t at = rules.rightstart[column]; at < rules.rightstart[column + 1]; ++at) {
            int32_t next = rules.withright[at];
            if (rules.pending[static_cast<size_t>(next)]) queue.push(next);
          }
        }
        if (listener) tellrows(work, d, b, told, toldrows, rules, counted);
      }
      seen[b] = rules.foundorder.size();
      // A row all distinguished stays so: the chase may stop here.
      if (changed && !work.options.full) {
        uint64_t all[LANES], any = 0;
        for (size_t l = 0; l < LANES; ++l) all[l] = ~uint64_t(0);
        for (size_t c = 0; c < cols; ++c) {
          for (size_t l = 0; l < LANES; ++l) all[l] &= block[c * LANES + l];
        }
        for (size_t l = 0; l < LANES; ++l) any |= all[l];
        full = any != 0;
      }
    }
    if (full || !visited) break;
  }
  if (counted) listener->counted(counted);
  load(work, !shared.empty());
  work.stopped = muststop(work);
  work.settled.assign(plan.dependencies.size(), false);
  for (size_t d = 0; d < plan.dependencies.size(); ++d) work.settled[d] = rules.pending[d] == 0;
  if (shared.empty() || work.stopped) return;
  // A cell of a shared class in the group of a rule found is joined to
  // the distinguished class with the rule's row, once the rest is done.
  for (size_t d = 0; d < plan.dependencies.size(); ++d) {
    const size_t rulecount = rules.start[d + 1] - rules.start[d];
    for (size_t k = 0; k < rulecount; ++k) {
      const size_t rule = rules.start[d] + k;
      if (!rules.found[rule]) continue;
      const size_t column = static_cast<size_t>(plan.dependencies[d].right[k]);
      for (size_t first = 0; first < rows; first += 64) {
        uint64_t bits = shared[wordof(cols, first, column)];
        for (int32_t x : plan.dependencies[d].left) {
          bits &= sets[wordof(cols, first, static_cast<size_t>(x))];
        }
        for (; bits; bits &= bits - 1) {
          int32_t row = static_cast<int32_t>(first + static_cast<size_t>(__builtin_ctzll(bits)));
          work.putoff.push_back({rules.witness[rule], row, static_cast<int32_t>(column),
                                 origin(plan, d, k)});
        }
      }
    }
  }
}

std::vector<int32_t> blockgroup(const ChaseWork& work, size_t d, bool firstonly) {
  const size_t cols = work.tableau.cols(), rows = work.tableau.rows();
  std::vector<int32_t> group;
  const std::vector<int32_t>& left = work.plan.dependencies[d].left;
  for (size_t first = 0; first < rows; first += 64) {
    uint64_t bits = ~uint64_t(0);
    for (int32_t x : left) bits &= work.blocks[wordof(cols, first, static_cast<size_t>(x))];
    for (; bits; bits &= bits - 1) {
      group.push_back(static_cast<int32_t>(first + static_cast<size_t>(__builtin_ctzll(bits))));
      if (firstonly) return group;
    }
  }
  return group;
}

}  // namespace lossless
