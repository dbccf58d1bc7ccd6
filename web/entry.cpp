// The page's entry points into the tool's own units, compiled to
// WebAssembly. The page hands over an input's bytes; a Run reads them once,
// then gives the report (the phases of lossless, in their order, into
// memory) and the explanation (lossless-explain's text and page) as bytes
// for the page's script to read out of the module's memory. Nothing here
// decides anything itself.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

#include "core/decide.h"
#include "core/input.h"
#include "explain/explain.h"

namespace lossless {

namespace {

// The input's bytes read in place, as the input file would be read.
class Bytes : public std::streambuf {
 public:
  Bytes(char* data, size_t size) { setg(data, data, data + size); }
};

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
  std::string text;
  std::string page;
};

}  // namespace lossless

using lossless::Run;

extern "C" {

// Reads the size bytes at data (which stay the caller's) as lossless reads
// its input file. The Run is the caller's to end with lossless_free.
Run* lossless_read(char* data, size_t size) {
  lossless::Bytes bytes(data, size);
  std::istream in(&bytes);
  Run* run = new Run;
  run->input = lossless::readinput(in);
  run->file = lossless::filefacts(std::string_view(data, size));
  return run;
}

// The report exactly as lossless writes it on Linux, and the verdict:
// 1 lossless, 0 lossy.
int lossless_decide(Run* run) {
  lossless::Sink sink(run->report);
  std::ostream out(&sink);
  run->lossless = lossless::decide(run->input, out);
  return run->lossless ? 1 : 0;
}

// The text and page of lossless-explain in language 0 (English) or 1
// (Hungarian), with its default bounds.
void lossless_explain(Run* run, int language) {
  lossless::ExplainOptions options;
  options.language = language == 1 ? lossless::Language::hungarian : lossless::Language::english;
  options.file = run->file;
  lossless::Sink textsink(run->text), pagesink(run->page);
  std::ostream text(&textsink), page(&pagesink);
  lossless::explain(run->input, text, &page, options);
}

// The bytes of part 0 (report), 1 (text) or 2 (page), and their number.
const char* lossless_part(const Run* run, int part) {
  return part == 0 ? run->report.data() : part == 1 ? run->text.data() : run->page.data();
}

size_t lossless_partsize(const Run* run, int part) {
  return part == 0 ? run->report.size() : part == 1 ? run->text.size() : run->page.size();
}

void lossless_free(Run* run) { delete run; }

}  // extern "C"
