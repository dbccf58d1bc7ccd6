// Internal to the explanation: the writer of its web page, the page of
// lossless-explain --html and of the browser's page.

#ifndef LOSSLESS_WRITERS_PAGE_WRITER_H_
#define LOSSLESS_WRITERS_PAGE_WRITER_H_

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "languages/languages.h"
#include "writers/writer.h"

namespace lossless {

// Writes the explanation to to as one self-contained UTF-8 HTML page in
// language (inline CSS, no script, nothing fetched), as it is told.
std::unique_ptr<Writer> makepagewriter(std::ostream& to, Language language);

// text as the page writes it: every byte that is not part of valid UTF-8
// as \xHH (the page is UTF-8), the characters HTML reads as markup as
// their references, and of spaces in a row all but the last as &nbsp;.
std::string pageform(std::string_view text);

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_PAGE_WRITER_H_
