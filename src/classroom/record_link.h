// A record as a file given to lossless-explain --work holds it: the record
// itself, or the page's link to an exercise with the work ("copy my work":
// the page's address, #exercise=SEED with &level=LEVEL where it is not
// "any", then &work= and the record percent-encoded), out of which the
// record is read as the page reads it.

#ifndef LOSSLESS_CLASSROOM_RECORD_LINK_H_
#define LOSSLESS_CLASSROOM_RECORD_LINK_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "classroom/practice_record.h"

namespace lossless {

// The most of a --work file read: a link of the longest record, each of
// its bytes percent-encoded, with room for the page's address.
const size_t WORKFILEBYTES = 4 * PRACTICERECORDBYTES;

// Why no record is read out of a link.
enum class LinkFault {
  none,
  escape,   // a % not followed by two hex digits (position, escape)
  twice,    // more than one work= parameter
  toolong,  // the link runs past WORKFILEBYTES
};

struct LinkedRecord {
  LinkFault fault = LinkFault::none;
  std::string record;   // for readrecord; empty on a fault
  size_t position = 0;  // escape: the % byte's place in the file, from 1
  std::string escape;   // escape: the % and the (at most two) bytes after it
};

// The record that text, a file's first bytes, holds; more: the file goes
// on past them. A text whose first word (as recordtokens splits it) begins
// with "LP" is a record, and so is one that gives no work= parameter: the
// record is then text itself, cut to PRACTICERECORDBYTES + 1 bytes so that
// readrecord says so when it is longer. Otherwise the word that gives a
// parameter named work, among the &-separated ones of its query (after a
// ?) or its fragment (after a #), is the link, and the record is the
// parameter's value decoded as the page's address bar does: %HH a byte,
// + a space; it stops at PRACTICERECORDBYTES + 1 bytes too.
LinkedRecord linkedrecord(std::string_view text, bool more);

}  // namespace lossless

#endif  // LOSSLESS_CLASSROOM_RECORD_LINK_H_
