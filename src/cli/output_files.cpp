// All-or-none output files: the checks made before any file is touched,
// the temporary file beside each target and its stream, the renames at
// the end, and the removal of the temporary files on a failure or a
// signal. POSIX and Windows differ in how a file is opened, renamed and
// removed when the process is stopped; the rest is shared.

#include "cli/output_files.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lossless {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
using Handle = HANDLE;
const Handle nohandle = INVALID_HANDLE_VALUE;
#else
using Handle = int;
constexpr Handle nohandle = -1;
#endif

// A path as the program was given it: on Windows in the ANSI code page,
// the one the C library opens a narrow name in.
fs::path nativepath(const std::string& given) {
#ifdef _WIN32
  if (given.empty()) return fs::path();
  int size = static_cast<int>(given.size());
  int wide = MultiByteToWideChar(CP_ACP, 0, given.data(), size, nullptr, 0);
  std::wstring converted(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_ACP, 0, given.data(), size, converted.data(), wide);
  return fs::path(converted);
#else
  return fs::path(given);
#endif
}

// A stream buffer over a file handle that keeps its first failure: from
// then on nothing more is written and the stream goes bad.
class FileSink : public std::streambuf {
 public:
  FileSink() { setp(buffer_, buffer_ + sizeof buffer_); }
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  ~FileSink() override { close(); }

  void attach(Handle handle) { handle_ = handle; }
  Handle handle() const { return handle_; }
  bool failed() const { return failed_; }

  // Writes what the buffer holds; false once any write has failed.
  bool drain() {
    size_t size = static_cast<size_t>(pptr() - pbase());
    setp(buffer_, buffer_ + sizeof buffer_);
    if (size > 0 && !failed_) writeall(buffer_, size);
    return !failed_;
  }

  // Drains, asks the system to put the bytes on the disk (a device or a
  // pipe has none to put) and closes; false when any of it failed.
  bool finish(bool todisk) {
    drain();
#ifdef _WIN32
    if (todisk && !failed_ && !FlushFileBuffers(handle_)) failed_ = true;
#else
    if (todisk && !failed_ && fsync(handle_) != 0) failed_ = true;
#endif
    return !failed_;
  }

  // Closes the handle, if open; false when closing failed.
  bool close() {
    if (handle_ == nohandle) return true;
#ifdef _WIN32
    bool closed = CloseHandle(handle_) != 0;
#else
    bool closed = ::close(handle_) == 0;
#endif
    handle_ = nohandle;
    if (!closed) failed_ = true;
    return closed;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    size_t size = static_cast<size_t>(n);
    if (size > static_cast<size_t>(epptr() - pptr())) {
      if (!drain()) return 0;
      // A piece as large as the buffer goes out as it is.
      if (size >= sizeof buffer_) return writeall(s, size) ? n : 0;
    }
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(size));
    return n;
  }

  int sync() override { return drain() ? 0 : -1; }

 private:
  bool writeall(const char* data, size_t size) {
    while (size > 0 && !failed_) {
#ifdef _WIN32
      DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
      DWORD written = 0;
      if (!WriteFile(handle_, data, piece, &written, nullptr) || written == 0) {
        failed_ = true;
        break;
      }
#else
      ssize_t written = ::write(handle_, data, size);
      if (written < 0 && errno == EINTR) continue;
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

  Handle handle_ = nohandle;
  bool failed_ = false;
  char buffer_[1 << 16];
};

// How a target is written: into a temporary file renamed over it (a
// regular file, or one not there yet), or directly (a device, a pipe).
enum class TargetForm { regular, fresh, direct };

#ifndef _WIN32

// The one state a signal's handler shares with the rest of the program:
// the temporary files of the open set, so that a signal that ends the
// process removes them first. The slots are published before the first
// file is made; a slot is set once its file exists and cleared before the
// file is renamed or removed, and the slots are withdrawn before they are
// freed. The handler only reads them and calls unlink, which is
// async-signal-safe; the atomics are lock-free, so reading them is too.
std::atomic<std::atomic<const char*>*> signalslots{nullptr};
std::atomic<size_t> signalslotcount{0};
static_assert(std::atomic<const char*>::is_always_lock_free, "a handler may read the slots");
static_assert(std::atomic<size_t>::is_always_lock_free, "a handler may read the count");

// The signals whose default is to end the process and that come from
// outside it (a user, a terminal, a pipe, a limit), and abort, by which
// an uncaught failure ends it.
const int ENDINGSIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGPIPE, SIGALRM, SIGUSR1,
                             SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGABRT};
constexpr size_t ENDINGSIGNALCOUNT = sizeof ENDINGSIGNALS / sizeof ENDINGSIGNALS[0];

