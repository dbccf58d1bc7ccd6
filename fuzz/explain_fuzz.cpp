// libFuzzer target: the step-by-step explanation of arbitrary bytes, in
// both languages, into the text, the page and the JSON, each checked
// against the tool's verdict. It reads the bytes as lossless_fuzz.cpp
// does, from the same seeds, and leaves the chase's own checks to it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "chase/chase.h"
#include "chase/input.h"
#include "chase/tableau.h"
#include "explain/explain.h"
#include "support/explanation_check.h"
#include "support/fuzz_input.h"
#include "support/json.h"

namespace {

using namespace lossless;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzedText fuzzed = fuzzedtext(data, size);
  const std::string& text = fuzzed.text;
  const bool grownfrom = fuzzed.grown;
  size = text.size();
  std::istringstream in(text);
  Input input = readinput(in);

  // The run of the tool, whose verdict every explanation must give.
  Tableau t = buildtableau(input.decomposition, input.attributes);
  chase(t, input.attributes, input.dependencies);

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
  const bool whole = !grownfrom && (size <= 1024 || fuzzhash(text) % 64 == 1);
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

  return 0;
}
