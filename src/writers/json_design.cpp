// The design's members of the JSON document: the minimal cover, the
// normal forms, the 3NF synthesis and the BCNF decomposition, each
// member's lists stopped once it takes its bytes.

#include "writers/json_design.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "writers/json_form.h"
#include "explain/shown.h"

namespace lossless {

namespace {

// The keys of a schema's normal form listed at most.
const size_t KEYS = 100;
// Each of the design's members (cover, normalforms, synthesis, bcnf)
// stops its lists once it takes DESIGNBYTES, an item that would pass it
// left out whole and counted; a violation's sides stop adding names once
// they take DESIGNSETBYTES.
const size_t DESIGNBYTES = 512 << 10;
const size_t DESIGNSETBYTES = 64 << 10;

// Items 0.. of a list of count, each written by item(k) (a comma before
// all but the first), while the member begun at start stays within
// DESIGNBYTES: the number written. The one that would pass it is taken
// back, so nothing between start and here may be flushed but here.
template <class Item>
size_t designlist(JsonDocument& doc, size_t count, size_t start, Item item) {
  size_t k = 0;
  for (; k < count && k < ITEMS; ++k) {
    const size_t mark = doc.out.size();
    const size_t before = doc.shortened;
    if (k) doc.out += ',';
    item(k);
    if (doc.written() - start > DESIGNBYTES) {
      doc.out.resize(mark);
      doc.shortened = before;
      break;
    }
  }
  return k;
}

// One schema's normal form, within the member begun at start.
void normalform(JsonDocument& doc, const SchemaNormalForm& nf, size_t start) {
  static const char* const FORMS[] = {"1NF", "2NF", "3NF", "BCNF"};
  doc.out += "{\"form\":\"";
  doc.out += FORMS[static_cast<int>(nf.form) - 1];
  doc.out += "\",\"complete\":";
  appendjsonbool(doc.out, nf.complete);
  doc.out += ",\"violation\":";
  if (nf.violated) {
    doc.out += "{\"left\":";
    doc.columnlist(nf.left, SIZE_MAX, "left", DESIGNSETBYTES);
    doc.out += ",\"right\":";
    doc.columnlist(nf.right, SIZE_MAX, "right", DESIGNSETBYTES);
    doc.out += '}';
  } else {
    doc.out += "null";
  }
  doc.out += ",\"keys\":[";
  size_t k = designlist(doc, std::min(nf.keys.size(), KEYS), start,
                        [&](size_t i) { doc.columnlist(nf.keys[i], SIZE_MAX, nullptr); });
  doc.out += ']';
  doc.more("keys", nf.keys.size(), k);
  doc.out += '}';
}

void schemalist(JsonDocument& doc, const std::vector<std::vector<int32_t>>& schemas,
                size_t start) {
  doc.out += '[';
  size_t k = designlist(doc, schemas.size(), start,
                        [&](size_t s) { doc.columnlist(schemas[s], SIZE_MAX, nullptr); });
  doc.out += ']';
  doc.more("schemas", schemas.size(), k);
}

// Past its bound the preservation test of a decomposition made leaves
// "preserved" false without deciding it: only this member tells.
void preservationdecided(JsonDocument& doc, const Preservation& p) {
  doc.out += ",\"preservationdecided\":";
  appendjsonbool(doc.out, p.complete);
}

}  // namespace

void appendcover(JsonDocument& doc, const MinimalCover& m) {
  const size_t start = doc.written();
  doc.out += "{\"dependencies\":[";
  size_t k = designlist(doc, m.dependencies.size(), start, [&](size_t i) {
    const CoverDependency& d = m.dependencies[i];
    doc.out += "{\"left\":";
    doc.columnlist(*d.left, SIZE_MAX, nullptr);
    doc.out += ",\"right\":";
    doc.columnlist({d.right}, SIZE_MAX, nullptr);
    doc.out += '}';
  });
  doc.out += ']';
  doc.more("dependencies", m.dependencies.size(), k);
  // Stopped by its bound, the dependencies are equivalent to the input's
  // but may not be minimal.
  doc.out += ",\"complete\":";
  appendjsonbool(doc.out, m.complete);
  doc.out += '}';
}

void appendnormalforms(JsonDocument& doc, const NormalForms& f) {
  const size_t start = doc.written();
  doc.out += "{\"relation\":";
  normalform(doc, f.relation, start);
  doc.out += ",\"schemas\":[";
  size_t k = designlist(doc, f.schemas.size(), start,
                        [&](size_t s) { normalform(doc, f.schemas[s], start); });
  doc.out += ']';
  doc.more("schemas", f.schemas.size(), k);
  doc.out += ",\"untested\":";
  appendnumber(doc.out, f.untested);
  doc.out += '}';
}

void appendsynthesis(JsonDocument& doc, const Synthesis& y) {
  const size_t start = doc.written();
  doc.out += "{\"schemas\":";
  schemalist(doc, y.schemas, start);
  doc.out += ",\"keyadded\":";
  appendjsonbool(doc.out, y.keyadded);
  doc.out += ",\"lossless\":";
  appendjsonbool(doc.out, y.lossless);
  doc.out += ",\"preserved\":";
  appendjsonbool(doc.out, y.preservation.preserved);
  preservationdecided(doc, y.preservation);
  doc.out += '}';
}

void appendbcnf(JsonDocument& doc, const BcnfDecomposition& b) {
  const size_t start = doc.written();
  doc.out += "{\"schemas\":";
  schemalist(doc, b.schemas, start);
  doc.out += ",\"lost\":";
  doc.numbers(b.preservation.lost);
  doc.out += ",\"complete\":";
  appendjsonbool(doc.out, b.complete);
  doc.out += ",\"lossless\":";
  appendjsonbool(doc.out, b.lossless);
  preservationdecided(doc, b.preservation);
  doc.out += '}';
}

}  // namespace lossless
