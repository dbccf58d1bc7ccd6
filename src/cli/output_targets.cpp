// The checks of an output file made before any file is touched: what the
// path names through its links, how it is written, where its temporary
// file goes, and whether it is the input or another output's file. POSIX
// and Windows differ in how a file is looked at; the rest is shared.

#include "cli/output_targets.h"

#include <cerrno>
#include <filesystem>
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

// Two absolute paths of files not there yet that name one place.
bool sameplace(const fs::path& first, const fs::path& second) {
#ifdef _WIN32
  // Windows file names ignore case.
  return CompareStringOrdinal(first.c_str(), -1, second.c_str(), -1, TRUE) == CSTR_EQUAL;
#else
  // Compared as strings: both are made canonical, and a run may hold a
  // thousand of them.
  return first.native() == second.native();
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

// Sets the folder the temporary file of the examined target is made in:
// that of its file, or with madeifmissing where that is not there, the
// nearest one above it that is. False when that is no folder.
bool placetemporary(OutputTarget& out, TargetFolders folders) {
  out.folder = out.file.parent_path();
  if (folders == TargetFolders::madeifmissing) {
    std::error_code ec;
    // Not there as anything, a link included: a name taken is no folder
    // to make.
    while (out.folder.has_relative_path() && !fs::exists(fs::symlink_status(out.folder, ec))) {
      out.missing.push_back(out.folder);
      out.folder = out.folder.parent_path();
    }
  }
  return isfolder(out.folder);
}

// Whether the two examined targets are one file, so that one would be
// written over the other.
bool samefile(const OutputTarget& first, const OutputTarget& second) {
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

// Whether the examined target is a folder the other is to be made in.
bool isfolderof(const OutputTarget& out, const OutputTarget& other) {
  if (out.form != TargetForm::fresh) return false;
  for (const fs::path& folder : other.missing) {
    if (sameplace(folder, out.file)) return true;
  }
  return false;
}

}  // namespace

bool examinetarget(OutputTarget& out, TargetFolders folders, FileSink& sink) {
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
      sink.attach(h);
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
    out.folder = out.file.parent_path();
    return !ec;
  }
  DWORD error = GetLastError();
  bool missing = error == ERROR_FILE_NOT_FOUND ||
                 (error == ERROR_PATH_NOT_FOUND && folders == TargetFolders::madeifmissing);
  if (!missing) return false;
  out.form = TargetForm::fresh;
  out.file = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return !ec && placetemporary(out, folders);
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
      sink.attach(fd);
      return true;
    }
    // A file that may not be written is not replaced either.
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    out.form = TargetForm::regular;
    out.existing = st;
    out.file = fs::canonical(path, ec);
    if (ec) return false;
    out.folder = out.file.parent_path();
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
  return !out.file.empty() && placetemporary(out, folders);
#endif
}

bool targetsclash(const OutputTarget& first, const OutputTarget& second) {
  return samefile(first, second) || isfolderof(first, second) || isfolderof(second, first);
}

bool targetisinput(const OutputTarget& out, const std::string& input) {
  if (out.form != TargetForm::regular) return false;
  std::error_code ec;
  fs::path in = nativepath(input);
  return fs::is_regular_file(in, ec) && fs::equivalent(in, out.file, ec);
}

}  // namespace lossless
