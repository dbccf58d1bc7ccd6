// The two-schema rule practised, where it applies (exactly two schemas):
// the student gives R1 ∩ R2, then its closure, then the verdict, each
// checked against twoschemarule. And the repair of a lossy decomposition:
// the student proposes a schema to add, and the tool's own chase decides
// the decomposition with it. Codes and data only; the wording is the
// languages'.
//
// Numbering: schemas and rows from 1 (the schema added is the last row);
// columns from 0, as Input::attributes (ascending names).

#ifndef LOSSLESS_CLASSROOM_PRACTICE_REPAIR_H_
#define LOSSLESS_CLASSROOM_PRACTICE_REPAIR_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "checks/columns.h"
#include "chase/input.h"
#include "checks/repair.h"
#include "checks/twoschema.h"

namespace lossless {

enum class RuleMistake {
  none,
  notwo,       // the rule needs exactly two schemas
  nocolumn,    // a column given is not a column of the relation (column)
  done,        // the rule is worked through already
  otherstage,  // a set where the verdict is asked for, or the verdict
               // before the sets (stage: the stage at hand)
  // A stage's answer.
  extra,       // columns given that do not belong (extra)
  lacking,     // columns that belong, not given (lacking)
  verdict,     // the verdict is the other one
  // A repair.
  notneeded,   // the decomposition is lossless already
  stilllossy,  // with the schema added it is still lossy
  refused,     // the input is not practised on (practicable)
};

// The code's name as the language files key it.
const char* rulemistakename(RuleMistake mistake);

// The rule's stages, in the order the student answers them.
enum class RuleStage { common, closure, verdict, done };

const char* rulestagename(RuleStage stage);

struct RuleCheck {
  RuleMistake mistake = RuleMistake::none;
  RuleStage stage = RuleStage::common;  // the stage answered
  int32_t column = -1;                  // nocolumn
  std::vector<int32_t> extra;
  std::vector<int32_t> lacking;
};

// The stage the tool would answer next, and its answer: common or
// closure give set; verdict gives lossless and which difference the
// closure holds.
struct RuleHint {
  RuleStage stage = RuleStage::common;
  std::vector<int32_t> set;
  bool lossless = false;
  bool holdsfirst = false;   // the closure holds R1 − R2
  bool holdssecond = false;  // the closure holds R2 − R1
};

class RulePractice {
 public:
  // On an input that practicable refuses, or of other than two schemas,
  // a practice where every answer is refused (notwo).
  explicit RulePractice(const Input& input);

  const TwoSchemaRule& rule() const { return rule_; }
  RuleStage stage() const { return stage_; }

  // The answer to the stage at hand: R1 ∩ R2, then the closure of the true
  // R1 ∩ R2; a right one moves on to the next stage.
  RuleCheck answer(const std::vector<int32_t>& set);
  // The verdict (true: lossless) at the last stage.
  RuleCheck declare(bool lossless);

  RuleHint hint() const;

 private:
  ColumnInput columns_;
  TwoSchemaRule rule_;
  RuleStage stage_ = RuleStage::common;
};

struct RepairCheck {
  RuleMistake mistake = RuleMistake::none;  // none, refused, nocolumn, notneeded, stilllossy
  int32_t column = -1;    // nocolumn
  bool lossless = false;  // the decomposition with the schema added
  size_t fullrow = 0;     // lossless: the first row (from 1) all a, or 0
  bool superkey = false;  // the schema's closure is every column
  // lossless: a column of the schema that could go, the decomposition
  // staying lossless without it, or -1 when none can (it is minimal).
  int32_t droppable = -1;
  std::vector<int32_t> repair;  // the tool's own repair (findrepair)
  // The check's work: per chase, the tableau's cells, a look at each row
  // per dependency column, and the chase's steps.
  size_t work = 0;
};

// What every proposal for one input is held against, found once: whether
// the input is practised on and lossless already, and the tool's own
// repair.
struct RepairBasis {
  bool practised = false;
  bool lossless = false;
  Repair repair;
  size_t work = 0;  // as RepairCheck::work, with findrepair's own
};

RepairBasis repairbasis(const Input& input);

// The decomposition of input with the schema (columns, ascending) added as
// one more, chased by the tool's own chase. Refused (notneeded) when
// input is lossless already, and (refused) on an input that practicable
// refuses. A chase, and one per column of the schema when it repairs.
RepairCheck checkrepair(const Input& input, const RepairBasis& basis,
                        const std::vector<int32_t>& schema);
RepairCheck checkrepair(const Input& input, const std::vector<int32_t>& schema);

// The tool's own repair of input, the hint: empty when none is needed or
// the input is not practised on.
std::vector<int32_t> repairhint(const Input& input);

}  // namespace lossless

#endif  // LOSSLESS_CLASSROOM_PRACTICE_REPAIR_H_
