// libFuzzer target: a practice session's record read and replayed. The
// bytes up to the first NUL are the input file, the rest the record, in
// which "HASH" stands for the input's hash so that the moves are reached.
// A record is refused with a reason or replayed; one replayed gives a
// record that replays again to the same checks, and its words (the check
// of the work) count the same moves in every language, within their bound,
// and the page's link of it reads back to it. Any text read as a --work
// file gives a record within its bound or a fault.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "chase/input.h"
#include "classroom/practice_record.h"
#include "classroom/record_link.h"
#include "languages/languages.h"
#include "writers/work_writer.h"

namespace {

using namespace lossless;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "practice_record_fuzz: %s\n", what);
  std::abort();
}

// The record as the page's "copy my work" link carries it
// (encodeURIComponent).
std::string pagelink(const std::string& record) {
  static const char HEX[] = "0123456789ABCDEF";
  std::string link = "lossless.html#exercise=7&work=";
  for (unsigned char c : record) {
    if (std::isalnum(c) || std::string_view("-_.!~*'()").find(static_cast<char>(c)) !=
                               std::string_view::npos) {
      link += static_cast<char>(c);
    } else {
      link += '%';
      link += HEX[c >> 4];
      link += HEX[c & 15];
    }
  }
  return link;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t nul = bytes.find('\0');
  std::string_view file = bytes.substr(0, nul);
  std::string record(nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1));
  Input input = readbytes(file.data(), file.size());
  PracticeSession session(input);
  std::string hash = session.record().substr(4, 16);
  for (size_t at = record.find("HASH"); at != std::string::npos; at = record.find("HASH", at)) {
    record.replace(at, 4, hash);
  }
  LinkedRecord linked = linkedrecord(record, false);
  check(linked.fault == LinkFault::none ? linked.record.size() <= PRACTICERECORDBYTES + 1
                                        : linked.record.empty(),
        "a --work file read past its bound");
  size_t position = 0;
  RecordFault fault = replayrecord(record, session, position);
  check(recordfaultname(fault) != nullptr, "a fault without a name");
  // A record out of budget names the move it stopped at, and keeps the
  // moves before it; every other refusal plays nothing.
  bool positioned = fault == RecordFault::badmove || fault == RecordFault::budget;
  check(positioned == (position > 0), "a position without a bad move");
  if (fault == RecordFault::budget) {
    check(session.moves().size() < position, "a record out of budget kept later moves");
    return 0;
  }
  if (fault != RecordFault::none) {
    check(session.moves().empty(), "a refused record played moves");
    return 0;
  }
  PracticeSession again(input);
  check(replayrecord(session.record(), again, position) == RecordFault::none,
        "a session's own record refused");
  check(again.codes() == session.codes(), "a record replayed to other checks");
  check(again.record() == session.record(), "a record replayed to another record");
  LinkedRecord fromlink = linkedrecord(pagelink(session.record()), false);
  check(fromlink.fault == LinkFault::none && fromlink.record == session.record(),
        "the page's link read back to another record");
  for (Language language : languages()) {
    CheckedWork work = checkwork(record, input, language.words());
    check(work.fault == RecordFault::none, "a record replayed refused in words");
    check(work.moves == session.moves().size() && work.right + work.wrong == work.moves,
          "the words count other moves");
    check(work.text.size() < WORKTEXTBYTES + 65536, "the words past their bound");
  }
  return 0;
}
