// The signals that end a program while its files are written: each marked
// file is removed and the process still ends by the signal; an unmarked
// file stays, an ignored signal stays ignored, a held one waits, and once
// the watch ends the signals are as they were.

#include "cli/output_signals.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace lossless {
namespace {

namespace fs = std::filesystem;

class EndingSignalWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "lossless-signals-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    marked_ = (dir_ / "marked").string();
    kept_ = (dir_ / "kept").string();
    unmarked_ = (dir_ / "unmarked").string();
    for (const std::string& f : {marked_, kept_, unmarked_}) std::ofstream(f) << "x";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs body in a child process and gives its wait status.
  template <typename Body>
  int inchild(Body body) {
    pid_t child = fork();
    if (child == 0) {
      body();
      _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
  }

  fs::path dir_;
  std::string marked_, kept_, unmarked_;
};

TEST_F(EndingSignalWatchTest, SignalRemovesTheMarkedFiles) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ, SIGABRT}) {
    std::ofstream(marked_) << "x";
    std::ofstream(kept_) << "x";
    int status = inchild([&] {
      EndingSignalWatch watch(3);
      watch.mark(0, marked_.c_str());
      watch.mark(2, kept_.c_str());
      watch.mark(1, unmarked_.c_str());
      watch.unmark(1);
      raise(signal);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << " " << status;
    EXPECT_FALSE(fs::exists(marked_)) << signal;
    EXPECT_FALSE(fs::exists(kept_)) << signal;
    EXPECT_TRUE(fs::exists(unmarked_)) << signal;
  }
}

// Slots added to a watch that lives are watched as the first: a signal
// removes every file marked, in any of them.
TEST_F(EndingSignalWatchTest, GrownWatchRemovesEveryMarkedFile) {
  int status = inchild([&] {
    EndingSignalWatch watch(1);
    watch.mark(0, marked_.c_str());
    watch.grow(2);
    watch.mark(2, kept_.c_str());
    watch.grow(1000);
    watch.mark(1001, unmarked_.c_str());
    watch.unmark(1001);
    raise(SIGINT);
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_FALSE(fs::exists(marked_));
  EXPECT_FALSE(fs::exists(kept_));
  EXPECT_TRUE(fs::exists(unmarked_));
}

TEST_F(EndingSignalWatchTest, IgnoredSignalStaysIgnored) {
  int status = inchild([&] {
    signal(SIGHUP, SIG_IGN);
    EndingSignalWatch watch(1);
    watch.mark(0, marked_.c_str());
    raise(SIGHUP);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(fs::exists(marked_));
}

// Held, a signal waits; released, it removes what is marked then.
TEST_F(EndingSignalWatchTest, HeldSignalWaitsForTheRelease) {
  int status = inchild([&] {
    EndingSignalWatch watch(2);
    watch.mark(0, marked_.c_str());
    watch.mark(1, kept_.c_str());
    watch.hold();
    raise(SIGTERM);
    if (!fs::exists(marked_)) _exit(3);
    watch.unmark(1);
    watch.release();
    _exit(4);
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_FALSE(fs::exists(marked_));
  EXPECT_TRUE(fs::exists(kept_));
}

TEST_F(EndingSignalWatchTest, EndedWatchLeavesTheSignalsAsTheyWere) {
  int status = inchild([&] {
    {
      EndingSignalWatch watch(1);
      watch.mark(0, marked_.c_str());
    }
    raise(SIGTERM);
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(fs::exists(marked_));
}

}  // namespace
}  // namespace lossless