void removetemporaries(int signal) {
  int saved = errno;
  size_t count = signalslotcount.load();
  std::atomic<const char*>* slots = signalslots.load();
  for (size_t k = 0; slots && k < count; ++k) {
    if (const char* path = slots[k].load()) unlink(path);
  }
  errno = saved;
  // Installed with SA_RESETHAND: raised again, the signal takes its
  // default action as soon as the handler returns.
  raise(signal);
}

sigset_t endingsignalset() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : ENDINGSIGNALS) sigaddset(&set, s);
  return set;
}

#endif

}  // namespace

// A target of the set: where it goes and how, and its stream.
struct PendingOutput {
  std::string given;   // the path as given
  TargetForm form = TargetForm::direct;
  fs::path file;       // the file renamed over, through any links (absolute)
  fs::path temporary;  // empty when written directly, or once renamed or removed
  std::string temporaryname;  // its bytes, which a signal's handler reads (POSIX)
#ifndef _WIN32
  struct stat existing = {};  // of a regular target
#endif
  FileSink sink;
  std::ostream stream{&sink};
};

// The signals watched while a set is open (on Windows, nothing: a
// temporary file is marked to go when its handle closes, which the
// system does however the process ends).
struct OutputSignalWatch {
#ifndef _WIN32
  std::unique_ptr<std::atomic<const char*>[]> slots;
  struct sigaction previous[ENDINGSIGNALCOUNT] = {};
  bool installed[ENDINGSIGNALCOUNT] = {};
#endif
};

namespace {

// The signal slot of target k, where a platform has them.
std::atomic<const char*>* slotof(OutputSignalWatch* watch, size_t k) {
#ifdef _WIN32
  (void)watch;
  (void)k;
  return nullptr;
#else
  return watch ? &watch->slots[k] : nullptr;
#endif
}

#ifndef _WIN32

void watchsignals(OutputSignalWatch& watch, size_t count) {
  watch.slots = std::make_unique<std::atomic<const char*>[]>(count);
  for (size_t k = 0; k < count; ++k) watch.slots[k].store(nullptr);
  signalslots.store(watch.slots.get());
  signalslotcount.store(count);
  struct sigaction action = {};
  action.sa_handler = removetemporaries;
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigfillset(&action.sa_mask);
  for (size_t k = 0; k < ENDINGSIGNALCOUNT; ++k) {
    struct sigaction& before = watch.previous[k];
    if (sigaction(ENDINGSIGNALS[k], nullptr, &before) != 0) continue;
    // An ignored signal stays ignored (nohup, a job in the background).
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) continue;
    watch.installed[k] = sigaction(ENDINGSIGNALS[k], &action, nullptr) == 0;
  }
}

void unwatchsignals(OutputSignalWatch& watch) {
  for (size_t k = 0; k < ENDINGSIGNALCOUNT; ++k) {
    if (watch.installed[k]) sigaction(ENDINGSIGNALS[k], &watch.previous[k], nullptr);
    watch.installed[k] = false;
  }
  signalslotcount.store(0);
  signalslots.store(nullptr);
  watch.slots.reset();
}

#endif

// A name for a temporary file that no other run picks at the same time.
std::string temporaryname(unsigned attempt) {
  static const char HEX[] = "0123456789abcdef";
  uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#ifdef _WIN32
  x ^= static_cast<uint64_t>(GetCurrentProcessId()) << 32;
#else
  x ^= static_cast<uint64_t>(getpid()) << 32;
#endif
  x += 0x9E3779B97F4A7C15ull * (attempt + 1);
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  std::string name = ".lossless-";
  for (int k = 0; k < 12; ++k, x >>= 4) name += HEX[x & 15];
  return name + ".tmp";
}

// Two absolute paths of files not there yet that name one place.
bool sameplace(const fs::path& first, const fs::path& second) {
#ifdef _WIN32
  // Windows file names ignore case.
  return CompareStringOrdinal(first.c_str(), -1, second.c_str(), -1, TRUE) == CSTR_EQUAL;
#else
  return first == second;
#endif
}

#ifndef _WIN32
// The place a path names once its links are followed; a link that names
// no file names the file it would make. Empty when the links loop.
fs::path throughlinks(fs::path path) {
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) {
      fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
      return ec ? fs::path() : resolved;
    }
    fs::path to = fs::read_symlink(path, ec);
    if (ec) return fs::path();
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return fs::path();
}
#endif

bool isfolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder.empty() ? fs::path(".") : folder, ec);
}

