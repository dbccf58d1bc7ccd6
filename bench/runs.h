// Running the built programs on an input, timed, with the peak memory of
// the process, as the benchmark compares them.

#ifndef LOSSLESS_BENCH_RUNS_H_
#define LOSSLESS_BENCH_RUNS_H_

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace lossless {

// The wall time of f, in seconds.
double seconds(const std::function<void()>& f);

struct Run {
  double wall = 0;  // seconds
  double cpu = 0;   // user and system seconds of the process
  long peak = 0;    // bytes
  bool ok = false;  // exited with status 0 within the limit
  // "lossless" or "lossy" when ok, else why not: "not done in N s",
  // "failed, status N" or "could not start".
  std::string verdict;
};

// Runs `binary INPUT REPORT` on text, files in a temporary directory,
// standard input /dev/null, for at most limit seconds (0: no limit).
Run runbinary(const std::string& binary, const std::string& text, unsigned limit = 0);

// lossless-explain --html PAGE --json FILE INPUT, every section, standard
// output to a file: its time, its peak memory, and the sizes of its text,
// page and JSON; with latex, --latex FILE too, and its size.
struct Explained {
  double wall = 0;
  long peak = 0;  // bytes
  size_t text = 0, page = 0, json = 0, latex = 0;
  bool ok = false;
};

Explained runexplain(const std::string& binary, const std::string& input, bool latex = false);

// lossless-explain with options, then INPUT, standard output to a file,
// for at most limit seconds: its time and peak memory as runbinary gives
// them, the verdict "done" when it exited with 0.
Run runexplainwatched(const std::string& binary, const std::string& input,
                      const std::vector<std::string>& options, unsigned limit);

// The explanation's program beside binary, or "".
std::string explainer(const std::string& binary);

}  // namespace lossless

#endif  // LOSSLESS_BENCH_RUNS_H_
