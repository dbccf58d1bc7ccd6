// lossless-explain [--html PAGE] [--latex FILE] [--lang CODE] [--json FILE]
// [--steps N|all] [--sections LIST] INPUT: shows the tableau test of INPUT
// step by step on standard output, then the exercise's other answers; with
// --html also as a web page, with --latex also as a LaTeX document, with
// --json the whole result as a JSON document. The language is the option's, else the
// environment's (and on Windows the user's interface language). INPUT's
// first bytes are looked at for what the reader keeps no trace of (a byte
// order mark, CR-only line ends).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "core/input.h"
#include "core/report.h"
#include "explain/explain.h"

#ifndef LOSSLESS_VERSION
#define LOSSLESS_VERSION "unknown"
#endif

namespace lossless {

namespace {

// The codes --lang takes: those of the list, the default last.
std::string languagecodes() {
  std::string codes;
  for (size_t k = 1; k < languages().size(); ++k) codes += std::string(languages()[k].code()) + "|";
  return codes + languages().front().code();
}

std::string usagetext() {
  std::string codes = languagecodes();
  std::string option = "  --lang " + codes;
  option.append(option.size() < 18 ? 18 - option.size() : 1, ' ');
  return "usage: lossless-explain [--html PAGE] [--latex FILE] [--lang " + codes +
         "]\n"
         "                        [--json FILE] [--steps N|all] [--sections LIST] INPUT\n"
         "Shows the tableau test of the lossless-join property for INPUT (the input\n"
         "file of lossless) step by step on standard output, then dependency\n"
         "preservation, the two-schema rule, the keys and a repair for a lossy split.\n"
         "  --html PAGE     also write the explanation as a web page into PAGE\n"
         "  --latex FILE    also write it as a LaTeX document (for pdflatex) into FILE\n"
         "  --json FILE     also write the whole result as a JSON document into FILE\n" +
         option +
         "Hungarian or English (default: Hungarian when the first\n"
         "                  set of LC_ALL, LC_MESSAGES, LANG starts with hu, or on\n"
         "                  Windows when the user's interface language is Hungarian)\n"
         "  --steps N|all   write at most N step lines (default 10000), or all\n"
         "  --sections LIST the sections to write, separated by \",\", of\n"
         "                  " + std::string(sectionnames()) + " (default: all)\n"
         "  --help          show this help\n"
         "  --version       show the version\n"
         "INPUT holds one schema per line, its attribute names separated by \",\";\n"
         "then, after a blank line, one functional dependency per line, written\n"
         "LEFT->RIGHT, each side a list of names separated by \",\".\n"
         "Exit status: 0 after a complete explanation, whatever the verdict; 1 with\n"
         "the messages of lossless when INPUT cannot be read or PAGE or FILE\n"
         "written; 2 on wrong usage, with this help.\n"
         "More: the README (/usr/share/doc/lossless/README.md when installed) and\n"
         "man lossless-explain.\n";
}

int usage() {
  std::cerr << usagetext();
  return 2;
}

int fail(const std::string& message, const std::string& detail) {
  std::cerr << message << ' ' << detail << '\n';
  return 1;
}

// The language when no option says it.
Language environmentlanguage() {
  const char* all = std::getenv("LC_ALL");
  const char* messages = std::getenv("LC_MESSAGES");
  const char* lang = std::getenv("LANG");
#ifdef _WIN32
  // Windows users seldom set these; when none is, the interface decides.
  bool set = (all && *all) || (messages && *messages) || (lang && *lang);
  if (!set) {
    unsigned ui = PRIMARYLANGID(GetUserDefaultUILanguage());
    for (Language l : languages()) {
      if (l.windowsid() == ui) return l;
    }
    return languages().front();
  }
#endif
  return languagefor(all, messages, lang);
}

// Whether the two paths name one regular file, by whatever path or link.
bool samefile(const char* first, const char* second) {
  std::error_code ec;
  return std::filesystem::is_regular_file(first, ec) &&
         std::filesystem::equivalent(first, second, ec);
}

// A step bound as given: digits, or "all".
bool parsesteps(const std::string& s, size_t& steps) {
  if (s == "all") {
    steps = SIZE_MAX;
    return true;
  }
  if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  steps = static_cast<size_t>(std::stoull(s));
  return true;
}

#ifdef _WIN32
// The console shows UTF-8 while the explanation runs, as it was after.
struct ConsoleUtf8 {
  UINT old = 0;
  ConsoleUtf8() {
    DWORD mode;
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
      old = GetConsoleOutputCP();
      SetConsoleOutputCP(CP_UTF8);
    }
  }
  ~ConsoleUtf8() {
    if (old) SetConsoleOutputCP(old);
  }
};
#endif

int run(int argc, char** argv) {
  // The text is written in large pieces; C stdio is not used beside it.
  std::ios::sync_with_stdio(false);
  const char* input = nullptr;
  const char* page = nullptr;
  const char* latex = nullptr;
  const char* json = nullptr;
  ExplainOptions o;
  bool lang = false, steps = false, sections = false;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option's value, after "=" or as the next argument.
    auto value = [&](const char* name, std::string& v) {
      std::string n = name;
      if (a == n) {
        if (i + 1 == argc) return false;
        v = argv[++i];
        return true;
      }
      if (a.compare(0, n.size() + 1, n + "=") != 0) return false;
      v = a.substr(n.size() + 1);
      return true;
    };
    std::string v;
    if (options && a == "--help") {
      std::cout << usagetext();
      return std::cout.flush() ? 0 : 1;
    } else if (options && a == "--version") {
      std::cout << "lossless-explain " << LOSSLESS_VERSION << '\n';
      return std::cout.flush() ? 0 : 1;
    } else if (options && (a == "--html" || a.compare(0, 7, "--html=") == 0)) {
      if (page || !value("--html", v)) return usage();
      page = a == "--html" ? argv[i] : argv[i] + 7;
    } else if (options && (a == "--latex" || a.compare(0, 8, "--latex=") == 0)) {
      if (latex || !value("--latex", v)) return usage();
      latex = a == "--latex" ? argv[i] : argv[i] + 8;
    } else if (options && (a == "--json" || a.compare(0, 7, "--json=") == 0)) {
      if (json || !value("--json", v)) return usage();
      json = a == "--json" ? argv[i] : argv[i] + 7;
    } else if (options && (a == "--sections" || a.compare(0, 11, "--sections=") == 0)) {
      if (sections || !value("--sections", v)) return usage();
      std::string wrong;
      if (!parsesections(v, o.sections, wrong)) {
        std::cerr << "lossless-explain: --sections: \"" << wrong
                  << "\" is no section, or is named twice (the sections: " << sectionnames()
                  << ")\n";
        return usage();
      }
      sections = true;
    } else if (options && (a == "--lang" || a.compare(0, 7, "--lang=") == 0)) {
      std::optional<Language> named;
      if (lang || !value("--lang", v) || !(named = Language::named(v))) return usage();
      lang = true;
      o.language = *named;
    } else if (options && (a == "--steps" || a.compare(0, 8, "--steps=") == 0)) {
      if (steps || !value("--steps", v) || !parsesteps(v, o.steps)) return usage();
      steps = true;
    } else if (options && a == "--") {
      options = false;
    } else if (options && a.size() > 1 && a[0] == '-') {
      return usage();
    } else if (input) {
      return usage();
    } else {
      input = argv[i];
    }
  }
  if (!input) return usage();
  if (!lang) o.language = environmentlanguage();

