// The 3NF synthesis from a minimal cover: a schema per left side with its
// right sides, in the order the left sides first come; a key of the
// relation added as a schema when none holds one; schemas inside others
// dropped. Then checked by the tool's own chase and preservation test,
// which must find it lossless and preserving.

#ifndef LOSSLESS_DESIGN_SYNTHESIS_H_
#define LOSSLESS_DESIGN_SYNTHESIS_H_

#include <cstdint>
#include <vector>

#include "checks/columns.h"
#include "design/cover.h"
#include "chase/input.h"
#include "checks/keys.h"
#include "checks/preservation.h"

namespace lossless {

struct Synthesis {
  // The schemas kept, each ascending, in the order they were made (the
  // key's last).
  std::vector<std::vector<int32_t>> schemas;
  // Per schema made from the cover: its columns and whether it was
  // dropped, being inside a schema kept (dropped ones included, in order).
  std::vector<std::vector<int32_t>> made;
  std::vector<int32_t> insideof;  // per made: -1, or the index in schemas that holds it
  bool keyadded = false;          // the last schema is keys.keys[0]
  bool lossless = false;          // the chase's verdict on schemas
  Preservation preservation;      // the preservation test on schemas
};

// The synthesis from cover, keys those of the relation (findkeys).
Synthesis synthesize(const Input& input, const ColumnInput& columns, const MinimalCover& cover,
                     const KeySearch& keys);

}  // namespace lossless

#endif  // LOSSLESS_DESIGN_SYNTHESIS_H_
