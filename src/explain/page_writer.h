// Internal to the explanation: the writer of its web page, the page of
// lossless-explain --html and of the browser's page.

#ifndef LOSSLESS_EXPLAIN_PAGE_WRITER_H_
#define LOSSLESS_EXPLAIN_PAGE_WRITER_H_

#include <memory>
#include <ostream>

#include "explain/languages.h"
#include "explain/writer.h"

namespace lossless {

// Writes the explanation to to as one self-contained UTF-8 HTML page in
// language (inline CSS, no script, nothing fetched), as it is told.
std::unique_ptr<Writer> makepagewriter(std::ostream& to, Language language);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_PAGE_WRITER_H_
