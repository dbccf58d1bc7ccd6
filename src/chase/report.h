// The report file: echoinput writes the input back, writeverdict the
// verdict word; and the opening of the report, which never empties the
// input.

#ifndef LOSSLESS_CHASE_REPORT_H_
#define LOSSLESS_CHASE_REPORT_H_

#include <cstddef>
#include <fstream>
#include <ostream>
#include <vector>

#include "chase/input.h"
#include "chase/names.h"

namespace lossless {

// Writes one line per schema (names joined by ","), an empty line, one
// line per dependency (left names, "->", right names), an empty line.
// Every line end is "\n", which the report's text mode turns into the
// platform's line end. The lines go through the stream's buffer and are
// flushed once, after the last of them.
void echoinput(std::ostream& out, const std::vector<NameList>& decomposition,
               const std::vector<Dependency>& dependencies);

// Writes "veszteségmentes" or "veszteséges" in ISO 8859-1 (é is the byte
// 0xE9), with no line end and no flush.
void writeverdict(std::ostream& out, bool lossless);

// Opens path for writing, emptying it, with buffer (of size bytes, which
// must outlive the stream) as its buffer, or the stream's own when null.
// False when it cannot be opened, or when it names the regular file input
// by whatever path or link: opening would empty the input before it is
// read. (A device such as /dev/null is not emptied, so it may be both.)
bool openreport(std::ofstream& out, const char* input, const char* path,
                std::ios::openmode mode, char* buffer = nullptr, size_t size = 0);

}  // namespace lossless

#endif  // LOSSLESS_CHASE_REPORT_H_
