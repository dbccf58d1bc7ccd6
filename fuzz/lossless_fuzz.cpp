// libFuzzer target: the phases of a run, in memory, on arbitrary bytes,
// with the properties every run must have checked after each one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/chase.h"
#include "core/input.h"
#include "core/report.h"
#include "core/tableau.h"
#include "explain/explain.h"
#include "support/explanation_check.h"
#include "support/json.h"
#include "support/reference_chase.h"
#include "support/replay.h"

namespace {

using namespace lossless;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

struct Recorder : ChaseListener {
  std::vector<Step> steps;
  void step(const Step& s) override { steps.push_back(s); }
};

// True when every two rows of t equal in every column of left are equal in
// every column of right: the rows grouped by their cells in left, each
// held to the first of its group, so that the check takes one pass.
bool holds(const Dense& t, const std::vector<int32_t>& left, const std::vector<int32_t>& right) {
  std::unordered_map<std::string, size_t> first;
  std::string key;
  for (size_t i = 0; i < t.rows; ++i) {
    const int32_t* row = &t.cells[i * t.cols];
    key.clear();
    for (int32_t c : left) key.append(reinterpret_cast<const char*>(&row[c]), sizeof row[c]);
    size_t k = first.emplace(key, i).first->second;
    for (int32_t c : right) {
      if (row[c] != t.cells[k * t.cols + c]) return false;
    }
  }
  return true;
}

// The cells a grown input's tableau may have: most runs stay quick, and
// one in sixteen (drawn by a hash of all the input's bytes, so that a
// mutation draws anew) may reach past 512 rows, the chase's block of rows.
const size_t GROWNCELLS = 16384;
const size_t LARGEGROWNCELLS = 131072;

// FNV-1a of the bytes.
uint64_t hashof(std::string_view bytes) {
  uint64_t h = 14695981039346656037u;
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return h;
}

// The input a fuzzed byte string stands for. Most stand for themselves;
// one that begins with the mode byte 0x01 and two bytes R and W stands
// for the text after them grown: each schema line repeated R % 64 + 1
// times, and each name of every line widened into W % 16 + 1 names (n,
// n'1, n'2, ...), shifted by the copy's number when W has its high bit,
// so that a short input reaches tableaux past 200 rows and 60 columns.
// The copies, then the widening, are cut until the tableau's cells (the
// schema lines times the names they hold, as grown) are within the
// budget above.
std::string grown(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (size < 3 || data[0] != 0x01) return text;
  size_t repeats = data[1] % 64 + 1, wide = data[2] % 16 + 1;
  bool shifted = (data[2] & 0x80) != 0;
  std::vector<std::string> lines;
  std::istringstream in(text.substr(3));
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  // The schema lines run to the first blank line after a line that is not.
  std::vector<bool> schema(lines.size(), false);
  bool seen = false;
  for (size_t j = 0; j < lines.size(); ++j) {
    bool blank = lines[j].find_first_not_of(' ') == std::string::npos;
    if (blank && seen) break;
    seen = seen || !blank;
    schema[j] = !blank;
  }
  // At most a column per distinct piece between commas, before widening.
  size_t rows = 0;
  std::unordered_set<std::string> pieces;
  for (size_t j = 0; j < lines.size(); ++j) {
    if (!schema[j]) continue;
    ++rows;
    std::istringstream names(lines[j]);
    for (std::string name; std::getline(names, name, ',');) pieces.insert(name);
  }
  size_t budget = hashof(text) % 16 == 0 ? LARGEGROWNCELLS : GROWNCELLS;
  auto cells = [&] {
    return rows * repeats * pieces.size() * (wide + (shifted ? repeats - 1 : 0));
  };
  while (repeats > 1 && cells() > budget) --repeats;
  while (wide > 1 && cells() > budget) --wide;

  std::string out;
  for (size_t j = 0; j < lines.size(); ++j) {
    const std::string& line = lines[j];
    bool blank = line.find_first_not_of(' ') == std::string::npos;
    size_t copies = schema[j] ? repeats : 1;
    for (size_t copy = 0; copy < copies; ++copy) {
      // Every name, cut at "," and "->", widened.
      std::string l;
      size_t start = 0;
      while (start <= line.size()) {
        size_t comma = line.find(',', start), arrow = line.find("->", start);
        size_t end = std::min(comma, arrow);
        if (end == std::string::npos) end = line.size();
        std::string name = line.substr(start, end - start);
        for (size_t k = 0; k < wide; ++k) {
          if (k) l += ',';
          l += name;
          size_t suffix = k + (shifted ? copy : 0);
          if (suffix) l += "'" + std::to_string(suffix);
        }
        if (end == line.size()) break;
        l += end == arrow ? "->" : ",";
        start = end + (end == arrow ? 2 : 1);
      }
      out += blank ? line : l;
      out += '\n';
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = grown(data, size);
  const bool grownfrom = size >= 3 && data[0] == 0x01;
  size = text.size();
  std::istringstream in(text);
  Input input = readinput(in);

  const NameList& attrs = input.attributes;
  for (size_t j = 1; j < attrs.size(); ++j) {
    check(attrs[j - 1] < attrs[j], "attributes ascending and distinct");
  }
  // Looked up in a map of its own, not by a scan per name: a grown input
  // holds thousands of names.
  std::unordered_map<std::string_view, size_t> index;
  for (size_t j = 0; j < attrs.size(); ++j) index.emplace(attrs[j], j);
  std::vector<bool> named(attrs.size(), false);
  for (const NameList& s : input.decomposition) {
    for (std::string_view n : s) {
      auto at = index.find(n);
      check(at != index.end(), "every schema name is an attribute");
      named[at->second] = true;
    }
  }
  for (bool b : named) check(b, "every attribute stands in a schema");

  std::ostringstream out;
  echoinput(out, input.decomposition, input.dependencies);
  std::string echo = out.str();
  std::string schemas;
  for (const NameList& s : input.decomposition) schemas += joinednames(s) + "\n";
  check(echo.compare(0, schemas.size() + 1, schemas + "\n") == 0,
        "echo begins with the schemas and an empty line");
  size_t lineends = 0;
  for (char c : echo) lineends += c == '\n';
  check(lineends == input.decomposition.size() + input.dependencies.size() + 2,
        "echo has a line per schema and dependency and two empty lines");

  Tableau built = buildtableau(input.decomposition, attrs);
  check(built.rows() == input.decomposition.size() && built.cols() == attrs.size(),
        "tableau size");
  const Dense start = densify(built);
  // The whole chase in the fastest order, every step reported.
  Tableau full = built;
  Recorder r;
  ChaseOptions o;
  o.full = true;
  o.listener = &r;
  chase(full, attrs, input.dependencies, o);
  Dense f = densify(full);
  for (size_t x = 0; x < f.cells.size(); ++x) {
    check(f.cells[x] >= 0 && f.cells[x] <= start.cells[x], "no cell rises");
    if (start.cells[x] == DISTINGUISHED) check(f.cells[x] == DISTINGUISHED, "distinguished stays");
  }
  for (const Dependency& d : input.dependencies) {
    std::vector<int32_t> left = modelcolumns(d.left, attrs);
    if (left.empty()) continue;
    check(holds(f, left, modelcolumns(d.right, attrs)), "dependency holds");
  }
  Dense replayed = start;
  check(replay(replayed, attrs, input.dependencies, r.steps).empty(), "every step justified");
  check(replayed.cells == f.cells, "the steps replayed give the final tableau");
  if (f.rows <= 40 && f.cols <= 40 && input.dependencies.size() <= 40) {
    Dense m = start;
    modelchase(m, attrs, input.dependencies);
    check(m.cells == f.cells, "same tableau as the pairwise chase");
  }

  // The fastest order without its first stage by blocks of rows: the
  // same fixpoint.
  Tableau rowbyrow = built;
  o.listener = nullptr;
  o.byblocks = false;
  chase(rowbyrow, attrs, input.dependencies, o);
  check(densify(rowbyrow).cells == f.cells, "same tableau row by row");

  // The run of the tool: stops as soon as a row is all distinguished.
  Tableau t = built;
  chase(t, attrs, input.dependencies);
  check(islossless(t) == islossless(full), "early end gives the same verdict");

  // The step-by-step explanation, checked against the tool: every line
  // replayed, "and N more" counted, no control byte of a name let out. A
  // low step bound now and then, so that cut explanations are read too.
  ExplainOptions eo;
  eo.file = filefacts(text);
  if (size % 7 == 0) eo.steps = size % 5;
  // A grown input, and most over a kilobyte, are there for the chase's
  // explanation and its bounds, and are explained without the other
  // sections: the search for a repair over their hundreds of rows (which
  // the JSON always makes) and the closures of dependency preservation
  // would take most of a second a run. One in 64 of the long ones as they
  // stand (drawn by the hash) gets the whole result all the same.
  const bool whole = !grownfrom && (size <= 1024 || hashof(text) % 64 == 1);
  if (!whole) {
    Sections chase;
    chase.preservation = chase.rule = chase.keys = chase.repair = false;
    chase.cover = chase.normalforms = chase.synthesis = chase.bcnf = false;
    eo.sections = chase;
  }
  // An input with the whole result is explained once into the text, the
  // page and the JSON, and kept: written again in Hungarian from what was
  // kept, as the page does on a change of language. One without
  // the JSON is explained in each language from the start.
  std::ostringstream explained, page, json, hu, hupage;
  if (!whole) {
    check(explain(input, explained, nullptr, eo) == islossless(t),
          "explain gives the tool's verdict");
    ExplainOptions hungarian = eo;
    hungarian.language = Language::hungarian;
    check(explain(input, {{"text", &hu}, {"page", &hupage}}, hungarian) == islossless(t),
          "the Hungarian verdict is the tool's");
  } else {
    Explanation kept;
    check(explain(input, {{"text", &explained}, {"page", &page}, {"json", &json}}, eo, &kept) ==
              islossless(t),
          "explain gives the tool's verdict");
    check(rewrite(kept, {{"text", &hu}, {"page", &hupage}}, Language::hungarian) ==
              islossless(t),
          "the Hungarian verdict is the tool's");
  }
  std::string bad = checkexplanation(input, explained.str());
  if (!bad.empty()) std::fprintf(stderr, "%s\n", bad.c_str());
  check(bad.empty(), "the explanation replays to its result");
  // In Hungarian: the same verdict, the last line of the chase, in the
  // report's words, the sections after it (or nothing, when the chase is
  // the only one); no control byte but the line end in the text or the
  // pages; the JSON one well-formed document of the same verdict.
  std::string h = hu.str();
  std::string last = islossless(t) ? "\neredm\xC3\xA9ny: vesztes\xC3\xA9gmentes\n"
                                   : "\neredm\xC3\xA9ny: vesztes\xC3\xA9ges\n";
  if (whole) {
    check(h.find(last + "f\xC3\xBCgg\xC5\x91s\xC3\xA9g\xC5\x91rz\xC3\xA9s\n") != std::string::npos,
          "the Hungarian chase ends with its verdict line, the sections after it");
  } else {
    check(h.size() >= last.size() && h.compare(h.size() - last.size(), last.size(), last) == 0,
          "the Hungarian chase alone ends with its verdict line");
  }
  Json document;
  std::string error;
  check(!whole || parsejson(json.str(), document, error), "the JSON is well-formed");
  const Json* verdict = whole ? member(document, "lossless") : nullptr;
  check(!whole || (verdict && verdict->kind == Json::Kind::boolean &&
                      verdict->boolean == islossless(t)),
        "the JSON's verdict is the tool's");
  std::string e = explained.str(), p = page.str(), hp = hupage.str();
  for (const std::string* s : {&e, &h, &p, &hp}) {
    std::string found = unsafebytes(*s);
    if (!found.empty()) std::fprintf(stderr, "%s in the output\n", found.c_str());
    check(found.empty(), "the output is valid UTF-8 with no control a terminal acts on");
    // At most the default bound of step lines, so the output is bounded.
    check(s->size() < (8u << 20) + 2 * text.size(), "the output within 8 MB and twice the input");
  }

  bool lossless = islossless(t);
  writeverdict(out, lossless);
  std::string report = out.str();
  std::string word = lossless ? "vesztes\xE9gmentes" : "vesztes\xE9ges";
  check(report.size() == echo.size() + word.size() &&
            report.compare(echo.size(), word.size(), word) == 0,
        "report ends with the verdict word and nothing after it");
  return 0;
}