// Looks at target before anything is written: how it is written and
// where. False when it cannot be: no path, a folder, a file that cannot
// be written or replaced, a folder not there.
bool examine(PendingOutput& out) {
  fs::path path = nativepath(out.given);
  if (path.empty()) return false;
  std::error_code ec;
#ifdef _WIN32
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    if (GetFileType(h) != FILE_TYPE_DISK) {
      out.form = TargetForm::direct;
      out.file = path;
      out.sink.attach(h);
      return true;
    }
    CloseHandle(h);
    // The rename needs the right to delete the old file: one that another
    // program holds open without sharing that cannot be replaced.
    h = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, share, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    // The file itself, where the path is a link to it.
    wchar_t resolved[MAX_PATH * 4];
    DWORD size = GetFinalPathNameByHandleW(h, resolved, MAX_PATH * 4, FILE_NAME_NORMALIZED);
    CloseHandle(h);
    out.form = TargetForm::regular;
    out.file = size > 0 && size < MAX_PATH * 4 ? fs::path(resolved) : fs::absolute(path, ec);
    return !ec;
  }
  if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  out.form = TargetForm::fresh;
  out.file = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return !ec && isfolder(out.file.parent_path());
#else
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return false;
    if (!S_ISREG(st.st_mode)) {
      // Opened without truncating: what it holds is not a file's bytes.
      int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) return false;
      out.form = TargetForm::direct;
      out.file = path;
      out.sink.attach(fd);
      return true;
    }
    // A file that may not be written is not replaced either.
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    out.form = TargetForm::regular;
    out.existing = st;
    out.file = fs::canonical(path, ec);
    if (ec) return false;
    // In a folder of the sticky bit (/tmp) only a file's owner, the
    // folder's or root may replace it.
    struct stat folder;
    if (stat(out.file.parent_path().c_str(), &folder) != 0) return false;
    uid_t me = geteuid();
    if ((folder.st_mode & S_ISVTX) && me != 0 && st.st_uid != me && folder.st_uid != me) {
      return false;
    }
    return true;
  }
  if (errno != ENOENT) return false;
  out.form = TargetForm::fresh;
  out.file = throughlinks(path);
  return !out.file.empty() && isfolder(out.file.parent_path());
#endif
}

// Whether the two examined targets are one file, so that one would be
// written over the other.
bool samefile(const PendingOutput& first, const PendingOutput& second) {
  if (first.form != second.form) return false;
  if (first.form == TargetForm::fresh) return sameplace(first.file, second.file);
  if (first.form == TargetForm::direct) return false;
#ifdef _WIN32
  std::error_code ec;
  return fs::equivalent(first.file, second.file, ec);
#else
  return first.existing.st_dev == second.existing.st_dev &&
         first.existing.st_ino == second.existing.st_ino;
#endif
}

// Whether the examined target is the regular file input.
bool isinput(const PendingOutput& out, const std::string& input) {
  if (out.form != TargetForm::regular) return false;
  std::error_code ec;
  fs::path in = nativepath(input);
  return fs::is_regular_file(in, ec) && fs::equivalent(in, out.file, ec);
}

// Makes the temporary file of an examined target beside the file it
// names, with that file's permission bits; false when the folder takes
// none.
bool maketemporary(PendingOutput& out, std::atomic<const char*>* slot) {
  fs::path folder = out.file.parent_path();
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    fs::path temporary = folder / temporaryname(attempt);
#ifdef _WIN32
    HANDLE h = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE,
                           FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
      return false;
    }
    // Gone when the handle closes, however the process ends, until the
    // commit takes the mark away.
    FILE_DISPOSITION_INFO gone = {TRUE};
    SetFileInformationByHandle(h, FileDispositionInfo, &gone, sizeof gone);
    (void)slot;
#else
    // Private until it has the old file's bits, which it takes before a
    // byte is written.
    mode_t mode = out.form == TargetForm::regular ? 0600 : 0666;
    int h = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (h < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    out.temporaryname = temporary.string();
    slot->store(out.temporaryname.c_str());
    if (out.form == TargetForm::regular) {
      const struct stat& st = out.existing;
      // The owner is kept where the system allows it (root), and the
      // permission bits, set after it since a change of owner clears some.
      if ((st.st_uid != geteuid() || st.st_gid != getegid()) &&
          fchown(h, st.st_uid, st.st_gid) != 0) {
        // Not root: the group alone, where the user is in it; else the
        // new file is the user's, as any file the user makes.
        (void)!fchown(h, static_cast<uid_t>(-1), st.st_gid);
      }
      if (fchmod(h, st.st_mode & 0777) != 0) {
        unlink(out.temporaryname.c_str());
        slot->store(nullptr);
        ::close(h);
        return false;
      }
    }
#endif
    out.temporary = temporary;
    out.sink.attach(h);
    return true;
  }
  return false;
}

