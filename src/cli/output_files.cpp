// All-or-none output files: the temporary file beside each target, the
// folders made and the renames at the end, and the removal of the
// temporary files on a failure (on a signal, with output_signals); the
// checks before any file is touched are output_targets'. POSIX and Windows
// differ in how a file is opened, renamed and removed when the process is
// stopped; the rest is shared.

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
#include "cli/output_targets.h"

namespace lossless {

namespace fs = std::filesystem;

// A target of the set: where it goes and how, and its stream.
struct PendingOutput {
  OutputTarget target;
  fs::path temporary;  // empty when written directly, or once renamed or removed
  std::string temporaryname;  // its bytes, which a signal's handler reads (POSIX)
  bool finished = false;  // its stream written out and closed
  bool written = true;    // no write failed, as far as it is finished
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

// Makes the temporary file of an examined target in its folder, with the
// permission bits of the file it replaces, and marks it in slot k of
// watch; false when the folder takes none.
bool maketemporary(PendingOutput& out, EndingSignalWatch& watch, size_t k) {
  const fs::path& folder = out.target.folder;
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
    mode_t mode = out.target.form == TargetForm::regular ? 0600 : 0666;
    int h = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (h < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    out.temporaryname = temporary.string();
    watch.mark(k, out.temporaryname.c_str());
    if (out.target.form == TargetForm::regular) {
      const struct stat& st = out.target.existing;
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
    renamed = MoveFileExW(out.temporary.c_str(), out.target.file.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    DWORD error = renamed ? 0 : GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) break;
    Sleep(50);
  }
  if (!renamed) DeleteFileW(out.temporary.c_str());
#else
  bool renamed = ::rename(out.temporary.c_str(), out.target.file.c_str()) == 0;
  if (!renamed) unlink(out.temporary.c_str());
  watch.unmark(k);
#endif
  out.temporary.clear();
  return renamed;
}

// Makes the folders out is to be made in, from the top down, adding to
// made those it made (a folder there already is another's). False when
// one cannot be made.
bool makefolders(const PendingOutput& out, std::vector<fs::path>& made) {
  for (auto folder = out.target.missing.rbegin(); folder != out.target.missing.rend(); ++folder) {
    std::error_code ec;
    bool created = fs::create_directory(*folder, ec);
    if (ec) return false;
    if (created) made.push_back(*folder);
  }
  return true;
}

}  // namespace

OutputFiles::OutputFiles() = default;

OutputFiles::~OutputFiles() { discard(); }

size_t OutputFiles::open(const std::string& input, const std::vector<std::string>& targets,
                         TargetFolders folders) {
  return open(std::vector<std::string>{input}, targets, folders);
}

size_t OutputFiles::open(const std::vector<std::string>& inputs,
                         const std::vector<std::string>& targets, TargetFolders folders) {
  if (targets.empty()) return 0;
  if (signals_) {
    signals_->grow(targets.size());
  } else {
    signals_ = std::make_unique<EndingSignalWatch>(targets.size());
  }
  for (size_t given = 0; given < targets.size(); ++given) {
    size_t k = outputs_.size();
    outputs_.push_back(std::make_unique<PendingOutput>());
    PendingOutput& out = *outputs_.back();
    out.target.given = targets[given];
    bool usable = examinetarget(out.target, folders, out.sink);
    for (const std::string& input : inputs) usable = usable && !targetisinput(out.target, input);
    for (size_t j = 0; usable && j < k; ++j) {
      usable = !targetsclash(outputs_[j]->target, out.target);
    }
    if (usable && out.target.form != TargetForm::direct) usable = maketemporary(out, *signals_, k);
    if (!usable) {
      discard();
      return given;
    }
  }
  return targets.size();
}

std::ostream& OutputFiles::stream(size_t k) { return outputs_[k]->stream; }

bool OutputFiles::finish(size_t k) {
  PendingOutput& out = *outputs_[k];
  if (out.finished) return out.written;
  out.finished = true;
  out.written = out.sink.finish(out.target.form != TargetForm::direct);
#ifdef _WIN32
  // A temporary file stays open until its rename: closed, it would go.
  if (out.target.form == TargetForm::direct && !out.sink.close()) out.written = false;
#else
  if (!out.sink.close()) out.written = false;
#endif
  return out.written;
}

size_t OutputFiles::finish() {
  size_t failed = outputs_.size();
  for (size_t k = 0; k < outputs_.size(); ++k) {
    if (!finish(k) && failed == outputs_.size()) failed = k;
  }
  return failed;
}

size_t OutputFiles::commit() {
  size_t failed = outputs_.size();
  if (!signals_) return failed;
  signals_->hold();
  // The folders first: one that cannot be made leaves every target as it
  // was.
  std::vector<fs::path> made;
  for (size_t k = 0; k < outputs_.size() && failed == outputs_.size(); ++k) {
    if (!makefolders(*outputs_[k], made)) failed = k;
  }
  bool renaming = failed == outputs_.size();
  for (size_t k = 0; k < outputs_.size(); ++k) {
    PendingOutput& out = *outputs_[k];
    if (out.temporary.empty()) continue;
    if (failed < outputs_.size()) {
      removetemporary(out, *signals_, k);
    } else if (!renameover(out, *signals_, k)) {
      failed = k;
    }
  }
  if (!renaming) {
    std::error_code ec;
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) fs::remove(*folder, ec);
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
