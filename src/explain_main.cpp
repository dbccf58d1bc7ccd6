// lossless-explain [--html PAGE] INPUT: shows the tableau test of INPUT
// step by step on standard output, and with --html also as a web page.

#include <fstream>
#include <iostream>
#include <string>

#include "explain.h"
#include "input.h"
#include "report.h"

#ifndef LOSSLESS_VERSION
#define LOSSLESS_VERSION "unknown"
#endif

namespace lossless {

namespace {

const char* USAGE =
    "usage: lossless-explain [--html PAGE] INPUT\n"
    "Shows the tableau test of the lossless-join property for INPUT (the input\n"
    "file of lossless) step by step on standard output.\n"
    "  --html PAGE  also write the explanation as a web page into PAGE\n"
    "  --help       show this help\n"
    "  --version    show the version\n";

// Status 2 marks a wrong command line; a file or output that fails gives 1.
int usage() {
  std::cerr << USAGE;
  return 2;
}

int fail(const std::string& message, const std::string& detail) {
  std::cerr << message << ' ' << detail << '\n';
  return 1;
}

int run(int argc, char** argv) {
  // The text is written in large pieces; C stdio is not used beside it.
  std::ios::sync_with_stdio(false);
  const char* input = nullptr;
  const char* page = nullptr;
  // True until "--" is met; from then on an argument such as "-x" is taken as the input's name.
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (options && a == "--help") {
      std::cout << USAGE;
      // Flushed here so that a failed write shows in the exit status.
      return std::cout.flush() ? 0 : 1;
    } else if (options && a == "--version") {
      std::cout << "lossless-explain " << LOSSLESS_VERSION << '\n';
      return std::cout.flush() ? 0 : 1;
    } else if (options && a == "--html") {
      // The next argument is taken as the page whatever it looks like: in "--html --help", the
      // page is "--help".
      if (page || i + 1 == argc) return usage();
      page = argv[++i];
    } else if (options && a.compare(0, 7, "--html=") == 0) {
      if (page) return usage();
      // Points past the 7 characters of "--html=" into argv itself, since the copy a ends with
      // this iteration.
      page = argv[i] + 7;
    } else if (options && a == "--") {
      options = false;
    } else if (options && a.size() > 1 && a[0] == '-') {
      // A lone "-" does not get here; it counts as an input name.
      return usage();
    } else if (input) {
      return usage();
    } else {
      input = argv[i];
    }
  }
  if (!input) return usage();

  std::ifstream in;
  // Opened before the page, so that an unreadable input ends the run with the page not yet
  // touched.
  if (!openinput(in, input)) return fail("A bemeneti fajl nem nyithato meg", input);
  std::ofstream html;
  if (page && !openreport(html, input, page, std::ios::binary)) {
    return fail("A kimeneti fajl nem nyithato meg", page);
  }
  Input read = readinput(in);
  explain(read, std::cout, page ? &html : nullptr);
  if (page) {
    // Closing writes out what is still buffered, so the stream's state tells of the whole page
    // only afterwards.
    html.close();
    if (!html) return fail("A kimeneti fajl nem irhato", page);
  }
  if (!std::cout.flush()) {
    std::cerr << "lossless-explain: standard output could not be written\n";
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace lossless

int main(int argc, char** argv) { return lossless::run(argc, argv); }
