// The JSON document of a test input's explanation, read back by the strict
// parser (json.h), and its members as the JSON tests read them; each
// failure a test's failure (GoogleTest's, so for lossless_test alone).

#ifndef LOSSLESS_TESTS_SUPPORT_EXPLAINED_JSON_H_
#define LOSSLESS_TESTS_SUPPORT_EXPLAINED_JSON_H_

#include <cstdint>
#include <map>
#include <string>

#include "chase/input.h"
#include "explain/explain.h"
#include "support/json.h"

namespace lossless {

// The input file text, read as the programs read it.
Input parse(const std::string& text);

// Each of input's attributes' columns by its name as the document writes
// it.
std::map<std::string, int32_t> columnsbyname(const Input& input);

// The JSON of input, parsed; with its text beside it in text.
Json document(const Input& input, const ExplainOptions& o = ExplainOptions(),
              std::string* text = nullptr);

// The member called name of object, which it must have (a null value and
// a failure when it has none).
const Json& at(const Json& object, const std::string& name);

}  // namespace lossless

#endif  // LOSSLESS_TESTS_SUPPORT_EXPLAINED_JSON_H_
