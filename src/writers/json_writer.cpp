// The explanation as one JSON document, for a grader's script: each fact
// of the model as a member, rows, schemas and dependency lines counted
// from 1 as the text counts them, sets of attributes as arrays of names in
// the order of the tableau's columns. Long lists are cut to their first
// items, with the number left out beside them (a member of the same name
// and "more" after it), so that the document stays small on any input; the
// answers themselves (lost, keys, add) are never cut.

#include "writers/json_writer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "writers/json_form.h"
#include "writers/sentences.h"
#include "explain/shown.h"
#include "languages/words.h"

namespace lossless {

namespace {

const int FORMATVERSION = 1;
// Items of a list written at most: names of a set, attributes, schemas,
// dependencies, the dependencies whose preservation is told in full and
// the growth of each, the schemas' key flags.
const size_t NAMES = 1000;
const size_t ITEMS = 10000;
const size_t DETAILED = 200;
const size_t GROWTHS = 100;
// So that the document stays within a few MB beside the input, as the
// text does: a set in a check's working stops adding names once they take
// SETBYTES; the preservation's dependencies and growth, and the rule's
// closure steps, stop once each check's working takes DETAILBYTES; the
// keys are written whole while they take at most KEYBYTES (the first
// always). Each list cut has its count of what was left out beside it.
// A step line's changes are cut as the text cuts them (STEPCOLUMNS), and
// step lines stop once they take STEPBYTES, those left out counted with
// the ones past --steps.
const size_t STEPBYTES = 4 << 20;
const size_t SETBYTES = 4096;
const size_t DETAILBYTES = 2 << 20;
const size_t KEYBYTES = 2 << 20;
// The keys of a schema's normal form listed at most.
const size_t KEYS = 100;
// Each of the design's members (cover, normalforms, synthesis, bcnf)
// stops its lists once it takes DESIGNBYTES, an item that would pass it
// left out whole and counted; a violation's sides stop adding names once
// they take DESIGNSETBYTES.
const size_t DESIGNBYTES = 512 << 10;
const size_t DESIGNSETBYTES = 64 << 10;

class JsonWriter : public Writer {
 public:
  JsonWriter(std::ostream& to, Language language)
      : to_(to), code_(language.code()), words_(language.words()) {}

  void begin(const Opening& opening) override {
    opening_ = &opening;
    const Shown& shown = opening.shown;
    position_.assign(shown.cols, 0);
    for (size_t p = 0; p < shown.order.size(); ++p) {
      position_[static_cast<size_t>(shown.order[p])] = p;
    }
    out_ = "{\"format\":\"lossless-explain\",\"version\":";
    appendnumber(out_, FORMATVERSION);
    out_ += ",\"language\":";
    appendjsonstring(out_, code_);
    out_ += ",\n\"counts\":{\"schemas\":";
    appendnumber(out_, shown.rows);
    out_ += ",\"attributes\":";
    appendnumber(out_, shown.cols);
    out_ += ",\"dependencies\":";
    appendnumber(out_, opening.dependencies);
    out_ += "},\n\"attributes\":";
    columnlist(shown.order, ITEMS, "attributes");
    out_ += ",\n\"schemas\":";
    if (shown.printable) {
      out_ += '[';
      for (size_t i = 0; i < shown.schemas.size(); ++i) {
        if (i) out_ += ',';
        appendjsonstring(out_, shown.schemas[i]);
      }
      out_ += ']';
    } else {
      out_ += "null";
    }
    out_ += ",\n\"dependencies\":[";
    for (size_t k = 0; k < shown.echoes.size() && k < ITEMS; ++k) {
      if (k) out_ += ',';
      appendjsonstring(out_, shown.echoes[k]);
    }
    out_ += ']';
    more("dependencies", shown.echoes.size(), ITEMS);
    out_ += ",\n\"notes\":[";
    std::vector<std::string> texts = notesentences(opening, words_);
    size_t prefix = std::string_view(words_.note).size();
    for (size_t k = 0; k < opening.notes.size(); ++k) {
      const Note& n = opening.notes[k];
      out_ += k ? ",\n{\"kind\":" : "\n{\"kind\":";
      appendjsonstring(out_, notekind(n.kind));
      if (n.kind == Note::Kind::arrow) {
        out_ += ",\"schema\":";
        appendnumber(out_, n.schema + 1);
      }
      if (!n.dependency.empty()) {
        out_ += ",\"dependency\":";
        appendjsonstring(out_, n.dependency);
      }
      out_ += ",\"text\":";
      appendjsonstring(out_, std::string_view(texts[k]).substr(prefix));
      out_ += '}';
    }
    out_ += ']';
    if (opening.morenotes) {
      out_ += ",\"notesmore\":";
      appendnumber(out_, opening.morenotes);
    }
    out_ += ",\n\"initial\":";
    tableau(opening.cells, shown.printable);
    out_ += ",\n\"steps\":[";
    flush();
    stepsstart_ = written();
  }

