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
  // /dev/null may be named twice); an existing target must be a file that
  // can be written, a new one's folder must exist and take a new file.
  // A regular or new target is written into a temporary file in the
  // folder of the file it names (through a symbolic link, the file the
  // link names); a device or a pipe is written directly. From here until
  // the end of the set, a signal that ends the process (SIGINT, SIGTERM,
  // SIGHUP and the like, unless ignored) first removes the temporary
  // files. Returns the index of the first target that fails, with
  // nothing made for any; else targets.size(). Call once.
  size_t open(const std::string& input, const std::vector<std::string>& targets);
  // The same where the run reads several files: a target may be none.
  size_t open(const std::vector<std::string>& inputs, const std::vector<std::string>& targets);

  // The stream of target k. Valid until the set ends.
  std::ostream& stream(size_t k);

  // Writes out and closes every stream (to the disk, not only to the
  // system). Returns the index of the first whose writing failed at any
  // point, else the number of targets; no target changes either way.
  size_t finish();

  // After a finish that failed none: renames each temporary file over
  // its target, keeping an existing target's permission bits (a new one
  // gets those the umask leaves), with the signals above held until every
  // rename is done. Returns the number of targets; else the index of the
  // first that could not be renamed, which happens only when its folder
  // changed during the run: the targets before it are replaced, it and
  // those after it are not.
  size_t commit();

 private:
  void discard();

  std::vector<std::unique_ptr<PendingOutput>> outputs_;
  std::unique_ptr<EndingSignalWatch> signals_;  // while targets are open
};

}  // namespace lossless

#endif  // LOSSLESS_CLI_OUTPUT_FILES_H_
