// The explanation as one JSON document, for a grader's script: each fact
// of the model as a member, rows, schemas and dependency lines counted
// from 1 as the text counts them, sets of attributes as arrays of names in
// the order of the tableau's columns. Long lists are cut to their first
// items, with the number left out beside them (a member of the same name
// and "more" after it), so that the document stays small on any input; the
// answers themselves (lost, keys, add) are never cut. Here the chase's
// part, the members before and after the steps; the checks' members are
// json_checks', the design's json_design's.

#include "writers/json_writer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "writers/json_checks.h"
#include "writers/json_design.h"
#include "writers/json_document.h"
#include "writers/json_form.h"
#include "sentences/sentences.h"
#include "explain/shown.h"
#include "languages/words.h"

namespace lossless {

namespace {

const int FORMATVERSION = 1;
// Step lines stop once they take STEPBYTES, so that the document stays
// within a few MB beside the input, as the text does; those left out are
// counted with the ones past --steps. A step line's changes are cut as the
// text cuts them (STEPCOLUMNS).
const size_t STEPBYTES = 4 << 20;

class JsonWriter : public Writer {
 public:
  JsonWriter(std::ostream& to, Language language)
      : to_(to), code_(language.code()), words_(language.words()) {}

  void begin(const Opening& opening) override {
    opening_ = &opening;
    const Shown& shown = opening.shown;
    JsonDocument& doc = document_.emplace(to_, shown);
    doc.out = "{\"format\":\"lossless-explain\",\"version\":";
    appendnumber(doc.out, FORMATVERSION);
    doc.out += ",\"language\":";
    appendjsonstring(doc.out, code_);
    doc.out += ",\n\"counts\":{\"schemas\":";
    appendnumber(doc.out, shown.rows);
    doc.out += ",\"attributes\":";
    appendnumber(doc.out, shown.cols);
    doc.out += ",\"dependencies\":";
    appendnumber(doc.out, opening.dependencies);
    doc.out += "},\n\"attributes\":";
    doc.columnlist(shown.order, ITEMS, "attributes");
    doc.out += ",\n\"schemas\":";
    if (shown.printable) {
      doc.out += '[';
      for (size_t i = 0; i < shown.schemas.size(); ++i) {
        if (i) doc.out += ',';
        appendjsonstring(doc.out, shown.schemas[i]);
      }
      doc.out += ']';
    } else {
      doc.out += "null";
    }
    doc.out += ",\n\"dependencies\":[";
    for (size_t k = 0; k < shown.echoes.size() && k < ITEMS; ++k) {
      if (k) doc.out += ',';
      appendjsonstring(doc.out, shown.echoes[k]);
    }
    doc.out += ']';
    doc.more("dependencies", shown.echoes.size(), ITEMS);
    doc.out += ",\n\"notes\":[";
    std::vector<std::string> texts = notesentences(opening, words_);
    size_t prefix = std::string_view(words_.note).size();
    for (size_t k = 0; k < opening.notes.size(); ++k) {
      const Note& n = opening.notes[k];
      doc.out += k ? ",\n{\"kind\":" : "\n{\"kind\":";
      appendjsonstring(doc.out, notekind(n.kind));
      if (n.kind == Note::Kind::arrow) {
        doc.out += ",\"schema\":";
        appendnumber(doc.out, n.schema + 1);
      }
      if (!n.dependency.empty()) {
        doc.out += ",\"dependency\":";
        appendjsonstring(doc.out, n.dependency);
      }
      doc.out += ",\"text\":";
      appendjsonstring(doc.out, std::string_view(texts[k]).substr(prefix));
      doc.out += '}';
    }
    doc.out += ']';
    if (opening.morenotes) {
      doc.out += ",\"notesmore\":";
      appendnumber(doc.out, opening.morenotes);
    }
    doc.out += ",\n\"initial\":";
    tableau(doc, opening.cells, shown.printable);
    doc.out += ",\n\"steps\":[";
    doc.flush();
    stepsstart_ = doc.written();
  }

  void pass(size_t number) override { pass_ = number; }

