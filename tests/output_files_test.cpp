// Files written all or none: what the checks refuse before any file is
// touched, what a finished set leaves (the bytes, the old file's mode,
// through a link the file it names), and that a failure or a signal at any
// point leaves every target as it was and no temporary file.

#include "cli/output_files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lossless {
namespace {

namespace fs = std::filesystem;

class OutputFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "lossless-out-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    fs::create_directory(dir_ / "sub");
    put("in.txt", "A,B\n");
    put("old.txt", "old");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Every name in the folder and in sub/, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      all.push_back(e.path().lexically_relative(dir_).string());
    }
    std::sort(all.begin(), all.end());
    return all;
  }

  fs::path dir_;
};

const std::vector<std::string> UNTOUCHED = {"in.txt", "old.txt", "sub"};

// Each refused target is reported by its index, with nothing made for any
// and every file as it was.
TEST_F(OutputFilesTest, RefusesBeforeTouchingAnyFile) {
  fs::create_symlink("old.txt", dir_ / "link.txt");
  fs::create_hard_link(dir_ / "old.txt", dir_ / "hard.txt");
  fs::create_symlink("loop.txt", dir_ / "loop.txt");
  fs::create_symlink("nodir/x.txt", dir_ / "dangling.txt");
  struct Case {
    std::vector<std::string> targets;
    size_t refused;
  } cases[] = {
      {{at("old.txt"), at("old.txt")}, 1},
      {{at("old.txt"), at("sub/../old.txt")}, 1},
      {{at("old.txt"), at("link.txt")}, 1},
      {{at("link.txt"), at("hard.txt")}, 1},
      {{at("new.txt"), at("./new.txt")}, 1},
      {{at("new.txt"), at("sub/../new.txt")}, 1},
      {{at("x.txt"), at("in.txt")}, 1},
      {{at("new.txt"), at("nodir/x.txt")}, 1},
      {{at("sub"), at("new.txt")}, 0},
      {{at("in.txt/x.txt")}, 0},
      {{""}, 0},
      {{at("loop.txt")}, 0},
      {{at("dangling.txt")}, 0},
  };
  const std::vector<std::string> before = names();
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& t : c.targets) shown += " [" + t + "]";
    OutputFiles files;
    EXPECT_EQ(files.open(at("in.txt"), c.targets), c.refused) << shown;
    EXPECT_EQ(names(), before) << shown;
    EXPECT_EQ(get("old.txt"), "old") << shown;
    EXPECT_EQ(get("in.txt"), "A,B\n") << shown;
  }
}

TEST_F(OutputFilesTest, CommitReplacesEveryTargetWhole) {
  fs::permissions(dir_ / "old.txt", fs::perms(0640));
  put("sub/real.txt", "real");
  fs::permissions(dir_ / "sub/real.txt", fs::perms(0604));
  fs::create_symlink("sub/real.txt", dir_ / "link.txt");
  OutputFiles files;
  ASSERT_EQ(files.open(at("in.txt"), {at("old.txt"), at("new.txt"), at("link.txt")}), 3u);
  std::string large(300000, 'x');
  files.stream(0) << "first " << large;
  files.stream(1) << "second";
  files.stream(2) << "third";
  // While written, the targets are as they were, and each temporary file
  // is beside the file it replaces.
  EXPECT_EQ(get("old.txt"), "old");
  EXPECT_FALSE(fs::exists(dir_ / "new.txt"));
  EXPECT_EQ(get("sub/real.txt"), "real");
  EXPECT_EQ(names().size(), UNTOUCHED.size() + 2 + 3);
  EXPECT_EQ(fs::status(dir_ / "old.txt").permissions(), fs::perms(0640));
  ASSERT_EQ(files.finish(), 3u);
  ASSERT_EQ(files.commit(), 3u);
  EXPECT_EQ(get("old.txt"), "first " + large);
  EXPECT_EQ(get("new.txt"), "second");
  EXPECT_EQ(get("sub/real.txt"), "third");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(fs::status(dir_ / "old.txt").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status(dir_ / "sub/real.txt").permissions(), fs::perms(0604));
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(fs::status(dir_ / "new.txt").permissions(), fs::perms(0666 & ~mask));
  EXPECT_EQ(names(), (std::vector<std::string>{"in.txt", "link.txt", "new.txt", "old.txt", "sub",
                                               "sub/real.txt"}));
}

