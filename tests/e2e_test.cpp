// Runs the built lossless and lossless-explain binaries as a user would:
// real files in a fresh directory, exact bytes of the report, of standard
// output and of standard error, exit status. LOSSLESS_EXE and
// LOSSLESS_EXPLAIN_EXE name other binaries, LOSSLESS_EMULATOR a program to
// run them with (wine for the Windows build), LOSSLESS_CRLF=1 expects CR LF
// line ends in what they write as text. LOSSLESS_CHROMIUM names the browser
// that renders the explanation's page (else chromium-headless-shell or
// chromium on the PATH; without one that test is skipped, or fails when
// LOSSLESS_REQUIRE_CHROMIUM=1).

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "classroom/exercise.h"
#include "support/generators.h"
#include "support/golden.h"
#include "support/json.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

const char* envor(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

bool windows() { return std::string(envor("LOSSLESS_CRLF", "")) == "1"; }

// The line end lossless writes on this platform.
std::string eol() { return windows() ? "\r\n" : "\n"; }

// text with every "\n" written as the platform's line end.
std::string lines(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += eol();
    else out += c;
  }
  return out;
}

const std::string LOSSLESS = "vesztes\xE9gmentes";
const std::string LOSSY = "vesztes\xE9ges";

struct Result {
  int status = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string lossless() { return envor("LOSSLESS_EXE", LOSSLESS_EXE); }
std::string explainer() { return envor("LOSSLESS_EXPLAIN_EXE", LOSSLESS_EXPLAIN_EXE); }

// The command line that runs exe (through the emulator, if any) with args.
std::vector<std::string> command(const std::vector<std::string>& args,
                                 const std::string& exe = lossless()) {
  std::vector<std::string> argv;
  const char* emulator = envor("LOSSLESS_EMULATOR", "");
  if (*emulator) argv.push_back(emulator);
  argv.push_back(fs::absolute(exe).string());
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// argv as the null-terminated array exec takes; it views argv's texts.
std::vector<char*> cstrings(std::vector<std::string>& argv) {
  std::vector<char*> c;
  for (std::string& a : argv) c.push_back(a.data());
  c.push_back(nullptr);
  return c;
}

class E2E : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "lossless-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good());
  }
  std::string read(const std::string& name) { return slurp(dir_ / name); }
  bool exists(const std::string& name) { return fs::exists(dir_ / name); }

  // Runs exe (lossless unless given) in the test directory with the given
  // arguments and standard input from /dev/null.
  // lossless-explain runs in an environment that names no language, with
  // env added.
  Result run(const std::vector<std::string>& args, const std::string& exe = lossless(),
             const std::vector<std::pair<std::string, std::string>>& env = {}) {
    // Under a loaded machine Wine now and then fails to run a program at
    // all: it ends with no word written by the program, or Wine's own
    // complaint about its server. The programs never end so (every failure
    // of theirs has its message), so such a run is tried again.
    for (int attempt = 0;; ++attempt) {
      Result r = runonce(args, exe, env);
      bool emulatorfailed = *envor("LOSSLESS_EMULATOR", "") &&
                            ((r.status != 0 && r.out.empty() && r.err.empty()) ||
                             r.err.find("wine client error") != std::string::npos);
      if (!emulatorfailed || attempt == 2) return r;
      std::fprintf(stderr, "the emulator failed to run the program (status %d); again\n",
                   r.status);
    }
  }

  Result runonce(const std::vector<std::string>& args, const std::string& exe,
                 const std::vector<std::pair<std::string, std::string>>& env) {
    return finish(start(args, exe, env));
  }

  // Starts exe as run does, standard output and error into files of the
  // test directory, whose names start with "." (as no output's does);
  // with filelimit_ no file it writes grows past that many bytes (a full
  // disk), SIGXFSZ ignored so that the write fails instead.
  pid_t start(const std::vector<std::string>& args, const std::string& exe,
              const std::vector<std::pair<std::string, std::string>>& env = {}) {
    std::vector<std::string> argv = command(args, exe);
    std::vector<char*> cargv = cstrings(argv);
    fs::path out = dir_ / ".stdout", err = dir_ / ".stderr";
    pid_t pid = fork();
    if (pid == 0) {
      int in = open("/dev/null", O_RDONLY);
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (in < 0 || o < 0 || e < 0 || chdir(dir_.c_str()) != 0) _exit(127);
      dup2(in, 0);
      dup2(o, 1);
      dup2(e, 2);
      if (exe == explainer()) {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
      }
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      if (filelimit_ > 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {filelimit_, filelimit_};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
      }
      execvp(cargv[0], cargv.data());
      _exit(127);
    }
    return pid;
  }

  // Waits for the program start began and gives what it did.
  Result finish(pid_t pid) {
    fs::path out = dir_ / ".stdout", err = dir_ / ".stderr";
    Result r;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
      r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    r.out = slurp(out);
    r.err = slurp(err);
    fs::remove(out);
    fs::remove(err);
    return r;
  }

