// lossless INPUT REPORT: decides by the tableau test whether the
// decomposition in INPUT has the lossless-join property under its
// functional dependencies, and writes the verdict into REPORT.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#ifdef _WIN32
#else
#include <termios.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "chase.h"
#include "input.h"
#include "report.h"
#include "tableau.h"

namespace lossless {

namespace {

// Keeps the console window open until a key is pressed. Its outcome never
// matters to the run.
void pause() {
#ifdef _WIN32
  int ignored = std::system("PAUSE");
  (void)ignored;
#else
  // A POSIX shell has no PAUSE command; behave like it where there is a
  // terminal to wait at, and never block a pipe or a script.
  if (!isatty(STDIN_FILENO)) return;
  std::fputs("Press any key to continue . . . ", stdout);
  std::fflush(stdout);
  termios saved;
  bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (raw) {
    termios t = saved;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    raw = tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0;
  }
  char key;
  ssize_t got = read(STDIN_FILENO, &key, 1);
  (void)got;
  if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  std::fputs("\n", stdout);
  std::fflush(stdout);
#endif
}

// Writes "message detail" as one line to standard error, pauses and ends
// the process with status 1.
[[noreturn]] void error(const std::string& message, const std::string& detail) {
  std::cerr << message << ' ' << detail << '\n';
  std::cerr.flush();
  pause();
  std::exit(1);
}

bool isdirectory(const char* path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

// True when b names the regular file a, by whatever path or link.
bool samefile(const char* a, const char* b) {
  std::error_code ec;
  return std::filesystem::is_regular_file(a, ec) &&
         std::filesystem::equivalent(a, b, ec);
}

int run(int argc, char** argv) {
#ifdef __GLIBC__
  // The phases hand large buffers to one another and free them as they
  // go. Kept in the heap, freed memory serves the next buffer; mapped
  // afresh for each one (the default past 32 MB), every page is faulted in
  // and zeroed again, and a long input costs more than its length.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
#endif
  if (argc != 3) error("Hibas parameterszam", "");

  // Lines are cut at LF by the reader, which drops a CR before it, so the
  // input reads alike on every platform (and a 0x1A byte is no end of file).
  std::ifstream in(argv[1], std::ios::in | std::ios::binary);
  if (!in || isdirectory(argv[1])) {
    error("A bemeneti fajl nem nyithato meg", argv[1]);
  }
  // Opening the report empties it; were it the input file, the input would
  // be lost before it is read. A device such as /dev/null is not emptied.
  if (samefile(argv[1], argv[2])) {
    error("A kimeneti fajl nem nyithato meg", argv[2]);
  }
  std::ofstream out(argv[2], std::ios::out | std::ios::trunc);
  if (!out) error("A kimeneti fajl nem nyithato meg", argv[2]);

  Input input = readinput(in);
  echoinput(out, input.decomposition, input.dependencies);
  Tableau tableau = buildtableau(input.decomposition, input.attributes);
  chase(tableau, input.attributes, input.dependencies);
  writeverdict(out, islossless(tableau));
  // A report that could not be written in full must not pass for a result.
  out.flush();
  if (!out) error("A kimeneti fajl nem irhato", argv[2]);

  pause();
  out.close();
  in.close();
  return 0;
}

}  // namespace

}  // namespace lossless

int main(int argc, char** argv) { return lossless::run(argc, argv); }
