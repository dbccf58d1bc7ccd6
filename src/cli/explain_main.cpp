// lossless-explain [--html PAGE] [--latex FILE] [--lang CODE] [--json FILE]
// [--steps N|all] [--sections LIST] [--decompose 3nf|bcnf FILE]
// [--work RECORD] INPUT: shows the tableau test of INPUT step by step on
// standard output, then the exercise's other answers; with --html also as
// a web page, with --latex also as a LaTeX document, with --json the whole
// result as a JSON document, with --decompose a decomposition it made as
// an input file; with --work a student's recorded practice checked move by
// move on standard output instead of the explanation. The language is the
// option's, else the environment's (and on Windows the user's interface
// language). INPUT's first bytes are looked at for what the reader keeps
// no trace of (a byte order mark, CR-only line ends). A run that fails
// changes no file.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "classroom/exercise.h"
#include "chase/input.h"
#include "cli/output_files.h"
#include "explain/explain.h"
#include "explain/visible.h"
#include "languages/words.h"
#include "writers/work_writer.h"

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

// An argument as a message quotes it: shown as a name is (visible.h), its
// backslashes doubled and its controls escaped, since it goes to a terminal.
std::string inquotes(const std::string& s) { return "\"" + visible(s) + "\""; }

// Says what was wrong, then the usage; exit status 2.
int usage(const Words& w, const std::string& wrong) {
  std::cerr << "lossless-explain: " << wrong << '\n' << w.usage(languagecodes(), sectionnames());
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

// The outputs written to a file, each by its option, in the order they are
// checked: a file may be no earlier one's, nor the input. An option more
// that writes a file is a row more of this list.
struct FileOutput {
  const char* option;
  const char* format;
  const char* path = nullptr;  // as given, once given
};

// A fragment of the LaTeX document: the name of its file, and its bytes.
struct LatexFragment {
  std::string name;
  std::string_view bytes;
};

// The fragments the fragments writer wrote into text, each after its line
// "% fragment NAME"; they view text.
std::vector<LatexFragment> splitfragments(const std::string& text) {
  const std::string mark = "% fragment ";
  std::vector<LatexFragment> fragments;
  for (size_t at = text.find(mark); at != std::string::npos;) {
    size_t eol = text.find('\n', at);
    if (eol == std::string::npos) break;
    size_t next = text.find("\n" + mark, eol);
    size_t end = next == std::string::npos ? text.size() : next + 1;
    fragments.push_back({text.substr(at + mark.size(), eol - at - mark.size()),
                         std::string_view(text).substr(eol + 1, end - eol - 1)});
    at = next == std::string::npos ? next : next + 1;
  }
  return fragments;
}

// The path of the file name in the folder dir (not empty), as given.
std::string infolder(const std::string& dir, const std::string& name) {
#ifdef _WIN32
  // "C:" is the drive's current folder: a name goes right after it.
  const char separator = '\\';
  bool ends = dir.back() == '/' || dir.back() == '\\' || dir.back() == ':';
#else
  const char separator = '/';
  bool ends = dir.back() == '/';
#endif
  return ends ? dir + name : dir + separator + name;
}

bool takesvalue(const std::string& a) {
  for (const char* option : {"--html", "--latex", "--json", "--steps", "--sections",
                             "--decompose", "--latex-fragments", "--exercise", "--work"}) {
    if (a == option) return true;
  }
  return false;
}

// The language the messages are in: that of the first --lang whose value
// is a language, so that a wrong value elsewhere is reported in it; else
// the environment's.
Language messagelanguage(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") break;
    std::string v;
    if (takesvalue(a)) {
      i += a == "--decompose" ? 2 : 1;
      continue;
    }
    if (a == "--lang" && i + 1 < argc) {
      v = argv[++i];
    } else if (a.compare(0, 7, "--lang=") == 0) {
      v = a.substr(7);
    }
    if (std::optional<Language> named = Language::named(v)) return *named;
  }
  return environmentlanguage();
}