  // Every entry of the test directory but the standard streams' files,
  // by name: a file by its bytes, a link by what it names, a folder by
  // its entries, each with its permission bits.
  std::map<std::string, std::string> snapshot(const fs::path& folder = "") {
    std::map<std::string, std::string> all;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_ / folder)) {
      std::string name = (folder / e.path().filename()).string();
      if (name == ".stdout" || name == ".stderr") continue;
      fs::file_status st = fs::symlink_status(e.path());
      std::string mode = std::to_string(static_cast<int>(st.permissions())) + " ";
      if (fs::is_symlink(st)) {
        all[name] = "link to " + fs::read_symlink(e.path()).string();
      } else if (fs::is_directory(st)) {
        all[name] = "folder";
        for (const auto& [inner, what] : snapshot(folder / e.path().filename())) all[inner] = what;
      } else if (!fs::is_regular_file(st)) {
        all[name] = "other";
      } else {
        all[name] = mode + slurp(e.path());
      }
    }
    return all;
  }

  rlim_t filelimit_ = 0;

  // lossless-explain fails with status 1 on each of cases, writing exactly
  // its message and nothing else, on an input "in.txt" that holds "A,B\n";
  // then the file made is not there, the input is intact, and, where
  // /dev/full is, a write that fails through option is reported.
  struct Failure {
    std::vector<std::string> args;
    std::string err;
  };
  void expectfailures(const std::vector<Failure>& cases, const std::string& option,
                      const std::string& made) {
    for (const Failure& c : cases) {
      Result r = run(c.args, explainer());
      EXPECT_EQ(r.status, 1) << c.err;
      EXPECT_EQ(r.err, lines(c.err));
      EXPECT_EQ(r.out, "") << c.err;
    }
    EXPECT_FALSE(exists(made));
    EXPECT_EQ(read("in.txt"), "A,B\n");
    if (!windows() && fs::exists("/dev/full")) {
      Result r = run({option, "/dev/full", "in.txt"}, explainer());
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "A kimeneti fajl nem irhato /dev/full\n");
    }
  }

  // A complete run on input, which must give exactly report.
  void expectreport(const std::string& input, const std::string& report) {
    write("in.txt", input);
    Result r = run({"in.txt", "out.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read("out.txt"), report);
  }

  fs::path dir_;
};

TEST_F(E2E, FirstReportExample) {
  write("in.txt", "X, Y\nY ,Z\n\nY -> Z\n");
  Result r = run({"in.txt", "out.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  if (windows()) {
    // PAUSE ran through the command interpreter, which printed its prompt
    // and, with no terminal behind standard input, did not wait.
    EXPECT_NE(r.out.find("Press any key"), std::string::npos) << r.out;
  } else {
    EXPECT_EQ(r.out, "");
  }
  std::string report = read("out.txt");
  EXPECT_EQ(report, lines("X,Y\nY,Z\n\nY->Z\n\n") + LOSSLESS);
  EXPECT_EQ(report.size(), windows() ? 35u : 30u);
}

TEST_F(E2E, SecondReportExample) {
  write("in.txt", "\nX,Y\nY,Z\n\n\nX,Y->Z\nZ->X");
  Result r = run({"in.txt", "out.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::string report = read("out.txt");
  EXPECT_EQ(report, lines("X,Y\nY,Z\n\nX,Y->Z\nZ->X\n\n") + LOSSY);
  EXPECT_EQ(report.size(), windows() ? 39u : 33u);
}

TEST_F(E2E, WorkedChaseExample) {
  expectreport("W,X\nY,Z\nW,X,Y\n\nW->Z\nY->Z\n",
               lines("W,X\nY,Z\nW,X,Y\n\nW->Z\nY->Z\n\n") + LOSSLESS);
}

TEST_F(E2E, CrLfInputReadsLikeLf) {
  expectreport("X, Y\r\nY ,Z\r\n\r\nY -> Z\r\n",
               lines("X,Y\nY,Z\n\nY->Z\n\n") + LOSSLESS);
}

TEST_F(E2E, Verdicts) {
  struct Case {
    std::string input, report;
  } cases[] = {
      {"", "\n\n" + LOSSY},
      {"\n  \n", "\n\n" + LOSSY},
      {"A,B\n", "A,B\n\n\n" + LOSSLESS},
      {"A,B", "A,B\n\n\n" + LOSSLESS},
      {",\n,A\n\nA->B\n", "\n\n\nA->B\n\n" + LOSSY},
      {"A\nB\n\nB C\n", "A\nB\n\nB C->\n\n" + LOSSY},
      {"a,\xE9\nb,\xE9\n\n\xE9->a\n", "a,\xE9\nb,\xE9\n\n\xE9->a\n\n" + LOSSLESS},
      {"A,B\nB,C\n\nb->C\n", "A,B\nB,C\n\nb->C\n\n" + LOSSY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("input: [" + c.input + "]");
    std::string report = c.report;
    size_t verdict = report.rfind("veszt");
    expectreport(c.input, lines(report.substr(0, verdict)) + report.substr(verdict));
  }
}

TEST_F(E2E, ReplacesAnExistingReportEntirely) {
  write("out.txt", std::string(1000, 'x'));
  expectreport("A\n", lines("A\n\n\n") + LOSSLESS);
}

TEST_F(E2E, BundledExample) {
  write("in.txt", slurp(fs::path(LOSSLESS_EXAMPLES) / "example.txt"));
  Result r = run({"in.txt", "out.txt"});
  EXPECT_EQ(r.status, 0);
  std::string report = read("out.txt");
  EXPECT_EQ(report.substr(report.size() - LOSSLESS.size()), LOSSLESS);
}

TEST_F(E2E, WrongArgumentCount) {
  write("keep.txt", "A\n\nA->A\n");
  const std::vector<std::vector<std::string>> calls = {
      {}, {"keep.txt"}, {"keep.txt", "new.txt", "x"}, {"new.txt", "keep.txt", "x"}};
  for (const auto& args : calls) {
    SCOPED_TRACE("argument count " + std::to_string(args.size()));
    Result r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, lines("Hibas parameterszam \n"));
    EXPECT_FALSE(exists("new.txt"));
    EXPECT_EQ(read("keep.txt"), "A\n\nA->A\n");
  }
}

TEST_F(E2E, InputCannotBeOpened) {
  write("report.txt", "old");
  fs::create_directory(dir_ / "adir");
  struct Case {
    std::string input, report;
  } cases[] = {
      {"missing.txt", "new.txt"},
      {"missing.txt", "report.txt"},
      {"adir", "new.txt"},
      {"adir", "report.txt"},
      // Both unusable: only the input is reported.
      {"missing.txt", "nodir/new.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input + " " + c.report);
    Result r = run({c.input, c.report});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, lines("A bemeneti fajl nem nyithato meg " + c.input + "\n"));
    if (!windows()) {
    EXPECT_EQ(r.out, "");
  }
    EXPECT_FALSE(exists("new.txt"));
    EXPECT_EQ(read("report.txt"), "old");
  }
}

TEST_F(E2E, ReportCannotBeOpened) {
  write("in.txt", "A\n\nA->A\n");
  fs::create_directory(dir_ / "adir");
  for (const std::string report : {"nodir/out.txt", "adir", "in.txt/out.txt"}) {
    SCOPED_TRACE(report);
    Result r = run({"in.txt", report});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, lines("A kimeneti fajl nem nyithato meg " + report + "\n"));
    EXPECT_EQ(read("in.txt"), "A\n\nA->A\n");
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "adir"));
}

TEST_F(E2E, ReadOnlyReport) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root may write a read-only file";
  }
  write("in.txt", "A\n\nA->A\n");
  write("ro.txt", "old");
  fs::permissions(dir_ / "ro.txt", fs::perms::owner_read);
  Result r = run({"in.txt", "ro.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, lines("A kimeneti fajl nem nyithato meg ro.txt\n"));
  EXPECT_EQ(read("ro.txt"), "old");
}

TEST_F(E2E, ReportIsTheInputFile) {
  const std::string input = "A,B\nB,C\n\nB->C\n";
  write("in.txt", input);
  fs::create_directory(dir_ / "sub");
  fs::create_symlink("in.txt", dir_ / "link.txt");
  fs::create_hard_link(dir_ / "in.txt", dir_ / "hard.txt");
  std::vector<std::string> reports = {"in.txt", "./in.txt", "sub/../in.txt",
                                      "link.txt", "hard.txt"};
  // Windows file names ignore case and take the backslash.
  if (windows()) reports.insert(reports.end(), {"IN.TXT", "sub\\..\\in.txt"});
  for (const std::string& report : reports) {
    SCOPED_TRACE(report);
    Result r = run({"in.txt", report});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, lines("A kimeneti fajl nem nyithato meg " + report + "\n"));
    EXPECT_EQ(read("in.txt"), input);
  }
}

// Only a regular file is emptied by opening it: a device may be both.
TEST_F(E2E, DeviceAsInputAndReport) {
  if (windows()) GTEST_SKIP() << "no /dev/null there";
  Result r = run({"/dev/null", "/dev/null"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

TEST_F(E2E, FailedWriteIsReported) {
  if (windows() || !fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  write("in.txt", "A\n\nA->A\n");
  Result r = run({"in.txt", "/dev/full"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "A kimeneti fajl nem irhato /dev/full\n");
}

// Reads from fd until the text seen so far ends with want, or five seconds
// have passed without output.
bool readuntil(int fd, std::string& seen, const std::string& want) {
  while (seen.size() < want.size() ||
         seen.compare(seen.size() - want.size(), want.size(), want) != 0) {
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return false;
    char buf[256];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// On a terminal the run waits at its prompt for one key, with the report
// already complete, and ends with status 0 or 1 once the key is pressed.
TEST_F(E2E, PauseWaitsForAKeyOnATerminal) {
  if (!std::string(envor("LOSSLESS_EMULATOR", "")).empty()) {
    GTEST_SKIP() << "the Windows pause is the command interpreter's";
  }
  write("in.txt", "X,Y\nY,Z\n\nY->Z\n");
  struct Case {
    std::vector<std::string> args;
    std::string before;
    int status;
  } cases[] = {
      {{"in.txt", "out.txt"}, "", 0},
      {{"in.txt"}, "Hibas parameterszam \r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("arguments " + std::to_string(c.args.size()));
    std::vector<std::string> argv = command(c.args);
    std::vector<char*> cargv = cstrings(argv);
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
      if (chdir(dir_.c_str()) == 0) execv(cargv[0], cargv.data());
      _exit(127);
    }
    if (pid < 0) GTEST_SKIP() << "no pseudo-terminal to be had";
    std::string seen;
    const std::string prompt = "Press any key to continue . . . ";
    EXPECT_TRUE(readuntil(master, seen, prompt)) << seen;
    EXPECT_EQ(seen, c.before + prompt);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "did not wait";
    if (c.status == 0) {
      EXPECT_EQ(read("out.txt"), "X,Y\nY,Z\n\nY->Z\n\n" + LOSSLESS);
    }
    ASSERT_EQ(::write(master, "x", 1), 1);
    seen.clear();
    EXPECT_TRUE(readuntil(master, seen, "\r\n")) << seen;
    EXPECT_EQ(seen, "\r\n") << "the key is not echoed";
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    close(master);
  }
}

// Whatever bytes the input holds, a run completes with a report.
TEST_F(E2E, HostileInputs) {
  struct Case {
    std::string what, input, report;
  } cases[] = {
      {"NUL bytes in names", "A\0B,C\n\nA\0B->C\n"s, "A\0B,C\n\nA\0B->C\n\n"s + LOSSLESS},
      {"no line end at all", "A,B", "A,B\n\n\n" + LOSSLESS},
      {"CR-only line ends", "A\rB\r\rA->B\r", "A\rB\r\rA->B\r\n\n\n" + LOSSLESS},
      {"a million commas", std::string(1000000, ',') + "\nA" + std::string(1000000, ',') + "\n",
       "\nA\n\n\n" + LOSSLESS},
      {"a million empty lines",
       std::string(1000000, '\n') + "A\n" + std::string(1000000, '\n') + "A->A\n",
       "A\n\nA->A\n\n" + LOSSLESS},
      {"lines of only ->", "->\n->\n\n->\n->\n", "->\n->\n\n->\n->\n\n" + LOSSLESS},
      {"a 50 MB line", std::string(50000000, 'x') + ",y\n\ny->x\n",
       std::string(50000000, 'x') + ",y\n\ny->x\n\n" + LOSSLESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t verdict = c.report.rfind("veszt");
    expectreport(c.input, lines(c.report.substr(0, verdict)) + c.report.substr(verdict));
  }
}

// A schema line of a few names repeated many times reads as those names.
TEST_F(E2E, LongLinesOfRepeatedNames) {
  std::string abc, ab;
  for (int i = 0; i < 200000; ++i) abc += i ? ",A,B,C" : "A,B,C";
  for (int i = 0; i < 100000; ++i) ab += i ? ", B , A" : "B , A";
  std::string abclean;
  for (int i = 0; i < 100000; ++i) abclean += i ? ",B,A" : "B,A";
  struct Case {
    std::string what, input, echo, verdict;
  } cases[] = {
      {"the whole relation", abc + "\n", abc + "\n\n\n", LOSSLESS},
      {"joined by a dependency", abc + "\nC,D\n\nC->D\n", abc + "\nC,D\n\nC->D\n\n",
       LOSSLESS},
      {"joined by none", abc + "\nC,D\n\nD->C\n", abc + "\nC,D\n\nD->C\n\n", LOSSY},
      {"two long lines", ab + "\n" + abc + "\nD,C\n\nA->D\n",
       abclean + "\n" + abc + "\nD,C\n\nA->D\n\n", LOSSY},
      {"two long lines joined", ab + "\n" + abc + "\nD,C\n\nC->D\n",
       abclean + "\n" + abc + "\nD,C\n\nC->D\n\n", LOSSLESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectreport(c.input, lines(c.echo) + c.verdict);
  }
}

TEST_F(E2E, RandomBytes) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string input(1 << 16, '\0');
    for (char& c : input) c = static_cast<char>(rng());
    // Line ends and separators now and then, so that blocks and names form.
    for (size_t i = 0; i < input.size(); i += 1 + rng() % 40) {
      input[i] = "\n,-> \n"[rng() % 7];
    }
    write("in.txt", input);
    Result r = run({"in.txt", "out.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::string report = read("out.txt");
    bool word = report.size() >= LOSSY.size() &&
                (report.substr(report.size() - LOSSY.size()) == LOSSY ||
                 (report.size() >= LOSSLESS.size() &&
                  report.substr(report.size() - LOSSLESS.size()) == LOSSLESS));
    EXPECT_TRUE(word);
  }
}

// A hundred thousand dependency lines: a chain listed backwards, which takes
// a pass per link, among lines whose names no schema holds.
TEST_F(E2E, HundredThousandDependencies) {
  std::string schemas, deps;
  for (int i = 0; i < 100; ++i) {
    schemas += "A" + std::to_string(i) + ",A" + std::to_string(i + 1) + "\n";
  }
  for (int k = 99; k >= 1; --k) {
    deps += "A" + std::to_string(k) + "->A" + std::to_string(k + 1) + "\n";
    for (int j = 0; j < 1009; ++j) deps += "B" + std::to_string(j) + "->C\n";
  }
  for (int j = 0; j < 109; ++j) deps += "B->C" + std::to_string(j) + "\n";
  std::string input = schemas + "\n" + deps;
  expectreport(input, lines(input + "\n") + LOSSLESS);
}

// The echo goes to the report in large blocks, all of it before the test
// is made: the verdict, which the test yields, is the one write after it.
TEST_F(E2E, EchoIsWrittenInLargeBlocks) {
  if (*envor("LOSSLESS_EMULATOR", "")) GTEST_SKIP() << "traces the native build";
  std::string strace;
  for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"}) {
    if (fs::exists(fs::path(dir) / "strace")) strace = (fs::path(dir) / "strace").string();
  }
  if (strace.empty()) GTEST_SKIP() << "needs strace";
  std::string input = lossless::chain(100000, 500);
  write("in.txt", input);
  // LeakSanitizer cannot work under a tracer; a sanitized build is told so.
  Result r = run({"-e", "trace=write", "-y", "-o", "trace.txt", "-E", "ASAN_OPTIONS=detect_leaks=0",
                  lossless(), "in.txt", "out.txt"},
                 strace);
  ASSERT_EQ(r.status, 0) << r.err;
  // Compared whole, not shown: a failure's diff of megabytes would not help.
  EXPECT_TRUE(read("out.txt") == lines(input + "\n") + LOSSY) << "the report's bytes";
  std::istringstream trace(read("trace.txt"));
  std::vector<std::string> writes;
  for (std::string line; std::getline(trace, line);) {
    if (line.find("out.txt>") != std::string::npos) writes.push_back(line);
  }
  EXPECT_GE(writes.size(), 2u);
  EXPECT_LE(writes.size(), 64u) << "write calls to the report";
  ASSERT_FALSE(writes.empty());
  EXPECT_NE(writes.back().find(", 11) = 11"), std::string::npos)
      << "the last write is the verdict alone: " << writes.back();
}

// lossless-explain.

const std::string WORKED = lossless::WORKEDEXPLANATION;

TEST_F(E2E, ExplainBundledExample) {
  write("in.txt", slurp(fs::path(LOSSLESS_EXAMPLES) / "example.txt"));
  Result r = run({"in.txt"}, explainer());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, lines(WORKED));
  // The page changes nothing on standard output.
  r = run({"--html", "page.html", "in.txt"}, explainer());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, lines(WORKED));
  EXPECT_EQ(read("page.html").compare(0, 16, "<!DOCTYPE html>\n"), 0);
  EXPECT_EQ(read("in.txt"), slurp(fs::path(LOSSLESS_EXAMPLES) / "example.txt"));
}

TEST_F(E2E, ExplainInHungarian) {
  write("in.txt", slurp(fs::path(LOSSLESS_EXAMPLES) / "example.txt"));
  const std::string english = lines(WORKED), hungarian = lines(lossless::WORKEDHUNGARIAN);
  struct Case {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    const std::string& want;
  } cases[] = {
      {{"--lang", "hu", "in.txt"}, {}, hungarian},
      {{"--lang=hu", "in.txt"}, {}, hungarian},
      {{"in.txt"}, {{"LANG", "hu_HU.UTF-8"}}, hungarian},
      {{"in.txt"}, {{"LC_MESSAGES", "hu_HU"}, {"LANG", "en_US.UTF-8"}}, hungarian},
      {{"in.txt"}, {{"LC_ALL", "C"}, {"LANG", "hu_HU.UTF-8"}}, english},
      {{"--lang", "en", "in.txt"}, {{"LANG", "hu_HU.UTF-8"}}, english},
      {{"in.txt"}, {{"LANG", "en_US.UTF-8"}}, english},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " [" + a + "]";
    for (const auto& [name, value] : c.env) shown += " " + name + "=" + value;
    Result r = run(c.args, explainer(), c.env);
    EXPECT_EQ(r.status, 0) << shown;
    EXPECT_EQ(r.err, "") << shown;
    EXPECT_EQ(r.out, c.want) << shown;
  }
  // The verdict line, last of the chase, in the report's words; the
  // exercise's sections follow it.
  Result r = run({"--lang", "hu", "--html", "page.html", "in.txt"}, explainer());
  EXPECT_NE(r.out.find(lines("\neredmény: veszteségmentes\nfüggőségőrzés\n")), std::string::npos);
  EXPECT_NE(read("page.html").find("<html lang=\"hu\">"), std::string::npos);
  write("lossy.txt", "X,Y\nY,Z\n\nX,Y->Z\nZ->X\n");
  r = run({"--lang", "hu", "lossy.txt"}, explainer());
  EXPECT_NE(r.out.find(lines("\neredmény: veszteséges\nfüggőségőrzés\n")), std::string::npos);
  r = run({"--lang", "hu", "--sections", "lossless", "lossy.txt"}, explainer());
  EXPECT_EQ(r.out.substr(r.out.size() - lines("eredmény: veszteséges\n").size()),
            lines("eredmény: veszteséges\n"));
}

// What the reader keeps no trace of is said from the file's own bytes.
TEST_F(E2E, ExplainNotesOnTheFile) {
  struct Case {
    std::string input, note, verdict;
  } cases[] = {
      // Saved from Notepad: lossy, where without the mark it is lossless.
      {"\xEF\xBB\xBF" "A,B\r\nA,C\r\n\r\nA->C\r\n",
       "note: the file begins with a UTF-8 byte order mark", "verdict: lossy\n"},
      {"A,B\nA,C\n\nA->C\n", "", "verdict: lossless\n"},
      {"A\rB\r\rA->B\r", "note: the file's lines end with CR alone", "verdict: lossless\n"},
      {"A,B\nB->A\n\nA->B\n", "note: schema 2 holds the name \"B->A\"", "verdict: lossy\n"},
  };
  for (const Case& c : cases) {
    write("in.txt", c.input);
    Result r = run({"in.txt"}, explainer());
    EXPECT_EQ(r.status, 0);
    if (c.note.empty()) {
      EXPECT_EQ(r.out.find("note:"), std::string::npos) << r.out;
    } else {
      EXPECT_NE(r.out.find(c.note), std::string::npos) << r.out;
    }
    EXPECT_NE(r.out.find(lines("\n" + c.verdict + "dependency preservation\n")),
              std::string::npos);
    // The verdict is the one lossless gives.
    ASSERT_EQ(run({"in.txt", "report.txt"}).status, 0);
    EXPECT_EQ(read("report.txt").substr(read("report.txt").size() - 6) == "mentes",
              c.verdict == "verdict: lossless\n");
  }
}

// A name's control bytes never reach the terminal, nor the page.
TEST_F(E2E, ExplainControlBytesAreShownEscaped) {
  write("in.txt", "A\x1B]0;title\x07,B\x01\nB\x01,C\t,\x7F" "D\n\nA\x1B]0;title\x07->C\t\n\x00->E\n"s);
  Result r = run({"--html", "page.html", "in.txt"}, explainer());
  EXPECT_EQ(r.status, 0);
  for (const std::string& s : {r.out, read("page.html")}) {
    for (size_t i = 0; i < s.size(); ++i) {
      unsigned char u = static_cast<unsigned char>(s[i]);
      bool lineend = u == '\n' || (u == '\r' && i + 1 < s.size() && s[i + 1] == '\n');
      EXPECT_TRUE(lineend || (u >= 0x20 && u != 0x7F)) << "byte " << int(u) << " at " << i;
    }
  }
  for (const char* want : {"row  A\\x1B]0;title\\x07  B\\x01  C\\x09  \\x7FD  schema",
                           "note: \"\\x00\", \"E\" are in no schema: \"\\x00->E\" never applies"}) {
    EXPECT_NE(r.out.find(lines(want)), std::string::npos) << want << "\n" << r.out;
  }
}

// Two names never show alike, in the text, the page, LaTeX or the JSON:
// the byte 0x01 and "\x01" typed, two long names of one start and one
// length, and each character that would break a line, reorder it or not
// show at all, inside a name.
TEST_F(E2E, ExplainNamesShowOneWay) {
  struct Name {
    std::string bytes, shown;
  };
  std::vector<Name> names = {
      {"X\x01", "X\\x01"},
      {"X\\x01", "X\\\\x01"},
      {std::string(59, 'L') + "1", std::string(24, 'L') + "\xE2\x80\xA6 (60 B, #ae7a050e)"},
      {std::string(59, 'L') + "2", std::string(24, 'L') + "\xE2\x80\xA6 (60 B, #ad7a037b)"},
  };
  std::vector<unsigned> hidden = {0x2028, 0x2029, 0x061C, 0xFEFF, 0x00AD};
  for (unsigned c = 0x200B; c <= 0x200F; ++c) hidden.push_back(c);
  for (unsigned c = 0x202A; c <= 0x202E; ++c) hidden.push_back(c);
  for (unsigned c = 0x2060; c <= 0x2069; ++c) hidden.push_back(c);
  std::vector<std::string> raw;
  for (unsigned c : hidden) {
    std::string utf8 = c < 0x800 ? std::string{static_cast<char>(0xC0 | c >> 6),
                                               static_cast<char>(0x80 | (c & 0x3F))}
                                 : std::string{static_cast<char>(0xE0 | c >> 12),
                                               static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                                               static_cast<char>(0x80 | (c & 0x3F))};
    raw.push_back(utf8);
    char hex[16];
    std::snprintf(hex, sizeof hex, "\\u{%04X}", c);
    names.push_back({"A" + utf8 + "Z", "A" + std::string(hex) + "Z"});
  }
  std::string schema;
  for (const Name& n : names) schema += (schema.empty() ? "" : ",") + n.bytes;
  write("in.txt", schema + "\nX\x01,B\n\nX\x01->B\n");
  Result r = run({"--html", "p.html", "--latex", "d.tex", "--json", "r.json", "in.txt"},
                 explainer());
  ASSERT_EQ(r.status, 0) << r.err;
  std::string page = read("p.html"), latex = read("d.tex");
  lossless::Json j;
  std::string error;
  ASSERT_TRUE(lossless::parsejson(read("r.json"), j, error)) << error;
  std::vector<std::string> attributes = lossless::strings(*lossless::member(j, "attributes"));
  ASSERT_EQ(attributes.size(), names.size() + 1);
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string& shown = names[k].shown;
    EXPECT_EQ(attributes[k], shown);
    EXPECT_NE(r.out.find("  " + shown + "  "), std::string::npos) << shown << "\n" << r.out;
    EXPECT_NE(page.find("<th>" + shown + "</th>"), std::string::npos) << shown;
    std::string tex;
    for (char c : shown) {
      if (c == '\\') tex += "\\textbackslash{}";
      else if (c == '{' || c == '}' || c == '#') tex += "\\" + std::string(1, c);
      else tex += c;
    }
    size_t cut = tex.find("\xE2\x80\xA6");
    if (cut != std::string::npos) tex.replace(cut, 3, "\\ldots{}");
    EXPECT_NE(latex.find(" & " + tex + " "), std::string::npos) << tex;
  }
  for (size_t k = 0; k < names.size(); ++k) {
    for (size_t m = 0; m < k; ++m) EXPECT_NE(attributes[k], attributes[m]) << names[k].shown;
  }
  std::string json = read("r.json");
  for (size_t k = 0; k < raw.size(); ++k) {
    for (const std::string* out : {&r.out, &page, &latex, &json}) {
      EXPECT_EQ(out->find(raw[k]), std::string::npos) << std::hex << "U+" << hidden[k];
    }
  }
}

// Output that stays small on a large input: a reversed chain of 300 over
// 20,000 schemas.
TEST_F(E2E, ExplainBoundsALargeInput) {
  write("in.txt", lossless::cycle(20000, 300));
  Result r = run({"--html", "page.html", "in.txt"}, explainer());
  EXPECT_EQ(r.status, 0);
  EXPECT_LT(r.out.size(), 8u << 20);
  EXPECT_LT(read("page.html").size(), 8u << 20);
  EXPECT_NE(r.out.find("the tableau has 20,000 rows and 301 columns, too large to print"),
            std::string::npos);
  EXPECT_NE(r.out.find(" not shown (--steps all shows them)"), std::string::npos);
  EXPECT_NE(r.out.find(lines("\nverdict: lossless\ndependency preservation\n")),
            std::string::npos);
  // --steps N changes the bound (the chase alone, whose step lines begin
  // with a dependency).
  r = run({"--steps", "3", "--sections", "lossless", "in.txt"}, explainer());
  size_t steps = 0;
  for (size_t p = r.out.find("\n  A"); p != std::string::npos; p = r.out.find("\n  A", p + 1)) {
    ++steps;
  }
  EXPECT_EQ(steps, 3u) << r.out;
}

TEST_F(E2E, ExplainUsage) {
  const std::string first =
      "usage: lossless-explain [--html PAGE] [--latex FILE] [--lang hu|en]\n"
      "                        [--json FILE] [--steps N|all] [--sections LIST]\n"
      "                        [--decompose 3nf|bcnf FILE] [--latex-fragments DIR]\n"
      "                        [--exercise SEED[:LEVEL]] [--work RECORD] INPUT\n";
  Result help = run({"--help"}, explainer());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.compare(0, lines(first).size(), lines(first)), 0) << help.out;
  Result version = run({"--version"}, explainer());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, lines("lossless-explain " LOSSLESS_VERSION "\n"));
  write("in.txt", "A\n");
  // Wrong usage says what was wrong, then the usage.
  const struct {
    std::vector<std::string> args;
    std::string wrong;
  } wrong[] = {
      {{}, "no INPUT given"},
      {{"in.txt", "in.txt"}, "one INPUT only, not both \"in.txt\" and \"in.txt\""},
      {{"-x", "in.txt"}, "unknown option \"-x\""},
      {{"--stpes", "3", "in.txt"}, "unknown option \"--stpes\""},
      {{"--html"}, "--html needs a value"},
      {{"in.txt", "--html"}, "--html needs a value"},
      {{"--html", "a.html", "--html", "b.html", "in.txt"}, "--html is given twice"},
      {{"--html", "a.html"}, "no INPUT given"},
      {{"--lang", "de", "in.txt"}, "--lang takes hu|en, not \"de\""},
      {{"--lang"}, "--lang needs a value"},
      {{"in.txt", "--lang"}, "--lang needs a value"},
      {{"--lang=", "in.txt"}, "--lang takes hu|en, not \"\""},
      {{"--lang", "en", "--lang", "hu", "in.txt"}, "--lang is given twice"},
      {{"--steps", "x", "in.txt"}, "--steps takes a number or all, not \"x\""},
      {{"--steps", "-1", "in.txt"}, "--steps takes a number or all, not \"-1\""},
      {{"--steps=", "in.txt"}, "--steps takes a number or all, not \"\""},
      {{"in.txt", "--steps"}, "--steps needs a value"},
      {{"--steps", "1", "--steps", "2", "in.txt"}, "--steps is given twice"},
      {{"--latex"}, "--latex needs a value"},
      {{"in.txt", "--latex"}, "--latex needs a value"},
      {{"--latex", "a.tex", "--latex", "b.tex", "in.txt"}, "--latex is given twice"},
      {{"--decompose", "4nf", "d.txt", "in.txt"}, "--decompose takes 3nf or bcnf, not \"4nf\""},
      {{"--decompose=", "d.txt", "in.txt"}, "--decompose takes 3nf or bcnf, not \"\""},
      {{"--decompose"}, "--decompose needs a value"},
      {{"in.txt", "--decompose", "3nf"}, "--decompose needs a value"},
      {{"--decompose", "3nf", "a.txt", "--decompose", "bcnf", "b.txt", "in.txt"},
       "--decompose is given twice"},
      // A value shows as a name does: no control byte reaches the terminal,
      // and a backslash typed is doubled, so it is not read as an escape.
      {{"--steps", "\x1B[2J", "in.txt"}, "--steps takes a number or all, not \"\\x1B[2J\""},
      {{"--steps", "\\x1B", "in.txt"}, "--steps takes a number or all, not \"\\\\x1B\""}};
  for (const auto& c : wrong) {
    Result r = run(c.args, explainer());
    std::string shown;
    for (const std::string& a : c.args) shown += " [" + a + "]";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_EQ(r.err, lines("lossless-explain: " + c.wrong + "\n") + help.out) << shown;
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--steps", "0", "in.txt"}, {"--steps=all", "in.txt"},
        {"--steps", "all", "--lang", "en", "in.txt"}}) {
    EXPECT_EQ(run(args, explainer()).status, 0) << args[0] << " " << args[1];
  }
  // The help tells the input format, the exit statuses and where more is.
  for (const char* want : {"after a blank line, one functional dependency per line",
                           "Exit status: 0 after a complete explanation",
                           "/usr/share/doc/lossless/README.md", "man lossless-explain"}) {
    EXPECT_NE(help.out.find(want), std::string::npos) << want;
  }
  // After "--" a name that begins with "-" is the input.
  write("-in.txt", "A\n");
  EXPECT_EQ(run({"--", "-in.txt"}, explainer()).status, 0);
}

// In Hungarian mode the help, the usage and the program's own messages
// are Hungarian, accents and all; the messages of lossless stay as they are.
TEST_F(E2E, ExplainUsageInHungarian) {
  const std::string first =
      lines("használat: lossless-explain [--html OLDAL] [--latex FÁJL] [--lang hu|en]\n"
            "                            [--json FÁJL] [--steps N|all] [--sections LISTA]\n"
            "                            [--decompose 3nf|bcnf FÁJL]\n"
            "                            [--latex-fragments MAPPA] [--exercise MAG[:SZINT]]\n"
            "                            [--work MUNKA] BEMENET\n");
  const std::vector<std::pair<std::string, std::string>> hu = {{"LANG", "hu_HU.UTF-8"}};
  Result help = run({"--lang", "hu", "--help"}, explainer());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.compare(0, first.size(), first), 0) << help.out;
  for (const char* want : {"egy üres sor után soronként egy funkcionális függőség",
                           "Kilépési kód: 0 a teljes magyarázat után",
                           "/usr/share/doc/lossless/README.md", "man lossless-explain"}) {
    EXPECT_NE(help.out.find(want), std::string::npos) << want;
  }
  EXPECT_EQ(run({"--help"}, explainer(), hu).out, help.out);
  write("in.txt", "A\n");
  const struct {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    std::string wrong;
  } wrong[] = {
      {{"--steps", "-1", "in.txt"}, hu,
       "a --steps értéke nemnegatív egész szám vagy all lehet, nem \"-1\""},
      {{"--steps", "-1", "--lang", "hu", "in.txt"}, {},
       "a --steps értéke nemnegatív egész szám vagy all lehet, nem \"-1\""},
      {{"--lang", "xx", "in.txt"}, hu, "a --lang értéke hu vagy en lehet, nem \"xx\""},
      {{"--bogus", "in.txt"}, hu, "ismeretlen kapcsoló: \"--bogus\""},
      {{"--lang=hu"}, {}, "nincs megadva a BEMENET"},
      {{"--lang", "hu", "--html"}, {}, "a --html után hiányzik az érték"},
      {{"--lang", "hu", "--lang", "en", "in.txt"}, {}, "a --lang kétszer szerepel"},
      {{"a", "b"}, hu, "csak egy BEMENET adható meg, itt kettő is: \"a\", \"b\""},
      {{"--decompose", "4nf", "d.txt", "in.txt"}, hu,
       "a --decompose értéke 3nf vagy bcnf lehet, nem \"4nf\""},
  };
  for (const auto& c : wrong) {
    Result r = run(c.args, explainer(), c.env);
    std::string shown;
    for (const std::string& a : c.args) shown += " [" + a + "]";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.err, lines("lossless-explain: " + c.wrong + "\n") + help.out) << shown;
  }
  // An --lang en among them makes the usage English.
  Result r = run({"--lang", "en", "--steps", "x", "in.txt"}, explainer(), hu);
  EXPECT_EQ(r.err.compare(0, 20, "lossless-explain: --"), 0) << r.err;
  EXPECT_NE(r.err.find(lines("usage: lossless-explain")), std::string::npos) << r.err;
  // The messages of lossless are its own, in Hungarian without accents.
  r = run({"--lang", "hu", "nope.txt"}, explainer());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, lines("A bemeneti fajl nem nyithato meg nope.txt\n"));
}

