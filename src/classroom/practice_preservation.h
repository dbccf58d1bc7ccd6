// Dependency preservation practised as the textbook does it, checked step
// by step: for X->Y, H starts as X; the student picks a schema S and gives
// what it adds, ((H ∩ S)+ ∩ S) − H; once no schema adds anything, or H
// holds Y, the student declares the dependency preserved (Y ⊆ H) or lost.
// Every answer agrees with checkpreservation's, and a lost one comes with
// its witness. Codes and data only; the wording is the languages'.
//
// Numbering: schemas from 1, in input order (schema N is row N of the
// chase); columns from 0 as Input::attributes (ascending names);
// dependencies from 0, in file order.

#ifndef LOSSLESS_CLASSROOM_PRACTICE_PRESERVATION_H_
#define LOSSLESS_CLASSROOM_PRACTICE_PRESERVATION_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/columns.h"
#include "chase/input.h"
#include "checks/preservation.h"

namespace lossless {

enum class GrowthMistake {
  none,
  nodependency,  // no dependency of that number
  leftout,       // its left side has no attribute: it never applies, no test
  noschema,      // no schema of that number
  nocolumn,      // a column given is not a column of the relation
  addsnothing,   // the schema adds nothing to H now
  alreadyin,     // columns given are in H already (wrong)
  notadded,      // columns given are not in (H ∩ S)+ ∩ S (wrong)
  missed,        // columns of ((H ∩ S)+ ∩ S) − H not given (missing)
  // A declaration.
  premature,     // a schema still adds something (schema)
  holds,         // lost, yet H holds Y
  notheld,       // preserved, yet no schema adds anything and H misses Y (missing)
};

// The code's name as the language files key it ("addsnothing", ...).
const char* growthmistakename(GrowthMistake mistake);

struct GrowthCheck {
  GrowthMistake mistake = GrowthMistake::none;
  size_t schema = 0;            // premature: the first schema that adds
  std::vector<int32_t> wrong;   // alreadyin, notadded: those columns given
  std::vector<int32_t> missing; // missed: not given; notheld: Y − H
  // Where the schema exists (noschema and the declarations aside):
  std::vector<int32_t> common;   // H ∩ S
  std::vector<int32_t> closure;  // (H ∩ S)+
  std::vector<int32_t> added;    // ((H ∩ S)+ ∩ S) − H: what it adds
  // A right declaration of a lost dependency: the witness, two tuples
  // agreeing exactly on these columns (H at the end, which is
  // checkpreservation's reached); see DependencyPreservation::reached.
  std::vector<int32_t> witness;
  size_t work = 0;  // the check's work: closurecost per closure taken
};

// What the tool would do next for a dependency.
enum class GrowthNext { none, grow, preserved, lost };

struct GrowthHint {
  GrowthNext next = GrowthNext::none;  // none: no such dependency, or left out
  size_t schema = 0;                   // grow: the first schema that adds
  std::vector<int32_t> added;          // grow: what it adds
};

// One practice of every dependency at once: H per dependency, grown only
// by right steps; a wrong step is refused with its reason and changes
// nothing.
class PreservationPractice {
 public:
  // On an input that practicable (practice.h) refuses, a practice of no
  // schema and no dependency, where every step is refused.
  explicit PreservationPractice(const Input& input);

  const ColumnInput& columns() const { return columns_; }
  size_t dependencies() const { return start_.size(); }
  // Whether the dependency is tested (its left side has an attribute).
  bool tested(size_t dependency) const;
  // X, Y (right columns not in X) and H now, where tested.
  const std::vector<int32_t>& left(size_t dependency) const;
  const std::vector<int32_t>& right(size_t dependency) const;
  const std::vector<int32_t>& grown(size_t dependency) const { return grown_[dependency]; }
  // Whether the dependency was declared rightly.
  bool declared(size_t dependency) const { return declared_[dependency]; }

  // The schema (from 1) picked for the dependency and the columns the
  // student says it adds; grows H when right. The first mistake in the
  // order of GrowthMistake.
  GrowthCheck grow(size_t dependency, size_t schema, const std::vector<int32_t>& added);

  // The dependency declared preserved (true) or lost.
  GrowthCheck declare(size_t dependency, bool preserved);

  GrowthHint hint(size_t dependency) const;

  // The tool's own test, which every answer agrees with.
  const Preservation& result() const { return result_; }

 private:
  // Why dependency cannot be practised (no such one, or left out), or none.
  GrowthMistake untestable(size_t dependency) const;
  // The first schema (from 1) that adds something to H of dependency, or
  // 0, with what it adds.
  size_t firstadding(size_t dependency, std::vector<int32_t>* added, size_t& work) const;
  std::vector<int32_t> adds(size_t dependency, size_t schema, GrowthCheck* check,
                            size_t& work) const;

  ColumnInput columns_;
  std::vector<int32_t> tested_;  // per dependency: its place in columns_.dependencies, or -1
  std::vector<std::vector<int32_t>> start_;
  std::vector<std::vector<int32_t>> grown_;
  std::vector<bool> declared_;
  Preservation result_;
  size_t closurecost_ = 0;
};

}  // namespace lossless

#endif  // LOSSLESS_CLASSROOM_PRACTICE_PRESERVATION_H_
