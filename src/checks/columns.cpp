// The input over column numbers.

#include "checks/columns.h"

#include <algorithm>
#include <string_view>

namespace lossless {

namespace {

uint64_t mix(uint64_t h) {
  h ^= h >> 31;
  h *= 0x7fb5d329728ea185ULL;
  h ^= h >> 27;
  h *= 0x81dadef4bc2dd44dULL;
  h ^= h >> 33;
  return h;
}

uint64_t hashname(std::string_view name) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return mix(h);
}

// The attributes' columns by name: an open addressing table of the
// columns, at most half full, each slot with its name's hash.
class ColumnsByName {
 public:
  explicit ColumnsByName(const NameList& attributes) : attributes_(attributes) {
    size_t size = 16;
    while (size < 2 * attributes.size()) size *= 2;
    slots_.assign(size, Slot());
    for (size_t c = 0; c < attributes.size(); ++c) {
      uint64_t h = hashname(attributes[c]);
      size_t s = static_cast<size_t>(h) & (size - 1);
      while (slots_[s].column >= 0) s = (s + 1) & (size - 1);
      slots_[s] = {static_cast<uint32_t>(h >> 32), static_cast<int32_t>(c)};
    }
  }

  // The column of name, or -1.
  int32_t find(std::string_view name) const {
    uint64_t h = hashname(name);
    size_t mask = slots_.size() - 1;
    for (size_t s = static_cast<size_t>(h) & mask; slots_[s].column >= 0; s = (s + 1) & mask) {
      if (slots_[s].hash == static_cast<uint32_t>(h >> 32) &&
          attributes_[static_cast<size_t>(slots_[s].column)] == name) {
        return slots_[s].column;
      }
    }
    return -1;
  }

  // The columns of names, ascending, each once.
  std::vector<int32_t> sorted(const NameList& names) const {
    std::vector<int32_t> cols;
    cols.reserve(names.size());
    for (std::string_view name : names) {
      int32_t c = find(name);
      if (c >= 0) cols.push_back(c);
    }
    std::sort(cols.begin(), cols.end());
    cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
    return cols;
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    int32_t column = -1;
  };
  const NameList& attributes_;
  std::vector<Slot> slots_;
};

// Fills distinct and distinctof by an open addressing table of the first
// schema of each set, each slot with the set's hash.
void finddistinct(ColumnInput& in) {
  const size_t n = in.schemas.size();
  size_t size = 16;
  while (size < 2 * n) size *= 2;
  struct Slot {
    uint32_t hash = 0;
    int32_t place = -1;  // in in.distinct
  };
  std::vector<Slot> table(size);
  in.distinctof.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const std::vector<int32_t>& s = in.schemas[i];
    uint64_t h = mix(s.size() + 1);
    for (int32_t c : s) h = mix(h ^ static_cast<uint64_t>(c));
    uint32_t top = static_cast<uint32_t>(h >> 32);
    size_t slot = static_cast<size_t>(h) & (size - 1);
    for (; table[slot].place >= 0; slot = (slot + 1) & (size - 1)) {
      if (table[slot].hash == top &&
          in.schemas[in.distinct[static_cast<size_t>(table[slot].place)]] == s) {
        break;
      }
    }
    if (table[slot].place < 0) {
      table[slot] = {top, static_cast<int32_t>(in.distinct.size())};
      in.distinct.push_back(i);
    }
    in.distinctof[i] = static_cast<size_t>(table[slot].place);
  }
}

}  // namespace

ColumnInput columninput(const Input& input) {
  ColumnInput out;
  out.columns = input.attributes.size();
  ColumnsByName byname(input.attributes);
  out.schemas.reserve(input.decomposition.size());
  for (const NameList& s : input.decomposition) out.schemas.push_back(byname.sorted(s));
  finddistinct(out);
  // Nearly every line is kept: one list, not one grown by doubling.
  out.dependencies.reserve(input.dependencies.size());
  for (size_t d = 0; d < input.dependencies.size(); ++d) {
    ColumnDependency dep;
    dep.index = d;
    dep.left = byname.sorted(input.dependencies[d].left);
    if (dep.left.empty()) {
      out.leftout.push_back(d);
      continue;
    }
    for (int32_t c : byname.sorted(input.dependencies[d].right)) {
      if (!std::binary_search(dep.left.begin(), dep.left.end(), c)) dep.right.push_back(c);
    }
    out.dependencies.push_back(std::move(dep));
  }
  return out;
}

}  // namespace lossless