TEST_F(E2E, ExplainErrors) {
  write("in.txt", "A,B\n");
  fs::create_directory(dir_ / "sub");
  expectfailures({
      {{"nope.txt"}, "A bemeneti fajl nem nyithato meg nope.txt\n"},
      {{"--html", "p.html", "nope.txt"}, "A bemeneti fajl nem nyithato meg nope.txt\n"},
      {{"sub"}, "A bemeneti fajl nem nyithato meg sub\n"},
      {{"--html", "missing/p.html", "in.txt"},
       "A kimeneti fajl nem nyithato meg missing/p.html\n"},
      {{"--html", "in.txt", "in.txt"}, "A kimeneti fajl nem nyithato meg in.txt\n"},
      {{"--html=sub/../in.txt", "in.txt"}, "A kimeneti fajl nem nyithato meg sub/../in.txt\n"}},
                 "--html", "p.html");
}

TEST_F(E2E, ExplainLatexErrors) {
  write("in.txt", "A,B\n");
  fs::create_directory(dir_ / "sub");
  expectfailures({
      {{"--latex", "d.tex", "nope.txt"}, "A bemeneti fajl nem nyithato meg nope.txt\n"},
      {{"--latex", "missing/d.tex", "in.txt"}, "A kimeneti fajl nem nyithato meg missing/d.tex\n"},
      {{"--latex", "in.txt", "in.txt"}, "A kimeneti fajl nem nyithato meg in.txt\n"},
      {{"--latex=sub/../in.txt", "in.txt"}, "A kimeneti fajl nem nyithato meg sub/../in.txt\n"},
      {{"--latex", "sub", "in.txt"}, "A kimeneti fajl nem nyithato meg sub\n"},
      // The page's file is not the document's too.
      {{"--html", "p.html", "--latex", "sub/../p.html", "in.txt"},
       "A kimeneti fajl nem nyithato meg sub/../p.html\n"}},
                 "--latex", "d.tex");
}

