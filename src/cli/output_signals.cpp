// The handler of the signals that end the process while output files are
// written, the state it reads, and the dispositions it replaces.

#include "cli/output_signals.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace lossless {

// Slots made together: their count and paths are set before the run is
// linked in, and stay until the watch ends.
struct EndingSlotRun {
  explicit EndingSlotRun(size_t size)
      : paths(std::make_unique<std::atomic<const char*>[]>(size)), count(size) {
    for (size_t k = 0; k < count; ++k) paths[k].store(nullptr);
  }

  std::unique_ptr<std::atomic<const char*>[]> paths;
  const size_t count;
  std::atomic<EndingSlotRun*> next{nullptr};
};

namespace {

#ifdef _WIN32

// While the renames run, Ctrl+C and Ctrl+Break wait: the run ends whole.
BOOL WINAPI holdctrl(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT; }

#else

// The one state a signal's handler shares with the rest of the program:
// the first run of slots of the watch that lives, published before any is
// marked and withdrawn before the runs are freed. The handler only reads
// the runs and calls unlink, which is async-signal-safe; the atomics are
// lock-free, so reading them is too.
std::atomic<EndingSlotRun*> watchedruns{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "a handler reads the slots");
static_assert(std::atomic<EndingSlotRun*>::is_always_lock_free, "a handler reads the runs");

// The signals whose default is to end the process and that come from
// outside it (a user, a terminal, a pipe, a limit), and abort, by which
// an uncaught failure ends it.
const int ENDINGSIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM, SIGUSR1,
                             SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGABRT};
constexpr size_t ENDINGSIGNALCOUNT = sizeof ENDINGSIGNALS / sizeof ENDINGSIGNALS[0];

void removemarked(int signal) {
  int saved = errno;
  for (EndingSlotRun* run = watchedruns.load(); run; run = run->next.load()) {
    for (size_t k = 0; k < run->count; ++k) {
      if (const char* path = run->paths[k].load()) unlink(path);
    }
  }
  errno = saved;
  // Installed with SA_RESETHAND, and blocked while it runs: raised again,
  // the signal takes its default action once the handler returns.
  raise(signal);
}

#endif

}  // namespace

// What the watch replaced.
struct EndingSignalsBefore {
#ifndef _WIN32
  struct sigaction actions[ENDINGSIGNALCOUNT] = {};
  bool replaced[ENDINGSIGNALCOUNT] = {};
  sigset_t mask;
#endif
};

EndingSignalWatch::EndingSignalWatch(size_t count)
    : before_(std::make_unique<EndingSignalsBefore>()) {
  grow(count);
#ifndef _WIN32
  watchedruns.store(runs_.front().get());
  struct sigaction action = {};
  action.sa_handler = removemarked;
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigfillset(&action.sa_mask);
  for (size_t k = 0; k < ENDINGSIGNALCOUNT; ++k) {
    struct sigaction& before = before_->actions[k];
    if (sigaction(ENDINGSIGNALS[k], nullptr, &before) != 0) continue;
    // An ignored signal stays ignored (nohup, a job in the background).
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) continue;
    before_->replaced[k] = sigaction(ENDINGSIGNALS[k], &action, nullptr) == 0;
  }
#endif
}

EndingSignalWatch::~EndingSignalWatch() {
#ifndef _WIN32
  for (size_t k = 0; k < ENDINGSIGNALCOUNT; ++k) {
    if (before_->replaced[k]) sigaction(ENDINGSIGNALS[k], &before_->actions[k], nullptr);
  }
  watchedruns.store(nullptr);
#endif
}

void EndingSignalWatch::grow(size_t count) {
  auto run = std::make_unique<EndingSlotRun>(count);
  for (size_t k = 0; k < count; ++k) slots_.push_back(&run->paths[k]);
  // Linked once whole: a handler that runs before sees the slots there
  // were, one that runs after sees these too.
  if (!runs_.empty()) runs_.back()->next.store(run.get());
  runs_.push_back(std::move(run));
}

void EndingSignalWatch::mark(size_t k, const char* path) { slots_[k]->store(path); }

void EndingSignalWatch::unmark(size_t k) { slots_[k]->store(nullptr); }

void EndingSignalWatch::hold() {
#ifdef _WIN32
  SetConsoleCtrlHandler(holdctrl, TRUE);
#else
  sigset_t ending;
  sigemptyset(&ending);
  for (int s : ENDINGSIGNALS) sigaddset(&ending, s);
  sigprocmask(SIG_BLOCK, &ending, &before_->mask);
#endif
}

void EndingSignalWatch::release() {
#ifdef _WIN32
  SetConsoleCtrlHandler(holdctrl, FALSE);
#else
  sigprocmask(SIG_SETMASK, &before_->mask, nullptr);
#endif
}

}  // namespace lossless
