// Writing the report's echo and verdict, and opening the report.

#include "chase/report.h"

#include <filesystem>
#include <system_error>

namespace lossless {

void echoinput(std::ostream& out, const std::vector<NameList>& decomposition,
               const std::vector<Dependency>& dependencies) {
  for (const NameList& schema : decomposition) {
    writenames(out, schema);
    out.put('\n');
  }
  out.put('\n');
  for (const Dependency& d : dependencies) {
    writenames(out, d.left);
    out.write("->", 2);
    writenames(out, d.right);
    out.put('\n');
  }
  out.put('\n');
  // One flush for the whole echo: it is in the file before the test
  // begins, and stays there if the test ends the process abnormally, at
  // the cost of one write call per buffer rather than one per line.
  out.flush();
}

void writeverdict(std::ostream& out, bool lossless) {
  // Spelled in bytes so that no source or execution charset can recode é.
  if (lossless) {
    out.write("vesztes\xE9" "gmentes", 15);
  } else {
    out.write("vesztes\xE9" "ges", 11);
  }
}

bool openreport(std::ofstream& out, const char* input, const char* path,
                std::ios::openmode mode, char* buffer, size_t size) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(input, ec) &&
      std::filesystem::equivalent(input, path, ec)) {
    return false;
  }
  // A file buffer takes a buffer of its own only before it is opened.
  if (buffer) out.rdbuf()->pubsetbuf(buffer, static_cast<std::streamsize>(size));
  out.open(path, mode | std::ios::out | std::ios::trunc);
  return static_cast<bool>(out);
}

}  // namespace lossless
