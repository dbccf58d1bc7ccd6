// One of the two units of the one-definition check (odr_check.cmake): it
// defines lossless::Twice with one member and keeps a vector of it.

#include <cstddef>
#include <vector>

namespace lossless {

struct Twice {
  int count;
};

std::size_t secondsize();

std::size_t firstsize() {
  std::vector<Twice> all(3, Twice{1});
  all.push_back(Twice{2});
  return all.size() * sizeof(Twice);
}

}  // namespace lossless

int main() { return lossless::firstsize() + lossless::secondsize() == 0; }
