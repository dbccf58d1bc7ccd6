// Sets of columns for the practices: their text and their operations.

#include "classroom/practice_sets.h"

#include <algorithm>
#include <iterator>

namespace lossless {

// Parses into a local list and swaps it into set only at the end, so a false return leaves set as
// it was; "3.1.3" gives {1, 3}.
bool readset(std::string_view text, std::vector<int32_t>& set) {
  std::vector<int32_t> read;
  if (text != "-" && !text.empty()) {
    size_t i = 0;
    for (;;) {
      size_t start = i;
      int32_t value = 0;
      // At six digits value is at most 999999, so it cannot overflow. A seventh digit ends this
      // loop and then fails the test for ".", which refuses "1234567".
      while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 6) {
        value = value * 10 + (text[i] - '0');
        ++i;
      }
      // No digit where a number must start: this refuses ".1", "1..2" and also "1.", where the
      // loop comes round once more at the end of the text.
      if (i == start) return false;
      read.push_back(value);
      if (i == text.size()) break;
      if (text[i] != '.') return false;
      ++i;
    }
  }
  // unique drops only neighbouring repeats, so the sort has to come first.
  std::sort(read.begin(), read.end());
  read.erase(std::unique(read.begin(), read.end()), read.end());
  set.swap(read);
  return true;
}

std::string writeset(const std::vector<int32_t>& set) {
  if (set.empty()) return "-";
  std::string out;
  for (size_t i = 0; i < set.size(); ++i) {
    if (i) out += '.';
    out += std::to_string(set[i]);
  }
  return out;
}

std::vector<int32_t> setunion(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  std::vector<int32_t> out;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

std::vector<int32_t> setminus(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  std::vector<int32_t> out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

std::vector<int32_t> setmeet(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  std::vector<int32_t> out;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

bool setholds(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  return std::includes(a.begin(), a.end(), b.begin(), b.end());
}

// Four columns and one dependency with two columns left and one right cost 4 + 1 + 3 = 8.
size_t closurecost(const ColumnInput& input) {
  size_t cost = input.columns + input.dependencies.size();
  for (const ColumnDependency& d : input.dependencies) cost += d.left.size() + d.right.size();
  return cost;
}

int32_t outside(const std::vector<int32_t>& set, size_t columns) {
  for (int32_t c : set) {
    // The sign is tested before the cast, which would turn a negative number into a huge one.
    if (c < 0 || static_cast<size_t>(c) >= columns) return c;
  }
  return -1;
}

}  // namespace lossless
