// Files written all or none: what the checks refuse before any file is
// touched, what a finished set leaves (the bytes, the old file's mode,
// through a link the file it names), and that a failure or a signal at any
// point leaves every target as it was and no temporary file.

#include "cli/output_files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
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

// Targets named later, in a second open, are checked against the input
// and every earlier target; one refused ends the whole set, nothing left.
TEST_F(OutputFilesTest, LaterTargetsAreCheckedAgainstTheEarlier) {
  fs::create_symlink("old.txt", dir_ / "link.txt");
  struct Case {
    std::vector<std::string> first, later;
    TargetFolders folders;
    size_t refused;
  } cases[] = {
      {{at("old.txt")}, {at("new.txt"), at("link.txt")}, TargetFolders::existing, 1},
      {{at("new.txt")}, {at("sub/../new.txt")}, TargetFolders::madeifmissing, 0},
      {{at("a.txt")}, {at("b.txt"), at("in.txt")}, TargetFolders::existing, 1},
      // A folder to be made that another target is to be as a file, in
      // either order.
      {{at("made")}, {at("made/x.txt")}, TargetFolders::madeifmissing, 0},
      {{at("a.txt")}, {at("made/deeper/x.txt"), at("made")}, TargetFolders::madeifmissing, 1},
      // No folder is made inside a file or over a link.
      {{at("a.txt")}, {at("old.txt/x.txt")}, TargetFolders::madeifmissing, 0},
      {{at("a.txt")}, {at("dangling/x.txt")}, TargetFolders::madeifmissing, 0},
  };
  fs::create_symlink("nowhere", dir_ / "dangling");
  const std::vector<std::string> before = names();
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& t : c.first) shown += " [" + t + "]";
    shown += " then";
    for (const std::string& t : c.later) shown += " [" + t + "]";
    OutputFiles files;
    ASSERT_EQ(files.open(at("in.txt"), c.first), c.first.size()) << shown;
    files.stream(0) << "first";
    EXPECT_EQ(files.open(at("in.txt"), c.later, c.folders), c.refused) << shown;
    EXPECT_EQ(names(), before) << shown;
    EXPECT_EQ(get("old.txt"), "old") << shown;
  }
}

// A target whose folders are missing is written above them, and they are
// made only by the commit; a set that fails makes none.
TEST_F(OutputFilesTest, MissingFoldersAreMadeByTheCommit) {
  {
    OutputFiles files;
    ASSERT_EQ(files.open(at("in.txt"), {at("old.txt")}), 1u);
    ASSERT_EQ(files.open(at("in.txt"), {at("made/deeper/x.txt"), at("made/y.txt"), at("sub/z.txt")},
                         TargetFolders::madeifmissing),
              3u);
    files.stream(0) << "0";
    files.stream(1) << "1";
    files.stream(2) << "2";
    files.stream(3) << "3";
    EXPECT_FALSE(fs::exists(dir_ / "made"));
    ASSERT_EQ(files.finish(), 4u);
    ASSERT_EQ(files.commit(), 4u);
  }
  EXPECT_EQ(get("old.txt"), "0");
  EXPECT_EQ(get("made/deeper/x.txt"), "1");
  EXPECT_EQ(get("made/y.txt"), "2");
  EXPECT_EQ(get("sub/z.txt"), "3");
  EXPECT_EQ(names(), (std::vector<std::string>{"in.txt", "made", "made/deeper", "made/deeper/x.txt",
                                               "made/y.txt", "old.txt", "sub", "sub/z.txt"}));
  fs::remove_all(dir_ / "made");
  fs::remove(dir_ / "sub/z.txt");
  put("old.txt", "old");
  if (!fs::exists("/dev/full")) return;
  {
    OutputFiles files;
    ASSERT_EQ(files.open(at("in.txt"), {"/dev/full"}), 1u);
    ASSERT_EQ(files.open(at("in.txt"), {at("made/x.txt")}, TargetFolders::madeifmissing), 1u);
    files.stream(0) << std::string(100000, 'y');
    EXPECT_EQ(files.finish(), 0u);
  }
  EXPECT_EQ(names(), UNTOUCHED);
}

// A folder that cannot be made at the commit (a file took its name during
// the run) changes no target: the folders made before it go again.
TEST_F(OutputFilesTest, FolderThatCannotBeMadeChangesNothing) {
  OutputFiles files;
  ASSERT_EQ(files.open(at("in.txt"), {at("old.txt"), at("m/n/x.txt"), at("p/y.txt")},
                       TargetFolders::madeifmissing),
            3u);
  for (size_t k = 0; k < 3; ++k) files.stream(k) << "new";
  put("p", "taken");
  ASSERT_EQ(files.finish(), 3u);
  EXPECT_EQ(files.commit(), 2u);
  EXPECT_EQ(get("old.txt"), "old");
  EXPECT_EQ(names(), (std::vector<std::string>{"in.txt", "old.txt", "p", "sub"}));
}

// A target finished alone closes its file: a set of many targets, each
// finished once written, keeps within a small limit of open files; a
// failure in finish(k) is the set's too.
TEST_F(OutputFilesTest, TargetsFinishedOneByOneKeepFewFilesOpen) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit = {32, 32};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(10);
    OutputFiles files;
    for (size_t k = 0; k < 200; ++k) {
      std::string name = at("sub/f" + std::to_string(k) + ".txt");
      if (files.open(at("in.txt"), {name}) != 1) _exit(11);
      files.stream(k) << k;
      if (!files.finish(k)) _exit(12);
    }
    if (files.finish() != 200 || files.commit() != 200) _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(get("sub/f0.txt"), "0");
  EXPECT_EQ(get("sub/f199.txt"), "199");
  if (!fs::exists("/dev/full")) return;
  OutputFiles files;
  ASSERT_EQ(files.open(at("in.txt"), {at("old.txt"), "/dev/full", at("new.txt")}), 3u);
  files.stream(1) << std::string(100000, 'y');
  EXPECT_FALSE(files.finish(1));
  EXPECT_EQ(files.finish(), 1u);
}

// Temporary files of targets added later are removed by a signal too.
TEST_F(OutputFilesTest, SignalRemovesTheTemporaryFilesOfLaterTargets) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OutputFiles files;
    if (files.open(at("in.txt"), {at("old.txt")}) != 1) _exit(10);
    for (int k = 0; k < 3; ++k) {
      std::string name = at("made/f" + std::to_string(k) + ".txt");
      if (files.open(at("in.txt"), {name, name + ".more"}, TargetFolders::madeifmissing) != 2) {
        _exit(11);
      }
    }
    files.stream(6) << "partial";
    if (!files.finish(6)) _exit(12);
    raise(SIGTERM);
    _exit(13);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(names(), UNTOUCHED);
}

}  // namespace
}  // namespace lossless