// Removes the temporary file of out, if any, and closes its stream.
void removetemporary(PendingOutput& out, std::atomic<const char*>* slot) {
  if (out.temporary.empty()) {
    out.sink.close();
    return;
  }
#ifdef _WIN32
  (void)slot;
  // Marked to go when closed; removed by name where the mark did not take.
  out.sink.close();
  DeleteFileW(out.temporary.c_str());
#else
  // Removed before its slot is cleared: a signal between the two finds
  // nothing more to remove.
  unlink(out.temporary.c_str());
  slot->store(nullptr);
  out.sink.close();
#endif
  out.temporary.clear();
}

// Renames the finished temporary file of out over its target.
bool renameover(PendingOutput& out, std::atomic<const char*>* slot) {
#ifdef _WIN32
  (void)slot;
  FILE_DISPOSITION_INFO kept = {FALSE};
  SetFileInformationByHandle(out.sink.handle(), FileDispositionInfo, &kept, sizeof kept);
  out.sink.close();
  if (!MoveFileExW(out.temporary.c_str(), out.file.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(out.temporary.c_str());
    out.temporary.clear();
    return false;
  }
#else
  bool renamed = ::rename(out.temporary.c_str(), out.file.c_str()) == 0;
  slot->store(nullptr);
  if (!renamed) {
    unlink(out.temporary.c_str());
    out.temporary.clear();
    return false;
  }
#endif
  out.temporary.clear();
  return true;
}

#ifdef _WIN32
// While the renames run, Ctrl+C and Ctrl+Break wait: the run ends whole.
BOOL WINAPI holdctrl(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}
#endif

}  // namespace

OutputFiles::OutputFiles() = default;

OutputFiles::~OutputFiles() { discard(); }

size_t OutputFiles::open(const std::string& input, const std::vector<std::string>& targets) {
  if (targets.empty()) return 0;
  signals_ = std::make_unique<OutputSignalWatch>();
#ifndef _WIN32
  watchsignals(*signals_, targets.size());
#endif
  for (size_t k = 0; k < targets.size(); ++k) {
    outputs_.push_back(std::make_unique<PendingOutput>());
    PendingOutput& out = *outputs_.back();
    out.given = targets[k];
    bool usable = examine(out) && !isinput(out, input);
    for (size_t j = 0; usable && j < k; ++j) usable = !samefile(*outputs_[j], out);
    if (usable && out.form != TargetForm::direct) {
      usable = maketemporary(out, slotof(signals_.get(), k));
    }
    if (!usable) {
      discard();
      return k;
    }
  }
  return targets.size();
}

std::ostream& OutputFiles::stream(size_t k) { return outputs_[k]->stream; }

size_t OutputFiles::finish() {
  size_t failed = outputs_.size();
  for (size_t k = 0; k < outputs_.size(); ++k) {
    PendingOutput& out = *outputs_[k];
    bool written = out.sink.finish(out.form != TargetForm::direct);
#ifndef _WIN32
    // On Windows the temporary file stays open until its rename: closed,
    // it would go.
    if (!out.sink.close()) written = false;
#else
    if (out.form == TargetForm::direct && !out.sink.close()) written = false;
#endif
    if (!written && failed == outputs_.size()) failed = k;
  }
  return failed;
}

size_t OutputFiles::commit() {
  size_t failed = outputs_.size();
#ifdef _WIN32
  SetConsoleCtrlHandler(holdctrl, TRUE);
#else
  sigset_t ending = endingsignalset(), before;
  sigprocmask(SIG_BLOCK, &ending, &before);
#endif
  for (size_t k = 0; k < outputs_.size(); ++k) {
    PendingOutput& out = *outputs_[k];
    if (out.temporary.empty()) continue;
    if (failed < outputs_.size()) {
      removetemporary(out, slotof(signals_.get(), k));
    } else if (!renameover(out, slotof(signals_.get(), k))) {
      failed = k;
    }
  }
  discard();
#ifdef _WIN32
  SetConsoleCtrlHandler(holdctrl, FALSE);
#else
  sigprocmask(SIG_SETMASK, &before, nullptr);
#endif
  return failed;
}

void OutputFiles::discard() {
  for (size_t k = 0; k < outputs_.size(); ++k) {
    removetemporary(*outputs_[k], slotof(signals_.get(), k));
  }
  outputs_.clear();
  if (signals_) {
#ifndef _WIN32
    unwatchsignals(*signals_);
#endif
    signals_.reset();
  }
}

}  // namespace lossless
