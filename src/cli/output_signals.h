// The signals that end a program while its output files are written: the
// temporary files are removed first. The one state a signal's handler
// shares with the program is kept here.

#ifndef LOSSLESS_CLI_OUTPUT_SIGNALS_H_
#define LOSSLESS_CLI_OUTPUT_SIGNALS_H_

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace lossless {

struct EndingSignalsBefore;
struct EndingSlotRun;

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

  // Adds count slots, none marked, after those there are, which keep
  // their indexes and marks; a signal meanwhile finds every mark.
  void grow(size_t count);

  // Marks slot k with path, which must stay as it is until unmarked: mark
  // it once the file exists, unmark it once the file is gone or renamed.
  void mark(size_t k, const char* path);
  void unmark(size_t k);

  // Between hold and release, a signal waits; released, it takes effect.
  void hold();
  void release();

 private:
  // The slots in runs that never move, the first one the handler's, each
  // linked to the next once that is ready: a slot's place stays valid
  // while the handler reads it, however many are added.
  std::vector<std::unique_ptr<EndingSlotRun>> runs_;
  std::vector<std::atomic<const char*>*> slots_;  // slot k, in whichever run
  std::unique_ptr<EndingSignalsBefore> before_;
};

}  // namespace lossless

#endif  // LOSSLESS_CLI_OUTPUT_SIGNALS_H_
