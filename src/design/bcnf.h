// The BCNF decomposition: a schema with a BCNF violation X->Y is split
// into X+ ∩ S and S - (X+ - X), until no schema has one; the violations
// are found without projecting the dependencies (findbcnfviolation), each
// schema's test within its bound. Then the chase's verdict and the
// dependencies lost, by the preservation test.

#ifndef LOSSLESS_DESIGN_BCNF_H_
#define LOSSLESS_DESIGN_BCNF_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/columns.h"
#include "chase/input.h"
#include "design/normalforms.h"
#include "checks/preservation.h"

namespace lossless {

struct BcnfOptions {
  NormalFormOptions test;  // the bound of each schema's test
  size_t splits = 10000;   // splits made at most: past them the schemas
                           // not yet tested are left as they are
  size_t work = 100000000;  // and past this work of all the tests together
  // and once the schemas of the tree hold this many columns together: a
  // split copies nearly all of its schema, so that a tree of many splits
  // of a wide relation costs their product.
  size_t columns = 2 << 20;
};

// One schema of the tree of splits.
struct BcnfNode {
  std::vector<int32_t> schema;  // ascending
  bool split = false;           // split on left -> right into children
  std::vector<int32_t> left;
  std::vector<int32_t> right;   // left+ ∩ S - left
  size_t first = 0;             // children: nodes first and first + 1
  bool complete = true;         // a leaf: its test did not meet its bound
  int32_t schemaindex = -1;     // a leaf: its index in BcnfDecomposition::schemas
  bool dropped = false;         // a leaf inside another (or equal to an earlier one)
};

struct BcnfDecomposition {
  // nodes[0] is the relation (no node with no column); children after
  // their parents.
  std::vector<BcnfNode> nodes;
  // The leaves, left to right, each once (a leaf equal to or inside
  // another is dropped and points to it).
  std::vector<std::vector<int32_t>> schemas;
  bool complete = true;   // every leaf's test ended within its bound
  bool lossless = false;  // the chase's verdict on schemas
  Preservation preservation;
};

BcnfDecomposition bcnfdecompose(const Input& input, const ColumnInput& columns,
                                const BcnfOptions& options = BcnfOptions());

}  // namespace lossless

#endif  // LOSSLESS_DESIGN_BCNF_H_
