// The checks of a decomposition beside the lossless join done by brute
// force on small inputs.

#include "support/brute_force.h"

#include <algorithm>

#include "chase/names.h"
#include "support/reference_chase.h"

namespace lossless {

namespace {

// The decomposition with extra appended, as names.
std::vector<NameList> withschema(const Input& input, const Mask* extra) {
  std::vector<NameList> dec = input.decomposition;
  if (extra) {
    NameList s;
    for (int32_t c : columnsof(*extra)) s.push_back(input.attributes[static_cast<size_t>(c)]);
    dec.push_back(s);
  }
  return dec;
}

Dense chased(const Input& input, const Mask* extra) {
  std::vector<NameList> dec = withschema(input, extra);
  Dense t = modeltableau(dec, input.attributes);
  modelchase(t, input.attributes, input.dependencies);
  return t;
}

// Bits of a that b lacks survive a & ~b, so the empty set is a subset of every mask: 0b101 in
// 0b111 leaves 0, 0b101 in 0b100 leaves 0b001.
bool allsubset(Mask a, Mask b) { return (a & ~b) == 0; }

}  // namespace

Mask maskof(const std::vector<int32_t>& columns) {
  Mask m = 0;
  // A repeated column sets the same bit again and changes nothing. A column must lie in 0 to 31,
  // since a wider shift of a 32-bit mask is undefined.
  for (int32_t c : columns) m |= Mask(1) << c;
  return m;
}

std::vector<int32_t> columnsof(Mask mask) {
  std::vector<int32_t> cols;
  for (int32_t c = 0; c < 32; ++c) {
    if (mask >> c & 1) cols.push_back(c);
  }
  return cols;
}

Mask allof(const Input& input) {
  // Shifting a 32-bit mask by 32 is undefined, hence the separate case. Three attributes give (1
  // << 3) - 1 = 0b111, none gives 0.
  return input.attributes.size() >= 32 ? ~Mask(0) : (Mask(1) << input.attributes.size()) - 1;
}

Mask schemamask(const Input& input, size_t schema) {
  return sidemask(input, input.decomposition[schema]);
}

Mask sidemask(const Input& input, const NameList& side) {
  return maskof(modelcolumns(side, input.attributes));
}

Mask modelclosure(const Input& input, Mask start) {
  Mask z = start;
  // The order of the dependencies does not matter, because passes repeat until one adds nothing.
  // With B->C listed before A->B and start A, the first pass adds B, the second C, the third
  // nothing. Since z only gains bits, the loop ends.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Dependency& d : input.dependencies) {
      Mask left = sidemask(input, d.left), right = sidemask(input, d.right);
      // An empty left mask is a subset of any z, so without the first test such a dependency would
      // fire at once. The last test keeps a dependency already satisfied from setting grew
      // forever.
      if (left != 0 && allsubset(left, z) && !allsubset(right, z)) {
        z |= right;
        grew = true;
      }
    }
  }
  return z;
}

bool modelpreserved(const Input& input, size_t d) {
  // The projected dependencies, as pairs of masks.
  std::vector<std::pair<Mask, Mask>> projected;
  for (size_t s = 0; s < input.decomposition.size(); ++s) {
    Mask schema = schemamask(input, s);
    // Every subset of the schema, the empty one included.
    for (Mask x = schema;; x = (x - 1) & schema) {
      // The step (x - 1) & schema goes down through the subsets: for 0b101 they are 101, 100, 001,
      // 000. The break has to come after the push, as the empty set counts too and stepping on
      // from 0 would wrap back to the whole schema.
      projected.push_back({x, modelclosure(input, x) & schema});
      if (x == 0) break;
    }
  }
  Mask z = sidemask(input, input.dependencies[d].left);
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [left, right] : projected) {
      // No test for an empty left side is needed here: modelclosure of the empty set is empty, so
      // that pair has nothing to add.
      if (allsubset(left, z) && !allsubset(right, z)) {
        z |= right;
        grew = true;
      }
    }
  }
  return allsubset(sidemask(input, input.dependencies[d].right), z);
}

std::vector<HandGrowth> modelgrowth(const Input& input, size_t d, Mask& reached) {
  std::vector<Mask> schemas;
  std::vector<size_t> index;
  for (size_t s = 0; s < input.decomposition.size(); ++s) {
    Mask m = schemamask(input, s);
    // Masks are compared, not name lists, so the same attributes in another order count as equal.
    // The index list keeps each schema's place in the input for the report.
    if (std::find(schemas.begin(), schemas.end(), m) != schemas.end()) continue;
    schemas.push_back(m);
    index.push_back(s);
  }
  Mask z = sidemask(input, input.dependencies[d].left);
  Mask right = sidemask(input, input.dependencies[d].right);
  std::vector<HandGrowth> growth;
  for (size_t pass = 1; !allsubset(right, z); ++pass) {
    bool grew = false;
    for (size_t k = 0; k < schemas.size() && !allsubset(right, z); ++k) {
      // With A->B and B->C, schemas AB and BC and d = A->C, z starts as A. AB adds B, then BC adds
      // C from the B just gained, both in pass 1, and the loops stop because z holds the right
      // side.
      Mask added = modelclosure(input, z & schemas[k]) & schemas[k] & ~z;
      if (added == 0) continue;
      growth.push_back({pass, index[k], added});
      z |= added;
      grew = true;
    }
    if (!grew) break;
  }
  reached = z;
  return growth;
}

