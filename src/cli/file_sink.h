// A stream buffer over a file the system opened (a descriptor on POSIX, a
// handle on Windows), for the programs' output files: it keeps the first
// failed write, and can put what it wrote on the disk.

#ifndef LOSSLESS_CLI_FILE_SINK_H_
#define LOSSLESS_CLI_FILE_SINK_H_

#include <cstddef>
#include <memory>
#include <streambuf>

namespace lossless {

#ifdef _WIN32
using FileHandle = void*;  // a HANDLE
#else
using FileHandle = int;  // a file descriptor
#endif

// The handle of no file.
FileHandle nofilehandle();

// Writes through a buffer of 64 KiB into the handle it is given, which it
// owns and closes; the buffer is taken at the first byte and given back
// when finished, so that a thousand sinks finished hold none. From its first failed write on it writes nothing more,
// and the stream over it goes bad.
class FileSink : public std::streambuf {
 public:
  FileSink();
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  ~FileSink() override;

  void attach(FileHandle handle) { handle_ = handle; }
  FileHandle handle() const { return handle_; }

  // Writes what the buffer holds; false once any write has failed.
  bool drain();

  // Drains and, with todisk, has the system put the bytes on the disk (a
  // device or a pipe has none to put), and gives the buffer back; false
  // when any of it failed.
  bool finish(bool todisk);

  // Closes the handle, if open; false when closing failed.
  bool close();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool writeall(const char* data, size_t size);

  static constexpr size_t BUFFERSIZE = 1 << 16;

  // Takes a buffer where there is none.
  void takebuffer();

  FileHandle handle_;
  bool failed_ = false;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace lossless

#endif  // LOSSLESS_CLI_FILE_SINK_H_