int run(int argc, char** argv) {
  // The text is written in large pieces; C stdio is not used beside it.
  std::ios::sync_with_stdio(false);
  const char* input = nullptr;
  FileOutput files[] = {{"--html", "page"},
                        {"--latex", "latex"},
                        {"--json", "json"},
                        {"--decompose", nullptr}};
  ExplainOptions o;
  o.language = messagelanguage(argc, argv);
  const Words& w = o.language.words();
  bool lang = false, steps = false, sections = false;
  const char* fragments = nullptr;  // --latex-fragments DIR
  const char* exercise = nullptr;   // --exercise SEED[:LEVEL]
  const char* work = nullptr;       // --work RECORD
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto is = [&a](const std::string& name) {
      return a == name || a.compare(0, name.size() + 1, name + "=") == 0;
    };
    // An option's value, after "=" or as the next argument; false when
    // there is none.
    auto value = [&](const std::string& name, std::string& v) {
      if (a == name) {
        if (i + 1 == argc) return false;
        v = argv[++i];
        return true;
      }
      v = a.substr(name.size() + 1);
      return true;
    };
    std::string v;
    FileOutput* file = nullptr;
    for (FileOutput& f : files) {
      if (options && is(f.option)) file = &f;
    }
    if (file) {
      if (file->path) return usage(w, w.twice(file->option));
      if (!value(file->option, v)) return usage(w, w.novalue(file->option));
      if (!file->format) {
        // --decompose names the decomposition, then its file.
        if (v != "3nf" && v != "bcnf") return usage(w, w.baddecompose(inquotes(v)));
        file->format = v == "3nf" ? "3nf" : "bcnf";
        if (i + 1 == argc) return usage(w, w.novalue(file->option));
        a = argv[++i];
        v = a;
      }
      file->path = a == file->option ? argv[i] : argv[i] + a.size() - v.size();
    } else if (options && a == "--help") {
      std::cout << w.usage(languagecodes(), sectionnames());
      return std::cout.flush() ? 0 : 1;
    } else if (options && a == "--version") {
      std::cout << "lossless-explain " << LOSSLESS_VERSION << '\n';
      return std::cout.flush() ? 0 : 1;
    } else if (options && is("--exercise")) {
      if (exercise) return usage(w, w.twice("--exercise"));
      if (!value("--exercise", v)) return usage(w, w.novalue("--exercise"));
      exercise = a == "--exercise" ? argv[i] : argv[i] + a.size() - v.size();
    } else if (options && is("--work")) {
      if (work) return usage(w, w.twice("--work"));
      if (!value("--work", v)) return usage(w, w.novalue("--work"));
      work = a == "--work" ? argv[i] : argv[i] + a.size() - v.size();
    } else if (options && is("--latex-fragments")) {
      if (fragments) return usage(w, w.twice("--latex-fragments"));
      if (!value("--latex-fragments", v)) return usage(w, w.novalue("--latex-fragments"));
      fragments = a == "--latex-fragments" ? argv[i] : argv[i] + a.size() - v.size();
    } else if (options && is("--sections")) {
      if (sections) return usage(w, w.twice("--sections"));
      if (!value("--sections", v)) return usage(w, w.novalue("--sections"));
      std::string wrong;
      if (!parsesections(v, o.sections, wrong)) {
        return usage(w, w.badsections(inquotes(wrong), sectionnames(), issection(wrong)));
      }
      sections = true;
    } else if (options && is("--lang")) {
      if (lang) return usage(w, w.twice("--lang"));
      if (!value("--lang", v)) return usage(w, w.novalue("--lang"));
      if (!Language::named(v)) return usage(w, w.badlang(inquotes(v), languagecodes()));
      lang = true;
    } else if (options && is("--steps")) {
      if (steps) return usage(w, w.twice("--steps"));
      if (!value("--steps", v)) return usage(w, w.novalue("--steps"));
      if (!parsesteps(v, o.steps)) return usage(w, w.badsteps(inquotes(v)));
      steps = true;
    } else if (options && a == "--") {
      options = false;
    } else if (options && a.size() > 1 && a[0] == '-') {
      return usage(w, w.unknownoption(inquotes(a)));
    } else if (input) {
      return usage(w, w.twoinputs(inquotes(input), inquotes(a)));
    } else {
      input = argv[i];
    }
  }
  if (exercise) {
    // The page's #exercise=SEED&level=LEVEL, as an input file.
    std::string seed = exercise;
    Level level = Level::any;
    size_t colon = seed.rfind(':');
    if (colon != std::string::npos) {
      std::string name = seed.substr(colon + 1);
      if (!levelnamed(name, level)) {
        return usage(w, w.badlevel(inquotes(name), "binary|three|passes|any"));
      }
      seed.resize(colon);
    }
    if (input) return usage(w, w.twoinputs(inquotes(exercise), inquotes(input)));
    if (work) return usage(w, w.twoinputs(inquotes(exercise), inquotes(work)));
    std::cout << makeexercise(seedfor(seed), level).text;
    return std::cout.flush() ? 0 : 1;
  }
  if (!input) return usage(w, w.noinput);

  std::ifstream in;
  if (!openinput(in, input)) return fail("A bemeneti fajl nem nyithato meg", input);
  // The record, or the page's link that carries it, read no further than
  // one byte past the longest link read.
  std::string record;
  std::vector<std::string> inputs = {input};
  auto refused = [&](const std::string& why) {
    std::cerr << "lossless-explain: " << visible(work) << ": " << why << '\n';
    return 1;
  };
  if (work) {
    std::ifstream recordin;
    if (!openinput(recordin, work)) return fail("A bemeneti fajl nem nyithato meg", work);
    std::string text(WORKFILEBYTES + 1, '\0');
    recordin.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(recordin.gcount()));
    if (recordin.bad()) return fail("A bemeneti fajl nem nyithato meg", work);
    LinkedRecord linked = linkedrecord(std::string_view(text).substr(0, WORKFILEBYTES),
                                       text.size() > WORKFILEBYTES);
    if (linked.fault != LinkFault::none) return refused(linkrefusal(linked, w));
    record = std::move(linked.record);
    inputs.push_back(work);
  }
  // Every file is checked before any is touched, and each is replaced only
  // once all are complete: a run that fails changes none.
  std::vector<std::string> paths;
  std::vector<const char*> formats;
  for (const FileOutput& f : files) {
    if (!f.path) continue;
    paths.push_back(f.path);
    formats.push_back(f.format);
  }
  OutputFiles written;
  size_t unusable = written.open(inputs, paths);
  if (unusable < paths.size()) return fail("A kimeneti fajl nem nyithato meg", paths[unusable]);
  if (fragments && !*fragments) return fail("A kimeneti fajl nem nyithato meg", fragments);
  // With --work the text is the check of the work, the files as ever.
  std::vector<Output> outputs;
  if (!work) outputs.push_back({"text", &std::cout});
  for (size_t k = 0; k < paths.size(); ++k) outputs.push_back({formats[k], &written.stream(k)});
  // Read whole, since INPUT may be a pipe that cannot go back to the start.
  std::string bytes;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
  }
  // Grown by doubling, the buffer may hold twice the file to the end.
  bytes.shrink_to_fit();
  o.file = filefacts(bytes);
  Input read = readbytes(bytes.data(), bytes.size());
  CheckedWork checked;
  if (work) {
    // Replayed before anything is written: a record refused writes nothing.
    checked = checkwork(record, read, w);
    if (checked.fault != RecordFault::none) return refused(workrefusal(checked, w));
  }