// A link that names no file yet makes the file it names.
TEST_F(OutputFilesTest, DanglingLinkMakesTheFileItNames) {
  fs::create_symlink("sub/made.txt", dir_ / "dangling.txt");
  OutputFiles files;
  ASSERT_EQ(files.open(at("in.txt"), {at("dangling.txt")}), 1u);
  files.stream(0) << "made";
  ASSERT_EQ(files.finish(), 1u);
  ASSERT_EQ(files.commit(), 1u);
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.txt"));
  EXPECT_EQ(get("sub/made.txt"), "made");
}

// A set that ends unfinished, or whose finish failed, changes nothing.
TEST_F(OutputFilesTest, AbandonedSetChangesNothing) {
  {
    OutputFiles files;
    ASSERT_EQ(files.open(at("in.txt"), {at("old.txt"), at("new.txt")}), 2u);
    files.stream(0) << "partial";
    files.stream(1) << "partial";
    EXPECT_EQ(files.finish(), 2u);
  }
  EXPECT_EQ(names(), UNTOUCHED);
  EXPECT_EQ(get("old.txt"), "old");
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  {
    OutputFiles files;
    ASSERT_EQ(files.open(at("in.txt"), {at("old.txt"), "/dev/full", at("new.txt")}), 3u);
    for (size_t k = 0; k < 3; ++k) files.stream(k) << std::string(100000, 'y');
    EXPECT_EQ(files.finish(), 1u);
  }
  EXPECT_EQ(names(), UNTOUCHED);
  EXPECT_EQ(get("old.txt"), "old");
}

// A device may be named twice and is written as it is.
TEST_F(OutputFilesTest, DeviceIsWrittenDirectly) {
  OutputFiles files;
  ASSERT_EQ(files.open(at("in.txt"), {"/dev/null", "/dev/null", at("old.txt")}), 3u);
  files.stream(0) << "gone";
  ASSERT_EQ(files.finish(), 3u);
  ASSERT_EQ(files.commit(), 3u);
  EXPECT_EQ(names(), UNTOUCHED);
  EXPECT_EQ(get("old.txt"), "");
}

// A rename that fails (the folder changed during the run) is reported by
// its index; the targets after it keep their bytes, no temporary file is
// left.
TEST_F(OutputFilesTest, FailedRenameIsReported) {
  OutputFiles files;
  ASSERT_EQ(files.open(at("in.txt"), {at("a.txt"), at("b.txt"), at("old.txt")}), 3u);
  for (size_t k = 0; k < 3; ++k) files.stream(k) << "new";
  fs::create_directories(dir_ / "b.txt" / "inside");
  ASSERT_EQ(files.finish(), 3u);
  EXPECT_EQ(files.commit(), 1u);
  EXPECT_EQ(get("a.txt"), "new");
  EXPECT_EQ(get("old.txt"), "old");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "b.txt", "b.txt/inside", "in.txt",
                                               "old.txt", "sub"}));
}

// A signal that ends the process while the files are written removes the
// temporary files first and still ends it.
TEST_F(OutputFilesTest, SignalRemovesTheTemporaryFiles) {
  for (int signal : {SIGINT, SIGTERM}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      OutputFiles files;
      if (files.open(at("in.txt"), {at("old.txt"), at("new.txt")}) != 2) _exit(10);
      files.stream(0) << std::string(100000, 'z');
      files.stream(1) << "partial";
      raise(signal);
      _exit(11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << signal;
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
    }
    EXPECT_EQ(names(), UNTOUCHED) << signal;
    EXPECT_EQ(get("old.txt"), "old") << signal;
  }
}

}  // namespace
}  // namespace lossless
