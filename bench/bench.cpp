// Times the tool on generated inputs far larger than a textbook's.
//
//   lossless_bench [--quick] [LOSSLESS_BINARY]
//
// Each case prints its time; the chain and the mid-size wide case also
// time the same phases with the plain pairwise chase and the cell-by-cell
// tableau of the tests, and print the ratio. With a binary, the large cases
// are also run through it (files in a temporary directory), with its peak
// memory.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chase.h"
#include "input.h"
#include "model.h"
#include "report.h"
#include "tableau.h"

namespace fs = std::filesystem;
using namespace lossless;

namespace {

double seconds(const std::function<void()>& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
  return d.count();
}

struct Outcome {
  bool lossless = false;
  size_t passes = 0;
};

// The phases of a run, in memory: read, echo, build, chase, test, verdict.
Outcome tool(const std::string& text, bool model) {
  std::istringstream in(text);
  std::ostringstream out;
  Input input = readinput(in);
  echoinput(out, input.decomposition, input.dependencies);
  Tableau t = model ? modeltableau(input.decomposition, input.attributes)
                    : buildtableau(input.decomposition, input.attributes);
  Outcome o;
  o.passes = model ? modelchase(t, input.attributes, input.dependencies)
                   : chase(t, input.attributes, input.dependencies);
  o.lossless = islossless(t);
  writeverdict(out, o.lossless);
  return o;
}

std::string name(size_t k) { return "A" + std::to_string(k); }

// Schema i holds attributes i and i + 1; dependency k->k+1 for k from
// deps - 1 down to 0, so each pass carries the chase one step further.
std::string chain(size_t schemas, size_t deps) {
  std::string s;
  for (size_t i = 0; i < schemas; ++i) s += name(i) + "," + name(i + 1) + "\n";
  s += "\n";
  for (size_t k = deps; k-- > 0;) s += name(k) + "->" + name(k + 1) + "\n";
  return s;
}

// Random schemas of 2 to maxnames attributes out of attrs, random
// dependencies with one or two left and one to three right names; then a
// reversed chain of chainlen dependencies, which needs that many passes.
std::string wide(size_t schemas, size_t attrs, size_t deps, size_t maxnames,
                 size_t chainlen, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s;
  for (size_t i = 0; i < schemas; ++i) {
    size_t k = 2 + rng() % (maxnames - 1);
    for (size_t j = 0; j < k; ++j) s += (j ? "," : "") + name(rng() % attrs);
    s += "\n";
  }
  s += "\n";
  for (size_t d = 0; d < deps; ++d) {
    size_t l = 1 + rng() % 2, r = 1 + rng() % 3;
    for (size_t j = 0; j < l; ++j) s += (j ? "," : "") + name(rng() % attrs);
    s += "->";
    for (size_t j = 0; j < r; ++j) s += (j ? "," : "") + name(rng() % attrs);
    s += "\n";
  }
  for (size_t k = chainlen; k-- > 0;) s += name(k) + "->" + name(k + 1) + "\n";
  return s;
}

// One schema line of distinct names in random order, all of eight bytes,
// so that twice the names make a line of exactly twice the length.
std::string longline(size_t names) {
  std::vector<size_t> order(names);
  for (size_t i = 0; i < names; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(4));
  std::string s;
  s.reserve(names * 9);
  char buf[16];
  for (size_t i = 0; i < names; ++i) {
    std::snprintf(buf, sizeof buf, "A%07zu", order[i]);
    s += (i ? "," : "") + std::string(buf);
  }
  s += "\n\nA0000000->A0000001\n";
  return s;
}

struct Run {
  double wall = 0;  // seconds
  double cpu = 0;   // user and system seconds of the process
  long peak = 0;    // bytes
};

// Runs the binary on text, files in a temporary directory.
Run runbinary(const std::string& binary, const std::string& text) {
  fs::path dir = fs::temp_directory_path() / ("lossless-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path in = dir / "in.txt", out = dir / "out.txt";
  { std::ofstream(in, std::ios::binary) << text; }
  Run r;
  r.wall = seconds([&] {
    pid_t pid = fork();
    if (pid == 0) {
      if (!freopen("/dev/null", "r", stdin)) _exit(127);
      execl(binary.c_str(), binary.c_str(), in.c_str(), out.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status;
    rusage use;
    wait4(pid, &status, 0, &use);
    r.peak = use.ru_maxrss * 1024L;
    r.cpu = use.ru_utime.tv_sec + use.ru_utime.tv_usec / 1e6 +
            use.ru_stime.tv_sec + use.ru_stime.tv_usec / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::printf("  binary failed, status %d\n", status);
    }
  });
  fs::remove_all(dir);
  return r;
}

void compare(const char* what, const std::string& text) {
  Outcome fast, slow;
  double tf = seconds([&] { fast = tool(text, false); });
  double ts = seconds([&] { slow = tool(text, true); });
  std::printf("%-44s fast %9.4f s  pairwise %9.4f s  ratio %8.0f  passes %zu/%zu  %s\n",
              what, tf, ts, ts / tf, fast.passes, slow.passes,
              fast.lossless == slow.lossless && fast.passes == slow.passes
                  ? "same"
                  : "DIFFERENT");
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  std::string binary;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--quick") quick = true;
    else binary = argv[i];
  }

  compare("chain: 200 schemas, 100 reversed deps", chain(200, 100));
  compare("wide: 200 schemas, 100 attrs, 300 deps", wide(200, 100, 300, 12, 0, 1));
  compare("wide: 200 schemas, 100 attrs, 300 deps+chain", wide(200, 100, 280, 12, 20, 2));

  size_t base = quick ? 250000 : 1000000;
  double wall[2] = {1e9, 1e9}, cpu[2] = {1e9, 1e9};
  for (int k = 0; k < 2; ++k) {
    size_t names = base << k;
    std::string text = longline(names);
    // Best of five, since a single run of a fraction of a second is noisy;
    // through the binary when there is one, so that the whole tool counts.
    for (int run = 0; run < 5; ++run) {
      Run r;
      if (binary.empty()) {
        r.wall = r.cpu = seconds([&] { tool(text, false); });
      } else {
        r = runbinary(binary, text);
      }
      wall[k] = std::min(wall[k], r.wall);
      cpu[k] = std::min(cpu[k], r.cpu);
    }
    std::printf("%-44s %9.4f s  cpu %9.4f s%s\n",
                ("one line of " + std::to_string(names) + " names").c_str(),
                wall[k], cpu[k], binary.empty() ? "" : " (binary)");
  }
  std::printf("%-44s %9.2f      cpu %9.2f\n", "long line: doubled length, time ratio",
              wall[1] / wall[0], cpu[1] / cpu[0]);

  size_t rows = quick ? 20000 : 200000;
  for (size_t chainlen : {0, 20}) {
    std::string text = wide(rows, 200, 200 - chainlen, 12, chainlen, 3);
    Outcome o;
    double t = seconds([&] { o = tool(text, false); });
    std::string what = std::to_string(rows) + " schemas, 200 attrs, 200 deps" +
                       (chainlen ? " incl. chain" : "");
    std::printf("%-44s %9.4f s  passes %zu  %s\n", what.c_str(), t, o.passes,
                o.lossless ? "lossless" : "lossy");
    if (!binary.empty()) {
      Run r = runbinary(binary, text);
      double tableau = rows * 200.0 * 4;
      std::printf("%-44s %9.4f s  peak %.0f MB = %.2f x (tableau %.0f MB + input %.0f MB)\n",
                  "  the binary", r.wall, r.peak / 1e6, r.peak / (tableau + text.size()),
                  tableau / 1e6, text.size() / 1e6);
    }
  }
  return 0;
}
