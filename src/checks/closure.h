// The closure X+ of a set of columns under the dependencies as the chase
// applies them: every column that X determines. Linear in the size of the
// dependencies (a counter per dependency of its left columns not yet
// reached), so that it is cheap enough to be taken many times over on
// inputs of tens of thousands of attributes.

#ifndef LOSSLESS_CHECKS_CLOSURE_H_
#define LOSSLESS_CHECKS_CLOSURE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/columns.h"

namespace lossless {

// One dependency of the closure taking effect: all its left columns were
// reached, and it added these right columns, in its order.
struct ClosureStep {
  size_t dependency = 0;         // its place in Input::dependencies
  std::vector<int32_t> added;    // never empty
};

struct Closure {
  std::vector<int32_t> columns;  // the closure, ascending
  // With a record asked for: the dependencies that added columns, in the
  // order they took effect (the start's columns are added by none).
  std::vector<ClosureStep> steps;
};

// The closure of start (columns of input, any order, repeats allowed)
// under input's dependencies; steps only when record.
Closure closure(const ColumnInput& input, const std::vector<int32_t>& start,
                bool record = false);

// For taking many closures under one set of dependencies: the index from
// each column to the dependencies whose left side holds it, and the
// scratch of one closure, kept clean between calls so that each costs only
// what it touches.
class ClosureIndex {
 public:
  // Input must outlive the index.
  explicit ClosureIndex(const ColumnInput& input);

  // Closes the columns [begin, end): the closure, the start's columns
  // first (each once) and then the others in the order they were reached.
  // It and contains() are valid until the next call. Appends to steps,
  // when given, as Closure::steps.
  const std::vector<int32_t>& close(const int32_t* begin, const int32_t* end,
                                    std::vector<ClosureStep>* steps = nullptr);

  // The same, but stops as soon as every column of wanted is reached: the
  // columns reached so far, which hold the closure's part of wanted.
  const std::vector<int32_t>& closetoward(const int32_t* begin, const int32_t* end,
                                          const std::vector<int32_t>& wanted);

  // Adds the columns [begin, end) to the last closure and closes again:
  // the closure of both, grown in place (its columns so far first).
  const std::vector<int32_t>& extend(const int32_t* begin, const int32_t* end);

  // Whether column is in the last closure.
  bool contains(int32_t column) const { return reached_[static_cast<size_t>(column)] != 0; }

  // The work done by all closures so far: a unit per look at a
  // dependency or at a column.
  size_t work() const { return work_; }

  // ColumnInput::columns: the size of a whole closure.
  size_t columns() const { return reached_.size(); }

 private:
  // The closure; with waiting > 0, until that many wanted_ columns are
  // reached; without fresh, going on from where the last one ended.
  const std::vector<int32_t>& run(const int32_t* begin, const int32_t* end,
                                  std::vector<ClosureStep>* steps, size_t waiting,
                                  bool fresh = true);

  const ColumnInput& input_;
  std::vector<size_t> usersstart_;  // users of column c: users_[usersstart_[c]..]
  std::vector<int32_t> users_;
  std::vector<int32_t> missing_;    // per dependency: left columns not reached
  std::vector<int32_t> touched_;    // dependencies whose missing_ was lowered
  std::vector<uint8_t> reached_;
  std::vector<int32_t> result_;
  std::vector<uint8_t> wanted_;     // the columns closetoward waits for
  size_t next_ = 0;                 // result_[next_..] not yet followed
  size_t work_ = 0;
};

}  // namespace lossless

#endif  // LOSSLESS_CHECKS_CLOSURE_H_