TEST_F(E2E, ExplainJsonErrors) {
  write("in.txt", "A,B\n");
  fs::create_directory(dir_ / "sub");
  expectfailures({
      {{"--json", "r.json", "nope.txt"}, "A bemeneti fajl nem nyithato meg nope.txt\n"},
      {{"--json", "missing/r.json", "in.txt"}, "A kimeneti fajl nem nyithato meg missing/r.json\n"},
      {{"--json", "in.txt", "in.txt"}, "A kimeneti fajl nem nyithato meg in.txt\n"},
      {{"--json=sub/../in.txt", "in.txt"}, "A kimeneti fajl nem nyithato meg sub/../in.txt\n"},
      {{"--json", "sub", "in.txt"}, "A kimeneti fajl nem nyithato meg sub\n"},
      {{"--json=", "in.txt"}, "A kimeneti fajl nem nyithato meg \n"},
      // Nor the page's file or the LaTeX document's.
      {{"--html", "p.html", "--json", "sub/../p.html", "in.txt"},
       "A kimeneti fajl nem nyithato meg sub/../p.html\n"},
      {{"--latex", "d.tex", "--json", "./d.tex", "in.txt"},
       "A kimeneti fajl nem nyithato meg ./d.tex\n"}},
                 "--json", "r.json");
  // Twice, or without its value, is wrong usage.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--json", "a.json", "--json", "b.json", "in.txt"},
        {"in.txt", "--json"}}) {
    Result r = run(args, explainer());
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "");
  }
}

// The files of a failed run's outputs as they were: in.txt, an old page,
// a link and a hard link to it, an old JSON document, a folder.
class E2EOutputs : public E2E {
 protected:
  void SetUp() override {
    E2E::SetUp();
    write("in.txt", INPUT);
    write("o.html", "old page");
    write("p.html", "old p");
    write("r.json", "old json");
    fs::create_symlink("o.html", dir_ / "link.html");
    fs::create_hard_link(dir_ / "o.html", dir_ / "hard.html");
    fs::create_directory(dir_ / "sub");
  }

  // Runs lossless-explain on args, which must fail with status 1 and
  // exactly err, changing no file and leaving none.
  void expectnochange(const std::vector<std::string>& args, const std::string& err) {
    std::string shown;
    for (const std::string& a : args) shown += " [" + a + "]";
    std::map<std::string, std::string> before = snapshot();
    Result r = run(args, explainer());
    EXPECT_EQ(r.status, 1) << shown;
    EXPECT_EQ(r.err, lines(err)) << shown;
    EXPECT_EQ(snapshot(), before) << shown;
  }

  // Old fragments in folder: tableau-0.tex and tableau-2.tex, and
  // tableau-1.tex, which holds INPUT so that it may be the input.
  void oldfragments(const std::string& folder) {
    fs::create_directories(dir_ / folder);
    write(folder + "/tableau-0.tex", "old fragment 0");
    write(folder + "/tableau-1.tex", INPUT);
    write(folder + "/tableau-2.tex", "old fragment 2");
  }

  const std::string INPUT = "A,B\nB,C\n\nB->C\n";
};

// Outputs that would be written over each other or over the input, a
// folder that is not there: refused before any file is touched.
TEST_F(E2EOutputs, ExplainRefusedRunChangesNoFile) {
  const std::string no = "A kimeneti fajl nem nyithato meg ";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--html", "o.html", "--latex", "o.html", "in.txt"}, no + "o.html\n"},
      {{"--html", "o.html", "--json", "o.html", "in.txt"}, no + "o.html\n"},
      {{"--latex", "o.html", "--json", "sub/../o.html", "in.txt"}, no + "sub/../o.html\n"},
      {{"--html", "o.html", "--latex", "link.html", "in.txt"}, no + "link.html\n"},
      {{"--html", "link.html", "--json", "hard.html", "in.txt"}, no + "hard.html\n"},
      {{"--html", "o.html", "--json", "hard.html", "in.txt"}, no + "hard.html\n"},
      {{"--html", "p.html", "--latex", "in.txt", "in.txt"}, no + "in.txt\n"},
      {{"--html", "p.html", "--json", "link.html", "link.html"}, no + "link.html\n"},
      {{"--html", "o.html", "--latex", "nodir/x.tex", "in.txt"}, no + "nodir/x.tex\n"},
      {{"--html", "o.html", "--json", "sub", "in.txt"}, no + "sub\n"},
      {{"--html", "o.html", "--json", "in.txt/r.json", "in.txt"}, no + "in.txt/r.json\n"},
      // Files not there yet, named twice: neither is made.
      {{"--html", "new.html", "--latex", "new.html", "in.txt"}, no + "new.html\n"},
      {{"--html", "new.html", "--json", "./new.html", "in.txt"}, no + "./new.html\n"},
      {{"--latex", "new.tex", "--json", "sub/../new.tex", "in.txt"}, no + "sub/../new.tex\n"},
      // The input is reported first.
      {{"--html", "o.html", "--latex", "o.html", "nope.txt"},
       "A bemeneti fajl nem nyithato meg nope.txt\n"},
  };
  for (const Case& c : cases) expectnochange(c.args, c.err);
}

// Root writes a read-only file regardless, so this runs unprivileged
// (.ci/run does so).
TEST_F(E2EOutputs, ExplainReadOnlyOutput) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
  write("ro.json", "old ro");
  fs::permissions(dir_ / "ro.json", fs::perms::owner_read);
  expectnochange({"--html", "o.html", "--latex", "new.tex", "--json", "ro.json", "in.txt"},
                 "A kimeneti fajl nem nyithato meg ro.json\n");
  // A fragment folder that takes no new file, its fragments writable or
  // not there, or a missing one inside it.
  oldfragments("frames");
  fs::permissions(dir_ / "frames", fs::perms(0555));
  expectnochange({"--html", "o.html", "--latex-fragments", "frames", "in.txt"},
                 "A kimeneti fajl nem nyithato meg frames/tableau-0.tex\n");
  expectnochange({"--html", "o.html", "--latex-fragments", "frames/new", "in.txt"},
                 "A kimeneti fajl nem nyithato meg frames/new/tableau-0.tex\n");
  fs::permissions(dir_ / "frames", fs::perms(0755));
}

