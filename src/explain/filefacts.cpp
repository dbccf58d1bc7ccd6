// The marks of a raw input file that the reader reads past: a byte order
// mark, and line ends of CR alone.

#include "explain/filefacts.h"

#include <string_view>

namespace lossless {

FileFacts filefacts(std::string_view file) {
  // A file of CR line ends is one line; its start shows it, without a walk
  // through a large file that has LFs further on.
  std::string_view head = file.substr(0, 1 << 16);
  FileFacts f;
  f.bom = head.substr(0, 3) == "\xEF\xBB\xBF";
  f.cronly = head.find('\n') == std::string_view::npos && head.find('\r') != std::string_view::npos;
  return f;
}

}  // namespace lossless