  void pass(size_t number) override { pass_ = number; }

  void step(const StepLine& l) override {
    const Shown& shown = opening_->shown;
    if (written() - stepsstart_ >= STEPBYTES) {
      if (dropped_++ == 0) ++shortened_;
      return;
    }
    out_ += steps_ ? ",\n{\"pass\":" : "\n{\"pass\":";
    ++steps_;
    appendnumber(out_, pass_);
    out_ += ",\"dependency\":";
    appendnumber(out_, l.dependency + 1);
    out_ += ",\"rows\":[";
    appendnumber(out_, static_cast<size_t>(l.first) + 1);
    out_ += ',';
    appendnumber(out_, static_cast<size_t>(l.second) + 1);
    out_ += "],\"changes\":[";
    size_t k = 0;
    for (; k < l.clauses.size() && k < STEPCOLUMNS; ++k) {
      const StepLine::Clause& c = l.clauses[k];
      out_ += k ? ",{\"attribute\":" : "{\"attribute\":";
      appendjsonstring(out_, shown.names[static_cast<size_t>(c.column)]);
      out_ += ",\"old\":";
      symbol(c.oldvalue);
      out_ += ",\"new\":";
      symbol(c.newvalue);
      out_ += ",\"rows\":[";
      for (size_t r = 0; r < c.rows.size() && r < LISTED; ++r) {
        if (r) out_ += ',';
        appendnumber(out_, static_cast<size_t>(c.rows[r]) + 1);
      }
      out_ += "],\"count\":";
      appendnumber(out_, c.count);
      out_ += '}';
    }
    out_ += ']';
    more("changes", l.clauses.size(), k);
    out_ += '}';
    if (out_.size() > (1 << 16)) flush();
  }

  void flush() override {
    to_.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    flushed_ += out_.size();
    out_.clear();
  }

