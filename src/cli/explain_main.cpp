// lossless-explain [--html PAGE] [--lang hu|en] [--steps N|all] INPUT:
// shows the tableau test of INPUT step by step on standard output, and with
// --html also as a web page. The language is the option's, else the
// environment's (and on Windows the user's interface language). INPUT's
// first bytes are looked at for what the reader keeps no trace of (a byte
// order mark, CR-only line ends).

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "core/input.h"
#include "core/report.h"
#include "explain/explain.h"
#include "explain/visible.h"

#ifndef LOSSLESS_VERSION
#define LOSSLESS_VERSION "unknown"
#endif

namespace lossless {

namespace {

// What the program says about its own use, in the explanation's language.
struct UsageWords {
  const char* usage;
  std::string (*novalue)(const std::string& option);
  std::string (*twice)(const std::string& option);
  std::string (*badsteps)(const std::string& value);
  std::string (*badlang)(const std::string& value);
  std::string (*unknown)(const std::string& option);
  const char* noinput;
  std::string (*twoinputs)(const std::string& first, const std::string& second);
  const char* nooutput;
};

// An argument as a message quotes it: its control bytes escaped as a
// name's are, since it goes to a terminal.
std::string quoted(const std::string& s) { return "\"" + visible(s) + "\""; }

const UsageWords ENGLISHUSAGE = {
    "usage: lossless-explain [--html PAGE] [--lang hu|en] [--steps N|all] INPUT\n"
    "Shows the tableau test of the lossless-join property for INPUT (the input\n"
    "file of lossless) step by step on standard output.\n"
    "  --html PAGE     also write the explanation as a web page into PAGE\n"
    "  --lang hu|en    Hungarian or English (default: Hungarian when the first\n"
    "                  set of LC_ALL, LC_MESSAGES, LANG starts with hu, or on\n"
    "                  Windows when the user's interface language is Hungarian)\n"
    "  --steps N|all   write at most N step lines (default 10000), or all\n"
    "  --help          show this help\n"
    "  --version       show the version\n"
    "INPUT holds one schema per line, its attribute names separated by \",\";\n"
    "then, after a blank line, one functional dependency per line, written\n"
    "LEFT->RIGHT, each side a list of names separated by \",\".\n"
    "Exit status: 0 after a complete explanation, whatever the verdict; 1 with\n"
    "the messages of lossless when INPUT cannot be read or PAGE written; 2 on\n"
    "wrong usage, with this help.\n"
    "More: the README (/usr/share/doc/lossless/README.md when installed) and\n"
    "man lossless-explain.\n",
    [](const std::string& o) { return o + " needs a value"; },
    [](const std::string& o) { return o + " is given twice"; },
    [](const std::string& v) { return "--steps takes a number or all, not " + quoted(v); },
    [](const std::string& v) { return "--lang takes hu or en, not " + quoted(v); },
    [](const std::string& o) { return "unknown option " + quoted(o); },
    "no INPUT given",
    [](const std::string& a, const std::string& b) {
      return "one INPUT only, not both " + quoted(a) + " and " + quoted(b);
    },
    "standard output could not be written",
};

const UsageWords HUNGARIANUSAGE = {
    "használat: lossless-explain [--html OLDAL] [--lang hu|en] [--steps N|all] BEMENET\n"
    "A szabványos kimenetre lépésenként kiírja a tablómódszert (a chase-t), amely\n"
    "eldönti, hogy a BEMENET (a lossless bemeneti fájlja) felbontása\n"
    "veszteségmentes-e.\n"
    "  --html OLDAL    a magyarázatot weboldalként is kiírja az OLDAL fájlba\n"
    "  --lang hu|en    magyarul vagy angolul (alapértelmezés: magyarul, ha az\n"
    "                  LC_ALL, LC_MESSAGES, LANG közül az első beállított hu-val\n"
    "                  kezdődik, vagy Windowson, ha a felhasználói felület nyelve\n"
    "                  magyar)\n"
    "  --steps N|all   legfeljebb N lépéssort ír ki (alapértelmezés: 10000),\n"
    "                  all esetén mindet\n"
    "  --help          kiírja ezt a súgót\n"
    "  --version       kiírja a verziószámot\n"
    "A BEMENET soronként egy sémát tartalmaz, az attribútumneveket \",\" választja\n"
    "el; egy üres sor után soronként egy funkcionális függőség következik BAL->JOBB\n"
    "alakban, mindkét oldal \",\"-vel elválasztott nevek listája.\n"
    "Kilépési kód: 0 a teljes magyarázat után, bármi az eredmény; 1 a lossless\n"
    "üzeneteivel, ha a BEMENET nem olvasható vagy az OLDAL nem írható; 2 hibás\n"
    "használat esetén, ezzel a súgóval.\n"
    "Bővebben: a README (telepítve /usr/share/doc/lossless/README.md) és a\n"
    "man lossless-explain.\n",
    [](const std::string& o) { return "a " + o + " után hiányzik az érték"; },
    [](const std::string& o) { return "a " + o + " kétszer szerepel"; },
    [](const std::string& v) { return "a --steps értéke szám vagy all lehet, nem " + quoted(v); },
    [](const std::string& v) { return "a --lang értéke hu vagy en lehet, nem " + quoted(v); },
    [](const std::string& o) { return "ismeretlen kapcsoló: " + quoted(o); },
    "nincs megadva a BEMENET",
    [](const std::string& a, const std::string& b) {
      return "csak egy BEMENET adható meg, itt kettő is: " + quoted(a) + ", " + quoted(b);
    },
    "a szabványos kimenet nem írható",
};

const UsageWords& usagewords(Language language) {
  return language == Language::hungarian ? HUNGARIANUSAGE : ENGLISHUSAGE;
}

// Says what was wrong, then the usage; exit status 2.
int usage(const UsageWords& w, const std::string& wrong) {
  std::cerr << "lossless-explain: " << wrong << '\n' << w.usage;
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
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_HUNGARIAN ? Language::hungarian
                                                                       : Language::english;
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

// The language the messages are in: that of the first --lang whose value
// is one, so that a wrong value elsewhere is reported in it; else the
// environment's.
Language messagelanguage(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") break;
    std::string v;
    if (a == "--html" || a == "--steps") {
      ++i;
      continue;
    }
    if (a == "--lang" && i + 1 < argc) {
      v = argv[++i];
    } else if (a.compare(0, 7, "--lang=") == 0) {
      v = a.substr(7);
    }
    if (v == "hu") return Language::hungarian;
    if (v == "en") return Language::english;
  }
  return environmentlanguage();
}

int run(int argc, char** argv) {
  // The text is written in large pieces; C stdio is not used beside it.
  std::ios::sync_with_stdio(false);
  const char* input = nullptr;
  const char* page = nullptr;
  ExplainOptions o;
  o.language = messagelanguage(argc, argv);
  const UsageWords& w = usagewords(o.language);
  bool steps = false, lang = false;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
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
    auto is = [&a](const std::string& name) {
      return a == name || a.compare(0, name.size() + 1, name + "=") == 0;
    };
    std::string v;
    if (options && a == "--help") {
      std::cout << w.usage;
      return std::cout.flush() ? 0 : 1;
    } else if (options && a == "--version") {
      std::cout << "lossless-explain " << LOSSLESS_VERSION << '\n';
      return std::cout.flush() ? 0 : 1;
    } else if (options && is("--html")) {
      if (page) return usage(w, w.twice("--html"));
      if (!value("--html", v)) return usage(w, w.novalue("--html"));
      page = a == "--html" ? argv[i] : argv[i] + 7;
    } else if (options && is("--lang")) {
      if (lang) return usage(w, w.twice("--lang"));
      if (!value("--lang", v)) return usage(w, w.novalue("--lang"));
      if (v != "hu" && v != "en") return usage(w, w.badlang(v));
      lang = true;
    } else if (options && is("--steps")) {
      if (steps) return usage(w, w.twice("--steps"));
      if (!value("--steps", v)) return usage(w, w.novalue("--steps"));
      if (!parsesteps(v, o.steps)) return usage(w, w.badsteps(v));
      steps = true;
    } else if (options && a == "--") {
      options = false;
    } else if (options && a.size() > 1 && a[0] == '-') {
      return usage(w, w.unknown(a));
    } else if (input) {
      return usage(w, w.twoinputs(input, a));
    } else {
      input = argv[i];
    }
  }
  if (!input) return usage(w, w.noinput);

  std::ifstream in;
  if (!openinput(in, input)) return fail("A bemeneti fajl nem nyithato meg", input);
  std::ofstream html;
  if (page && !openreport(html, input, page, std::ios::binary)) {
    return fail("A kimeneti fajl nem nyithato meg", page);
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
  explain(read, std::cout, page ? &html : nullptr, o);
  std::cout.flush();
  if (page) {
    html.close();
    if (!html) return fail("A kimeneti fajl nem irhato", page);
  }
  if (!std::cout.flush()) {
    std::cerr << "lossless-explain: " << w.nooutput << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace lossless

int main(int argc, char** argv) { return lossless::run(argc, argv); }
