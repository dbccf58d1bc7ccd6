// The two-schema rule by stages, and a repair proposed and chased.

#include "classroom/practice_repair.h"

#include "chase/chase.h"
#include "checks/closure.h"
#include "classroom/practice.h"
#include "classroom/practice_sets.h"
#include "chase/tableau.h"

namespace lossless {

namespace {

// Checks a student's use of the two-schema rule and of a proposed extra schema that should make a
// lossy decomposition lossless. RulePractice computes the rule once and then lets the student
// through its stages in order, a wrong answer leaving the stage where it was. The repair side
// keeps no state: repairbasis finds whether a repair is needed and which one the tool offers, and
// checkrepair measures a proposal against that basis by running the chase again with the schema
// added.
const char* const RULENAMES[] = {"",      "notwo",   "nocolumn",  "done",       "otherstage", "extra",
                                 "lacking", "verdict", "notneeded", "stilllossy", "refused"};
const char* const STAGENAMES[] = {"common", "closure", "verdict", "done"};

// Counts the chase's steps.
struct StepCounter : ChaseListener {
  size_t steps = 0;
  void step(const Step&) override { ++steps; }
  bool listrows() const override { return false; }
};

// The chase of input's decomposition with extra added when given: the
// first row (from 1) all a where it stops, or 0 when it is lossy. Adds
// its work to work.
size_t chased(const Input& input, const std::vector<int32_t>* extra, size_t& work) {
  // Works on a copy, so a trial schema never reaches the caller's input.
  std::vector<NameList> decomposition = input.decomposition;
  if (extra) {
    NameList schema;
    for (int32_t c : *extra) schema.push_back(input.attributes[static_cast<size_t>(c)]);
    decomposition.push_back(std::move(schema));
  }
  Tableau tableau = buildtableau(decomposition, input.attributes);
  StepCounter counter;
  ChaseOptions options;
  options.listener = &counter;
  chase(tableau, input.attributes, input.dependencies, options);
  size_t sides = 0;
  for (const Dependency& d : input.dependencies) sides += d.left.size() + d.right.size();
  // An estimate from the table's size plus the steps taken: 3 rows, 4 columns, 5 columns over the
  // dependency sides and 7 steps give 3 * 9 + 7 = 34.
  work += tableau.rows() * (tableau.cols() + sides) + counter.steps;
  if (!islossless(tableau)) return 0;
  for (size_t r = 0; r < tableau.rows(); ++r) {
    bool full = true;
    for (size_t c = 0; full && c < tableau.cols(); ++c) full = tableau.cell(r, c) == DISTINGUISHED;
    if (full) return r + 1;
  }
  return 0;
}

// Wrong columns are reported before absent ones: for {1,2} wanted, {1,3} is extra with 3, and 2
// goes unmentioned until 3 is gone. Equal sets leave the mistake as it was.
void settle(RuleCheck& check, const std::vector<int32_t>& given, const std::vector<int32_t>& want) {
  if (!(check.extra = setminus(given, want)).empty()) {
    check.mistake = RuleMistake::extra;
  } else if (!(check.lacking = setminus(want, given)).empty()) {
    check.mistake = RuleMistake::lacking;
  }
}

}  // namespace

const char* rulemistakename(RuleMistake mistake) { return RULENAMES[static_cast<int>(mistake)]; }

const char* rulestagename(RuleStage stage) { return STAGENAMES[static_cast<int>(stage)]; }

RulePractice::RulePractice(const Input& input) {
  if (practicable(input) != Refusal::none) return;
  columns_ = columninput(input);
  rule_ = twoschemarule(columns_);
}

RuleCheck RulePractice::answer(const std::vector<int32_t>& set) {
  RuleCheck check;
  // Taken before any advance, so the check names the stage that was answered, not the one reached.
  check.stage = stage_;
  if (!rule_.applies) {
    check.mistake = RuleMistake::notwo;
  } else if (stage_ == RuleStage::done) {
    check.mistake = RuleMistake::done;
  } else if (stage_ == RuleStage::verdict) {
    check.mistake = RuleMistake::otherstage;
  } else if ((check.column = outside(set, columns_.columns)) >= 0) {
    check.mistake = RuleMistake::nocolumn;
  } else {
    settle(check, set, stage_ == RuleStage::common ? rule_.common : rule_.closure.columns);
    if (check.mistake == RuleMistake::none) {
      // Moves on by adding one to the enum's value, so the stages must stay declared in the order
      // they are played: common, closure, verdict.
      stage_ = static_cast<RuleStage>(static_cast<int>(stage_) + 1);
    }
  }
  return check;
}

RuleCheck RulePractice::declare(bool lossless) {
  RuleCheck check;
  check.stage = stage_;
  if (!rule_.applies) {
    check.mistake = RuleMistake::notwo;
  } else if (stage_ == RuleStage::done) {
    check.mistake = RuleMistake::done;
  } else if (stage_ != RuleStage::verdict) {
    check.mistake = RuleMistake::otherstage;
  } else if (lossless != rule_.lossless) {
    check.mistake = RuleMistake::verdict;
  } else {
    stage_ = RuleStage::done;
  }
  return check;
}

RuleHint RulePractice::hint() const {
  RuleHint hint;
  hint.stage = stage_;
  if (stage_ == RuleStage::common) hint.set = rule_.common;
  if (stage_ == RuleStage::closure) hint.set = rule_.closure.columns;
  // The verdict is filled in at all stages, so the caller has to decide when to show it.
  hint.lossless = rule_.lossless;
  hint.holdsfirst = rule_.holdsfirst;
  hint.holdssecond = rule_.holdssecond;
  return hint;
}

RepairBasis repairbasis(const Input& input) {
  RepairBasis basis;
  if (practicable(input) != Refusal::none) return basis;
  basis.practised = true;
  basis.lossless = chased(input, nullptr, basis.work) != 0;
  if (!basis.lossless) {
    basis.repair = findrepair(input, columninput(input));
    basis.work += basis.repair.work;
  }
  return basis;
}

// Finds the basis afresh on each call, and the work that takes is not in the returned check;
// callers with many proposals should keep a basis.
RepairCheck checkrepair(const Input& input, const std::vector<int32_t>& schema) {
  return checkrepair(input, repairbasis(input), schema);
}

RepairCheck checkrepair(const Input& input, const RepairBasis& basis,
                        const std::vector<int32_t>& schema) {
  RepairCheck check;
  if (!basis.practised) {
    check.mistake = RuleMistake::refused;
    return check;
  }
  // Must come before the chase, which uses these numbers as indexes into the attribute names
  // without a test of its own.
  if ((check.column = outside(schema, input.attributes.size())) >= 0) {
    check.mistake = RuleMistake::nocolumn;
    return check;
  }
  if (basis.lossless) {
    check.mistake = RuleMistake::notneeded;
    check.lossless = true;
    return check;
  }
  ColumnInput columns = columninput(input);
  check.repair = basis.repair.schema;
  // Reported for information only; whether the proposal is accepted rests on the chase below.
  check.superkey = closure(columns, schema).columns.size() == columns.columns;
  check.work += closurecost(columns);
  check.fullrow = chased(input, &schema, check.work);
  check.lossless = check.fullrow != 0;
  if (!check.lossless) {
    check.mistake = RuleMistake::stilllossy;
    return check;
  }
  // Leaves out one column at a time and chases again: {0,2,3} is tried as {2,3}, {0,3} and {0,2},
  // stopping at the first that is still lossless. A droppable column is noted but is no mistake,
  // and each trial adds a whole chase to the work.
  for (size_t i = 0; i < schema.size() && check.droppable < 0; ++i) {
    std::vector<int32_t> less = schema;
    less.erase(less.begin() + static_cast<std::ptrdiff_t>(i));
    if (chased(input, &less, check.work) != 0) check.droppable = schema[i];
  }
  return check;
}

std::vector<int32_t> repairhint(const Input& input) {
  RepairBasis basis = repairbasis(input);
  // An empty result covers both a refused input and one that is lossless already.
  return basis.practised && !basis.lossless ? basis.repair.schema : std::vector<int32_t>();
}

}  // namespace lossless
