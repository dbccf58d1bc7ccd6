// What the path of an output file names, looked at before any file is
// touched: how the file is written, the file it is through any links,
// where its temporary file goes, and whether it is the input or another
// output's file.

#ifndef LOSSLESS_CLI_OUTPUT_TARGETS_H_
#define LOSSLESS_CLI_OUTPUT_TARGETS_H_

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "cli/file_sink.h"

namespace lossless {

// Where a target that is not there yet may go: into a folder that is
// there, or one made for it (with the folders above it that are missing)
// when the set is committed.
enum class TargetFolders { existing, madeifmissing };

// How a target is written: into a temporary file renamed over it (a
// regular file, or one not there yet), or directly (a device, a pipe).
enum class TargetForm { regular, fresh, direct };

// An output's path and what it names.
struct OutputTarget {
  std::string given;  // the path as given
  TargetForm form = TargetForm::direct;
  // The file renamed over, through any links (absolute); a direct one's
  // path as given.
  std::filesystem::path file;
  // Where the temporary file is made: file's folder, or the nearest one
  // above it that is there; the folders between, from file's up.
  std::filesystem::path folder;
  std::vector<std::filesystem::path> missing;
#ifndef _WIN32
  struct stat existing = {};  // of a regular target
#endif
};

// Looks at target.given before anything is written: how it is written
// and where; a device or a pipe is opened into sink, to be written
// directly. False when it cannot be: no path, a folder, a file that
// cannot be written or replaced (in a folder of the sticky bit, another
// user's), a folder not there (unless folders lets it be made, and the
// nearest one there is a folder).
bool examinetarget(OutputTarget& target, TargetFolders folders, FileSink& sink);

// Whether two examined targets cannot both be written: one file by any
// spelling or link (devices aside), or one a folder the other is to be
// made in.
bool targetsclash(const OutputTarget& first, const OutputTarget& second);

// Whether the examined target is the regular file input.
bool targetisinput(const OutputTarget& target, const std::string& input);

}  // namespace lossless

#endif  // LOSSLESS_CLI_OUTPUT_TARGETS_H_
