// A strict reader of JSON (RFC 8259) for the tests: the document that
// lossless-explain --json writes is read back whole, and anything that is
// not exactly one well-formed UTF-8 JSON value is an error.

#ifndef LOSSLESS_TESTS_SUPPORT_JSON_H_
#define LOSSLESS_TESTS_SUPPORT_JSON_H_

#include <string>
#include <utility>
#include <vector>

namespace lossless {

struct Json {
  enum class Kind { null, boolean, number, string, array, object };
  Kind kind = Kind::null;
  bool boolean = false;
  double number = 0;
  std::string string;                                  // decoded, UTF-8
  std::vector<Json> items;                             // of an array
  std::vector<std::pair<std::string, Json>> members;   // of an object, in order
};

// Reads text as one JSON value with nothing but white space around it.
// False with what is wrong and its byte offset in error; an object that
// names a member twice is an error too.
bool parsejson(const std::string& text, Json& value, std::string& error);

// The member called name of an object, or null when there is none (or it
// is no object).
const Json* member(const Json& object, const std::string& name);

// The strings of an array of strings; the numbers of an array of integers.
std::vector<std::string> strings(const Json& array);
std::vector<long long> integers(const Json& array);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_JSON_H_