  void end(const Ending& ending, const More& more) override {
    const Shown& shown = opening_->shown;
    out_ += "],\n\"chase\":{\"steps\":";
    appendnumber(out_, ending.steps);
    out_ += ",\"passes\":";
    appendnumber(out_, ending.passes);
    out_ += ",\"written\":";
    appendnumber(out_, steps_);
    out_ += ",\"notwritten\":";
    appendnumber(out_, more.steps + dropped_);
    out_ += ",\"reordered\":";
    appendjsonbool(out_, ending.reordered);
    out_ += "},\n\"lossless\":";
    appendjsonbool(out_, ending.lossless);
    out_ += ",\"fullrow\":";
    if (ending.lossless) {
      appendnumber(out_, static_cast<size_t>(ending.fullrow) + 1);
    } else {
      out_ += "null";
    }
    out_ += ",\n\"final\":";
    tableau(ending.cells, shown.printable);
    const Checks& e = ending.checks;
    out_ += ",\n\"preservation\":";
    if (e.preservationdone) preservation(e); else out_ += "null";
    out_ += ",\n\"rule\":";
    if (e.ruledone && e.rule.applies) rule(e.rule); else out_ += "null";
    out_ += ",\n\"keys\":";
    if (e.keysdone) keys(e.keys); else out_ += "null";
    out_ += ",\n\"repair\":";
    if (e.repairdone && !ending.lossless) repair(e); else out_ += "null";
    out_ += ",\n\"cover\":";
    if (e.coverdone) cover(e.cover); else out_ += "null";
    flush();
    out_ += ",\n\"normalforms\":";
    if (e.normalformsdone) normalforms(e.normalforms); else out_ += "null";
    flush();
    out_ += ",\n\"synthesis\":";
    if (e.synthesisdone) synthesis(e.synthesis); else out_ += "null";
    flush();
    out_ += ",\n\"bcnf\":";
    if (e.bcnfdone) bcnf(e.bcnf); else out_ += "null";
    flush();
    out_ += ",\n\"shortened\":";
    appendnumber(out_, shortened_);
    out_ += "}\n";
    flush();
  }

 private:
  static const char* notekind(Note::Kind kind) {
    switch (kind) {
      case Note::Kind::bom: return "bom";
      case Note::Kind::cronly: return "cronly";
      case Note::Kind::arrow: return "arrow";
      case Note::Kind::noleft: return "noleft";
      case Note::Kind::noright: return "noright";
      case Note::Kind::codepage: return "codepage";
      case Note::Kind::samecase: return "samecase";
      case Note::Kind::unknown: break;
    }
    return "unknown";
  }

  void symbol(int32_t value) {
    out_ += '"';
    appendsymbol(out_, value);
    out_ += '"';
  }

  void more(const char* name, size_t count, size_t limit) {
    if (count > limit) ++shortened_;
    appendmore(out_, name, count, limit);
  }

  void columnlist(const std::vector<int32_t>& columns, size_t limit, const char* name,
                  size_t bytes = SIZE_MAX) {
    if (appendnames(out_, columns, opening_->shown.names, position_, limit, name, bytes) > 0) {
      ++shortened_;
    }
  }

  // A set of a check's working, which may be cut, as member "name".
  void member(const char* name, const std::vector<int32_t>& columns, size_t limit = NAMES) {
    out_ += ",\"";
    out_ += name;
    out_ += "\":";
    columnlist(columns, limit, name, SETBYTES);
  }

  // The bytes of the document so far.
  size_t written() const { return flushed_ + out_.size(); }

  // {"rows":[[...],...]}, the symbols in the columns' order, or null.
  void tableau(const std::vector<int32_t>& cells, bool printable) {
    const Shown& shown = opening_->shown;
    if (!printable) {
      out_ += "null";
      return;
    }
    out_ += "{\"rows\":[";
    for (size_t i = 0; i < shown.rows; ++i) {
      out_ += i ? ",[" : "[";
      for (size_t p = 0; p < shown.order.size(); ++p) {
        if (p) out_ += ',';
        symbol(cells[i * shown.cols + static_cast<size_t>(shown.order[p])]);
      }
      out_ += ']';
    }
    out_ += "]}";
  }

  void numbers(const std::vector<size_t>& indexes) {
    out_ += '[';
    for (size_t k = 0; k < indexes.size(); ++k) {
      if (k) out_ += ',';
      appendnumber(out_, indexes[k] + 1);
    }
    out_ += ']';
  }

