// What the explanation hears of the raw input file beside what the reader
// makes of it: part of the explanation's interface (explain.h).

#ifndef LOSSLESS_EXPLAIN_FILEFACTS_H_
#define LOSSLESS_EXPLAIN_FILEFACTS_H_

#include <string_view>

namespace lossless {

// What the reader does not keep about the raw file but a user should hear
// of, since it changes what the names are.
struct FileFacts {
  bool bom = false;     // begins with a UTF-8 byte order mark
  bool cronly = false;  // its lines end with CR alone
};

// The facts about the file of these bytes, read from its first 64 KiB.
FileFacts filefacts(std::string_view file);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_FILEFACTS_H_