// A write that fails late, on a full disk or a device that takes nothing,
// leaves every output as it was, the complete ones too.
TEST_F(E2EOutputs, ExplainFullDiskChangesNoFile) {
  // Past the text (1.6 kB) and the JSON document (1.1 kB), short of the
  // page (5 kB) and the LaTeX document (2.4 kB).
  filelimit_ = 2048;
  expectnochange({"--html", "o.html", "--json", "r.json", "in.txt"},
                 "A kimeneti fajl nem irhato o.html\n");
  expectnochange({"--json", "new.json", "--latex", "new.tex", "in.txt"},
                 "A kimeneti fajl nem irhato new.tex\n");
  expectnochange({"--json", "link.html", "--html", "p.html", "in.txt"},
                 "A kimeneti fajl nem irhato p.html\n");
  filelimit_ = 0;
  if (windows() || !fs::exists("/dev/full")) return;
  expectnochange({"--html", "o.html", "--latex", "new.tex", "--json", "/dev/full", "in.txt"},
                 "A kimeneti fajl nem irhato /dev/full\n");
}

// A signal while the outputs are being written (the input a pipe that
// holds the run after the temporary files are made) ends the run and
// removes them. Under Wine SIGINT is Windows's Ctrl+C, and even SIGKILL
// leaves nothing: the system removes a temporary file when its process
// ends, however it ends.
TEST_F(E2EOutputs, ExplainSignalChangesNoFile) {
  const bool emulated = *envor("LOSSLESS_EMULATOR", "");
  ASSERT_EQ(mkfifo((dir_ / "pipe.txt").c_str(), 0600), 0);
  std::vector<int> signals = {SIGINT, SIGTERM, SIGHUP};
  if (emulated) signals.push_back(SIGKILL);
  for (int signal : signals) {
    std::map<std::string, std::string> before = snapshot();
    pid_t pid = start({"--html", "link.html", "--latex", "new.tex", "--json", "r.json",
                       "pipe.txt"}, explainer());
    int pipe = open((dir_ / "pipe.txt").c_str(), O_WRONLY);
    ASSERT_GE(pipe, 0);
    ASSERT_EQ(::write(pipe, INPUT.data(), INPUT.size()), static_cast<ssize_t>(INPUT.size()));
    // The three temporary files, once made.
    size_t made = 0;
    for (int wait = 0; wait < 1000 && made < 3; ++wait) {
      usleep(10000);
      made = snapshot().size() - before.size();
    }
    EXPECT_EQ(made, 3u) << signal;
    kill(pid, signal);
    close(pipe);
    Result r = finish(pid);
    // Wine ends a program by Ctrl+C with status 0, as if it had finished;
    // its server closes the files of an ended program a moment after.
    if (!emulated) {
      EXPECT_EQ(r.status, 128 + signal);
      EXPECT_EQ(r.err, "");
    }
    for (int wait = 0; emulated && wait < 500 && snapshot() != before; ++wait) usleep(10000);
    EXPECT_EQ(snapshot(), before) << signal;
  }
}

// A complete run replaces each output whole: through a link, the file it
// names, keeping that file's permission bits; a new file gets the umask's.
TEST_F(E2EOutputs, ExplainReplacesEachOutputWhole) {
  Result plain = run({"--html", "page.html", "--latex", "doc.tex", "--json", "doc.json", "in.txt"},
                     explainer());
  ASSERT_EQ(plain.status, 0) << plain.err;
  fs::permissions(dir_ / "o.html", fs::perms(0640));
  Result r = run({"--html", "link.html", "--latex", "new.tex", "--json", "r.json", "in.txt"},
                 explainer());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, plain.out);
  EXPECT_EQ(read("o.html"), read("page.html"));
  EXPECT_EQ(read("new.tex"), read("doc.tex"));
  EXPECT_EQ(read("r.json"), read("doc.json"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.html"));
  // The hard link is a name of the old file, which keeps its bytes.
  EXPECT_EQ(read("hard.html"), "old page");
  std::map<std::string, std::string> now = snapshot();
  EXPECT_EQ(now.size(), 11u);  // no temporary file is left
  if (windows()) return;  // Wine gives a file the umask's bits
  EXPECT_EQ(fs::status(dir_ / "o.html").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status(dir_ / "new.tex").permissions(), fs::status(dir_ / "doc.tex").permissions());
}

// The fragments' temporary files have names of their own: a user's file
// of a fragment's name and ".tmp" is left as it is, and none is left. An
// old fragment is replaced whole, keeping its permission bits; a folder
// not there is made, with the folders above it.
TEST_F(E2EOutputs, ExplainFragmentsLeaveFilesBesideThemAlone) {
  Result plain = run({"--latex-fragments", "plain", "in.txt"}, explainer());
  ASSERT_EQ(plain.status, 0) << plain.err;
  oldfragments("frames");
  fs::remove(dir_ / "frames/tableau-2.tex");
  for (int k = 0; k < 3; ++k) {
    write("frames/tableau-" + std::to_string(k) + ".tex.tmp", "mine " + std::to_string(k));
  }
  fs::permissions(dir_ / "frames/tableau-0.tex", fs::perms(0640));
  std::map<std::string, std::string> before = snapshot();
  for (const char* folder : {"frames", "new/deeper/"}) {
    Result r = run({"--latex-fragments", folder, "in.txt"}, explainer());
    EXPECT_EQ(r.status, 0) << folder;
    EXPECT_EQ(r.err, "") << folder;
    EXPECT_EQ(r.out, plain.out) << folder;
    for (int k = 0; k < 3; ++k) {
      std::string name = "tableau-" + std::to_string(k) + ".tex";
      EXPECT_EQ(read(std::string(folder) + "/" + name), read("plain/" + name)) << folder << name;
    }
  }
  for (int k = 0; k < 3; ++k) {
    std::string name = "frames/tableau-" + std::to_string(k) + ".tex.tmp";
    EXPECT_EQ(read(name), "mine " + std::to_string(k)) << name;
  }
  // tableau-2.tex, new, new/deeper and its three fragments.
  EXPECT_EQ(snapshot().size(), before.size() + 6);
  if (windows()) return;  // Wine gives a file the umask's bits
  EXPECT_EQ(fs::status(dir_ / "frames/tableau-0.tex").permissions(), fs::perms(0640));
}

// A fragment that would be written over the input or another output, by
// any spelling or link, or in a folder that is another output or no
// folder: refused before any file is touched, DIR not made.
TEST_F(E2EOutputs, ExplainFragmentsRefusedChangeNoFile) {
  oldfragments("frames");
  fs::create_symlink("frames/tableau-1.tex", dir_ / "inlink.txt");
  fs::create_symlink("frames/tableau-0.tex", dir_ / "fraglink.html");
  fs::create_hard_link(dir_ / "frames/tableau-2.tex", dir_ / "fraghard.tex");
  const std::string no = "A kimeneti fajl nem nyithato meg ";
  // Windows joins a folder and a name by a backslash.
  const std::string in = windows() ? "\\" : "/";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--latex-fragments", "frames", "frames/tableau-1.tex"},
       no + "frames" + in + "tableau-1.tex\n"},
      {{"--html", "o.html", "--latex-fragments", "frames", "inlink.txt"},
       no + "frames" + in + "tableau-1.tex\n"},
      {{"--latex", "frames/tableau-0.tex", "--latex-fragments", "frames", "in.txt"},
       no + "frames" + in + "tableau-0.tex\n"},
      {{"--json", "frames/../frames/tableau-2.tex", "--latex-fragments", "./frames", "in.txt"},
       no + "./frames" + in + "tableau-2.tex\n"},
      {{"--html", "fraglink.html", "--latex-fragments", "frames/", "in.txt"},
       no + "frames/tableau-0.tex\n"},
      {{"--html", "o.html", "--json", "fraghard.tex", "--latex-fragments", "frames", "in.txt"},
       no + "frames" + in + "tableau-2.tex\n"},
      // A new file that is a new fragment, in a folder there or not.
      {{"--json", "sub/tableau-1.tex", "--latex-fragments", "sub", "in.txt"},
       no + "sub" + in + "tableau-1.tex\n"},
      {{"--json", "newdir", "--latex-fragments", "newdir", "in.txt"},
       no + "newdir" + in + "tableau-0.tex\n"},
      {{"--json", "newdir", "--latex-fragments", "newdir/deeper", "in.txt"},
       no + "newdir/deeper" + in + "tableau-0.tex\n"},
      // DIR a file, in a file, or no name.
      {{"--html", "o.html", "--latex-fragments", "r.json", "in.txt"},
       no + "r.json" + in + "tableau-0.tex\n"},
      {{"--latex-fragments", "in.txt/frames", "in.txt"},
       no + "in.txt/frames" + in + "tableau-0.tex\n"},
      {{"--html", "o.html", "--latex-fragments=", "in.txt"}, no + "\n"},
  };
  for (const Case& c : cases) expectnochange(c.args, c.err);
}

// A write that fails late, of another output or of a fragment, leaves the
// fragments as they were and makes no folder.
TEST_F(E2EOutputs, ExplainFragmentsFailedRunChangesNoFile) {
  oldfragments("frames");
  // Past the fragments (each under 600 bytes), short of the page (9 kB).
  filelimit_ = 2048;
  expectnochange({"--html", "o.html", "--latex-fragments", "frames", "in.txt"},
                 "A kimeneti fajl nem irhato o.html\n");
  expectnochange({"--json", "r.json", "--html", "p.html", "--latex-fragments", "new/frames",
                  "in.txt"},
                 "A kimeneti fajl nem irhato p.html\n");
  // Past the fragments, short of the text on standard output, which is
  // found unwritten once the fragments are complete.
  filelimit_ = 1024;
  expectnochange({"--latex-fragments", "frames", "in.txt"},
                 "lossless-explain: standard output could not be written\n");
  // Short of a fragment.
  filelimit_ = 300;
  expectnochange({"--latex-fragments", "frames", "in.txt"},
                 "A kimeneti fajl nem irhato frames" + std::string(windows() ? "\\" : "/") +
                     "tableau-0.tex\n");
  filelimit_ = 0;
  if (windows() || !fs::exists("/dev/full")) return;
  expectnochange({"--html", "o.html", "--json", "/dev/full", "--latex-fragments", "frames",
                  "in.txt"},
                 "A kimeneti fajl nem irhato /dev/full\n");
}

// A signal once the fragments' temporary files are made (the page a pipe
// that takes its last bytes only as they are read, which they are not)
// removes them with the others; DIR is not made.
TEST_F(E2EOutputs, ExplainFragmentsSignalChangesNoFile) {
  const bool emulated = *envor("LOSSLESS_EMULATOR", "");
  ASSERT_EQ(mkfifo((dir_ / "page.fifo").c_str(), 0600), 0);
  oldfragments("frames");
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const std::string folder : {"frames", "new/frames"}) {
      std::map<std::string, std::string> before = snapshot();
      int reader = open((dir_ / "page.fifo").c_str(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(reader, 0);
      // Smaller than the page, which is written whole at the end.
      ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
      pid_t pid = start({"--html", "page.fifo", "--json", "r.json", "--latex-fragments", folder,
                         "in.txt"}, explainer());
      // The JSON document's temporary file and the three fragments'.
      size_t made = 0;
      for (int wait = 0; wait < 1000 && made < 4; ++wait) {
        usleep(10000);
        made = snapshot().size() - before.size();
      }
      EXPECT_EQ(made, 4u) << signal << folder;
      kill(pid, signal);
      Result r = finish(pid);
      close(reader);
      // Wine ends a program as ExplainSignalChangesNoFile says.
      if (!emulated) {
        EXPECT_EQ(r.status, 128 + signal) << folder;
        EXPECT_EQ(r.err, "") << folder;
      }
      for (int wait = 0; emulated && wait < 500 && snapshot() != before; ++wait) usleep(10000);
      EXPECT_EQ(snapshot(), before) << signal << folder;
    }
  }
}


