// Internal to the sections' sentences: how every section writes a set of
// attributes, a schema and a dependency (in the order of the tableau's
// columns, cut to their first names), and the bounds on its lists, shared
// by the decomposition's sections and the design's.

#ifndef LOSSLESS_SENTENCES_SECTION_WRITING_H_
#define LOSSLESS_SENTENCES_SECTION_WRITING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "explain/model.h"
#include "languages/words.h"
#include "sentences/section_sentences.h"

namespace lossless {

// A set shows at most this many names.
const size_t NAMES = 20;
// An answer lists items (keys, dependencies) while it stays this short.
const size_t ANSWERBYTES = 600;
// The dependencies whose growth is written, the cover's steps and groups
// and the BCNF tree's nodes written; the keys, schemas and lost
// dependencies listed.
const size_t WRITTEN = 50;
const size_t LISTS = 20;

// The second level of a section's lines.
const char* const INDENT = "  ";

// One explanation's checks and names, as every section writes them.
class SectionWriting {
 public:
  // Ending, shown and words must outlive it.
  SectionWriting(const Ending& ending, const Shown& shown, const Words& words);

  // {A, B}, or (A, B) for a schema.
  std::string set(const std::vector<int32_t>& columns, bool schema = false) const;

  // Schema i as written, when the schemas are shown.
  std::string schemanames(size_t schema) const;

  // A column's name.
  std::string name(int32_t column) const;

  // left->right as a dependency line writes it.
  std::string arrow(const std::vector<int32_t>& left, const std::vector<int32_t>& right) const;

  // The dependencies left out of every check, when there are any.
  void leftout(SectionText& t) const;

  const Ending& ending;
  const Checks& checks;
  const Shown& shown;
  const Words& words;

 private:
  // The names joined by ",", in the columns' order, cut as a set is.
  std::string joined(const std::vector<int32_t>& columns) const;

  // The columns, the first NAMES of them in the order of the tableau's
  // (no more are ever written), the rest after them in no order.
  std::vector<int32_t> ordered(const std::vector<int32_t>& columns) const;

  std::vector<size_t> position_;  // column -> shown position
};

}  // namespace lossless

#endif  // LOSSLESS_SENTENCES_SECTION_WRITING_H_