std::string checkwitness(const Input& input, size_t d, Mask agreed) {
  for (size_t s = 0; s < input.decomposition.size(); ++s) {
    Mask schema = schemamask(input, s);
    for (Mask x = schema;; x = (x - 1) & schema) {
      // Two tuples that agree exactly on agreed break X -> Y just when X lies inside agreed and Y
      // does not.
      if (allsubset(x, agreed) && !allsubset(modelclosure(input, x) & schema, agreed)) {
        return "the projections onto schema " + std::to_string(s) + " break a dependency";
      }
      if (x == 0) break;
    }
  }
  Mask left = sidemask(input, input.dependencies[d].left);
  Mask right = sidemask(input, input.dependencies[d].right);
  if (!allsubset(left, agreed)) return "the tuples do not agree on the left side";
  if (allsubset(right, agreed)) return "the tuples agree on the right side";
  return "";
}

std::vector<Mask> modelkeys(const Input& input) {
  Mask all = allof(input);
  std::vector<Mask> keys;
  for (Mask k = 0; k <= all; ++k) {
    if (modelclosure(input, k) != all) continue;
    bool minimal = true;
    for (int32_t c : columnsof(k)) {
      // Dropping one column at a time is enough: closures grow with their start, so if a smaller
      // subset reached everything, some subset short of one column would too.
      minimal = minimal && modelclosure(input, k & ~(Mask(1) << c)) != all;
    }
    if (minimal) keys.push_back(k);
    // Ends the loop before ++k could wrap when all is the full 32-bit mask. The continue above
    // cannot skip this, as the closure of all is all.
    if (k == all) break;
  }
  return keys;
}

bool modellossless(const Input& input, const Mask* extra) {
  Dense t = chased(input, extra);
  // Without the test on cols, a row of no columns would count as full, since the inner loop would
  // find nothing against it.
  for (size_t i = 0; i < t.rows && t.cols > 0; ++i) {
    bool full = true;
    for (size_t j = 0; j < t.cols; ++j) full = full && t.cells[i * t.cols + j] == 0;
    if (full) return true;
  }
  return false;
}

bool modelfullrow(const Input& input, Mask extra, size_t row) {
  Dense t = chased(input, &extra);
  if (row >= t.rows || t.cols == 0) return false;
  for (size_t j = 0; j < t.cols; ++j) {
    if (t.cells[row * t.cols + j] != 0) return false;
  }
  return true;
}

std::vector<MaskDependency> modeldependencies(const Input& input) {
  std::vector<MaskDependency> out;
  for (const Dependency& d : input.dependencies) {
    Mask left = sidemask(input, d.left);
    // Empty left sides are dropped here because modelclosureof does not test for them and would
    // apply them to any start.
    if (left != 0) out.push_back({left, sidemask(input, d.right)});
  }
  return out;
}

Mask modelclosureof(const std::vector<MaskDependency>& dependencies, Mask start) {
  Mask z = start;
  for (bool grew = true; grew;) {
    grew = false;
    for (const MaskDependency& d : dependencies) {
      if (allsubset(d.first, z) && !allsubset(d.second, z)) {
        z |= d.second;
        grew = true;
      }
    }
  }
  return z;
}

std::vector<MaskDependency> modelprojection(const Input& input, Mask schema) {
  std::vector<MaskDependency> out;
  // Unsigned wraparound makes (x - schema) & schema the next larger subset: for 0b101 it visits
  // 000, 001, 100, 101. After the schema itself it would return to 0, hence the break at the end
  // of the body.
  for (Mask x = 0;; x = (x - schema) & schema) {
    Mask reached = modelclosure(input, x) & schema;
    // The pair's right side still contains x, so a caller that wants only the new columns must
    // mask x out.
    if (reached & ~x) out.push_back({x, reached});
    if (x == schema) break;
  }
  return out;
}

