// Internal to the explanation: the answers to the exercise's questions
// beside the lossless join, asked of the core once per explanation.

#ifndef LOSSLESS_EXPLAIN_CHECKS_H_
#define LOSSLESS_EXPLAIN_CHECKS_H_

#include <cstdint>
#include <vector>

#include "chase/input.h"
#include "explain/model.h"
#include "explain/sections.h"

namespace lossless {

// The checks of input that sections asks for (its lossless member aside),
// lossless the chase's verdict: the repair is sought only when lossy.
// order is the columns' shown order, which sorts keys and schemas. Each
// check stays within its own bound of work. The input's names and lines
// for a decomposition's input file are kept only with inputlines: on many
// lines they are as large as the input.
Checks gatherchecks(const Input& input, bool lossless, const Sections& sections,
                    const std::vector<int32_t>& order, bool inputlines);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_CHECKS_H_
