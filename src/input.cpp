#include "input.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <string_view>

namespace lossless {

namespace {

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

NameList sortedattributes(const std::vector<NameList>& decomposition) {
  size_t count = 0;
  for (const NameList& schema : decomposition) count += schema.size();
  std::vector<std::string_view> names;
  names.reserve(count);
  for (const NameList& schema : decomposition) {
    names.insert(names.end(), schema.begin(), schema.end());
  }
  return sortednames(names);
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

bool openinput(std::ifstream& in, const char* path) {
  in.open(path, std::ios::in | std::ios::binary);
  std::error_code ec;
  return in && !std::filesystem::is_directory(path, ec);
}

}  // namespace lossless
