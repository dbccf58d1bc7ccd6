// Dependency preservation practised step by step.

#include "classroom/practice_preservation.h"

#include "checks/closure.h"
#include "classroom/practice.h"
#include "classroom/practice_sets.h"

namespace lossless {

namespace {

// Runs a student's test of each dependency as a set H that begins as its left side and gains
// columns by accepted steps. The constructor turns the input into columns and lays out arrays
// indexed by file number. adds works out one schema's gain without touching H; grow compares the
// student's answer with it, while declare and hint search through it with firstadding. Only grow
// changes H, and a lost verdict is accepted only once no schema has a gain left.
const std::vector<int32_t> NOCOLUMNS;

// Indexed by the enum's integer value, so both lists must keep the same order; none gives the
// empty string.
const char* const GROWTHNAMES[] = {"",         "nodependency", "leftout",  "noschema",
                                   "nocolumn", "addsnothing",  "alreadyin", "notadded",
                                   "missed",   "premature",    "holds",    "notheld"};

}  // namespace

const char* growthmistakename(GrowthMistake mistake) {
  return GROWTHNAMES[static_cast<int>(mistake)];
}

PreservationPractice::PreservationPractice(const Input& input) {
  if (practicable(input) != Refusal::none) return;
  columns_ = columninput(input);
  size_t count = input.dependencies.size();
  tested_.assign(count, -1);
  start_.assign(count, NOCOLUMNS);
  grown_.assign(count, NOCOLUMNS);
  declared_.assign(count, false);
  for (size_t k = 0; k < columns_.dependencies.size(); ++k) {
    const ColumnDependency& d = columns_.dependencies[k];
    // The column list may leave dependencies out, so d.index leads back to the file number: when
    // only 0 and 2 of three are kept, tested_ becomes 0, -1, 1.
    tested_[d.index] = static_cast<int32_t>(k);
    start_[d.index] = d.left;
    grown_[d.index] = d.left;
  }
  // Within the bounds of a practice the whole test is a few thousand units.
  result_ = checkpreservation(columns_);
  closurecost_ = closurecost(columns_);
}

bool PreservationPractice::tested(size_t dependency) const {
  return dependency < tested_.size() && tested_[dependency] >= 0;
}

const std::vector<int32_t>& PreservationPractice::left(size_t dependency) const {
  return tested(dependency) ? start_[dependency] : NOCOLUMNS;
}

const std::vector<int32_t>& PreservationPractice::right(size_t dependency) const {
  return tested(dependency)
             ? columns_.dependencies[static_cast<size_t>(tested_[dependency])].right
             : NOCOLUMNS;
}

std::vector<int32_t> PreservationPractice::adds(size_t dependency, size_t schema,
                                                GrowthCheck* check, size_t& work) const {
  const std::vector<int32_t>& columns = columns_.schemas[schema - 1];
  const std::vector<int32_t>& h = grown_[dependency];
  std::vector<int32_t> common = setmeet(h, columns);
  Closure plus = closure(columns_, common);
  work += closurecost_;
  // A schema can pass on only its own columns, whatever else the closure reaches: closure {0,1,3},
  // schema {0,1,2} and H {0} give {1}.
  std::vector<int32_t> added = setminus(setmeet(plus.columns, columns), h);
  if (check) {
    // Moved out only now, because the closure and the gain were computed from these vectors.
    check->common = std::move(common);
    check->closure = std::move(plus.columns);
    check->added = added;
  }
  return added;
}

// Stops at the first gain, so it takes at most one closure per schema; 0 can mean none because
// schemas count from 1.
size_t PreservationPractice::firstadding(size_t dependency, std::vector<int32_t>* added,
                                         size_t& work) const {
  for (size_t s = 1; s <= columns_.schemas.size(); ++s) {
    std::vector<int32_t> more = adds(dependency, s, nullptr, work);
    if (!more.empty()) {
      if (added) *added = std::move(more);
      return s;
    }
  }
  return 0;
}

GrowthMistake PreservationPractice::untestable(size_t dependency) const {
  if (dependency >= tested_.size()) return GrowthMistake::nodependency;
  if (!tested(dependency)) return GrowthMistake::leftout;
  return GrowthMistake::none;
}

GrowthCheck PreservationPractice::grow(size_t dependency, size_t schema,
                                       const std::vector<int32_t>& given) {
  GrowthCheck check;
  check.mistake = untestable(dependency);
  if (check.mistake != GrowthMistake::none) return check;
  if (schema < 1 || schema > columns_.schemas.size()) {
    check.mistake = GrowthMistake::noschema;
    return check;
  }
  if (outside(given, columns_.columns) >= 0) {
    check.mistake = GrowthMistake::nocolumn;
    check.wrong.push_back(outside(given, columns_.columns));
    return check;
  }
  std::vector<int32_t> added = adds(dependency, schema, &check, check.work);
  const std::vector<int32_t>& h = grown_[dependency];
  // The first failing test names the mistake. With H {0} and a gain of {1,2}, the answer {0,1} is
  // alreadyin, {1,3} is notadded with 3 wrong, {1} is missed with 2 missing, and {1,2} makes H
  // {0,1,2}.
  if (added.empty()) {
    check.mistake = GrowthMistake::addsnothing;
  } else if (!(check.wrong = setmeet(given, h)).empty()) {
    check.mistake = GrowthMistake::alreadyin;
  } else if (!(check.wrong = setminus(given, added)).empty()) {
    check.mistake = GrowthMistake::notadded;
  } else if (!(check.missing = setminus(added, given)).empty()) {
    check.mistake = GrowthMistake::missed;
  } else {
    grown_[dependency] = setunion(h, added);
  }
  return check;
}

GrowthCheck PreservationPractice::declare(size_t dependency, bool preserved) {
  GrowthCheck check;
  check.mistake = untestable(dependency);
  if (check.mistake != GrowthMistake::none) return check;
  const std::vector<int32_t>& h = grown_[dependency];
  bool holds = setholds(h, right(dependency));
  // H never shrinks, so once it holds the right side the verdict is settled without a closure.
  // Otherwise the search for a gain comes first, and either verdict is premature while one exists.
  if (holds) {
    if (!preserved) check.mistake = GrowthMistake::holds;
  } else if ((check.schema = firstadding(dependency, nullptr, check.work)) != 0) {
    check.mistake = GrowthMistake::premature;
  } else if (preserved) {
    check.mistake = GrowthMistake::notheld;
    check.missing = setminus(right(dependency), h);
  } else {
    check.witness = h;
  }
  if (check.mistake == GrowthMistake::none) declared_[dependency] = true;
  return check;
}

// Asks declare's questions in the same order, so the step it suggests is one that grow or declare
// accepts as things stand.
GrowthHint PreservationPractice::hint(size_t dependency) const {
  GrowthHint hint;
  size_t work = 0;  // a hint is not a move: the page asks one at a time
  if (!tested(dependency)) return hint;
  if (setholds(grown_[dependency], right(dependency))) {
    hint.next = GrowthNext::preserved;
  } else if ((hint.schema = firstadding(dependency, &hint.added, work)) != 0) {
    hint.next = GrowthNext::grow;
  } else {
    hint.next = GrowthNext::lost;
  }
  return hint;
}

}  // namespace lossless
