// What the normal forms' tests of many schemas of one input share
// (SchemaScratch, kept by the BCNF decomposition across its splits too),
// and the bounded closures one schema's test takes (SchemaTest).

#ifndef LOSSLESS_DESIGN_NORMALFORMS_SCRATCH_H_
#define LOSSLESS_DESIGN_NORMALFORMS_SCRATCH_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/closure.h"
#include "checks/columns.h"
#include "design/projection.h"

namespace lossless {

// What the tests of many schemas of one input share: the closures' index,
// the dependencies by their left columns, and marks per column and per
// dependency, clean between tests, so that a test costs what its schema
// touches rather than the number of columns.
class SchemaScratch {
 public:
  // Input must outlive it.
  explicit SchemaScratch(const ColumnInput& input);

  // The dependencies (places in ColumnInput::dependencies) whose left side
  // lies in schema, ascending; schema's columns marked in inschema.
  std::vector<size_t> inside(const std::vector<int32_t>& schema);

  const ColumnInput& input;
  ClosureIndex index;
  std::vector<uint8_t> inschema;  // per column
  std::vector<uint8_t> isprime;   // per column
  std::vector<uint8_t> onright;   // per column: on some dependency's right side
  // With at most 64 columns, the dependencies over masks: a schema is then
  // tested on the projection onto it, while that stays within its bound.
  std::vector<MaskDependencyOf> masks;

 private:
  std::vector<size_t> usersstart_;
  std::vector<size_t> users_;
  std::vector<int32_t> missing_;
  std::vector<size_t> touched_;
};

// The closures one schema's test takes, within its bound; the schema's
// columns stay marked in the scratch's inschema while it lives.
class SchemaTest {
 public:
  // Scratch and schema (ascending) must outlive it.
  SchemaTest(SchemaScratch& scratch, const std::vector<int32_t>& schema, size_t bound);
  ~SchemaTest();
  SchemaTest(const SchemaTest&) = delete;
  SchemaTest& operator=(const SchemaTest&) = delete;

  // The dependencies whose left side lies in the schema, in file order.
  const std::vector<size_t>& dependencies() const { return dependencies_; }

  // The columns the rest of the schema does not determine, once the keys'
  // search has found them (ascending): no test needs to look for one of
  // them in a closure of the others.
  std::vector<int32_t>& fixed() { return fixed_; }
  bool isfixed(int32_t c) const { return std::binary_search(fixed_.begin(), fixed_.end(), c); }

  bool in(int32_t c) const { return inschema_[static_cast<size_t>(c)] != 0; }
  const std::vector<int32_t>& schema() const { return schema_; }

  // The closure of x, or for a small schema only until it holds the whole
  // schema: either way its part in the schema is x+ ∩ S.
  const std::vector<int32_t>& reach(const std::vector<int32_t>& x);

  // X+ within the schema, ascending.
  std::vector<int32_t> closein(const std::vector<int32_t>& x);

  // Whether x+ holds the whole schema; stops as soon as it does.
  bool superkey(const std::vector<int32_t>& x);

  bool determines(const std::vector<int32_t>& x, int32_t column);

  // x less each column (in turn) whose absence keeps column in the closure.
  std::vector<int32_t> shrink(std::vector<int32_t> x, int32_t column);

  void count(size_t units) { own_ += units; }
  size_t work() const { return index_.work() - start_ + own_; }
  bool over() const { return work() > bound_; }

 private:
  ClosureIndex& index_;
  const std::vector<int32_t>& schema_;
  std::vector<uint8_t>& inschema_;
  std::vector<size_t> dependencies_;
  std::vector<int32_t> fixed_;
  size_t start_;
  size_t own_ = 0;
  size_t bound_;
};

}  // namespace lossless

#endif  // LOSSLESS_DESIGN_NORMALFORMS_SCRATCH_H_
