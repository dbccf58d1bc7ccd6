// The output files' stream buffer: pieces of every size reach the file in
// order, byte for byte; the first failed write is kept, and the stream
// goes bad.

#include "cli/file_sink.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace lossless {
namespace {

namespace fs = std::filesystem;

TEST(FileSink, WritesEveryPieceInOrder) {
  fs::path file = fs::temp_directory_path() / ("lossless-sink-" + std::to_string(getpid()));
  std::string expected;
  {
    FileSink sink;
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    sink.attach(fd);
    std::ostream out(&sink);
    // Single bytes, pieces that fill the buffer past its end, one larger
    // than it, and flushes between them.
    for (size_t size : {1, 7, 65535, 2, 65536, 200000, 3, 0, 131071}) {
      std::string piece(size, static_cast<char>('a' + size % 26));
      piece += '|';
      out << piece;
      expected += piece;
      if (size == 2) out.flush();
    }
    out.put('.');
    expected += '.';
    EXPECT_TRUE(out.good());
    EXPECT_TRUE(sink.finish(true));
    EXPECT_TRUE(sink.close());
    EXPECT_TRUE(sink.close());
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), expected);
  fs::remove(file);
}

TEST(FileSink, KeepsTheFirstFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  FileSink sink;
  sink.attach(open("/dev/full", O_WRONLY));
  std::ostream out(&sink);
  out << "small";
  EXPECT_TRUE(out.good());  // still in the buffer
  EXPECT_FALSE(sink.drain());
  out << std::string(100000, 'x');
  EXPECT_FALSE(out.good());
  EXPECT_FALSE(sink.finish(false));
  EXPECT_TRUE(sink.close());
}

}  // namespace
}  // namespace lossless
