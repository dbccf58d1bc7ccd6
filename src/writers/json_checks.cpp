// The checks' members of the JSON document: each check's answer, then its
// working, cut where it would pass its bytes.

#include "writers/json_checks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "writers/json_form.h"
#include "explain/shown.h"

namespace lossless {

namespace {

// The dependencies whose preservation is told in full, and the growth of
// each, written at most. So that the document stays within a few MB beside
// the input, as the text does: the preservation's dependencies and growth,
// and the rule's closure steps, stop once each check's working takes
// DETAILBYTES; the keys are written whole while they take at most KEYBYTES
// (the first always).
const size_t DETAILED = 200;
const size_t GROWTHS = 100;
const size_t DETAILBYTES = 2 << 20;
const size_t KEYBYTES = 2 << 20;

}  // namespace

void appendpreservation(JsonDocument& doc, const Checks& e) {
  const Preservation& p = e.preservation;
  doc.out += "{\"preserved\":";
  appendjsonbool(doc.out, p.preserved);
  doc.out += ",\"complete\":";
  appendjsonbool(doc.out, p.complete);
  doc.out += ",\"lost\":";
  doc.numbers(p.lost);
  doc.out += ",\"leftout\":";
  doc.numbers(e.leftout);
  doc.out += ",\"dependencies\":[";
  const size_t start = doc.written();
  size_t k = 0;
  for (; k < p.dependencies.size() && k < DETAILED && doc.written() - start < DETAILBYTES; ++k) {
    const DependencyPreservation& d = p.dependencies[k];
    doc.out += k ? ",\n{\"dependency\":" : "\n{\"dependency\":";
    appendnumber(doc.out, d.dependency + 1);
    doc.member("left", e.dependencies[k].left);
    doc.member("right", e.dependencies[k].right);
    doc.out += ",\"decided\":";
    appendjsonbool(doc.out, d.decided);
    doc.out += ",\"preserved\":";
    appendjsonbool(doc.out, d.decided && d.preserved);
    doc.out += ",\"growth\":[";
    size_t g = 0;
    for (; g < d.growth.size() && g < GROWTHS && doc.written() - start < DETAILBYTES; ++g) {
      const PreservationGrowth& growth = d.growth[g];
      doc.out += g ? ",{\"pass\":" : "{\"pass\":";
      appendnumber(doc.out, growth.round);
      doc.out += ",\"schema\":";
      appendnumber(doc.out, growth.schema + 1);
      doc.member("common", growth.common);
      doc.member("added", growth.added);
      doc.out += '}';
    }
    doc.out += ']';
    doc.more("growth", d.growths, g);
    doc.member("reached", d.reached);
    if (d.decided && !d.preserved && doc.shown.cols <= MAXCOLS) {
      doc.out += ",\"witness\":{\"t1\":[";
      const Shown& shown = doc.shown;
      for (size_t q = 0; q < shown.order.size(); ++q) doc.out += q ? ",\"a\"" : "\"a\"";
      doc.out += "],\"t2\":[";
      for (size_t q = 0; q < shown.order.size(); ++q) {
        if (q) doc.out += ',';
        doc.out += std::binary_search(d.reached.begin(), d.reached.end(), shown.order[q])
                       ? "\"a\""
                       : "\"b\"";
      }
      doc.out += "]}";
    }
    doc.out += '}';
    if (doc.out.size() > (1 << 16)) doc.flush();
  }
  doc.out += ']';
  doc.more("dependencies", p.dependencies.size(), k);
  doc.out += '}';
}

void appendrule(JsonDocument& doc, const TwoSchemaRule& r) {
  doc.out += "{\"lossless\":";
  appendjsonbool(doc.out, r.lossless);
  doc.member("common", r.common);
  doc.member("closure", r.closure.columns);
  doc.out += ",\"closuresteps\":[";
  const size_t start = doc.written();
  size_t k = 0;
  for (; k < r.closure.steps.size() && k < ITEMS && doc.written() - start < DETAILBYTES; ++k) {
    doc.out += k ? ",{\"dependency\":" : "{\"dependency\":";
    appendnumber(doc.out, r.closure.steps[k].dependency + 1);
    doc.member("added", r.closure.steps[k].added);
    doc.out += '}';
  }
  doc.out += ']';
  doc.more("closuresteps", r.closure.steps.size(), k);
  doc.member("onlyfirst", r.onlyfirst);
  doc.member("onlysecond", r.onlysecond);
  doc.out += ",\"holdsfirst\":";
  appendjsonbool(doc.out, r.holdsfirst);
  doc.out += ",\"holdssecond\":";
  appendjsonbool(doc.out, r.holdssecond);
  doc.out += '}';
}

void appendkeys(JsonDocument& doc, const KeySearch& k) {
  doc.out += "{\"complete\":";
  appendjsonbool(doc.out, k.complete);
  doc.out += ",\"firstminimal\":";
  appendjsonbool(doc.out, k.firstminimal);
  doc.out += ",\"keys\":[";
  const size_t start = doc.written();
  size_t i = 0;
  for (; i < k.keys.size() && (i == 0 || doc.written() - start < KEYBYTES); ++i) {
    if (i) doc.out += ',';
    doc.columnlist(k.keys[i], SIZE_MAX, nullptr);
  }
  doc.out += ']';
  doc.more("keys", k.keys.size(), i);
  // The textbook's prime attributes (in some key) and non-prime ones (in
  // none); past the search's bound, the keys found give prime and the
  // columns on right sides alone nonprime, each then a part of the whole.
  std::vector<uint8_t> inkey(doc.shown.cols, 0);
  for (const std::vector<int32_t>& key : k.keys) {
    for (int32_t c : key) inkey[static_cast<size_t>(c)] = 1;
  }
  std::vector<int32_t> prime, nonprime;
  for (size_t c = 0; c < inkey.size(); ++c) {
    if (inkey[c]) prime.push_back(static_cast<int32_t>(c));
    else if (k.complete) nonprime.push_back(static_cast<int32_t>(c));
  }
  if (!k.complete) nonprime = k.nonkey;
  doc.member("prime", prime);
  doc.member("nonprime", nonprime);
  doc.member("ineverykey", k.prime);
  doc.member("innokey", k.nonkey);
  doc.out += ",\"schemasdecided\":";
  appendjsonbool(doc.out, k.schemasdecided);
  doc.out += ",\"schemaholdskey\":[";
  for (size_t i = 0; i < k.schemaholdskey.size() && i < ITEMS; ++i) {
    if (i) doc.out += ',';
    appendjsonbool(doc.out, k.schemaholdskey[i]);
  }
  doc.out += ']';
  doc.more("schemaholdskey", k.schemaholdskey.size(), ITEMS);
  doc.out += '}';
}

void appendrepair(JsonDocument& doc, const Checks& e) {
  const Repair& r = e.repair;
  doc.out += "{\"add\":";
  doc.columnlist(r.schema, SIZE_MAX, nullptr);
  doc.out += ",\"possible\":";
  appendjsonbool(doc.out, r.possible);
  doc.out += ",\"minimal\":";
  appendjsonbool(doc.out, r.minimal);
  doc.out += ",\"fullrow\":";
  if (r.fullrow >= 0) appendnumber(doc.out, static_cast<size_t>(r.fullrow) + 1);
  else doc.out += "null";
  doc.out += ",\"fullrowisadded\":";
  appendjsonbool(doc.out, r.fullrow >= 0 && static_cast<size_t>(r.fullrow) == doc.shown.rows);
  doc.out += ",\"others\":[";
  for (size_t k = 0; k < e.otherrepairs.size() && k < ITEMS; ++k) {
    if (k) doc.out += ',';
    doc.columnlist(e.otherrepairs[k], SIZE_MAX, nullptr);
  }
  doc.out += "],\"othersknown\":";
  appendjsonbool(doc.out, e.othersknown);
  doc.out += ",\"superkey\":";
  appendjsonbool(doc.out, r.superkey);
  doc.out += ",\"keydecided\":";
  appendjsonbool(doc.out, r.keydecided);
  doc.out += ",\"key\":";
  appendjsonbool(doc.out, r.keydecided && r.key);
  doc.out += '}';
}

}  // namespace lossless
