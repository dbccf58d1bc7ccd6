/*
 * Echoes schemas and dependencies line by line, spells the verdict as fixed bytes, and opens an
 * output file unless it is the input itself.
 */
#include "report.h"

#include <filesystem>
#include <system_error>

namespace lossless {

namespace {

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
    // The length counts bytes: 7 + 1 + 7 = 15 here, 7 + 1 + 3 = 11 below.
    out.write("vesztes\xE9" "gmentes", 15);
  } else {
    out.write("vesztes\xE9" "ges", 11);
  }
}

bool openreport(std::ofstream& out, const char* input, const char* path,
                std::ios::openmode mode) {
  std::error_code ec;
  // This must come before the open, whose truncation would empty the input. Equivalence also
  // catches links and other spellings; a path that does not exist yet compares false.
  if (std::filesystem::is_regular_file(input, ec) &&
      std::filesystem::equivalent(input, path, ec)) {
    return false;
  }
  out.open(path, mode | std::ios::out | std::ios::trunc);
  return static_cast<bool>(out);
}

}  // namespace lossless
