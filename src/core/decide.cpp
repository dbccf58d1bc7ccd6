// The decision's fixed sequence of phases, written once.

#include "core/decide.h"

#include "core/chase.h"
#include "core/report.h"
#include "core/tableau.h"

namespace lossless {

bool decide(const Input& input, std::ostream& report) {
  echoinput(report, input.decomposition, input.dependencies);
  Tableau tableau = buildtableau(input.decomposition, input.attributes);
  chase(tableau, input.attributes, input.dependencies);
  bool lossless = islossless(tableau);
  writeverdict(report, lossless);
  return lossless;
}

}  // namespace lossless
