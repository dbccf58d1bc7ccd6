// Reading the input file line by line into its blocks, with the
// schemas' distinct names gathered as the attributes; and opening it.

#include "chase/input.h"

#include <filesystem>
#include <algorithm>
#include <string>
#include <system_error>
#include <streambuf>
#include <string_view>

namespace lossless {

namespace {

// Bytes in memory as a stream, read where they are.
class InPlace : public std::streambuf {
 public:
  InPlace(const char* data, size_t size) {
    char* begin = const_cast<char*>(data);  // only ever read
    setg(begin, begin, begin + size);
  }
};

// Reads the next line into line, without its line end. Returns true when
// the end of the file was met: the line had no line end, or nothing was
// left (then the line is empty, hence blank).
bool readline(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) {
    line.clear();
    return true;
  }
  if (in.eof()) return true;  // a last line without LF keeps a final CR
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return false;
}

bool blank(std::string_view line) { return trim(line).empty(); }

// The distinct names of the schemas, sorted, gathered with memory that
// grows with the distinct names: names repeat from schema to schema.
NameList sortedattributes(const std::vector<NameList>& decomposition) {
  DistinctNames names;
  for (const NameList& schema : decomposition) {
    for (std::string_view name : schema) names.add(name);
  }
  return names.sorted();
}

Dependency splitdependency(std::string_view line) {
  size_t p = line.find("->");
  if (p == std::string_view::npos) return {sorfelbontas(line, ','), {}};
  return {sorfelbontas(line.substr(0, p), ','),
          sorfelbontas(line.substr(p + 2), ',')};
}

}  // namespace

Input readinput(std::istream& in) {
  Input result;
  std::string line;
  bool end = readline(in, line);
  while (blank(line) && !end) end = readline(in, line);
  while (!blank(line)) {
    result.decomposition.push_back(sorfelbontas(line, ','));
    if (end) break;
    end = readline(in, line);
  }
  result.attributes = sortedattributes(result.decomposition);
  // A file that ended in or right after the schemas has no dependencies.
  if (!blank(line)) return result;
  while (blank(line) && !end) end = readline(in, line);
  while (!blank(line)) {
    result.dependencies.push_back(splitdependency(line));
    if (end) break;
    end = readline(in, line);
  }
  return result;
}

Input readbytes(const char* data, size_t size) {
  InPlace bytes(data, size);
  std::istream in(&bytes);
  return readinput(in);
}

bool openinput(std::ifstream& in, const char* path) {
  in.open(path, std::ios::in | std::ios::binary);
  std::error_code ec;
  return in && !std::filesystem::is_directory(path, ec);
}

}  // namespace lossless