  void preservation(const Checks& e) {
    const Preservation& p = e.preservation;
    out_ += "{\"preserved\":";
    appendjsonbool(out_, p.preserved);
    out_ += ",\"complete\":";
    appendjsonbool(out_, p.complete);
    out_ += ",\"lost\":";
    numbers(p.lost);
    out_ += ",\"leftout\":";
    numbers(e.leftout);
    out_ += ",\"dependencies\":[";
    const size_t start = written();
    size_t k = 0;
    for (; k < p.dependencies.size() && k < DETAILED && written() - start < DETAILBYTES; ++k) {
      const DependencyPreservation& d = p.dependencies[k];
      out_ += k ? ",\n{\"dependency\":" : "\n{\"dependency\":";
      appendnumber(out_, d.dependency + 1);
      member("left", e.dependencies[k].left);
      member("right", e.dependencies[k].right);
      out_ += ",\"decided\":";
      appendjsonbool(out_, d.decided);
      out_ += ",\"preserved\":";
      appendjsonbool(out_, d.decided && d.preserved);
      out_ += ",\"growth\":[";
      size_t g = 0;
      for (; g < d.growth.size() && g < GROWTHS && written() - start < DETAILBYTES; ++g) {
        const PreservationGrowth& growth = d.growth[g];
        out_ += g ? ",{\"pass\":" : "{\"pass\":";
        appendnumber(out_, growth.round);
        out_ += ",\"schema\":";
        appendnumber(out_, growth.schema + 1);
        member("common", growth.common);
        member("added", growth.added);
        out_ += '}';
      }
      out_ += ']';
      more("growth", d.growths, g);
      member("reached", d.reached);
      if (d.decided && !d.preserved && opening_->shown.cols <= MAXCOLS) {
        out_ += ",\"witness\":{\"t1\":[";
        const Shown& shown = opening_->shown;
        for (size_t q = 0; q < shown.order.size(); ++q) out_ += q ? ",\"a\"" : "\"a\"";
        out_ += "],\"t2\":[";
        for (size_t q = 0; q < shown.order.size(); ++q) {
          if (q) out_ += ',';
          out_ += std::binary_search(d.reached.begin(), d.reached.end(), shown.order[q])
                      ? "\"a\""
                      : "\"b\"";
        }
        out_ += "]}";
      }
      out_ += '}';
      if (out_.size() > (1 << 16)) flush();
    }
    out_ += ']';
    more("dependencies", p.dependencies.size(), k);
    out_ += '}';
  }

  void rule(const TwoSchemaRule& r) {
    out_ += "{\"lossless\":";
    appendjsonbool(out_, r.lossless);
    member("common", r.common);
    member("closure", r.closure.columns);
    out_ += ",\"closuresteps\":[";
    const size_t start = written();
    size_t k = 0;
    for (; k < r.closure.steps.size() && k < ITEMS && written() - start < DETAILBYTES; ++k) {
      out_ += k ? ",{\"dependency\":" : "{\"dependency\":";
      appendnumber(out_, r.closure.steps[k].dependency + 1);
      member("added", r.closure.steps[k].added);
      out_ += '}';
    }
    out_ += ']';
    more("closuresteps", r.closure.steps.size(), k);
    member("onlyfirst", r.onlyfirst);
    member("onlysecond", r.onlysecond);
    out_ += ",\"holdsfirst\":";
    appendjsonbool(out_, r.holdsfirst);
    out_ += ",\"holdssecond\":";
    appendjsonbool(out_, r.holdssecond);
    out_ += '}';
  }

