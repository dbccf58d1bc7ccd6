// The files a program run writes, all or none: each output goes into a
// temporary file beside its target and is renamed over the target only
// when every output is complete, so that a run that fails (an error found
// late, a full disk, a signal) leaves every target as it was.

#ifndef LOSSLESS_CLI_OUTPUT_FILES_H_
#define LOSSLESS_CLI_OUTPUT_FILES_H_

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/output_targets.h"

namespace lossless {

class EndingSignalWatch;
struct PendingOutput;

// The outputs of one run. At most one set is open at a time in a process:
// its temporary files are the ones a signal removes.
class OutputFiles {
 public:
  OutputFiles();
  // Removes every temporary file not yet renamed: no target changes.
  ~OutputFiles();
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  // Checks each of targets (paths as given), in order, before any file is
  // touched, and makes its stream: it may be neither the regular file
  // input nor an earlier target by any spelling or link (a device such as
  // /dev/null may be named twice), nor a folder an earlier target is to
  // be made in; an existing target must be a file that can be written, a
  // new one's folder must exist and take a new file (with madeifmissing,
  // the nearest folder above it that is there). A regular or new target
  // is written into a temporary file in the folder of the file it names
  // (through a symbolic link, the file the link names; for a folder to be
  // made, the folder above it that is there); a device or a pipe is
  // written directly. From here until the end of the set, a signal that
  // ends the process (SIGINT, SIGTERM, SIGHUP and the like, unless
  // ignored) first removes the temporary files. Returns the index in
  // targets of the first that fails, the set then ended with nothing
  // made for any of its targets; else targets.size(). Called again before
  // the commit, it adds targets known only later, numbered after the
  // earlier ones and checked against them too.
  // Where the run reads several files, a target may be none of them.
  size_t open(const std::vector<std::string>& inputs, const std::vector<std::string>& targets,
              TargetFolders folders = TargetFolders::existing);
  size_t open(const std::string& input, const std::vector<std::string>& targets,
              TargetFolders folders = TargetFolders::existing);

  // The stream of target k. Valid until the set ends.
  std::ostream& stream(size_t k);

  // Writes out and closes the stream of target k (to the disk, not only to
  // the system), which then takes no more bytes; on POSIX its file is
  // closed, so that a set of many targets keeps few open. False when its
  // writing failed at any point; no target changes either way.
  bool finish(size_t k);

  // Finishes each target not finished yet. Returns the index of the first
  // whose writing failed at any point (in an earlier finish(k) too), else
  // the number of targets; no target changes either way.
  size_t finish();

  // After a finish that failed none: makes the folders the targets are to
  // be made in, then renames each temporary file over its target, keeping
  // an existing target's permission bits (a new one gets those the umask
  // leaves), with the signals above held until every rename is done.
  // Returns the number of targets; else the index of the first that
  // could not be committed. A folder that cannot be made changes nothing
  // (the folders made for the set are removed again); a rename fails only
  // when its folder changed during the run, and then the targets before
  // it are replaced, it and those after it are not.
  size_t commit();

 private:
  void discard();

  std::vector<std::unique_ptr<PendingOutput>> outputs_;
  std::unique_ptr<EndingSignalWatch> signals_;  // while targets are open
};

}  // namespace lossless

#endif  // LOSSLESS_CLI_OUTPUT_FILES_H_
