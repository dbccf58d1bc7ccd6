// The input file: its types (a decomposition into schemas, the sorted
// attributes, the dependencies) and readinput, which reads them.

#ifndef LOSSLESS_CHASE_INPUT_H_
#define LOSSLESS_CHASE_INPUT_H_

#include <cstddef>
#include <fstream>
#include <istream>
#include <vector>

#include "chase/names.h"

namespace lossless {

struct Dependency {
  NameList left;
  NameList right;
};

struct Input {
  std::vector<NameList> decomposition;  // one per schema line, file order
  NameList attributes;  // distinct schema names, ascending by unsigned bytes
  std::vector<Dependency> dependencies;  // one per dependency line
};

// Reads the input file from its start: blank lines, the schema lines up to
// the next blank line, blank lines, the dependency lines up to the next
// blank line. A line ends at LF; a CR right before the LF is part of the
// line end. The end of the file ends whatever is being read, so every
// byte sequence gives a result; nothing after the dependency block is read.
// A dependency line without "->" has the whole line as its left side.
Input readinput(std::istream& in);

// The same from bytes in memory (which stay the caller's), read in place
// as the input file of those bytes would be read: for the page, which
// holds the file's bytes.
Input readbytes(const char* data, size_t size);

// Opens the input file at path for reading. In binary mode: readinput drops
// a CR before an LF itself, so the input reads alike on every platform,
// and a 0x1A byte is no end of file. False when it cannot be opened or is
// a directory.
bool openinput(std::ifstream& in, const char* path);

}  // namespace lossless

#endif  // LOSSLESS_CHASE_INPUT_H_
