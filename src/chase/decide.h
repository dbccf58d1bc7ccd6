// The decision of lossless, phase by phase, for every program that makes
// it: the command line's and the page's.

#ifndef LOSSLESS_CHASE_DECIDE_H_
#define LOSSLESS_CHASE_DECIDE_H_

#include <ostream>

#include "chase/input.h"

namespace lossless {

// The phases after readinput, in their fixed order, into report: the echo
// of input (echoinput, flushed once, before the tableau is built, so that
// it is in the report before the chase begins); the tableau
// (buildtableau); the chase, which stops at the first all-DISTINGUISHED
// row; the verdict (islossless, written by writeverdict with no line end
// and no flush). Returns the verdict: true for lossless. A failed write
// shows only in report's state, which the caller reads after the verdict.
bool decide(const Input& input, std::ostream& report);

}  // namespace lossless

#endif  // LOSSLESS_CHASE_DECIDE_H_
