// The decision's fixed sequence of phases, written once.

#include "chase/decide.h"

#include "chase/chase.h"
#include "chase/report.h"
#include "chase/tableau.h"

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
