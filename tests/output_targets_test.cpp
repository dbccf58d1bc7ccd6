// What an output's path is found to name before any file is touched: the
// form it is written in, the file through the links, the folder its
// temporary file goes in and the folders to be made under it; and which
// two targets clash.

#include "cli/output_targets.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/file_sink.h"

namespace lossless {
namespace {

namespace fs = std::filesystem;

class OutputTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "lossless-targets-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = fs::canonical(tmpl);
    std::ofstream(dir_ / "old.txt") << "old";
    fs::create_symlink("sub/real.txt", dir_ / "link.txt");
    fs::create_directory(dir_ / "sub");
    std::ofstream(dir_ / "sub/real.txt") << "real";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The target examined, which must be usable; a device is opened into
  // sink.
  OutputTarget examined(const fs::path& path, TargetFolders folders, FileSink& sink) {
    OutputTarget target;
    target.given = path.string();
    EXPECT_TRUE(examinetarget(target, folders, sink)) << path;
    return target;
  }

  fs::path dir_;
};

TEST_F(OutputTargetTest, FindsTheFileAndWhereItsTemporaryGoes) {
  struct Case {
    fs::path given;
    TargetFolders folders;
    TargetForm form;
    fs::path file, folder;
    std::vector<fs::path> missing;
  } cases[] = {
      {dir_ / "old.txt", TargetFolders::existing, TargetForm::regular, dir_ / "old.txt", dir_, {}},
      {dir_ / "link.txt", TargetFolders::madeifmissing, TargetForm::regular, dir_ / "sub/real.txt",
       dir_ / "sub", {}},
      {dir_ / "new.txt", TargetFolders::existing, TargetForm::fresh, dir_ / "new.txt", dir_, {}},
      {dir_ / "sub/../new.txt", TargetFolders::madeifmissing, TargetForm::fresh, dir_ / "new.txt",
       dir_, {}},
      {dir_ / "a/b/new.txt", TargetFolders::madeifmissing, TargetForm::fresh, dir_ / "a/b/new.txt",
       dir_, {dir_ / "a/b", dir_ / "a"}},
      {dir_ / "sub/a/new.txt", TargetFolders::madeifmissing, TargetForm::fresh,
       dir_ / "sub/a/new.txt", dir_ / "sub", {dir_ / "sub/a"}},
      {"/dev/null", TargetFolders::existing, TargetForm::direct, "/dev/null", "", {}},
  };
  for (const Case& c : cases) {
    FileSink sink;
    OutputTarget target = examined(c.given, c.folders, sink);
    EXPECT_EQ(target.form, c.form) << c.given;
    EXPECT_EQ(target.file, c.file) << c.given;
    EXPECT_EQ(target.folder, c.folder) << c.given;
    EXPECT_EQ(target.missing, c.missing) << c.given;
  }
  // Missing folders are refused unless they may be made; none under a
  // file or where a link stands.
  fs::create_symlink("nowhere", dir_ / "dangling");
  for (const fs::path& given : {dir_ / "a/new.txt", dir_ / "old.txt/new.txt",
                                dir_ / "dangling/new.txt", dir_ / "sub"}) {
    OutputTarget target;
    target.given = given.string();
    TargetFolders folders =
        given == dir_ / "a/new.txt" ? TargetFolders::existing : TargetFolders::madeifmissing;
    FileSink sink;
    EXPECT_FALSE(examinetarget(target, folders, sink)) << given;
  }
}

// Two targets clash when they are one file, or when one is to be a file
// where the other's folder is to be made; a device named twice does not.
TEST_F(OutputTargetTest, TargetsClashOverAFileOrAFolderToBeMade) {
  struct Case {
    fs::path first, second;
    bool clash;
  } cases[] = {
      {dir_ / "sub/real.txt", dir_ / "link.txt", true},
      {dir_ / "new.txt", dir_ / "sub/../new.txt", true},
      {dir_ / "a", dir_ / "a/b/new.txt", true},
      {dir_ / "a/b/new.txt", dir_ / "a/b", true},
      {dir_ / "a/x.txt", dir_ / "a/y.txt", false},
      {dir_ / "a/b/x.txt", dir_ / "a/y.txt", false},
      {dir_ / "old.txt", dir_ / "new.txt", false},
      {"/dev/null", "/dev/null", false},
  };
  for (const Case& c : cases) {
    FileSink sinks[2];
    OutputTarget first = examined(c.first, TargetFolders::madeifmissing, sinks[0]);
    OutputTarget second = examined(c.second, TargetFolders::madeifmissing, sinks[1]);
    EXPECT_EQ(targetsclash(first, second), c.clash) << c.first << " " << c.second;
    EXPECT_EQ(targetsclash(second, first), c.clash) << c.second << " " << c.first;
  }
  FileSink sink;
  OutputTarget old = examined(dir_ / "old.txt", TargetFolders::existing, sink);
  EXPECT_TRUE(targetisinput(old, (dir_ / "sub/../old.txt").string()));
  EXPECT_FALSE(targetisinput(old, (dir_ / "sub/real.txt").string()));
}

}  // namespace
}  // namespace lossless