// --decompose writes the decomposition made as an input file, with the
// input's dependency lines: lossless reads it and says lossless, and so
// does lossless-explain; on random inputs too.
TEST_F(E2E, ExplainDecompose) {
  const std::string lossless_ = "vesztes\xE9gmentes";  // the report's ISO 8859-1 verdict
  struct Case {
    const char* input;
    const char* kind;
    const char* file;
  } cases[] = {
      {"C, S, Z\n\nC, S -> Z\nZ -> C\n", "bcnf", "C,Z\nS,Z\n\nC,S->Z\nZ->C\n"},
      {"C, S, Z\n\nC, S -> Z\nZ -> C\n", "3nf", "C,S,Z\n\nC,S->Z\nZ->C\n"},
      {"W,X\nY,Z\nW,X,Y\n\nW->Z\nY->Z\n", "3nf", "W,Z\nY,Z\nW,X,Y\n\nW->Z\nY->Z\n"},
      {"A,B,C,D,E\n\nA->B\nB->C\nC,D->E\n", "3nf", "A,B\nB,C\nC,D,E\nA,D\n\nA->B\nB->C\nC,D->E\n"},
      // The lines as the input has them, those no check takes too.
      {"A,B,C\n\nA->B\n->C\nQ->A\n", "bcnf", "A,B\nA,C\n\nA->B\n->C\nQ->A\n"},
  };
  for (const Case& c : cases) {
    write("in.txt", c.input);
    Result r = run({"--decompose", c.kind, "d.txt", "--sections", "lossless", "in.txt"},
                   explainer());
    EXPECT_EQ(r.status, 0) << c.input;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read("d.txt"), c.file) << c.input;
    Result checked = run({"d.txt", "report.txt"});
    EXPECT_EQ(checked.status, 0);
    std::string report = read("report.txt");
    EXPECT_EQ(report.substr(report.size() - lossless_.size()), lossless_) << c.input;
    Result again = run({"--sections", "lossless", "d.txt"}, explainer());
    EXPECT_NE(again.out.find(lines("\nverdict: lossless\n")), std::string::npos) << again.out;
  }
  // The page shows the design sections as it shows the others.
  Result page = run({"--html", "p.html", "in.txt"}, explainer());
  EXPECT_EQ(page.status, 0);
  for (const char* id : {"cover", "normalforms", "synthesis", "bcnf"}) {
    EXPECT_NE(read("p.html").find(std::string("<section class=\"exercise\" id=\"") + id + "\">"),
              std::string::npos)
        << id;
  }
  std::mt19937 rng(3105);
  for (int n = 0; n < 12; ++n) {
    lossless::Input input = lossless::randomdesign(rng);
    if (!lossless::writable(input)) continue;
    write("in.txt", lossless::writeinput(input));
    for (const char* kind : {"3nf", "bcnf"}) {
      Result r = run({"--decompose", kind, "d.txt", "--sections", "lossless", "in.txt"},
                     explainer());
      ASSERT_EQ(r.status, 0);
      Result checked = run({"d.txt", "report.txt"});
      std::string report = read("report.txt");
      EXPECT_EQ(report.substr(report.size() - lossless_.size()), lossless_)
          << kind << "\n" << read("in.txt") << read("d.txt");
    }
  }
  // The same errors and the same care for files as the page.
  fs::remove(dir_ / "d.txt");
  write("in.txt", "A,B\n");
  fs::create_directory(dir_ / "sub");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } failures[] = {
      {{"--decompose", "3nf", "d.txt", "nope.txt"}, "A bemeneti fajl nem nyithato meg nope.txt\n"},
      {{"--decompose", "3nf", "missing/d.txt", "in.txt"},
       "A kimeneti fajl nem nyithato meg missing/d.txt\n"},
      {{"--decompose", "bcnf", "in.txt", "in.txt"}, "A kimeneti fajl nem nyithato meg in.txt\n"},
      {{"--decompose=bcnf", "sub/../in.txt", "in.txt"},
       "A kimeneti fajl nem nyithato meg sub/../in.txt\n"},
      {{"--decompose", "3nf", "sub", "in.txt"}, "A kimeneti fajl nem nyithato meg sub\n"},
      {{"--html", "p.html", "--decompose", "3nf", "sub/../p.html", "in.txt"},
       "A kimeneti fajl nem nyithato meg sub/../p.html\n"},
  };
  for (const auto& c : failures) {
    Result r = run(c.args, explainer());
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, lines(c.err));
    EXPECT_EQ(r.out, "") << c.err;
  }
  EXPECT_FALSE(exists("d.txt"));
  EXPECT_EQ(read("in.txt"), "A,B\n");
  if (!windows() && fs::exists("/dev/full")) {
    Result r = run({"--decompose", "bcnf", "/dev/full", "in.txt"}, explainer());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "A kimeneti fajl nem irhato /dev/full\n");
  }
}

// The document of a lossy split beside the text and the page, all from
// one run: the answers a grader reads, as the text gives them.
TEST_F(E2E, ExplainJsonBesideTheText) {
  write("in.txt", "A, B\nB, C\n\nA -> C\n");
  Result r = run({"--html", "p.html", "--json", "r.json", "--lang", "hu", "in.txt"}, explainer());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  lossless::Json j;
  std::string error;
  ASSERT_TRUE(lossless::parsejson(read("r.json"), j, error)) << error << read("r.json");
  EXPECT_FALSE(lossless::member(j, "lossless")->boolean);
  EXPECT_EQ(lossless::member(j, "language")->string, "hu");
  const lossless::Json* add = lossless::member(*lossless::member(j, "repair"), "add");
  ASSERT_TRUE(add);
  EXPECT_EQ(lossless::strings(*add), (std::vector<std::string>{"A", "C"}));
  EXPECT_NE(r.out.find(lines("\nválasz: ezzel a sémával kiegészítve: (A, C)\n")), std::string::npos);
  EXPECT_NE(read("p.html").find("ezzel a sémával kiegészítve: (A, C)"), std::string::npos);
  // The same document whatever the sections the text shows.
  Result alone = run({"--json", "s.json", "--lang", "hu", "--sections", "keys", "in.txt"},
                     explainer());
  EXPECT_EQ(alone.status, 0);
  EXPECT_EQ(read("s.json"), read("r.json"));
  EXPECT_EQ(alone.out.find("eredmény:"), std::string::npos);
}

// The preservation test of the decompositions made, stopped by its bound
// on a long chain, is said to be undecided in the text, the page and the
// LaTeX, and preservationdecided tells it in the JSON, where "preserved"
// stays false and BCNF's "lost" holds the loss found before the bound;
// on the street relation both are decided.
TEST_F(E2E, ExplainDecompositionsPreservationNotDecided) {
  std::string input = "C, S, Z\n" + lossless::longgrowth(4000);
  input.insert(input.find("\n\n") + 2, "C, S -> Z\nZ -> C\n");
  struct Case {
    std::string input;
    bool decided;
  };
  const Case cases[] = {{input, false}, {"C, S, Z\n\nC, S -> Z\nZ -> C\n", true}};
  for (const Case& c : cases) {
    write("in.txt", c.input);
    Result r = run({"--html", "p.html", "--latex", "d.tex", "--json", "r.json", "--sections",
                    "synthesis,bcnf", "in.txt"},
                   explainer());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string undecided = "; lossless; dependency preservation not decided within its bound";
    for (const std::string& out : {r.out, read("p.html"), read("d.tex")}) {
      size_t first = out.find(undecided);
      EXPECT_EQ(first != std::string::npos, !c.decided);
      if (!c.decided) {
        EXPECT_NE(out.find(undecided, first + 1), std::string::npos);
      }
      EXPECT_EQ(out.find("not dependency preserving"), std::string::npos);
    }
    EXPECT_EQ(r.out.find(lines("; lossless; no dependency lost\n")), std::string::npos);
    lossless::Json j;
    std::string error;
    ASSERT_TRUE(lossless::parsejson(read("r.json"), j, error)) << error;
    const lossless::Json& synthesis = *lossless::member(j, "synthesis");
    const lossless::Json& bcnf = *lossless::member(j, "bcnf");
    EXPECT_EQ(lossless::member(synthesis, "preservationdecided")->boolean, c.decided);
    EXPECT_EQ(lossless::member(synthesis, "preserved")->boolean, c.decided);
    EXPECT_EQ(lossless::member(bcnf, "preservationdecided")->boolean, c.decided);
    EXPECT_EQ(lossless::integers(*lossless::member(bcnf, "lost")), (std::vector<long long>{1}));
  }
}

TEST_F(E2E, ExplainSections) {
  write("in.txt", "A, B\nB, C\n\nA -> C\n");
  Result whole = run({"in.txt"}, explainer());
  Result some = run({"--sections", "repair,lossless", "in.txt"}, explainer());
  Result same = run({"--sections=lossless,repair", "in.txt"}, explainer());
  EXPECT_EQ(some.status, 0);
  EXPECT_EQ(some.out, same.out);
  size_t repair = whole.out.find(lines("\nrepair\n"));
  ASSERT_NE(repair, std::string::npos);
  size_t cover = whole.out.find(lines("\nminimal cover\n"));
  ASSERT_NE(cover, std::string::npos);
  // Up to the line end before "minimal cover", however many bytes it has.
  size_t end = cover + lines("\n").size();
  EXPECT_EQ(some.out, whole.out.substr(0, whole.out.find(lines("\ndependency preservation\n")) + 1) +
                          whole.out.substr(repair + 1, end - (repair + 1)));
  // A wrong value is named, then the usage.
  Result help = run({"--help"}, explainer());
  const std::string nosection = " is no section (the sections: "
                                "lossless,preservation,rule,keys,repair,cover,normalforms,"
                                "synthesis,bcnf)";
  struct Case {
    std::vector<std::string> args;
    std::string named;
    std::string why;
  } cases[] = {
      {{"--sections", "keys,lossy", "in.txt"}, "\"lossy\"", nosection},
      {{"--sections", "keys,keys", "in.txt"}, "\"keys\"", " is named twice"},
      {{"--sections=", "in.txt"}, "\"\"", nosection},
      {{"--sections", "", "in.txt"}, "\"\"", nosection},
  };
  for (const Case& c : cases) {
    Result r = run(c.args, explainer());
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, lines("lossless-explain: --sections: " + c.named + c.why + "\n") + help.out)
        << c.named;
  }
  const struct {
    std::vector<std::string> args;
    std::string wrong;
  } usage[] = {{{"--sections", "keys", "--sections", "rule", "in.txt"}, "--sections is given twice"},
               {{"in.txt", "--sections"}, "--sections needs a value"}};
  for (const auto& c : usage) {
    Result r = run(c.args, explainer());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, lines("lossless-explain: " + c.wrong + "\n") + help.out);
  }
}

