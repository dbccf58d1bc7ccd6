// libFuzzer target: the phases of a run, in memory, on arbitrary bytes,
// with the properties every run must have checked after each one: the
// input read, the chase in every order against the models, the report and
// its verdict. The explanation of the same inputs has a target of its own
// (explain_fuzz.cpp), so that this one runs hundreds of inputs a second.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chase/chase.h"
#include "chase/chase_plan.h"
#include "chase/input.h"
#include "chase/report.h"
#include "chase/tableau.h"
#include "support/fuzz_input.h"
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
// every column of right: the rows sorted by their cells in left, so that
// each group of equal rows stands together and each row is held to the
// one before it, without a key built per row.
bool holds(const Dense& t, const std::vector<int32_t>& left, const std::vector<int32_t>& right) {
  auto cell = [&](size_t row, int32_t col) { return t.cells[row * t.cols + col]; };
  auto sameleft = [&](size_t a, size_t b) {
    for (int32_t c : left) {
      if (cell(a, c) != cell(b, c)) return false;
    }
    return true;
  };
  std::vector<size_t> order(t.rows);
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (int32_t c : left) {
      if (cell(a, c) != cell(b, c)) return cell(a, c) < cell(b, c);
    }
    return false;
  });
  for (size_t j = 1; j < order.size(); ++j) {
    if (!sameleft(order[j - 1], order[j])) continue;
    for (int32_t c : right) {
      if (cell(order[j - 1], c) != cell(order[j], c)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzzedtext(data, size).text;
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
  // The whole chase in the fastest order, every step reported. The two
  // whole chases take the dependencies as columns found once; the tool's
  // run below finds them from the names itself.
  const std::vector<DependencyColumns> depcolumns = dependencycolumns(attrs, input.dependencies);
  Tableau full = built;
  Recorder r;
  ChaseOptions o;
  o.full = true;
  o.listener = &r;
  chase(full, depcolumns, o);
  Dense f = densify(full);
  for (size_t x = 0; x < f.cells.size(); ++x) {
    check(f.cells[x] >= 0 && f.cells[x] <= start.cells[x], "no cell rises");
    if (start.cells[x] == DISTINGUISHED) check(f.cells[x] == DISTINGUISHED, "distinguished stays");
  }
  // The columns of a side, by the map above: by a scan per name, as the
  // model looks them up, they would take a fifth of a run.
  auto columns = [&](const NameList& side) {
    std::vector<int32_t> cols;
    for (std::string_view n : side) {
      auto at = index.find(n);
      if (at != index.end()) cols.push_back(static_cast<int32_t>(at->second));
    }
    return cols;
  };
  for (const Dependency& d : input.dependencies) {
    std::vector<int32_t> left = columns(d.left);
    if (left.empty()) continue;
    check(holds(f, left, columns(d.right)), "dependency holds");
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
  chase(rowbyrow, depcolumns, o);
  check(densify(rowbyrow).cells == f.cells, "same tableau row by row");

  // The run of the tool: stops as soon as a row is all distinguished.
  Tableau t = built;
  chase(t, attrs, input.dependencies);
  check(islossless(t) == islossless(full), "early end gives the same verdict");

  bool lossless = islossless(t);
  writeverdict(out, lossless);
  std::string report = out.str();
  std::string word = lossless ? "vesztes\xE9gmentes" : "vesztes\xE9ges";
  check(report.size() == echo.size() + word.size() &&
            report.compare(echo.size(), word.size(), word) == 0,
        "report ends with the verdict word and nothing after it");
  return 0;
}
