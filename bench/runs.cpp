// Running the built programs on an input, timed, with the peak memory of
// the process, as the benchmark compares them.

#include "runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Writes an input to a temporary directory, runs a built program on it as a child process, and
// returns time, peak memory and outcome. runbinary and runexplainwatched share one launcher with a
// time limit; runexplain has its own polling loop without one, since it also measures several
// output files. Each reads what it needs from the directory before removing it. The directory name
// holds this process's id and a prefix per function, so two benchmarks can run at once, but calls
// of one function within a process must follow one another.
extern char** environ;

namespace lossless {

namespace fs = std::filesystem;

double seconds(const std::function<void()>& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
  return d.count();
}

namespace {

// Runs args (the program first), standard input /dev/null and standard
// output to outpath, for at most limit seconds (0: no limit): wall and
// cpu time, peak memory, and whether it exited with 0 in time; verdict
// says why not.
Run spawnwatched(const std::vector<std::string>& args, const std::string& outpath,
                 unsigned limit) {
  Run r;
  // The time covers the spawn and the polling too, so a child that ends during a sleep is noticed
  // about a millisecond late.
  r.wall = seconds([&] {
    // The peak memory is read from /proc while the child runs: the rusage
    // of a child spawned from this large process counts this one's pages.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outpath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    // The pointers borrow from args, which must outlive the spawn; the list has to end in a null
    // pointer.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      r.verdict = "could not start";
      return;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage use;
    auto start = std::chrono::steady_clock::now();
    bool killed = false;
    std::string statm = "/proc/" + std::to_string(pid) + "/status";
    long peak = 0;
    // With WNOHANG, 0 means the child is still running; once it has ended, the same call reaps it
    // and fills status and use.
    while (wait4(pid, &status, WNOHANG, &use) == 0) {
      std::ifstream st(statm);
      for (std::string line; std::getline(st, line);) {
        // The kernel's high-water mark in kB: "VmHWM: 2048 kB" gives 2048 * 1024 = 2097152 bytes.
        // As it never falls while the program runs, sampling loses just the growth after the last
        // read; a child gone before the first read leaves 0.
        if (line.compare(0, 6, "VmHWM:") == 0) {
          peak = std::max(peak, std::atol(line.c_str() + 6) * 1024L);
        }
      }
      if (limit && std::chrono::steady_clock::now() - start > std::chrono::seconds(limit)) {
        kill(pid, SIGKILL);
        // This wait blocks until the killed child is reaped, and fills use, so a stopped run still
        // reports its cpu time.
        wait4(pid, &status, 0, &use);
        killed = true;
        break;
      }
      usleep(1000);
    }
    r.peak = peak;
    r.cpu = use.ru_utime.tv_sec + use.ru_utime.tv_usec / 1e6 +
            use.ru_stime.tv_sec + use.ru_stime.tv_usec / 1e6;
    r.ok = !killed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (killed) {
      // The benchmark recognises a run stopped at its limit by the prefix "not done", so the two
      // must change together.
      r.verdict = "not done in " + std::to_string(limit) + " s";
    } else if (!r.ok) {
      // This is the raw wait status, not the exit code: on Linux, exit code 1 shows as 256, death
      // by signal 9 as 9.
      r.verdict = "failed, status " + std::to_string(status);
    }
  });
  return r;
}

}  // namespace

Run runbinary(const std::string& binary, const std::string& text, unsigned limit) {
  fs::path dir = fs::temp_directory_path() / ("lossless-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path in = dir / "in.txt", out = dir / "out.txt";
  { std::ofstream(in, std::ios::binary) << text; }
  // The input stream was a temporary, closed at the end of its statement, so the file is complete
  // before the child starts.
  Run r = spawnwatched({binary, in.string(), out.string()}, "/dev/null", limit);
  if (r.ok) {
    std::ifstream report(out, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    // The word is 7 + 1 + 7 = 15 bytes, its accented letter the single byte E9, and must end the
    // report with no newline after it. The size test comes first because size() - 15 would wrap
    // round on a shorter report.
    r.verdict = all.size() >= 15 && all.compare(all.size() - 15, 15, "vesztes\xE9gmentes") == 0
                    ? "lossless"
                    : "lossy";
  }
  fs::remove_all(dir);
  return r;
}

Explained runexplain(const std::string& binary, const std::string& input, bool latex) {
  Explained e;
  fs::path dir = fs::temp_directory_path() / ("lossless-bench-x-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path in = dir / "in.txt", out = dir / "out.txt", page = dir / "page.html",
           json = dir / "result.json", tex = dir / "result.tex";
  { std::ofstream(in, std::ios::binary) << input; }
  std::string inpath = in.string(), pagepath = page.string(), outpath = out.string(),
              jsonpath = json.string(), texpath = tex.string();
  // Arrays rather than literals, since the argument list takes pointers to non-const char.
  char html[] = "--html", document[] = "--json", latexflag[] = "--latex";
  std::vector<char*> args = {const_cast<char*>(binary.c_str()), html,
                             const_cast<char*>(pagepath.c_str()), document,
                             const_cast<char*>(jsonpath.c_str())};
  if (latex) {
    args.push_back(latexflag);
    args.push_back(const_cast<char*>(texpath.c_str()));
  }
  args.push_back(const_cast<char*>(inpath.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  e.wall = seconds([&] {
    pid_t pid;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, args.data(), environ) != 0) return;
    // The peak from /proc while the child runs, as runbinary reads it.
    int status = 0;
    std::string statm = "/proc/" + std::to_string(pid) + "/status";
    while (waitpid(pid, &status, WNOHANG) == 0) {
      std::ifstream st(statm);
      for (std::string line; std::getline(st, line);) {
        if (line.compare(0, 6, "VmHWM:") == 0) {
          e.peak = std::max(e.peak, std::atol(line.c_str() + 6) * 1024L);
        }
      }
      usleep(1000);
    }
    e.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  });
  posix_spawn_file_actions_destroy(&actions);
  // With an error code, file_size does not throw on an output that a failed run never wrote, and
  // the directory is still removed.
  std::error_code ec;
  e.text = fs::file_size(out, ec);
  e.page = fs::file_size(page, ec);
  e.json = fs::file_size(json, ec);
  if (latex) e.latex = fs::file_size(tex, ec);
  fs::remove_all(dir);
  return e;
}

Run runexplainwatched(const std::string& binary, const std::string& input,
                      const std::vector<std::string>& options, unsigned limit) {
  fs::path dir = fs::temp_directory_path() / ("lossless-bench-w-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path in = dir / "in.txt", out = dir / "out.txt";
  { std::ofstream(in, std::ios::binary) << input; }
  std::vector<std::string> args = {binary};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(in.string());
  Run r = spawnwatched(args, out.string(), limit);
  // No report is read here, so success gets a plain word; otherwise the launcher's reason stands.
  if (r.ok) r.verdict = "done";
  fs::remove_all(dir);
  return r;
}

std::string explainer(const std::string& binary) {
  // "build/lossless" gives "build/lossless-explain"; a bare "lossless" has an empty parent, so the
  // current directory is searched. An empty result tells callers to skip the explanation.
  fs::path p = fs::path(binary).parent_path() / "lossless-explain";
  return fs::exists(p) ? p.string() : "";
}

}  // namespace lossless
