// The output files' stream buffer: writes that go on until every byte is
// taken, and the first failure kept.

#include "cli/file_sink.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace lossless {

FileHandle nofilehandle() {
#ifdef _WIN32
  return INVALID_HANDLE_VALUE;
#else
  return -1;
#endif
}

FileSink::FileSink() : handle_(nofilehandle()) {}

// Closing does not drain: bytes still in the buffer are lost unless finish or a flush ran before.
FileSink::~FileSink() { close(); }

// The buffer is allocated at the first write that needs it, and again if one follows finish.
void FileSink::takebuffer() {
  if (buffer_) return;
  buffer_ = std::make_unique<char[]>(BUFFERSIZE);
  setp(buffer_.get(), buffer_.get() + BUFFERSIZE);
}

// The pending size is taken before setp moves pptr back to the start. With no buffer yet both
// pointers are null and the size is 0. After a failure the pending bytes are dropped, not retried.
bool FileSink::drain() {
  size_t size = static_cast<size_t>(pptr() - pbase());
  setp(buffer_.get(), buffer_.get() + (buffer_ ? BUFFERSIZE : 0));
  if (size > 0 && !failed_) writeall(buffer_.get(), size);
  return !failed_;
}

// Frees the buffer but leaves the handle open for close. The flush to disk comes after the drain,
// so that it covers the last bytes.
bool FileSink::finish(bool todisk) {
  drain();
  setp(nullptr, nullptr);
  buffer_.reset();
#ifdef _WIN32
  if (todisk && !failed_ && !FlushFileBuffers(handle_)) failed_ = true;
#else
  if (todisk && !failed_ && fsync(handle_) != 0) failed_ = true;
#endif
  return !failed_;
}

bool FileSink::close() {
  if (handle_ == nofilehandle()) return true;
#ifdef _WIN32
  bool closed = CloseHandle(handle_) != 0;
#else
  bool closed = ::close(handle_) == 0;
#endif
  // Forgotten even when closing failed, so a second call, such as the destructor's, does not close
  // it again.
  handle_ = nofilehandle();
  if (!closed) failed_ = true;
  return closed;
}

FileSink::int_type FileSink::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  // An eof argument asks only for the drain; not_eof turns it into a value that means success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  takebuffer();
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize FileSink::xsputn(const char* s, std::streamsize n) {
  size_t size = static_cast<size_t>(n);
  // Without a buffer the room is 0, so a first piece comes through here too. Draining first keeps
  // earlier bytes ahead of a piece written directly.
  if (size > static_cast<size_t>(epptr() - pptr())) {
    if (!drain()) return 0;
    // A piece as large as the buffer goes out as it is.
    if (size >= BUFFERSIZE) return writeall(s, size) ? n : 0;
  }
  if (size == 0) return n;
  takebuffer();
  std::memcpy(pptr(), s, size);
  pbump(static_cast<int>(size));
  return n;
}

int FileSink::sync() { return drain() ? 0 : -1; }

bool FileSink::writeall(const char* data, size_t size) {
  while (size > 0 && !failed_) {
#ifdef _WIN32
    // WriteFile takes a 32-bit count, so larger data goes out in pieces of at most 1 GiB.
    DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(handle_, data, piece, &written, nullptr) || written == 0) {
      failed_ = true;
      break;
    }
#else
    ssize_t written = ::write(handle_, data, size);
    if (written < 0 && errno == EINTR) continue;
    // Zero bytes written counts as failure, since the loop would otherwise never advance.
    if (written <= 0) {
      failed_ = true;
      break;
    }
#endif
    data += written;
    size -= static_cast<size_t>(written);
  }
  return !failed_;
}

}  // namespace lossless
