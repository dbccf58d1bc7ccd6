#include "report.h"

namespace lossless {

namespace {

void writenames(std::ostream& out, const NameList& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out.put(',');
    out.write(names[i].data(), static_cast<std::streamsize>(names[i].size()));
  }
}

void endline(std::ostream& out) {
  out.put('\n');
  out.flush();
}

}  // namespace

void echoinput(std::ostream& out, const std::vector<NameList>& decomposition,
               const std::vector<Dependency>& dependencies) {
  for (const NameList& schema : decomposition) {
    writenames(out, schema);
    endline(out);
  }
  endline(out);
  for (const Dependency& d : dependencies) {
    writenames(out, d.left);
    out.write("->", 2);
    writenames(out, d.right);
    endline(out);
  }
  endline(out);
}

void writeverdict(std::ostream& out, bool lossless) {
  // Spelled in bytes so that no source or execution charset can recode é.
  if (lossless) {
    out.write("vesztes\xE9" "gmentes", 15);
  } else {
    out.write("vesztes\xE9" "ges", 11);
  }
}

}  // namespace lossless
