// Times the tool on generated inputs far larger than a textbook's.
//
//   lossless_bench [--quick] [--twice] [--only TEXT] [LOSSLESS_BINARY [OTHER_BINARY]]
//
// Each case prints its time in memory, for the tool's run (which stops as
// soon as a row is all distinguished) and for the chase to its fixpoint,
// and the verdict. The small cases also time the same phases with the plain
// pairwise chase and the cell-by-cell tableau of the tests, and print the
// ratio. With a binary, the large cases are also run through it (files in
// a temporary directory), with its peak memory; with a second one (an
// earlier build, say), through that too, given at most 150 s. The
// lossless-explain beside the first binary explains each large case with
// its page and its JSON, every section, timed against the binary, with the
// sizes of what it wrote.
// The cases titled "checks:" time the checks of the decomposition beside
// the lossless join (preservation, keys, the two-schema rule, the repair)
// on large inputs, each with whether it stayed within its bound.
// The families titled "dense merges:", "forward chain:", "huge sides:" and
// "repeated name:" are timed through the binaries alone, since in memory an
// earlier chase takes minutes on them: the first binary given at most
// 600 s, the other 60 s, each with its cpu time and peak memory, and the
// ratios of the other to the first.
// The families titled "explained:" run lossless and lossless-explain
// (every section, its page, JSON and LaTeX) side by side on inputs made to
// hold the exercise's checks and the documents to their bounds: each's
// time and peak memory, the explanation's bytes, and whether it stayed
// within max(3 s, 10 x lossless), rows x columns x 4 bytes + 2 x the
// input + 64 MB, and 8 MB + 2 x the input per output.
// With --twice, the families titled "explained:" and "bounds:" run at
// twice their sizes, to show how each grows.
// With --only, just the cases whose title holds TEXT; each case prints its
// title, and a family's prefix runs that family alone.

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "chase/chase.h"
#include "design/bcnf.h"
#include "checks/closure.h"
#include "design/cover.h"
#include "checks/columns.h"
#include "chase/input.h"
#include "checks/keys.h"
#include "design/normalforms.h"
#include "checks/preservation.h"
#include "checks/repair.h"
#include "design/synthesis.h"
#include "chase/report.h"
#include "chase/tableau.h"
#include "checks/twoschema.h"
#include "runs.h"
#include "support/generators.h"
#include "support/reference_chase.h"

using namespace lossless;

