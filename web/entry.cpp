// The page's entry points into the tool's own units, compiled to
// WebAssembly. The page hands over an input's bytes; a Run reads them once,
// runs the chase once for the verdict and the explanation's kept model,
// then gives the report (the phases of lossless, in their order, into
// memory) and the explanation (lossless-explain's text, page, JSON and
// LaTeX document, in any language of the list, written from the kept
// model) as bytes for the
// page's script to read out of the module's memory. Nothing here decides
// anything itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten.h>

#include "chase/decide.h"
#include "chase/input.h"
#include "chase/report.h"
#include "explain/explain.h"

// Hands the verdict and the report's bytes (the module's until the Run
// ends) to the worker's script, which posts them to the page.
EM_JS(void, told, (int lossless, const char* report, size_t size), {
  Module['decided'](lossless, report, size);
});

namespace lossless {

namespace {

// Output gathered straight into a string, which is then handed over
// without the copy an ostringstream would make of a long text.
class Sink : public std::streambuf {
 public:
  explicit Sink(std::string& to) : to_(to) {}

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) to_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    to_.append(s, static_cast<size_t>(n));
    return n;
  }

 private:
  std::string& to_;
};

}  // namespace

// What the page asks for one input.
struct Run {
  Input input;
  FileFacts file;  // for the explanation's notes
  std::string report;
  bool lossless = false;
  Explanation kept;  // once explained, to be written again in a language
  std::string text;
  std::string page;
  std::string latex;
  std::string json;  // the whole result, every section's answer
  // The 3NF synthesis and the BCNF decomposition as input files, the bytes
  // of --decompose 3nf|bcnf.
  std::string synthesisfile;
  std::string bcnffile;
};

namespace {

// The report as lossless writes it, of the verdict already known.
void writereport(Run* run) {
  run->report.clear();
  Sink sink(run->report);
  std::ostream out(&sink);
  echoinput(out, run->input.decomposition, run->input.dependencies);
  writeverdict(out, run->lossless);
}

// Writes run's explanation in language: the chase runs when none is kept,
// else the kept explanation is written again.
void writeexplanation(Run* run, Language language) {
  run->text.clear();
  run->page.clear();
  run->json.clear();
  run->latex.clear();
  run->synthesisfile.clear();
  run->bcnffile.clear();
  Sink textsink(run->text), pagesink(run->page), jsonsink(run->json), latexsink(run->latex);
  Sink synthesissink(run->synthesisfile), bcnfsink(run->bcnffile);
  std::ostream text(&textsink), page(&pagesink), json(&jsonsink), latex(&latexsink);
  std::ostream synthesis(&synthesissink), bcnf(&bcnfsink);
  std::vector<Output> outputs = {{"text", &text},   {"page", &page},        {"json", &json},
                                 {"latex", &latex}, {"3nf", &synthesis}, {"bcnf", &bcnf}};
  if (run->kept.recording) {
    rewrite(run->kept, outputs, language);
    return;
  }
  ExplainOptions options;
  options.language = language;
  options.file = run->file;
  explain(run->input, outputs, options, &run->kept);
}

}  // namespace

}  // namespace lossless

using lossless::Run;

extern "C" {

// Reads the size bytes at data (which stay the caller's) as lossless reads
// its input file. The Run is the caller's to end with lossless_free.
Run* lossless_read(char* data, size_t size) {
  Run* run = new Run;
  run->input = lossless::readbytes(data, size);
  run->file = lossless::filefacts(std::string_view(data, size));
  return run;
}

// The verdict (1 lossless, 0 lossy) and the report exactly as lossless
// writes it on Linux. The chase runs here, once: its explanation is kept
// for lossless_write. The verdict and the report are handed to the page's
// script (Module.decided) as soon as the chase has given them, before the
// exercise's other questions are answered for the explanation.
int lossless_decide(Run* run) {
  lossless::ExplainOptions options;
  options.file = run->file;
  options.decided = [run](bool lossless) {
    run->lossless = lossless;
    lossless::writereport(run);
    told(run->lossless ? 1 : 0, run->report.data(), run->report.size());
  };
  lossless::explain(run->input, {}, options, &run->kept);
  return run->lossless ? 1 : 0;
}

// The same, keeping no explanation: for an input whose explanation does
// not fit in memory, while the chase alone does.
int lossless_decidealone(Run* run) {
  run->report.clear();
  lossless::Sink sink(run->report);
  std::ostream out(&sink);
  run->lossless = lossless::decide(run->input, out);
  return run->lossless ? 1 : 0;
}

// The languages of the list, a line each: its code, a tab, its name in
// itself; the first is the default.
const char* lossless_languages() {
  static const std::string list = [] {
    std::string s;
    for (lossless::Language l : lossless::languages()) {
      s += (s.empty() ? "" : "\n") + std::string(l.code()) + "\t" + l.name();
    }
    return s;
  }();
  return list.c_str();
}

// The text, page, JSON and LaTeX document of lossless-explain in the
// language of code (one of lossless_languages), with its default bounds
// and every section, in place of any before.
// The chase runs on the first call only. Returns 0, writing nothing, when
// code is no language's, else 1.
int lossless_write(Run* run, const char* code) {
  std::optional<lossless::Language> language = lossless::Language::named(code);
  if (!language) return 0;
  lossless::writeexplanation(run, *language);
  return 1;
}

// The bytes of the report, the text, the page, the JSON and the LaTeX
// document, and their number.
const char* lossless_report(const Run* run) { return run->report.data(); }
size_t lossless_reportsize(const Run* run) { return run->report.size(); }
const char* lossless_text(const Run* run) { return run->text.data(); }
size_t lossless_textsize(const Run* run) { return run->text.size(); }
const char* lossless_page(const Run* run) { return run->page.data(); }
size_t lossless_pagesize(const Run* run) { return run->page.size(); }
const char* lossless_latex(const Run* run) { return run->latex.data(); }
size_t lossless_latexsize(const Run* run) { return run->latex.size(); }
const char* lossless_json(const Run* run) { return run->json.data(); }
size_t lossless_jsonsize(const Run* run) { return run->json.size(); }
// The bytes --decompose 3nf and --decompose bcnf write, and their number.
const char* lossless_synthesisfile(const Run* run) { return run->synthesisfile.data(); }
size_t lossless_synthesisfilesize(const Run* run) { return run->synthesisfile.size(); }
const char* lossless_bcnffile(const Run* run) { return run->bcnffile.data(); }
size_t lossless_bcnffilesize(const Run* run) { return run->bcnffile.size(); }

void lossless_free(Run* run) { delete run; }

}  // extern "C"
