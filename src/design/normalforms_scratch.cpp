// The scratch the normal forms' tests share, and one schema's closures.

#include "design/normalforms_scratch.h"

namespace lossless {

namespace {

// A schema this small is waited for column by column in a closure, which
// then stops as soon as it is reached.
const size_t SMALL = 256;

}  // namespace

// Lays out the dependencies by left column in one array: counts, then running sums, then places.
// With {0,1}->2 and {1}->0 over three columns, usersstart_ becomes 0, 1, 3, 3 and users_ 0, 0, 1.
SchemaScratch::SchemaScratch(const ColumnInput& in)
    : input(in), index(in), inschema(in.columns, 0), isprime(in.columns, 0),
      onright(in.columns, 0), usersstart_(in.columns + 1, 0), missing_(in.dependencies.size(), 0) {
  for (const ColumnDependency& d : in.dependencies) {
    for (int32_t c : d.left) ++usersstart_[static_cast<size_t>(c) + 1];
    for (int32_t c : d.right) onright[static_cast<size_t>(c)] = 1;
  }
  masks = maskdependencies(in);
  for (size_t c = 0; c < in.columns; ++c) usersstart_[c + 1] += usersstart_[c];
  users_.resize(usersstart_[in.columns]);
  // The cursors are a copy, since usersstart_ must keep the starts for later lookups.
  std::vector<size_t> fill(usersstart_.begin(), usersstart_.end() - 1);
  for (size_t d = 0; d < in.dependencies.size(); ++d) {
    for (int32_t c : in.dependencies[d].left) users_[fill[static_cast<size_t>(c)]++] = d;
  }
}

std::vector<size_t> SchemaScratch::inside(const std::vector<int32_t>& schema) {
  std::vector<size_t> out;
  for (int32_t c : schema) {
    inschema[static_cast<size_t>(c)] = 1;
    for (size_t u = usersstart_[static_cast<size_t>(c)]; u < usersstart_[static_cast<size_t>(c) + 1]; ++u) {
      size_t d = users_[u];
      // Zero means not met yet in this call, so the count starts at the left side's size. A left
      // side {1, 4} in schema {1, 3, 4} goes 2, 1 at column 1 and 0 at column 4.
      if (missing_[d] == 0) {
        missing_[d] = static_cast<int32_t>(input.dependencies[d].left.size());
        touched_.push_back(d);
      }
      if (--missing_[d] == 0) out.push_back(d);
    }
  }
  // Dependencies only partly inside keep a positive count, which would spoil the next schema's
  // countdown.
  for (size_t d : touched_) missing_[d] = 0;
  touched_.clear();
  std::sort(out.begin(), out.end());
  return out;
}

// The index's work runs on across tests, so its value at the start is taken off later. The marks
// belong to the scratch: two tests alive at once would see each other's columns as their own.
SchemaTest::SchemaTest(SchemaScratch& scratch, const std::vector<int32_t>& schema, size_t bound)
    : index_(scratch.index), schema_(schema), inschema_(scratch.inschema),
      start_(index_.work()), bound_(bound) {
  dependencies_ = scratch.inside(schema);
  own_ += schema.size() + dependencies_.size();
}

SchemaTest::~SchemaTest() {
  for (int32_t c : schema_) inschema_[static_cast<size_t>(c)] = 0;
}

const std::vector<int32_t>& SchemaTest::reach(const std::vector<int32_t>& x) {
  if (schema_.size() <= SMALL) return index_.closetoward(x.data(), x.data() + x.size(), schema_);
  return index_.close(x.data(), x.data() + x.size());
}

// The closure may leave the schema, so outside columns are dropped. Callers rely on the ascending
// order for set differences and binary searches.
std::vector<int32_t> SchemaTest::closein(const std::vector<int32_t>& x) {
  const std::vector<int32_t>& c = reach(x);
  std::vector<int32_t> out;
  for (int32_t col : c) {
    if (in(col)) out.push_back(col);
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool SchemaTest::superkey(const std::vector<int32_t>& x) {
  // A closure counted against the schema, not one that waits for each of
  // its columns: that would cost the schema's size every time.
  size_t reached = 0;
  for (int32_t c : reach(x)) reached += in(c) ? 1 : 0;
  return reached == schema_.size();
}

bool SchemaTest::determines(const std::vector<int32_t>& x, int32_t column) {
  std::vector<int32_t> wanted(1, column);
  index_.closetoward(x.data(), x.data() + x.size(), wanted);
  return index_.contains(column);
}

// Expects x to determine column. One pass is enough, since a column needed in a larger set is
// needed in a smaller one too. After a removal k stays, as the next column has moved into its
// place. When the bound stops it, the result still determines column but may not be minimal.
std::vector<int32_t> SchemaTest::shrink(std::vector<int32_t> x, int32_t column) {
  for (size_t k = 0; k < x.size() && !over();) {
    std::vector<int32_t> rest = x;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    if (determines(rest, column)) x.swap(rest);
    else ++k;
  }
  return x;
}

}  // namespace lossless