  void step(const StepLine& l) override {
    const Shown& shown = opening_->shown;
    JsonDocument& doc = *document_;
    if (doc.written() - stepsstart_ >= STEPBYTES) {
      if (dropped_++ == 0) ++doc.shortened;
      return;
    }
    doc.out += steps_ ? ",\n{\"pass\":" : "\n{\"pass\":";
    ++steps_;
    appendnumber(doc.out, pass_);
    doc.out += ",\"dependency\":";
    appendnumber(doc.out, l.dependency + 1);
    doc.out += ",\"rows\":[";
    appendnumber(doc.out, static_cast<size_t>(l.first) + 1);
    doc.out += ',';
    appendnumber(doc.out, static_cast<size_t>(l.second) + 1);
    doc.out += "],\"changes\":[";
    size_t k = 0;
    for (; k < l.clauses.size() && k < STEPCOLUMNS; ++k) {
      const StepLine::Clause& c = l.clauses[k];
      doc.out += k ? ",{\"attribute\":" : "{\"attribute\":";
      appendjsonstring(doc.out, shown.names[static_cast<size_t>(c.column)]);
      doc.out += ",\"old\":";
      symbol(doc, c.oldvalue);
      doc.out += ",\"new\":";
      symbol(doc, c.newvalue);
      doc.out += ",\"rows\":[";
      for (size_t r = 0; r < c.rows.size() && r < LISTED; ++r) {
        if (r) doc.out += ',';
        appendnumber(doc.out, static_cast<size_t>(c.rows[r]) + 1);
      }
      doc.out += "],\"count\":";
      appendnumber(doc.out, c.count);
      doc.out += '}';
    }
    doc.out += ']';
    doc.more("changes", l.clauses.size(), k);
    doc.out += '}';
    if (doc.out.size() > (1 << 16)) doc.flush();
  }

  void flush() override {
    if (document_) document_->flush();
  }

  void end(const Ending& ending, const More& more) override {
    const Shown& shown = opening_->shown;
    JsonDocument& doc = *document_;
    doc.out += "],\n\"chase\":{\"steps\":";
    appendnumber(doc.out, ending.steps);
    doc.out += ",\"passes\":";
    appendnumber(doc.out, ending.passes);
    doc.out += ",\"written\":";
    appendnumber(doc.out, steps_);
    doc.out += ",\"notwritten\":";
    appendnumber(doc.out, more.steps + dropped_);
    doc.out += ",\"reordered\":";
    appendjsonbool(doc.out, ending.reordered);
    doc.out += "},\n\"lossless\":";
    appendjsonbool(doc.out, ending.lossless);
    doc.out += ",\"fullrow\":";
    if (ending.lossless) {
      appendnumber(doc.out, static_cast<size_t>(ending.fullrow) + 1);
    } else {
      doc.out += "null";
    }
    doc.out += ",\n\"final\":";
    tableau(doc, ending.cells, shown.printable);
    const Checks& e = ending.checks;
    doc.out += ",\n\"preservation\":";
    if (e.preservationdone) appendpreservation(doc, e); else doc.out += "null";
    doc.out += ",\n\"rule\":";
    if (e.ruledone && e.rule.applies) appendrule(doc, e.rule); else doc.out += "null";
    doc.out += ",\n\"keys\":";
    if (e.keysdone) appendkeys(doc, e.keys); else doc.out += "null";
    doc.out += ",\n\"repair\":";
    if (e.repairdone && !ending.lossless) appendrepair(doc, e); else doc.out += "null";
    doc.out += ",\n\"cover\":";
    if (e.coverdone) appendcover(doc, e.cover); else doc.out += "null";
    doc.flush();
    doc.out += ",\n\"normalforms\":";
    if (e.normalformsdone) appendnormalforms(doc, e.normalforms); else doc.out += "null";
    doc.flush();
    doc.out += ",\n\"synthesis\":";
    if (e.synthesisdone) appendsynthesis(doc, e.synthesis); else doc.out += "null";
    doc.flush();
    doc.out += ",\n\"bcnf\":";
    if (e.bcnfdone) appendbcnf(doc, e.bcnf); else doc.out += "null";
    doc.flush();
    doc.out += ",\n\"shortened\":";
    appendnumber(doc.out, doc.shortened);
    doc.out += "}\n";
    doc.flush();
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

  static void symbol(JsonDocument& doc, int32_t value) {
    doc.out += '"';
    appendsymbol(doc.out, value);
    doc.out += '"';
  }

  // {"rows":[[...],...]}, the symbols in the columns' order, or null.
  void tableau(JsonDocument& doc, const std::vector<int32_t>& cells, bool printable) {
    const Shown& shown = opening_->shown;
    if (!printable) {
      doc.out += "null";
      return;
    }
    doc.out += "{\"rows\":[";
    for (size_t i = 0; i < shown.rows; ++i) {
      doc.out += i ? ",[" : "[";
      for (size_t p = 0; p < shown.order.size(); ++p) {
        if (p) doc.out += ',';
        symbol(doc, cells[i * shown.cols + static_cast<size_t>(shown.order[p])]);
      }
      doc.out += ']';
    }
    doc.out += "]}";
  }

  std::ostream& to_;
  const char* code_;
  const Words& words_;
  const Opening* opening_ = nullptr;
  std::optional<JsonDocument> document_;  // from begin
  size_t pass_ = 0;
  size_t steps_ = 0;  // step lines written
  size_t stepsstart_ = 0; // where the step lines begin
  size_t dropped_ = 0;    // step lines past STEPBYTES
};

}  // namespace

std::unique_ptr<Writer> makejsonwriter(std::ostream& to, Language language) {
  return std::make_unique<JsonWriter>(to, language);
}

}  // namespace lossless