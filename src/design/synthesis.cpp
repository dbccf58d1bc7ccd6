// The 3NF synthesis.

#include "design/synthesis.h"

#include <algorithm>
#include <map>

#include "checks/closure.h"
#include "design/decomposition.h"

namespace lossless {

Synthesis synthesize(const Input& input, const ColumnInput& columns, const MinimalCover& cover,
                     const KeySearch& keys) {
  Synthesis out;
  // Left sides shared by one line's dependencies are found by their
  // place, without comparing their columns again.
  std::map<const std::vector<int32_t>*, size_t> byplace;
  std::map<std::vector<int32_t>, size_t> byleft;
  for (const CoverDependency& d : cover.dependencies) {
    auto known = byplace.find(d.left.get());
    if (known == byplace.end()) {
      auto it = byleft.find(*d.left);
      if (it == byleft.end()) {
        it = byleft.emplace(*d.left, out.made.size()).first;
        out.made.push_back(*d.left);
      }
      known = byplace.emplace(d.left.get(), it->second).first;
    }
    out.made[known->second].push_back(d.right);
  }
  // Each right side once, none on its left (those were dropped as
  // repeated or trivial).
  for (std::vector<int32_t>& s : out.made) std::sort(s.begin(), s.end());
  // A schema is dropped when another holds it: a larger one, or an equal
  // earlier one.
  out.insideof.assign(out.made.size(), -1);
  std::vector<size_t> keptof(out.made.size(), 0);
  // Only a schema holding each of s's columns can hold s: those of s's
  // rarest column are the candidates, so that disjoint schemas are never
  // compared.
  std::vector<std::vector<size_t>> holders(columns.columns);
  for (size_t j = 0; j < out.made.size(); ++j) {
    for (int32_t c : out.made[j]) holders[static_cast<size_t>(c)].push_back(j);
  }
  for (size_t i = 0; i < out.made.size(); ++i) {
    const std::vector<int32_t>& s = out.made[i];
    const std::vector<size_t>* rarest = &holders[static_cast<size_t>(s.front())];
    for (int32_t c : s) {
      if (holders[static_cast<size_t>(c)].size() < rarest->size()) rarest = &holders[static_cast<size_t>(c)];
    }
    for (size_t k = 0; k < rarest->size() && out.insideof[i] < 0; ++k) {
      size_t j = (*rarest)[k];
      const std::vector<int32_t>& t = out.made[j];
      if (j == i || t.size() < s.size() || (t.size() == s.size() && (j > i || t != s))) continue;
      if (std::includes(t.begin(), t.end(), s.begin(), s.end())) out.insideof[i] = static_cast<int32_t>(j);
    }
  }
  for (size_t i = 0; i < out.made.size(); ++i) {
    if (out.insideof[i] >= 0) continue;
    keptof[i] = out.schemas.size();
    out.schemas.push_back(out.made[i]);
  }
  // A schema's place in made to its place among the kept; one inside a
  // dropped schema is inside what holds that one.
  std::vector<int32_t> resolved(out.made.size(), -1);
  for (size_t i = 0; i < out.made.size(); ++i) {
    size_t j = i;
    while (out.insideof[j] >= 0) j = static_cast<size_t>(out.insideof[j]);
    if (j != i) resolved[i] = static_cast<int32_t>(keptof[j]);
  }
  out.insideof = std::move(resolved);
  ClosureIndex index(columns);
  bool haskey = false;
  for (const std::vector<int32_t>& s : out.schemas) {
    if (index.close(s.data(), s.data() + s.size()).size() == columns.columns) {
      haskey = true;
      break;
    }
  }
  if (!haskey && columns.columns > 0) {
    out.keyadded = true;
    out.schemas.push_back(keys.keys.front());
  }
  out.lossless = chaselossless(input, out.schemas);
  out.preservation = checkpreservation(withschemas(columns, out.schemas), verdictonly());
  return out;
}

}  // namespace lossless
