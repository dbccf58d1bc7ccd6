// The check of a student's recorded work (the page's "copy my work", read
// by lossless-explain --work): the record replayed against the input, and
// each move written in words as a teacher reads it, what the student did
// and what its check told, then a summary line.

#ifndef LOSSLESS_WRITERS_WORK_WRITER_H_
#define LOSSLESS_WRITERS_WORK_WRITER_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "chase/input.h"
#include "classroom/practice_record.h"
#include "classroom/record_link.h"
#include "languages/words.h"

namespace lossless {

// The move lines written at most, in bytes: past them the moves are only
// counted (one line says how many), so that the text stays within about
// this much and a line's own bound on any record.
const size_t WORKTEXTBYTES = 1 << 20;

struct CheckedWork {
  RecordFault fault = RecordFault::none;
  size_t position = 0;  // badmove, budget: the move's place, from 1
  std::string token;    // noheader aside: the token at fault, shown and cut
  size_t moves = 0;
  size_t right = 0;
  size_t wrong = 0;
  // The heading, a line per move (indented by two spaces), the summary,
  // each ending in "\n"; empty when the record is refused.
  std::string text;
};

// Replays record against input, every check the practices' own, and
// writes its moves in words. Names show as the explanation shows them,
// sets in the order of the tableau's columns; the numbers of rows,
// schemas and dependencies from 1.
CheckedWork checkwork(std::string_view record, const Input& input, const Words& words);

// Why the record was refused, in words; "" when it was not.
std::string workrefusal(const CheckedWork& work, const Words& words);

// Why no record was read out of a link, in words; "" when one was.
std::string linkrefusal(const LinkedRecord& linked, const Words& words);

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_WORK_WRITER_H_