  void keys(const KeySearch& k) {
    out_ += "{\"complete\":";
    appendjsonbool(out_, k.complete);
    out_ += ",\"firstminimal\":";
    appendjsonbool(out_, k.firstminimal);
    out_ += ",\"keys\":[";
    const size_t start = written();
    size_t i = 0;
    for (; i < k.keys.size() && (i == 0 || written() - start < KEYBYTES); ++i) {
      if (i) out_ += ',';
      columnlist(k.keys[i], SIZE_MAX, nullptr);
    }
    out_ += ']';
    more("keys", k.keys.size(), i);
    // The textbook's prime attributes (in some key) and non-prime ones (in
    // none); past the search's bound, the keys found give prime and the
    // columns on right sides alone nonprime, each then a part of the whole.
    std::vector<uint8_t> inkey(opening_->shown.cols, 0);
    for (const std::vector<int32_t>& key : k.keys) {
      for (int32_t c : key) inkey[static_cast<size_t>(c)] = 1;
    }
    std::vector<int32_t> prime, nonprime;
    for (size_t c = 0; c < inkey.size(); ++c) {
      if (inkey[c]) prime.push_back(static_cast<int32_t>(c));
      else if (k.complete) nonprime.push_back(static_cast<int32_t>(c));
    }
    if (!k.complete) nonprime = k.nonkey;
    member("prime", prime);
    member("nonprime", nonprime);
    member("ineverykey", k.prime);
    member("innokey", k.nonkey);
    out_ += ",\"schemasdecided\":";
    appendjsonbool(out_, k.schemasdecided);
    out_ += ",\"schemaholdskey\":[";
    for (size_t i = 0; i < k.schemaholdskey.size() && i < ITEMS; ++i) {
      if (i) out_ += ',';
      appendjsonbool(out_, k.schemaholdskey[i]);
    }
    out_ += ']';
    more("schemaholdskey", k.schemaholdskey.size(), ITEMS);
    out_ += '}';
  }

  void repair(const Checks& e) {
    const Repair& r = e.repair;
    out_ += "{\"add\":";
    columnlist(r.schema, SIZE_MAX, nullptr);
    out_ += ",\"possible\":";
    appendjsonbool(out_, r.possible);
    out_ += ",\"minimal\":";
    appendjsonbool(out_, r.minimal);
    out_ += ",\"fullrow\":";
    if (r.fullrow >= 0) appendnumber(out_, static_cast<size_t>(r.fullrow) + 1);
    else out_ += "null";
    out_ += ",\"fullrowisadded\":";
    appendjsonbool(out_, r.fullrow >= 0 && static_cast<size_t>(r.fullrow) == opening_->shown.rows);
    out_ += ",\"others\":[";
    for (size_t k = 0; k < e.otherrepairs.size() && k < ITEMS; ++k) {
      if (k) out_ += ',';
      columnlist(e.otherrepairs[k], SIZE_MAX, nullptr);
    }
    out_ += "],\"othersknown\":";
    appendjsonbool(out_, e.othersknown);
    out_ += ",\"superkey\":";
    appendjsonbool(out_, r.superkey);
    out_ += ",\"keydecided\":";
    appendjsonbool(out_, r.keydecided);
    out_ += ",\"key\":";
    appendjsonbool(out_, r.keydecided && r.key);
    out_ += '}';
  }

  // Items 0.. of a list of count, each written by item(k) (a comma before
  // all but the first), while the member begun at start stays within
  // DESIGNBYTES: the number written. The one that would pass it is taken
  // back, so nothing between start and here may be flushed but here.
  template <class Item>
  size_t designlist(size_t count, size_t start, Item item) {
    size_t k = 0;
    for (; k < count && k < ITEMS; ++k) {
      const size_t mark = out_.size();
      const size_t before = shortened_;
      if (k) out_ += ',';
      item(k);
      if (written() - start > DESIGNBYTES) {
        out_.resize(mark);
        shortened_ = before;
        break;
      }
    }
    return k;
  }

  void cover(const MinimalCover& m) {
    const size_t start = written();
    out_ += "{\"dependencies\":[";
    size_t k = designlist(m.dependencies.size(), start, [&](size_t i) {
      const CoverDependency& d = m.dependencies[i];
      out_ += "{\"left\":";
      columnlist(*d.left, SIZE_MAX, nullptr);
      out_ += ",\"right\":";
      columnlist({d.right}, SIZE_MAX, nullptr);
      out_ += '}';
    });
    out_ += ']';
    more("dependencies", m.dependencies.size(), k);
    // Stopped by its bound, the dependencies are equivalent to the input's
    // but may not be minimal.
    out_ += ",\"complete\":";
    appendjsonbool(out_, m.complete);
    out_ += '}';
  }