namespace {

enum Mode { TOOL, FULL, MODEL };

// The phases of a run, in memory: read, echo, build, chase, test, verdict.
// Returns the verdict.
bool tool(const std::string& text, Mode mode) {
  std::istringstream in(text);
  std::ostringstream out;
  Input input = readinput(in);
  echoinput(out, input.decomposition, input.dependencies);
  bool lossless;
  if (mode == MODEL) {
    Dense t = modeltableau(input.decomposition, input.attributes);
    modelchase(t, input.attributes, input.dependencies);
    lossless = false;
    for (size_t i = 0; i < t.rows && t.cols > 0 && !lossless; ++i) {
      lossless = std::all_of(t.cells.begin() + i * t.cols,
                             t.cells.begin() + (i + 1) * t.cols,
                             [](int32_t v) { return v == DISTINGUISHED; });
    }
  } else {
    Tableau t = buildtableau(input.decomposition, input.attributes);
    ChaseOptions o;
    o.full = mode == FULL;
    chase(t, input.attributes, input.dependencies, o);
    lossless = islossless(t);
  }
  writeverdict(out, lossless);
  return lossless;
}

std::string name(size_t k) { return "A" + std::to_string(k); }

// Schema 0 holds attribute 0 alone, the others the pairs from 1, 2 on in
// turn; the reversed chain from length down to 0. No row ever becomes all
// distinguished, and the cells that change grow with schemas x length.
std::string lossychain(size_t schemas, size_t length) {
  std::string s = name(0) + "\n";
  for (size_t i = 1; i < schemas; ++i) {
    size_t p = 1 + (i - 1) % length;
    s += name(p) + "," + name(p + 1) + "\n";
  }
  s += "\n";
  for (size_t k = length + 1; k-- > 0;) s += name(k) + "->" + name(k + 1) + "\n";
  return s;
}

// Random schemas of 2 to maxnames attributes out of attrs, random
// dependencies with one or two left and one to three right names; then a
// reversed chain of chainlen dependencies, which needs that many passes.
std::string wide(size_t schemas, size_t attrs, size_t deps, size_t maxnames,
                 size_t chainlen, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s;
  for (size_t i = 0; i < schemas; ++i) {
    size_t k = 2 + rng() % (maxnames - 1);
    for (size_t j = 0; j < k; ++j) s += (j ? "," : "") + name(rng() % attrs);
    s += "\n";
  }
  s += "\n";
  for (size_t d = 0; d < deps; ++d) {
    size_t l = 1 + rng() % 2, r = 1 + rng() % 3;
    for (size_t j = 0; j < l; ++j) s += (j ? "," : "") + name(rng() % attrs);
    s += "->";
    for (size_t j = 0; j < r; ++j) s += (j ? "," : "") + name(rng() % attrs);
    s += "\n";
  }
  for (size_t k = chainlen; k-- > 0;) s += name(k) + "->" + name(k + 1) + "\n";
  return s;
}

// The normal forms' hard family: pairs attribute pairs Pk, Qk that
// determine each other (2^pairs keys of R, as many in a schema holding
// them), the other attributes of attrs determined by parts of the keys and
// by each other, and schemas of width attributes or fewer drawn from all:
// many keys, wide schemas, violations through attributes outside them.
std::string manykeys(size_t schemas, size_t attrs, size_t pairs, size_t width, size_t deps,
                     unsigned seed) {
  std::mt19937 rng(seed);
  auto attr = [&](size_t k) {
    return k < 2 * pairs ? (k % 2 ? "Q" : "P") + std::to_string(k / 2) : name(k);
  };
  std::string s;
  for (size_t i = 0; i < schemas; ++i) {
    size_t k = width / 2 + rng() % (width / 2 + 1);
    for (size_t j = 0; j < k; ++j) s += (j ? "," : "") + attr(rng() % attrs);
    s += "\n";
  }
  s += "\n";
  for (size_t k = 0; k < pairs; ++k) {
    s += attr(2 * k) + "->" + attr(2 * k + 1) + "\n" + attr(2 * k + 1) + "->" + attr(2 * k) + "\n";
  }
  for (size_t d = 2 * pairs; d < deps; ++d) {
    size_t l = 1 + rng() % 3;
    for (size_t j = 0; j < l; ++j) s += (j ? "," : "") + attr(rng() % attrs);
    s += "->" + attr(2 * pairs + rng() % (attrs - 2 * pairs)) + "\n";
  }
  return s;
}

// One schema line of distinct names in random order, all of eight bytes,
// so that twice the names make a line of exactly twice the length.
std::string longline(size_t names) {
  std::vector<size_t> order(names);
  for (size_t i = 0; i < names; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(4));
  std::string s;
  s.reserve(names * 9);
  char buf[16];
  for (size_t i = 0; i < names; ++i) {
    std::snprintf(buf, sizeof buf, "A%07zu", order[i]);
    s += (i ? "," : "") + std::string(buf);
  }
  s += "\n\nA0000000->A0000001\n";
  return s;
}


void compare(const char* what, const std::string& text) {
  bool fast = false, slow = false;
  double tf = seconds([&] { fast = tool(text, TOOL); });
  double ts = seconds([&] { slow = tool(text, MODEL); });
  std::printf("%-48s fast %9.4f s  pairwise %9.4f s  ratio %8.0f  %s, %s\n",
              what, tf, ts, ts / tf, fast ? "lossless" : "lossy",
              fast == slow ? "same" : "DIFFERENT");
}

// A large case: in memory, the tool's run and the full fixpoint; then
// through each binary given.
void large(const std::string& what, const std::string& text,
           const std::vector<std::string>& binaries) {
  bool early = false, full = false;
  double te = seconds([&] { early = tool(text, TOOL); });
  double tf = seconds([&] { full = tool(text, FULL); });
  std::printf("%-48s %9.4f s  to fixpoint %9.4f s  %s%s  (input %.1f MB)\n",
              what.c_str(), te, tf, early ? "lossless" : "lossy",
              early == full ? "" : " DIFFERENT", text.size() / 1e6);
  double tool = 0;
  for (size_t b = 0; b < binaries.size(); ++b) {
    Run r = runbinary(binaries[b], text, b == 0 ? 0 : 150);
    if (b == 0) tool = r.wall;
    std::printf("  %-46s %9.4f s  cpu %9.4f s  peak %6.0f MB  %s\n",
                b == 0 ? "the binary" : "the other binary", r.wall, r.cpu,
                r.peak / 1e6, r.verdict.c_str());
  }
  // The explanation, every section, must stay within ten times the tool
  // (or 3 s), its text, page, JSON and LaTeX within 8 MB and twice the
  // input each.
  std::string explain = binaries.empty() ? "" : explainer(binaries[0]);
  if (explain.empty()) return;
  Explained e = runexplain(explain, text, true);
  const double bytes = 8e6 + 2.0 * text.size();
  bool within = e.ok && (e.wall <= 10 * tool || e.wall <= 3) && e.text <= bytes &&
                e.page <= bytes && e.json <= bytes && e.latex <= bytes;
  std::printf("  %-46s %9.4f s  x%5.1f  peak %6.0f MB  text %6.2f  page %6.2f  json %6.2f  "
              "latex %6.2f MB  %s\n",
              "lossless-explain --html --json --latex", e.wall, tool > 0 ? e.wall / tool : 0,
              e.peak / 1e6, e.text / 1e6, e.page / 1e6, e.json / 1e6, e.latex / 1e6,
              within ? "within bounds" : "OUT OF BOUNDS");
}

// The checks of the decomposition beside the lossless join, each timed:
// the input over columns, preservation, keys, the two-schema rule, the
// repair; with whether each stayed within its bound.
void checks(const std::string& what, const std::string& text) {
  std::istringstream in(text);
  Input input = readinput(in);
  ColumnInput columns;
  Preservation p;
  KeySearch k;
  TwoSchemaRule two;
  Repair r;
  double tc = seconds([&] { columns = columninput(input); });
  double tp = seconds([&] { p = checkpreservation(columns); });
  double tk = seconds([&] { k = findkeys(columns); });
  double tt = seconds([&] { two = twoschemarule(columns); });
  double tr = seconds([&] { r = findrepair(input, columns); });
  MinimalCover cover;
  NormalForms forms;
  Synthesis synthesis;
  BcnfDecomposition bcnf;
  double tv = seconds([&] { cover = minimalcover(columns); });
  double tn = seconds([&] { forms = normalforms(columns, k); });
  double ts = seconds([&] { synthesis = synthesize(input, columns, cover, k); });
  double tb = seconds([&] { bcnf = bcnfdecompose(input, columns); });
  std::printf("%-48s %9.4f s in all\n", ("checks: " + what).c_str(),
              tc + tp + tk + tt + tr + tv + tn + ts + tb);
  std::printf("  %-46s %9.4f s\n", "over columns", tc);
  std::printf("  %-46s %9.4f s  %s, %zu lost, work %zu\n", "preservation", tp,
              p.complete ? (p.preserved ? "preserved" : "not preserved") : "NOT COMPLETE",
              p.lost.size(), p.work);
  std::printf("  %-46s %9.4f s  %zu keys%s, the first of %zu, work %zu\n", "keys", tk,
              k.keys.size(), k.complete ? "" : " (NOT COMPLETE)", k.keys.front().size(), k.work);
  std::printf("  %-46s %9.4f s%s\n", "two-schema rule", tt, two.applies ? "" : "  (not two schemas)");
  std::printf("  %-46s %9.4f s  %s, %zu chases, work %zu\n", "repair", tr,
              !r.needed ? "not needed"
              : !r.possible ? "not possible"
              : r.minimal ? ("minimal, " + std::to_string(r.schema.size()) + " attributes").c_str()
                          : ("NOT MINIMAL, " + std::to_string(r.schema.size()) + " attributes").c_str(),
              r.chases, r.work);
  size_t incomplete = 0, formswork = forms.relation.work;
  for (const SchemaNormalForm& f : forms.schemas) incomplete += f.complete ? 0 : 1;
  for (const SchemaNormalForm& f : forms.schemas) formswork += f.work;
  std::printf("  %-46s %9.4f s  %zu dependencies%s, work %zu\n", "minimal cover", tv,
              cover.dependencies.size(), cover.complete ? "" : " (NOT COMPLETE)", cover.work);
  std::printf("  %-46s %9.4f s  R in %d NF%s, %zu schemas not complete, work %zu\n",
              "normal forms", tn, static_cast<int>(forms.relation.form),
              forms.relation.complete ? "" : " (NOT COMPLETE)", incomplete, formswork);
  std::printf("  %-46s %9.4f s  %zu schemas, %s, %s\n", "3NF synthesis", ts,
              synthesis.schemas.size(), synthesis.lossless ? "lossless" : "LOSSY",
              synthesis.preservation.preserved ? "preserving" : "NOT PRESERVING");
  std::printf("  %-46s %9.4f s  %zu schemas, %s, %zu lost%s\n", "BCNF decomposition", tb,
              bcnf.schemas.size(), bcnf.lossless ? "lossless" : "LOSSY", bcnf.preservation.lost.size(),
              bcnf.complete ? "" : " (NOT COMPLETE)");
}

// A case of lossless and lossless-explain side by side (see the top).
void explained(const std::string& what, const std::string& text,
               const std::vector<std::string>& binaries) {
  std::printf("%-48s (input %.2f MB)\n", what.c_str(), text.size() / 1e6);
  std::string explain = binaries.empty() ? "" : explainer(binaries[0]);
  if (explain.empty()) {
    std::printf("  (timed through the binaries only)\n");
    return;
  }
  std::istringstream in(text);
  Input input = readinput(in);
  const double memory = static_cast<double>(input.decomposition.size()) *
                            static_cast<double>(input.attributes.size()) * 4 +
                        2.0 * text.size() + 64e6;
  const double bytes = 8e6 + 2.0 * text.size();
  Run r = runbinary(binaries[0], text);
  std::printf("  %-46s %9.4f s  peak %7.1f MB  %s\n", "lossless", r.wall, r.peak / 1e6,
              r.verdict.c_str());
  std::fflush(stdout);
  Explained e = runexplain(explain, text, true);
  bool within = e.ok && (e.wall <= 10 * r.wall || e.wall <= 3) && e.peak <= memory &&
                e.text <= bytes && e.page <= bytes && e.json <= bytes && e.latex <= bytes;
  std::printf("  %-46s %9.4f s  peak %7.1f MB  x%5.1f  %s\n", "lossless-explain, every output",
              e.wall, e.peak / 1e6, r.wall > 0 ? e.wall / r.wall : 0,
              within ? "within bounds" : "OUT OF BOUNDS");
  std::printf("  %-46s text %6.2f  page %6.2f  json %6.2f  latex %6.2f MB\n", "", e.text / 1e6,
              e.page / 1e6, e.json / 1e6, e.latex / 1e6);
  std::fflush(stdout);
}

// How long the first binary given, then the other (an earlier build, slow
// on these families), may run on a case timed through the binaries alone.
constexpr unsigned NEWLIMIT = 600, OLDLIMIT = 60;

// A case timed through the binaries alone: each binary's wall and cpu
// time, peak memory and verdict, then the other's figures over the
// first's. The title goes out first, since a case may take minutes.
void throughbinaries(const std::string& what, const std::string& text,
                     const std::vector<std::string>& binaries) {
  std::printf("%-48s (input %.2f MB)\n", what.c_str(), text.size() / 1e6);
  if (binaries.empty()) std::printf("  (timed through a binary only)\n");
  std::fflush(stdout);
  std::vector<Run> runs;
  for (size_t b = 0; b < binaries.size() && b < 2; ++b) {
    runs.push_back(runbinary(binaries[b], text, b == 0 ? NEWLIMIT : OLDLIMIT));
    const Run& r = runs.back();
    std::printf("  %-46s %9.4f s  cpu %9.4f s  peak %6.0f MB  %s\n",
                b == 0 ? "the binary" : "the other binary", r.wall, r.cpu,
                r.peak / 1e6, r.verdict.c_str());
    std::fflush(stdout);
  }
  if (runs.size() < 2) return;
  const Run& first = runs[0];
  const Run& other = runs[1];
  bool stopped = other.verdict.rfind("not done", 0) == 0;
  if (!first.ok || (!other.ok && !stopped)) {
    std::printf("  %-46s (%s)\n", "other / binary",
                first.ok ? "the other binary failed" : "the binary did not finish");
    return;
  }
  // Stopped at its limit, the other's figures are only lower bounds.
  const char* bound = stopped ? ">" : " ";
  std::printf("  %-46s wall %s%7.2f  cpu %s%7.2f  peak %s%6.2f%s\n", "other / binary",
              bound, other.wall / first.wall, bound, other.cpu / std::max(first.cpu, 1e-6),
              bound, static_cast<double>(other.peak) / std::max(first.peak, 1L),
              other.ok && other.verdict != first.verdict ? "  DIFFERENT VERDICTS" : "");
}

// A family once out of proportion in memory or time, timed through the
// binaries: for each, lossless, then lossless-explain --sections lossless
// and with every section (--html, --json and --latex too), each with its time and
// peak memory. lossless and each explanation are held to the memory of a
// dense tableau of 4-byte cells, twice the input and 64 MB; each
// explanation to max(3 s, 10 times lossless) too.
void bounded(const std::string& what, const std::string& text,
             const std::vector<std::string>& binaries) {
  std::istringstream in(text);
  Input input = readinput(in);
  const double dense = 4.0 * input.decomposition.size() * input.attributes.size();
  const double limit = dense + 2.0 * text.size() + 64e6;
  std::printf("%-48s (input %.2f MB, %zu rows, %zu columns, bound %.0f MB)\n", what.c_str(),
              text.size() / 1e6, input.decomposition.size(), input.attributes.size(),
              limit / 1e6);
  if (binaries.empty()) std::printf("  (timed through a binary only)\n");
  std::fflush(stdout);
  for (size_t b = 0; b < binaries.size() && b < 2; ++b) {
    const unsigned cap = b == 0 ? NEWLIMIT : OLDLIMIT;
    const char* which = b == 0 ? "the binary" : "the other binary";
    Run r = runbinary(binaries[b], text, cap);
    std::printf("  %-46s %9.4f s  peak %6.0f MB  %s%s\n", which, r.wall, r.peak / 1e6,
                r.verdict.c_str(), !r.ok || r.peak <= limit ? "" : "  OVER THE MEMORY BOUND");
    std::fflush(stdout);
    std::string explain = explainer(binaries[b]);
    if (explain.empty()) continue;
    struct Way {
      const char* title;
      std::vector<std::string> options;
    } ways[] = {{"  its lossless-explain --sections lossless", {"--sections", "lossless"}},
                {"  its lossless-explain, every section",
                 {"--html", "/dev/null", "--json", "/dev/null", "--latex", "/dev/null"}}};
    for (const Way& way : ways) {
      Run e = runexplainwatched(explain, text, way.options, cap);
      bool within =
          e.ok && r.ok && (e.wall <= 10 * r.wall || e.wall <= 3) && e.peak <= limit;
      std::printf("  %-46s %9.4f s  peak %6.0f MB  x%6.1f  %s\n", way.title, e.wall,
                  e.peak / 1e6, r.wall > 0 ? e.wall / r.wall : 0,
                  !e.ok ? e.verdict.c_str() : within ? "within bounds" : "OUT OF BOUNDS");
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false, twice = false;
  std::string only;
  std::vector<std::string> binaries;
  const char* usage = "usage: lossless_bench [--quick] [--twice] [--only TEXT] [LOSSLESS_BINARY [OTHER_BINARY]]\n";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--quick") {
      quick = true;
    } else if (a == "--twice") {
      twice = true;
    } else if (a == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (a == "--help") {
      std::printf("%s", usage);
      return 0;
    } else if (a.size() > 1 && a[0] == '-') {
      // A misspelt option would otherwise be taken for a binary and the
      // benchmark begun, which takes minutes.
      std::fprintf(stderr, "lossless_bench: unknown option %s\n%s", a.c_str(), usage);
      return 2;
    } else {
      binaries.push_back(a);
    }
  }

  auto chosen = [&only](const std::string& what) {
    return what.find(only) != std::string::npos;
  };
  if (chosen("chain: 200 schemas, 100 reversed deps")) {
    compare("chain: 200 schemas, 100 reversed deps", chain(200, 100));
  }
  if (chosen("wide: 200 schemas, 100 attrs, 300 deps")) {
    compare("wide: 200 schemas, 100 attrs, 300 deps", wide(200, 100, 300, 12, 0, 1));
    compare("wide: 200 schemas, 100 attrs, 300 deps+chain", wide(200, 100, 280, 12, 20, 2));
  }

  size_t base = quick ? 250000 : 1000000;
  double wall[2] = {1e9, 1e9}, cpu[2] = {1e9, 1e9};
  for (int k = 0; k < 2 && chosen("one line of"); ++k) {
    size_t names = base << k;
    std::string text = longline(names);
    // Best of five, since a single run of a fraction of a second is noisy;
    // through the binary when there is one, so that the whole tool counts.
    for (int run = 0; run < 5; ++run) {
      Run r;
      if (binaries.empty()) {
        r.wall = r.cpu = seconds([&] { tool(text, TOOL); });
      } else {
        r = runbinary(binaries[0], text);
      }
      wall[k] = std::min(wall[k], r.wall);
      cpu[k] = std::min(cpu[k], r.cpu);
    }
    std::printf("%-48s %9.4f s  cpu %9.4f s%s\n",
                ("one line of " + std::to_string(names) + " names").c_str(),
                wall[k], cpu[k], binaries.empty() ? "" : " (binary)");
  }
  if (chosen("one line of")) {
    std::printf("%-48s %9.2f      cpu %9.2f\n", "long line: doubled length, time ratio",
                wall[1] / wall[0], cpu[1] / cpu[0]);
  }

  size_t scale = quick ? 10 : 1;
  std::string what = std::to_string(200000 / scale) + " schemas of 2-8 of 200 attrs, 200 deps";
  if (chosen(what)) large(what, wide(200000 / scale, 200, 200, 8, 0, 3), binaries);
  what = std::to_string(200000 / scale) + " schemas, 200 attrs, 180 deps + chain of 20";
  if (chosen(what)) large(what, wide(200000 / scale, 200, 180, 8, 20, 4), binaries);
  for (size_t length : {500, 2000}) {
    what = "reversed chain of " + std::to_string(length) + " over " +
           std::to_string(100000 / scale) + " schemas";
    if (chosen(what)) large(what, cycle(100000 / scale, length), binaries);
  }
  what = std::to_string(1000000 / scale) + " schemas of 2-8 of 20000 attrs, 1000 deps";
  if (chosen(what)) large(what, wide(1000000 / scale, 20000, 1000, 8, 0, 5), binaries);
  what = "reversed chain of 2000 over " + std::to_string(100000 / scale) + " schemas";
  if (chosen("checks: " + what)) checks(what, cycle(100000 / scale, 2000));
  what = std::to_string(200000 / scale) + " schemas of 2-8 of 200 attrs, 200 deps";
  if (chosen("checks: " + what)) checks(what, wide(200000 / scale, 200, 200, 8, 0, 3));
  what = std::to_string(200000 / scale) + " schemas, 200 attrs, 180 deps + chain of 20";
  if (chosen("checks: " + what)) checks(what, wide(200000 / scale, 200, 180, 8, 20, 4));
  what = std::to_string(400000 / scale) + " schemas of 2-8 of 200 attrs, 200 deps";
  if (chosen("checks: " + what)) checks(what, wide(400000 / scale, 200, 200, 8, 0, 3));
  what = std::to_string(1000000 / scale) + " schemas of 2-8 of 20000 attrs, 1000 deps";
  if (chosen("checks: " + what)) checks(what, wide(1000000 / scale, 20000, 1000, 8, 0, 5));
  what = "lossy chain of 1000 over " + std::to_string(100000 / scale) + " schemas";
  if (chosen("checks: " + what)) checks(what, lossychain(100000 / scale, 1000));
  what = "1000 schemas of 2-3 of 30 attrs, 100 deps";
  if (chosen("checks: " + what)) checks(what, wide(1000, 30, 100, 3, 0, 6));
  what = "1000 schemas of 15-30 of 30 attrs, 100 deps";
  if (chosen("checks: " + what)) checks(what, wide(1000, 30, 100, 30, 0, 7));
  what = "many keys: 1000 schemas of 10-20 of 30 attrs, 6 pairs, 100 deps";
  if (chosen("checks: " + what)) checks(what, manykeys(1000, 30, 6, 20, 100, 8));
  what = "many keys: 1000 schemas of 15-30 of 30 attrs, 6 pairs, 40 deps";
  if (chosen("checks: " + what)) checks(what, manykeys(1000, 30, 6, 30, 40, 9));

  double last = 0;
  for (auto [rows, length] : {std::pair<size_t, size_t>{100000, 1000},
                              {200000, 1000}, {200000, 2000}}) {
    what = "lossy chain of " + std::to_string(length / scale) + " over " +
           std::to_string(rows / scale) + " schemas";
    if (!chosen(what)) continue;
    std::string text = lossychain(rows / scale, length / scale);
    double t = seconds([&] { tool(text, TOOL); });
    std::printf("%-48s %9.4f s", what.c_str(), t);
    if (last > 0) std::printf("  x%.2f", t / last);
    std::printf("\n");
    last = t;
    for (size_t b = 0; b < binaries.size(); ++b) {
      Run r = runbinary(binaries[b], text, b == 0 ? 0 : 150);
      std::printf("  %-46s %9.4f s  cpu %9.4f s  peak %6.0f MB  %s\n",
                  b == 0 ? "the binary" : "the other binary", r.wall, r.cpu,
                  r.peak / 1e6, r.verdict.c_str());
    }
  }

  // Many rows agreeing in many columns at once, classes merging again and
  // again; all lossy.
  unsigned seed = 11;
  for (auto [rows, deps] : {std::pair<size_t, size_t>{200000, 500}, {200000, 1000},
                            {25000, 2000}, {100000, 2000}, {200000, 2000}}) {
    what = "dense merges: " + std::to_string(rows / scale) + " schemas of 7-11 of 1000 attrs, " +
           std::to_string(deps) + " deps";
    if (chosen(what)) throughbinaries(what, densemerges(rows / scale, 1000, deps, seed), binaries);
    ++seed;
  }
  size_t lastname = 20000 / scale;
  for (bool forward : {true, false}) {
    what = "forward chain: A1,A2 to A" + std::to_string(lastname - 1) + ",A" + std::to_string(lastname) +
           (forward ? ", deps in order" : ", deps reversed");
    if (chosen(what)) throughbinaries(what, pairchain(lastname, forward), binaries);
  }
  // Quick, a hundredth of the copies: they are where a slow chase spends its time.
  size_t copies = 2000 / (scale * scale);
  what = "huge sides: K,M0-M4999, 2000 schemas K,Ri, " + std::to_string(copies) +
         " copies of K->M0-M4999";
  if (chosen(what)) throughbinaries(what, hugesides(5000, 2000, copies), binaries);
  // The exercise's checks and the documents (see explained()).
  const size_t grow = twice ? 2 : 1;
  for (size_t cycles : {8000, 32000}) {
    what = "explained: keys, " + std::to_string(cycles * grow / scale) +
           " cycles and a schema of all";
    if (chosen(what)) explained(what, keycycles(cycles * grow / scale), binaries);
  }
  for (size_t n : {2000, 4000}) {
    what = "explained: preservation, " + std::to_string(n * grow / scale) +
           " growing in n-j passes";
    if (chosen(what)) explained(what, longgrowth(n * grow / scale), binaries);
  }
  what = "explained: repair, C,A0.. and C,B0.. of " + std::to_string(10000 * grow / scale) +
         " each";
  if (chosen(what)) explained(what, twowide(10000 * grow / scale), binaries);
  what = "explained: repair, " + std::to_string(10000 * grow / scale) + " schemas Ai,Bi, Ai->Bi+1";
  if (chosen(what)) explained(what, pairsteps(10000 * grow / scale), binaries);
  for (size_t n : {14000, 20000}) {
    what = "explained: repair, chain over " + std::to_string(n * grow / scale) + " single names";
    if (chosen(what)) explained(what, singlechain(n * grow / scale), binaries);
  }
  what = "explained: json, 5 sets of 1000 48-byte names, " +
         std::to_string(40000 * grow / scale) + " X->Y";
  if (chosen(what)) explained(what, widesets(1000, 48, 40000 * grow / scale, 5), binaries);
  what = "explained: latex, a ring of " + std::to_string(40 * grow) + " names, every Ai->Aj";
  if (chosen(what)) explained(what, ringsteps(40 * grow), binaries);
  size_t count = 10000000 / scale;
  what = "repeated name: one schema of " + std::to_string(count) + " names A, no deps";
  if (chosen(what)) throughbinaries(what, repeatedname(count), binaries);
  // Each as issue 30 found it; the sizes double where the growth counts.
  for (size_t n : {4000, 8000, 14000}) {
    what = "bounds: wide chain of " + std::to_string(n * grow / scale);
    if (chosen(what)) bounded(what, widechain(n * grow / scale), binaries);
  }
  for (auto [width, m] : {std::pair<size_t, size_t>{6000, 5}, {8000, 2}, {16000, 2}}) {
    what = "bounds: wide sides, " + std::to_string(m) + " of " +
           std::to_string(width * grow / scale) + " names of 44 bytes";
    if (chosen(what)) bounded(what, widesides(width * grow / scale, m, 44), binaries);
  }
  for (size_t n : {1000, 2000, 4000, 8000}) {
    what = "bounds: grown by one a pass, " + std::to_string(n * grow / scale);
    if (chosen(what)) bounded(what, growbyone(n * grow / scale), binaries);
  }
  for (size_t n : {20000, 70000}) {
    what = "bounds: hand-over chain of " + std::to_string(n * grow / scale);
    if (chosen(what)) bounded(what, handoverchain(n * grow / scale), binaries);
  }
  return 0;
}
