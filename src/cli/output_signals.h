// The signals that end a program while its output files are written: the
// temporary files are removed first. The one state a signal's handler
// shares with the program is kept here.

#ifndef LOSSLESS_CLI_OUTPUT_SIGNALS_H_
#define LOSSLESS_CLI_OUTPUT_SIGNALS_H_

#include <atomic>
#include <cstddef>
#include <memory>

namespace lossless {

struct EndingSignalsBefore;

// While it lives, a signal whose default ends the process (SIGINT,
// SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ, SIGABRT and the like; not one that
// is ignored, which stays ignored) removes the file of each marked slot,
// then ends the process as it would have. One watch at a time in a
// process. On Windows it watches nothing, since the program marks each
// temporary file to go when the process ends, however it ends; but it
// holds Ctrl+C and Ctrl+Break as it holds the signals.
class EndingSignalWatch {
 public:
  // count slots, none marked.
  explicit EndingSignalWatch(size_t count);
  // The signals as they were before.
  ~EndingSignalWatch();
  EndingSignalWatch(const EndingSignalWatch&) = delete;
  EndingSignalWatch& operator=(const EndingSignalWatch&) = delete;

  // Marks slot k with path, which must stay as it is until unmarked: mark
  // it once the file exists, unmark it once the file is gone or renamed.
  void mark(size_t k, const char* path);
  void unmark(size_t k);

  // Between hold and release, a signal waits; released, it takes effect.
  void hold();
  void release();

 private:
  std::unique_ptr<std::atomic<const char*>[]> slots_;
  std::unique_ptr<EndingSignalsBefore> before_;
};

}  // namespace lossless

#endif  // LOSSLESS_CLI_OUTPUT_SIGNALS_H_
