// lossless INPUT REPORT: decides by the tableau test whether the
// decomposition in INPUT has the lossless-join property under its
// functional dependencies, and writes the verdict into REPORT.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#else
#include <termios.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "chase/decide.h"
#include "chase/input.h"
#include "chase/report.h"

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
  // The terminal stops echoing before the prompt shows, so that a key
  // pressed the moment it appears is not echoed either.
  termios saved;
  bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (raw) {
    termios t = saved;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    raw = tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0;
  }
  std::fputs("Press any key to continue . . . ", stdout);
  std::fflush(stdout);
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

  std::ifstream in;
  if (!openinput(in, argv[1])) error("A bemeneti fajl nem nyithato meg", argv[1]);
  // The echo of a large input is many short lines: a large buffer writes
  // them in a few calls.
  std::vector<char> buffer(1 << 20);
  std::ofstream out;
  if (!openreport(out, argv[1], argv[2], std::ios::out, buffer.data(), buffer.size())) {
    error("A kimeneti fajl nem nyithato meg", argv[2]);
  }

  Input input = readinput(in);
  decide(input, out);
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
