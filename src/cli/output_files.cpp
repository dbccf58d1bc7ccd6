// All-or-none output files: the checks made before any file is touched,
// the temporary file beside each target, the renames at the end, and the
// removal of the temporary files on a failure (on a signal, with
// output_signals). POSIX and Windows differ in how a file is opened,
// renamed and removed when the process is stopped; the rest is shared.

#include "cli/output_files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "cli/file_sink.h"
#include "cli/output_signals.h"

namespace lossless {

namespace fs = std::filesystem;

namespace {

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

// How a target is written: into a temporary file renamed over it (a
// regular file, or one not there yet), or directly (a device, a pipe).
enum class TargetForm { regular, fresh, direct };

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

namespace {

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
// names, with that file's permission bits, and marks it in slot k of
// watch; false when the folder takes none.
bool maketemporary(PendingOutput& out, EndingSignalWatch& watch, size_t k) {
  fs::path folder = out.file.parent_path();
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    fs::path temporary = folder / temporaryname(attempt);
#ifdef _WIN32
    (void)watch;
    (void)k;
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
    watch.mark(k, out.temporaryname.c_str());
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
        watch.unmark(k);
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

// Removes the temporary file of out, if any, unmarking slot k of watch,
// and closes its stream.
void removetemporary(PendingOutput& out, EndingSignalWatch& watch, size_t k) {
  if (out.temporary.empty()) {
    out.sink.close();
    return;
  }
#ifdef _WIN32
  (void)watch;
  (void)k;
  // Marked to go when closed; removed by name where the mark did not take.
  out.sink.close();
  DeleteFileW(out.temporary.c_str());
#else
  // Removed before it is unmarked: a signal between the two finds
  // nothing more to remove.
  unlink(out.temporary.c_str());
  watch.unmark(k);
  out.sink.close();
#endif
  out.temporary.clear();
}

// Renames the finished temporary file of out over its target, or removes
// it where that fails; unmarks slot k of watch either way.
bool renameover(PendingOutput& out, EndingSignalWatch& watch, size_t k) {
#ifdef _WIN32
  (void)watch;
  (void)k;
  FILE_DISPOSITION_INFO kept = {FALSE};
  SetFileInformationByHandle(out.sink.handle(), FileDispositionInfo, &kept, sizeof kept);
  out.sink.close();
  // A virus scanner or an indexer may hold a new file open for a moment:
  // the rename is tried again for up to a second.
  bool renamed = false;
  for (int attempt = 0; attempt < 20 && !renamed; ++attempt) {
    renamed = MoveFileExW(out.temporary.c_str(), out.file.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    DWORD error = renamed ? 0 : GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) break;
    Sleep(50);
  }
  if (!renamed) DeleteFileW(out.temporary.c_str());
#else
  bool renamed = ::rename(out.temporary.c_str(), out.file.c_str()) == 0;
  if (!renamed) unlink(out.temporary.c_str());
  watch.unmark(k);
#endif
  out.temporary.clear();
  return renamed;
}

}  // namespace

OutputFiles::OutputFiles() = default;

OutputFiles::~OutputFiles() { discard(); }

size_t OutputFiles::open(const std::string& input, const std::vector<std::string>& targets) {
  return open(std::vector<std::string>{input}, targets);
}

size_t OutputFiles::open(const std::vector<std::string>& inputs,
                         const std::vector<std::string>& targets) {
  if (targets.empty()) return 0;
  signals_ = std::make_unique<EndingSignalWatch>(targets.size());
  for (size_t k = 0; k < targets.size(); ++k) {
    outputs_.push_back(std::make_unique<PendingOutput>());
    PendingOutput& out = *outputs_.back();
    out.given = targets[k];
    bool usable = examine(out);
    for (const std::string& input : inputs) usable = usable && !isinput(out, input);
    for (size_t j = 0; usable && j < k; ++j) usable = !samefile(*outputs_[j], out);
    if (usable && out.form != TargetForm::direct) usable = maketemporary(out, *signals_, k);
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
#ifdef _WIN32
    // A temporary file stays open until its rename: closed, it would go.
    if (out.form == TargetForm::direct && !out.sink.close()) written = false;
#else
    if (!out.sink.close()) written = false;
#endif
    if (!written && failed == outputs_.size()) failed = k;
  }
  return failed;
}

size_t OutputFiles::commit() {
  size_t failed = outputs_.size();
  if (!signals_) return failed;
  signals_->hold();
  for (size_t k = 0; k < outputs_.size(); ++k) {
    PendingOutput& out = *outputs_[k];
    if (out.temporary.empty()) continue;
    if (failed < outputs_.size()) {
      removetemporary(out, *signals_, k);
    } else if (!renameover(out, *signals_, k)) {
      failed = k;
    }
  }
  signals_->release();
  discard();
  return failed;
}

void OutputFiles::discard() {
  for (size_t k = 0; k < outputs_.size(); ++k) removetemporary(*outputs_[k], *signals_, k);
  outputs_.clear();
  signals_.reset();
}

}  // namespace lossless