// The document compiles with pdflatex, in both languages, for the bundled
// example and for names that would be commands, groups, math, comments and
// ligatures, or are no letters T1 has; the text read back out of the PDF
// holds the names as they are, the accents and the verdict. Skipped where
// pdflatex or pdftotext is missing, unless LOSSLESS_REQUIRE_LATEX=1 makes
// that a failure.
TEST_F(E2E, ExplainLatexCompiles) {
  if (std::system("pdflatex --version > /dev/null 2>&1") != 0 ||
      std::system("pdftotext -v > /dev/null 2>&1") != 0) {
    const char* require = std::getenv("LOSSLESS_REQUIRE_LATEX");
    if (require && std::string(require) == "1") FAIL() << "no pdflatex or pdftotext";
    GTEST_SKIP() << "no pdflatex or pdftotext";
  }
  write("example.txt", slurp(fs::path(LOSSLESS_EXAMPLES) / "example.txt"));
  write("hostile.txt",
        "\\input{/etc/passwd}, {x}, $y$, a&b, #1, ^_~%, \\write18{touch pwned}\n"
        "\\end{document}, --, ``q'', <<z>>, [z], \xC5\x91\xC5\xB1 \xC5\x90\xC5\xB0, \xE4\xB8\xAD\n"
        "\xFF\xFE, a\tb, c\x7F, a  b, \"q\", |p|, !`?`\n"
        "x\x01, x\\x01, l\xE2\x80\xA8m, r\xE2\x80\xAEs, " + std::string(59, 'L') + "1, " +
            std::string(59, 'L') + "2\n"
        "\n"
        "\\input{/etc/passwd} -> \\end{document}\n"
        "{x}, \xFF\xFE -> a  b, \xE4\xB8\xAD\n"
        "q`` -> $y$\n");
  write("latin.txt", "Ģķ, Āū, İĳ\nŐŰ\n\nİĳ -> Ģķ\n");
  struct Case {
    const char* input;
    const char* lang;
    std::vector<std::string> want;
  } cases[] = {
      {"example.txt", "en", {"Lossless-join test", "rows 1 and 3 agree on W", "Verdict: lossless"}},
      {"example.txt", "hu",
       {"Veszteségmentes felbontás vizsgálata", "3 séma, 4 attribútum, 2 függőség",
        "Eredmény: veszteségmentes"}},
      {"hostile.txt", "en",
       {"\\input{/etc/passwd}", "{x}", "$y$", "a&b", "#1", "^_~%", "\\end{document}", "--",
        "``q''", "<<z>>", "[z]", "őű", "ŐŰ", "\\xE4\\xB8\\xAD", "\\xFF\\xFE", "a\\x09b",
        "c\\x7F", "\"q\"", "|p|", "!`?`", "\"q``->$y$\"", "\\\\input{/etc/passwd}",
        "x\\x01", "x\\\\x01", "l\\u{2028}m", "r\\u{202E}s", "(60 B, #ae7a050e)",
        "(60 B, #ad7a037b)", "Verdict: lossy"}},
      {"hostile.txt", "hu", {"őű", "ŐŰ", "\\end{document}", "Eredmény: veszteséges"}},
      // Letters T1 composes of a letter and an accent copy as the letter.
      {"latin.txt", "en", {"Ģķ,Āū", "İĳ->Ģķ", "ŐŰ"}},
  };
  for (const Case& c : cases) {
    std::string what = std::string(c.input) + " " + c.lang;
    Result r = run({"--lang", c.lang, "--latex", "doc.tex", c.input}, explainer());
    ASSERT_EQ(r.status, 0) << what << r.err;
    std::string compile = "cd '" + dir_.string() +
                          "' && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape "
                          "doc.tex > /dev/null 2>&1 && pdftotext -enc UTF-8 doc.pdf doc.txt";
    ASSERT_EQ(std::system(compile.c_str()), 0) << what << "\n" << read("doc.log");
    std::string log = read("doc.log");
    EXPECT_EQ(log.find("Missing character"), std::string::npos) << what;
    EXPECT_EQ(log.find("not set up for use with LaTeX"), std::string::npos) << what;
    // pdftotext breaks lines where the PDF does, and spaces as it sees fit.
    std::string text;
    for (char ch : read("doc.txt")) {
      if (ch != '\n' && ch != ' ') text += ch;
    }
    for (const std::string& w : c.want) {
      std::string packed;
      for (char ch : w) {
        if (ch != ' ') packed += ch;
      }
      EXPECT_NE(text.find(packed), std::string::npos) << what << ": " << w << "\n" << text;
    }
    EXPECT_EQ(text.find("root:"), std::string::npos) << what;
    EXPECT_FALSE(exists("pwned")) << what;
  }
}

// Whether pdflatex and pdftotext are there; past this a test that needs
// them skips, unless LOSSLESS_REQUIRE_LATEX=1 makes that a failure.
bool latexthere() {
  return std::system("pdflatex --version > /dev/null 2>&1") == 0 &&
         std::system("pdftotext -v > /dev/null 2>&1") == 0;
}

// The words of pdftotext -bbox's page list that stand outside their page's
// width, each with its place, and the words in all.
std::vector<std::string> wordsoffpage(const std::string& bbox, size_t& words) {
  std::vector<std::string> off;
  words = 0;
  double width = 0;
  for (size_t at = 0; (at = bbox.find('<', at)) != std::string::npos; ++at) {
    auto number = [&](const char* name) {
      size_t p = bbox.find(std::string(name) + "=\"", at);
      return p == std::string::npos ? 0.0 : std::atof(bbox.c_str() + p + std::strlen(name) + 2);
    };
    if (bbox.compare(at, 6, "<page ") == 0) width = number("width");
    if (bbox.compare(at, 6, "<word ") != 0) continue;
    ++words;
    double xmin = number("xMin"), xmax = number("xMax");
    if (xmin >= 0 && xmax <= width) continue;
    size_t open = bbox.find('>', at) + 1;
    off.push_back(bbox.substr(open, bbox.find('<', open) - open) + " at " +
                  std::to_string(xmin) + ".." + std::to_string(xmax));
  }
  return off;
}

// A tableau of 40 attributes in both languages, and its fragments put
// into a document of their own: every word inside the page's width, and
// every name there, none cut off.
TEST_F(E2E, ExplainLatexWideTableauFitsThePage) {
  if (!latexthere()) {
    const char* require = std::getenv("LOSSLESS_REQUIRE_LATEX");
    if (require && std::string(require) == "1") FAIL() << "no pdflatex or pdftotext";
    GTEST_SKIP() << "no pdflatex or pdftotext";
  }
  std::string input;
  for (int k = 0; k < 40; k += 5) {
    for (int j = k; j < k + 8 && j < 40; ++j) input += (j > k ? "," : "") + ("Attribute" + std::to_string(j));
    input += "\n";
  }
  input += "\n";
  for (int k = 0; k + 1 < 40; ++k) {
    input += "Attribute" + std::to_string(k) + "->Attribute" + std::to_string(k + 1) + "\n";
  }
  write("wide.txt", input);
  auto compile = [&](const std::string& tex) {
    std::string base = tex.substr(0, tex.size() - 4);
    std::string command = "cd '" + dir_.string() +
                          "' && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape " +
                          tex + " > /dev/null 2>&1 && pdftotext -bbox -enc UTF-8 " + base +
                          ".pdf " + base + ".html";
    return std::system(command.c_str()) == 0;
  };
  for (const char* lang : {"en", "hu"}) {
    std::string tex = std::string("wide-") + lang + ".tex";
    std::string fragments = std::string("fragments-") + lang;
    Result r = run({"--lang", lang, "--latex", tex, "--latex-fragments", fragments, "wide.txt"},
                   explainer());
    ASSERT_EQ(r.status, 0) << lang << r.err;
    // The fragments, each in a document of its own page.
    std::string slides =
        "\\documentclass[a4paper]{article}\n\\usepackage{cmap}\n\\usepackage[T1]{fontenc}\n"
        "\\usepackage[utf8]{inputenc}\n\\usepackage{lmodern}\n"
        "\\usepackage[margin=2cm]{geometry}\n\\begin{document}\n";
    size_t count = 0;
    for (; exists(fragments + "/tableau-" + std::to_string(count) + ".tex"); ++count) {
      slides += "\\input{" + fragments + "/tableau-" + std::to_string(count) + ".tex}\n\\newpage\n";
    }
    EXPECT_GE(count, 2u) << lang;
    slides += "\\end{document}\n";
    write(std::string("slides-") + lang + ".tex", slides);
    for (const std::string& doc : {tex, std::string("slides-") + lang + ".tex"}) {
      ASSERT_TRUE(compile(doc)) << doc << "\n" << read(doc.substr(0, doc.size() - 4) + ".log");
      std::string bbox = read(doc.substr(0, doc.size() - 4) + ".html");
      size_t words = 0;
      std::vector<std::string> off = wordsoffpage(bbox, words);
      EXPECT_GT(words, 400u) << doc;
      EXPECT_TRUE(off.empty()) << doc << ": " << off.size() << " words off the page, first "
                               << (off.empty() ? "" : off[0]);
      for (int k = 0; k < 40; ++k) {
        std::string name = ">Attribute" + std::to_string(k) + "<";
        EXPECT_NE(bbox.find(name), std::string::npos) << doc << name;
      }
      std::string log = read(doc.substr(0, doc.size() - 4) + ".log");
      EXPECT_EQ(log.find("Overfull \\hbox"), std::string::npos) << doc;
    }
  }
}

// --latex-fragments: a file per tableau, the initial one, one per step with
// its marks, the final one; every fragment's columns of one width each,
// the same in all. A directory that cannot be made is an output that
// cannot be written.
TEST_F(E2E, ExplainLatexFragments) {
  write("example.txt", slurp(fs::path(LOSSLESS_EXAMPLES) / "example.txt"));
  Result r = run({"--latex-fragments", "frames", "example.txt"}, explainer());
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> widths;
  for (int k = 0; k < 4; ++k) {
    std::string f = read("frames/tableau-" + std::to_string(k) + ".tex");
    ASSERT_EQ(f.rfind("% tableau\n", 0), 0u) << k << f;
    EXPECT_EQ(f.substr(f.size() - 18), "% end of tableau\n\n") << k;
    std::string w;
    for (size_t at = f.find("\\makebox["); at != std::string::npos && at < f.find("\\hline");
         at = f.find("\\makebox[", at + 1)) {
      w += f.substr(at + 9, f.find(']', at) - at - 9) + " ";
    }
    widths.push_back(w);
    EXPECT_EQ(f.find("triangleright") != std::string::npos, k == 1 || k == 2) << k;
    EXPECT_EQ(f.find("\\star") != std::string::npos, k == 3) << k;
  }
  EXPECT_FALSE(exists("frames/tableau-4.tex"));
  EXPECT_EQ(widths[0], "22pt 12pt 12pt 12pt 12pt ");
  for (const std::string& w : widths) EXPECT_EQ(w, widths[0]);
  write("afile", "x");
  r = run({"--latex-fragments", "afile", "example.txt"}, explainer());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(read("afile"), "x");
  r = run({"--latex-fragments", "frames", "--latex-fragments", "f2", "example.txt"}, explainer());
  EXPECT_EQ(r.status, 2);
}

// --exercise SEED[:LEVEL] writes the input of the page's exercise of that
// link (#exercise=SEED&level=LEVEL), the exercise unit's own; it explains
// nothing and takes no INPUT.
TEST_F(E2E, ExplainExerciseOfTheSeed) {
  struct Case {
    std::string option, seed;
    lossless::Level level;
  } cases[] = {
      {"42", "42", lossless::Level::any},
      {"42:binary", "42", lossless::Level::binary},
      {"7:three", "7", lossless::Level::three},
      {"2027:passes", "2027", lossless::Level::passes},
      {"my class:any", "my class", lossless::Level::any},
      {"18446744073709551615:binary", "18446744073709551615", lossless::Level::binary},
  };
  for (const Case& c : cases) {
    Result r = run({"--exercise", c.option}, explainer());
    EXPECT_EQ(r.status, 0) << c.option << r.err;
    EXPECT_EQ(r.err, "") << c.option;
    EXPECT_EQ(r.out, lines(lossless::makeexercise(lossless::seedfor(c.seed), c.level).text)) << c.option;
    write("ex.txt", r.out);
    EXPECT_EQ(run({"ex.txt", "report.txt"}).status, 0) << c.option;
  }
  EXPECT_EQ(run({"--exercise=42:binary"}, explainer()).out,
            lines(lossless::makeexercise(42, lossless::Level::binary).text));
  Result bad = run({"--exercise", "42:hard"}, explainer());
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.rfind(lines("lossless-explain: --exercise: the level is one of "
                                "binary, three, passes or any, not \"hard\"\n"), 0), 0u)
      << bad.err;
  EXPECT_EQ(run({"--exercise", "1", "in.txt"}, explainer()).status, 2);
}

