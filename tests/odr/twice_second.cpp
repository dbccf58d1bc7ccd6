// The other unit of the one-definition check (odr_check.cmake): it
// defines a type of three members, named lossless::Twice as the first
// unit's is unless SECOND_NAME names it otherwise.

#include <cstddef>
#include <string>
#include <vector>

#ifndef SECOND_NAME
#define SECOND_NAME Twice
#endif

namespace lossless {

struct SECOND_NAME {
  std::string name;
  std::vector<int> columns;
  double weight;
};

std::size_t secondsize() {
  std::vector<SECOND_NAME> all(2);
  all.push_back(SECOND_NAME{"x", {1, 2}, 0.5});
  return all.size() * sizeof(SECOND_NAME);
}

}  // namespace lossless