std::vector<Mask> modelschemakeys(const Input& input, Mask schema) {
  std::vector<MaskDependency> projected = modelprojection(input, schema);
  auto superkey = [&](Mask k) { return (modelclosureof(projected, k) & schema) == schema; };
  std::vector<Mask> keys;
  for (Mask k = 0;; k = (k - schema) & schema) {
    if (superkey(k)) {
      bool minimal = true;
      for (int32_t c : columnsof(k)) minimal = minimal && !superkey(k & ~(Mask(1) << c));
      if (minimal) keys.push_back(k);
    }
    if (k == schema) break;
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

namespace {

Mask primeof(const std::vector<Mask>& keys) {
  Mask prime = 0;
  for (Mask k : keys) prime |= k;
  return prime;
}

// The masks of sets of columns, ascending.
std::vector<Mask> masksof(const std::vector<std::vector<int32_t>>& sets) {
  std::vector<Mask> m;
  for (const std::vector<int32_t>& s : sets) m.push_back(maskof(s));
  // Sorting makes the comparison with the model's keys independent of the order given, but a set
  // listed twice still counts as a difference.
  std::sort(m.begin(), m.end());
  return m;
}

}  // namespace

int modelnormalform(const Input& input, Mask schema) {
  std::vector<MaskDependency> projected = modelprojection(input, schema);
  std::vector<Mask> keys = modelschemakeys(input, schema);
  Mask prime = primeof(keys);
  bool second = true, third = true, boyce = true;
  for (const MaskDependency& d : projected) {
    Mask x = d.first, added = d.second & ~x;
    bool superkey = (modelclosureof(projected, x) & schema) == schema;
    if (superkey) continue;
    boyce = false;
    // On schema ABC with only A->C the key is AB. X = A is no superkey and adds C, which is in no
    // key, so 3NF fails; A is also a proper part of AB, so 2NF fails and the result is 1.
    if (added & ~prime) {
      third = false;
      for (Mask k : keys) second = second && !(allsubset(x, k) && x != k);
    }
  }
  // A failure of 2NF is recorded only beside one of 3NF, and that only beside one of BCNF, so the
  // lowest form must be tested first.
  return !second ? 1 : !third ? 2 : !boyce ? 3 : 4;
}

std::string modelviolation(const Input& input, Mask schema, int form, Mask left, Mask right) {
  if (!allsubset(left, schema) || !allsubset(right, schema)) return "not inside the schema";
  if (right == 0) return "an empty right side";
  if (right & left) return "a right column on the left";
  if (!allsubset(right, modelclosure(input, left))) return "the left side does not determine it";
  if ((modelclosure(input, left) & schema) == schema) return "the left side is a superkey";
  std::vector<Mask> keys = modelschemakeys(input, schema);
  // Prime columns excuse a dependency under 2NF and 3NF but not under BCNF, so form 4 skips this
  // test.
  if (form < 4 && (right & primeof(keys))) return "a right column is prime";
  if (form == 2) {
    bool part = false;
    for (Mask k : keys) part = part || (allsubset(left, k) && left != k);
    if (!part) return "the left side is no proper part of a key";
  }
  return "";
}

std::string checkschemaform(const Input& input, Mask schema, const SchemaNormalForm& nf) {
  if (!nf.complete) return "not complete";
  if (maskof(nf.schema) != schema) return "another schema";
  int form = modelnormalform(input, schema);
  if (static_cast<int>(nf.form) != form) {
    return "form " + std::to_string(static_cast<int>(nf.form)) + ", not " + std::to_string(form);
  }
  std::vector<Mask> keys = modelschemakeys(input, schema);
  if (masksof(nf.keys) != keys) return "other keys";
  if (maskof(nf.prime) != primeof(keys)) return "other prime columns";
  if (nf.violated != (form < 4)) return "a violation where none is, or none";
  if (!nf.violated) return "";
  // The violation must be of the form just above the one reached: a schema in 2NF has to show a
  // violation of 3NF.
  if (static_cast<int>(nf.violates) != form + 1) return "a violation of another form";
  std::string wrong = modelviolation(input, schema, form + 1, maskof(nf.left), maskof(nf.right));
  return wrong.empty() ? "" : "witness: " + wrong;
}

bool modeltwoschemas(const Input& input) {
  // Two lines count even when they hold the same attributes; with more lines, AB, BA and BC make
  // two distinct sets.
  if (input.decomposition.size() == 2) return true;
  std::vector<Mask> sets;
  for (size_t i = 0; i < input.decomposition.size(); ++i) {
    Mask m = schemamask(input, i);
    if (std::find(sets.begin(), sets.end(), m) == sets.end()) sets.push_back(m);
  }
  return sets.size() == 2;
}

std::vector<Mask> modelminimalrepairs(const Input& input) {
  std::vector<Mask> repairs;
  Mask all = allof(input);
  for (Mask s = 1; s <= all && all; ++s) {
    if ((s & ~all) || !modellossless(input, &s)) continue;
    bool minimal = true;
    for (Mask bit = 1; bit <= s && minimal; bit <<= 1) {
      Mask smaller = s & ~bit;
      // The empty schema is never tried as a smaller repair. If the decomposition is already
      // lossless, each single column is therefore returned as minimal, and no larger set is.
      if ((s & bit) && smaller && modellossless(input, &smaller)) minimal = false;
    }
    if (minimal) repairs.push_back(s);
  }
  return repairs;
}

}  // namespace lossless