// A student's recorded work, checked against its exercise: each move in
// words, then the count; refused records say why, write nothing and leave
// every file as it was. The hash is the bundled example's as the page
// writes it, so that a record a student saved still replays.
TEST_F(E2E, ExplainWorkOfAStudent) {
  write("ex.txt", slurp(fs::path(LOSSLESS_EXAMPLES) / "example.txt"));
  write("work.txt", "LP1 8108c1a2d5ec87da c0,1,2 c0,1,3 v0\n");
  const std::string english = lines(
      "the student's work: 3 moves\n"
      "  1. chase: W->Z (dependency 1) on rows 1 and 2: wrong: rows 1 and 2 do not agree on W "
      "(a and b2)\n"
      "  2. chase: W->Z (dependency 1) on rows 1 and 3: right: Z: b3 becomes b1 (row 3)\n"
      "  3. chase: declared lossy: wrong: not done yet: Y->Z on rows 2 and 3 still changes the "
      "tableau\n"
      "3 moves: 1 right, 2 wrong\n");
  Result r = run({"--lang", "en", "--work", "work.txt", "ex.txt"}, explainer());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, english);
  r = run({"--work=work.txt", "ex.txt"}, explainer(), {{"LANG", "hu_HU.UTF-8"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, lines("a hallgató munkája: 3 lépés\n"
                         "  1. chase: W->Z (az 1. függőség) az 1. és a 2. sorra: hibás: az 1. és "
                         "a 2. sor nem egyezik ebben az oszlopban: W (a, illetve b2)\n"
                         "  2. chase: W->Z (az 1. függőség) az 1. és a 3. sorra: helyes: Z oszlop: "
                         "b3 → b1 (a 3. sor)\n"
                         "  3. chase: döntés: veszteséges: hibás: még nem végzett: Y->Z a 2. és a "
                         "3. sorra alkalmazva még változtat a tablón\n"
                         "3 lépés: 1 helyes, 2 hibás\n"));
  // A record copied with CR LF line ends reads alike.
  write("crlf.txt", "LP1 8108c1a2d5ec87da\r\nc0,1,2\r\nc0,1,3 v0\r\n");
  EXPECT_EQ(run({"--lang", "en", "--work", "crlf.txt", "ex.txt"}, explainer()).out, english);
  // The page's link to the exercise with the work, saved into a file (with
  // other text around it), is checked as the record itself.
  write("link.txt",
        "Exercise 42, my work:\r\nfile:///home/student/lossless.html#exercise=42&level=binary&"
        "work=LP1%208108c1a2d5ec87da%20c0%2C1%2C2%20c0%2C1%2C3%20v0\r\n");
  r = run({"--lang", "en", "--work", "link.txt", "ex.txt"}, explainer());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, english);
  // The files are the explanation's, as without --work.
  r = run({"--lang", "en", "--work", "work.txt", "--json", "w.json", "ex.txt"}, explainer());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, english);
  EXPECT_EQ(run({"--lang", "en", "--json", "e.json", "ex.txt"}, explainer()).status, 0);
  EXPECT_EQ(read("w.json"), read("e.json"));

  // Refused: a line saying why and where, status 1, no output, no file.
  write("p.html", "old");
  write("other.txt", "LP1 0123456789abcdef c0,1,3\n");
  write("bad.txt", "LP1 8108c1a2d5ec87da c0,1,3 c0,1 v1\n");
  write("old.txt", "LP0 8108c1a2d5ec87da\n");
  write("escape.txt", "https://example.org/lossless.html#exercise=42&work=LP1%208108c1a2d5ec87da"
                      "%2Cc0%2C1%2G3\n");
  write("twice.txt", "https://example.org/lossless.html#exercise=42&work=LP1&work=LP1\n");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } refused[] = {
      {{"--lang", "en", "--work", "other.txt", "--html", "p.html", "--json", "n.json", "ex.txt"},
       "lossless-explain: other.txt: the record is of another input: its hash is not this "
       "input's\n"},
      {{"--lang", "en", "--html", "p.html", "--work", "bad.txt", "ex.txt"},
       "lossless-explain: bad.txt: move 2, \"c0,1\", is no move\n"},
      {{"--lang", "hu", "--work", "bad.txt", "--json", "n.json", "ex.txt"},
       "lossless-explain: bad.txt: a 2. lépés (\"c0,1\") nem értelmezhető\n"},
      {{"--lang", "en", "--work", "old.txt", "ex.txt"},
       "lossless-explain: old.txt: the record is of another version, \"LP0\"; this program "
       "reads LP1\n"},
      {{"--lang", "en", "--work", "ex.txt", "ex.txt"},
       "lossless-explain: ex.txt: this is no record of practice: it does not begin with LP1\n"},
      {{"--lang", "en", "--work", "escape.txt", "--json", "n.json", "ex.txt"},
       "lossless-explain: escape.txt: the link's work= has a bad escape, \"%2G\", at byte 83: a % "
       "must be followed by two hex digits\n"},
      {{"--lang", "hu", "--work", "escape.txt", "ex.txt"},
       "lossless-explain: escape.txt: a hivatkozás work= paraméterében hibás a kódolás (\"%2G\", "
       "a fájl 83. bájtja): a % jel után két hexadecimális számjegynek kell állnia\n"},
      {{"--lang", "en", "--work", "twice.txt", "--html", "p.html", "ex.txt"},
       "lossless-explain: twice.txt: the link gives work= more than once: which record to check "
       "is not clear\n"},
      {{"--work", "nope.txt", "--json", "n.json", "ex.txt"},
       "A bemeneti fajl nem nyithato meg nope.txt\n"},
      // The record is an input: no option writes over it.
      {{"--work", "work.txt", "--html", "work.txt", "ex.txt"},
       "A kimeneti fajl nem nyithato meg work.txt\n"},
  };
  for (const auto& c : refused) {
    Result f = run(c.args, explainer());
    EXPECT_EQ(f.status, 1) << c.err;
    EXPECT_EQ(f.err, lines(c.err));
    EXPECT_EQ(f.out, "") << c.err;
  }
  EXPECT_EQ(read("p.html"), "old");
  EXPECT_FALSE(exists("n.json"));
  EXPECT_EQ(read("work.txt"), "LP1 8108c1a2d5ec87da c0,1,2 c0,1,3 v0\n");

  // Wrong usage.
  for (const auto& [args, wrong] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"ex.txt", "--work"}, "--work needs a value"},
           {{"--work", "a.txt", "--work", "b.txt", "ex.txt"}, "--work is given twice"},
           {{"--work", "work.txt"}, "no INPUT given"}}) {
    Result u = run(args, explainer(), {{"LANG", "en_GB.UTF-8"}});
    EXPECT_EQ(u.status, 2) << wrong;
    EXPECT_EQ(u.err.rfind(lines("lossless-explain: " + wrong + "\n"), 0), 0u) << u.err;
  }
}

// The cells of each table of a page, row by row: each cell as its text,
// with "*" before it when the browser shows it highlighted (class
// "changed"), "<" when it is a left cell of the rows that agree (class
// "left") and "=" when distinguished (class "a"). Then, per table, the
// numbers of the rows marked as agreeing.
struct PageTables {
  std::vector<std::vector<std::string>> cells;
  std::vector<std::vector<std::string>> agreeing;
};

PageTables tables(const std::string& dom) {
  PageTables out;
  for (size_t t = dom.find("<table"); t != std::string::npos; t = dom.find("<table", t + 1)) {
    size_t end = dom.find("</table>", t);
    std::vector<std::string> cells, agreeing;
    for (size_t c = dom.find("<td", t); c < end; c = dom.find("<td", c + 1)) {
      size_t close = dom.find('>', c), stop = dom.find("</td>", c);
      std::string tag = dom.substr(c, close - c), text = dom.substr(close + 1, stop - close - 1);
      if (tag.find("schema") != std::string::npos) continue;
      std::string mark;
      if (tag.find("changed") != std::string::npos) mark += "*";
      if (tag.find("left") != std::string::npos) mark += "<";
      if (tag.find("class=\"a") != std::string::npos) mark += "=";
      cells.push_back(mark + text);
    }
    const std::string row = "<tr class=\"agree\"><th>";
    for (size_t r = dom.find(row, t); r < end; r = dom.find(row, r + 1)) {
      size_t from = r + row.size();
      agreeing.push_back(dom.substr(from, dom.find('<', from) - from));
    }
    out.cells.push_back(cells);
    out.agreeing.push_back(agreeing);
  }
  return out;
}

TEST_F(E2E, ExplainPageInABrowser) {
  std::string browser = envor("LOSSLESS_CHROMIUM", "");
  for (const char* name : {"chromium-headless-shell", "chromium"}) {
    if (!browser.empty()) break;
    for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
      if (fs::exists(fs::path(dir) / name)) {
        browser = (fs::path(dir) / name).string();
        break;
      }
    }
  }
  if (browser.empty()) {
    // Where a browser is promised (CI), its absence is a fault, not a pass.
    if (std::string(envor("LOSSLESS_REQUIRE_CHROMIUM", "")) == "1") {
      FAIL() << "no chromium to render the page, and LOSSLESS_REQUIRE_CHROMIUM=1";
    }
    GTEST_SKIP() << "no chromium to render the page";
  }
  const std::string hostile = "<img src=x onerror=alert(1)>";
  write("in.txt", "W, X\nY, Z\nW, X, Y, " + hostile + "\n\nW -> Z\nY -> Z\n");
  ASSERT_EQ(run({"--html", "page.html", "in.txt"}, explainer()).status, 0);

  std::vector<std::string> argv = {browser, "--headless", "--disable-gpu", "--disable-quic",
                                   "--no-first-run", "--disable-background-networking",
                                   "--disable-component-update", "--disable-sync",
                                   "--user-data-dir=" + (dir_ / "profile").string()};
  // Chromium will not start as root without this; other users keep the
  // sandbox.
  if (geteuid() == 0) argv.push_back("--no-sandbox");
  argv.push_back("--dump-dom");
  argv.push_back("file://" + (dir_ / "page.html").string());
  std::vector<char*> cargv = cstrings(argv);
  fs::path dump = dir_ / "dom.html";
  pid_t pid = fork();
  if (pid == 0) {
    int o = open(dump.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int n = open("/dev/null", O_RDWR);
    if (o < 0 || n < 0) _exit(127);
    dup2(n, 0);
    dup2(o, 1);
    dup2(n, 2);
    alarm(120);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "browser status " << status;
  std::string dom = slurp(dump);
  ASSERT_NE(dom.find("</html>"), std::string::npos) << dom;

  // The hostile name is text: escaped in the page, no img element made.
  EXPECT_EQ(dom.find("<img"), std::string::npos);
  EXPECT_NE(dom.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);

  // Columns in the order the schemas name them: W, X, Y, Z, the hostile
  // name.
  PageTables p = tables(dom);
  const std::vector<std::vector<std::string>>& t = p.cells;
  ASSERT_EQ(t.size(), 4u);  // initial, after each of two steps, final
  EXPECT_EQ(t[0], (std::vector<std::string>{"=a", "=a", "b1", "b1", "b1",   //
                                            "b2", "b2", "=a", "=a", "b2",   //
                                            "=a", "=a", "=a", "b3", "=a"}));
  // The first step, W->Z on rows 1 and 3: their W cells are the left
  // side; b3 becomes b1 in row 3, column Z.
  EXPECT_EQ(p.agreeing[1], (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(t[1], (std::vector<std::string>{"<=a", "=a", "b1", "b1", "b1",   //
                                            "b2", "b2", "=a", "=a", "b2",    //
                                            "<=a", "=a", "=a", "*b1", "=a"}));
  // The second, Y->Z on rows 2 and 3: b1 becomes a in rows 1 and 3.
  EXPECT_EQ(p.agreeing[2], (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(t[2], (std::vector<std::string>{"=a", "=a", "b1", "*=a", "b1",   //
                                            "b2", "b2", "<=a", "=a", "b2",   //
                                            "=a", "=a", "<=a", "*=a", "=a"}));
  EXPECT_EQ(t[3], (std::vector<std::string>{"=a", "=a", "b1", "=a", "b1",   //
                                            "b2", "b2", "=a", "=a", "b2",   //
                                            "=a", "=a", "=a", "=a", "=a"}));
  EXPECT_TRUE(p.agreeing[0].empty() && p.agreeing[3].empty());
  EXPECT_NE(dom.find("<tr class=\"full\"><th>3</th>"), std::string::npos);
  EXPECT_NE(dom.find("<p class=\"legend\">Symbols: a = the distinguished symbol"), std::string::npos);
}

// Installed into a prefix, the tool runs there on the installed example.
TEST_F(E2E, InstallsIntoAPrefix) {
  if (*envor("LOSSLESS_EMULATOR", "")) GTEST_SKIP() << "installs the native build";
  fs::path prefix = dir_ / "prefix";
  Result r = run({"--install", LOSSLESS_BUILD_DIR, "--prefix", prefix.string()}, LOSSLESS_CMAKE);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  fs::path doc = prefix / "share" / "doc" / "lossless";
  EXPECT_EQ(slurp(doc / "README.md"), slurp(fs::path(LOSSLESS_EXAMPLES) / ".." / "README.md"));
  r = run({(doc / "example.txt").string(), "report.txt"}, (prefix / "bin" / "lossless").string());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read("report.txt"), "W,X\nY,Z\nW,X,Y\n\nW->Z\nY->Z\n\n" + LOSSLESS);
  r = run({"--version"}, (prefix / "bin" / "lossless-explain").string());
  EXPECT_EQ(r.out, "lossless-explain " LOSSLESS_VERSION "\n");
}

}  // namespace