  std::ifstream in;
  if (!openinput(in, input)) return fail("A bemeneti fajl nem nyithato meg", input);
  std::ofstream html;
  if (page && !openreport(html, input, page, std::ios::binary)) {
    return fail("A kimeneti fajl nem nyithato meg", page);
  }
  // The page's file is as much off limits as the input: the two would be
  // written over each other; so are the page's and the LaTeX document's
  // for the JSON.
  std::ofstream document;
  if (latex && ((page && samefile(page, latex)) ||
                !openreport(document, input, latex, std::ios::binary))) {
    return fail("A kimeneti fajl nem nyithato meg", latex);
  }
  std::ofstream result;
  if (json && ((page && samefile(page, json)) || (latex && samefile(latex, json)) ||
               !openreport(result, input, json, std::ios::binary))) {
    return fail("A kimeneti fajl nem nyithato meg", json);
  }
  // Read whole, since INPUT may be a pipe that cannot go back to the start.
  std::string bytes;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
  }
  o.file = filefacts(bytes);
  std::istringstream stream(std::move(bytes));
  Input read = readinput(stream);
#ifdef _WIN32
  ConsoleUtf8 console;
#endif
  explain(read, {{"text", &std::cout}, {"page", page ? &html : nullptr},
                 {"latex", latex ? &document : nullptr}, {"json", json ? &result : nullptr}},
          o);
  std::cout.flush();
  if (page) {
    html.close();
    if (!html) return fail("A kimeneti fajl nem irhato", page);
  }
  if (latex) {
    document.close();
    if (!document) return fail("A kimeneti fajl nem irhato", latex);
  }
  if (json) {
    result.close();
    if (!result) return fail("A kimeneti fajl nem irhato", json);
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