#ifdef _WIN32
  ConsoleUtf8 console;
#endif
  if (work) std::cout << checked.text;
  std::ostringstream fragmenttext;
  if (fragments) outputs.push_back({"fragments", &fragmenttext});
  if (!outputs.empty()) explain(read, outputs, o);
  std::cout.flush();
  if (fragments) {
    // The fragments' names are known now, once the document is written:
    // they join the outputs, checked as those were, in DIR made with the
    // commit where missing. Each is finished as soon as it is written, so
    // that a thousand of them keep no thousand files open.
    std::string text = fragmenttext.str();
    for (const LatexFragment& fragment : splitfragments(text)) {
      paths.push_back(infolder(fragments, fragment.name));
      if (written.open(inputs, {paths.back()}, TargetFolders::madeifmissing) == 0) {
        return fail("A kimeneti fajl nem nyithato meg", paths.back());
      }
      size_t k = paths.size() - 1;
      written.stream(k).write(fragment.bytes.data(),
                              static_cast<std::streamsize>(fragment.bytes.size()));
      written.finish(k);
    }
  }
  size_t unwritten = written.finish();
  if (unwritten < paths.size()) return fail("A kimeneti fajl nem irhato", paths[unwritten]);
  if (!std::cout.flush()) {
    std::cerr << "lossless-explain: " << w.nooutput << '\n';
    return 1;
  }
  unwritten = written.commit();
  if (unwritten < paths.size()) return fail("A kimeneti fajl nem irhato", paths[unwritten]);
  return 0;
}

}  // namespace

}  // namespace lossless

int main(int argc, char** argv) { return lossless::run(argc, argv); }