  // One schema's normal form, within the member begun at start.
  void normalform(const SchemaNormalForm& nf, size_t start) {
    static const char* const FORMS[] = {"1NF", "2NF", "3NF", "BCNF"};
    out_ += "{\"form\":\"";
    out_ += FORMS[static_cast<int>(nf.form) - 1];
    out_ += "\",\"complete\":";
    appendjsonbool(out_, nf.complete);
    out_ += ",\"violation\":";
    if (nf.violated) {
      out_ += "{\"left\":";
      columnlist(nf.left, SIZE_MAX, "left", DESIGNSETBYTES);
      out_ += ",\"right\":";
      columnlist(nf.right, SIZE_MAX, "right", DESIGNSETBYTES);
      out_ += '}';
    } else {
      out_ += "null";
    }
    out_ += ",\"keys\":[";
    size_t k = designlist(std::min(nf.keys.size(), KEYS), start,
                          [&](size_t i) { columnlist(nf.keys[i], SIZE_MAX, nullptr); });
    out_ += ']';
    more("keys", nf.keys.size(), k);
    out_ += '}';
  }

  void normalforms(const NormalForms& f) {
    const size_t start = written();
    out_ += "{\"relation\":";
    normalform(f.relation, start);
    out_ += ",\"schemas\":[";
    size_t k = designlist(f.schemas.size(), start,
                          [&](size_t s) { normalform(f.schemas[s], start); });
    out_ += ']';
    more("schemas", f.schemas.size(), k);
    out_ += ",\"untested\":";
    appendnumber(out_, f.untested);
    out_ += '}';
  }

  void schemalist(const std::vector<std::vector<int32_t>>& schemas, size_t start) {
    out_ += '[';
    size_t k = designlist(schemas.size(), start,
                          [&](size_t s) { columnlist(schemas[s], SIZE_MAX, nullptr); });
    out_ += ']';
    more("schemas", schemas.size(), k);
  }

  void synthesis(const Synthesis& y) {
    const size_t start = written();
    out_ += "{\"schemas\":";
    schemalist(y.schemas, start);
    out_ += ",\"keyadded\":";
    appendjsonbool(out_, y.keyadded);
    out_ += ",\"lossless\":";
    appendjsonbool(out_, y.lossless);
    out_ += ",\"preserved\":";
    appendjsonbool(out_, y.preservation.preserved);
    preservationdecided(y.preservation);
    out_ += '}';
  }

  void bcnf(const BcnfDecomposition& b) {
    const size_t start = written();
    out_ += "{\"schemas\":";
    schemalist(b.schemas, start);
    out_ += ",\"lost\":";
    numbers(b.preservation.lost);
    out_ += ",\"complete\":";
    appendjsonbool(out_, b.complete);
    out_ += ",\"lossless\":";
    appendjsonbool(out_, b.lossless);
    preservationdecided(b.preservation);
    out_ += '}';
  }

  // Past its bound the preservation test of a decomposition made leaves
  // "preserved" false without deciding it: only this member tells.
  void preservationdecided(const Preservation& p) {
    out_ += ",\"preservationdecided\":";
    appendjsonbool(out_, p.complete);
  }

  std::ostream& to_;
  const char* code_;
  const Words& words_;
  const Opening* opening_ = nullptr;
  std::vector<size_t> position_;  // column -> shown position
  size_t pass_ = 0;
  size_t steps_ = 0;  // step lines written
  size_t flushed_ = 0;    // bytes written to to_
  size_t stepsstart_ = 0; // where the step lines begin
  size_t dropped_ = 0;    // step lines past STEPBYTES
  size_t shortened_ = 0;  // lists cut, each with its count beside it
  std::string out_;   // not yet written
};

}  // namespace

std::unique_ptr<Writer> makejsonwriter(std::ostream& to, Language language) {
  return std::make_unique<JsonWriter>(to, language);
}

}  // namespace lossless
