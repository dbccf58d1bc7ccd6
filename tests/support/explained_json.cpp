// The JSON tests' explanation of an input and their reading of its members.

#include "support/explained_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "explain/visible.h"

namespace lossless {

Input parse(const std::string& text) {
  std::istringstream in(text);
  return readinput(in);
}

std::map<std::string, int32_t> columnsbyname(const Input& input) {
  std::map<std::string, int32_t> column;
  for (size_t c = 0; c < input.attributes.size(); ++c) {
    // Names that are shown alike share one entry, and the later column replaces the earlier.
    column[shownname(input.attributes[c])] = static_cast<int32_t>(c);
  }
  return column;
}

Json document(const Input& input, const ExplainOptions& o, std::string* text) {
  std::ostringstream out, json;
  explain(input, {{"text", &out}, {"json", &json}}, o);
  if (text) *text = out.str();
  Json value;
  std::string error;
  // EXPECT_TRUE lets the test run on, so the value is returned even after a failed parse.
  EXPECT_TRUE(parsejson(json.str(), value, error)) << error << "\n" << json.str();
  return value;
}

const Json& at(const Json& object, const std::string& name) {
  // Static, so that the reference returned for a missing member stays valid after the call; the
  // failed expectation does not stop the function.
  static const Json none;
  const Json* m = member(object, name);
  EXPECT_TRUE(m) << "no member " << name;
  return m ? *m : none;
}

}  // namespace lossless
