// How the sections write sets, schemas and dependencies.

#include "sentences/section_writing.h"

#include <algorithm>

namespace lossless {

namespace {

// A set stops adding names once they take this many bytes.
const size_t NAMEBYTES = 300;

}  // namespace

// Inverts shown.order, which maps a place to a column, so that ordered can compare two columns by
// place: an order of {2, 0, 1} gives position_ {1, 2, 0}.
SectionWriting::SectionWriting(const Ending& ending, const Shown& shown, const Words& words)
    : ending(ending), checks(ending.checks), shown(shown), words(words),
      position_(shown.cols, 0) {
  for (size_t p = 0; p < shown.order.size(); ++p) {
    position_[static_cast<size_t>(shown.order[p])] = p;
  }
}

std::string SectionWriting::set(const std::vector<int32_t>& columns, bool schema) const {
  if (columns.empty()) return schema ? "()" : "∅";
  std::vector<int32_t> sorted = ordered(columns);
  std::string s = schema ? "(" : "{";
  size_t k = 0;
  for (; k < sorted.size(); ++k) {
    // The first name is written however long it is. The bytes are tested before a name is added,
    // so the last one may run past NAMEBYTES.
    if (k > 0 && (k == NAMES || s.size() >= NAMEBYTES)) break;
    if (k) s += ", ";
    s += shown.names[static_cast<size_t>(sorted[k])];
  }
  // k stopped at the first name not written: 25 short names give 20 and andmore(5).
  if (k < sorted.size()) s += words.andmore(sorted.size() - k);
  return s + (schema ? ")" : "}");
}

std::string SectionWriting::schemanames(size_t schema) const {
  return shown.printable && schema < shown.schemas.size() ? shown.schemas[schema] : "";
}

std::string SectionWriting::name(int32_t column) const {
  return shown.names[static_cast<size_t>(column)];
}

std::string SectionWriting::arrow(const std::vector<int32_t>& left,
                                  const std::vector<int32_t>& right) const {
  return joined(left) + "->" + joined(right);
}

// Adds no line when nothing was left out. With 23 left out, 20 are echoed and the other 3 are
// passed on as a number.
void SectionWriting::leftout(SectionText& t) const {
  if (checks.leftout.empty()) return;
  std::vector<std::string> out;
  for (size_t k = 0; k < checks.leftout.size() && k < LISTS; ++k) {
    out.push_back(shown.echoes[checks.leftout[k]]);
  }
  t.lines.push_back(words.leftout(out, checks.leftout.size() - out.size()));
}

// The same cut as in set, but without brackets or spaces, and an empty side gives an empty string.
std::string SectionWriting::joined(const std::vector<int32_t>& columns) const {
  std::vector<int32_t> sorted = ordered(columns);
  std::string s;
  size_t k = 0;
  for (; k < sorted.size(); ++k) {
    if (k > 0 && (k == NAMES || s.size() >= NAMEBYTES)) break;
    if (k) s += ",";
    s += name(sorted[k]);
  }
  if (k < sorted.size()) s += words.andmore(sorted.size() - k);
  return s;
}

std::vector<int32_t> SectionWriting::ordered(const std::vector<int32_t>& columns) const {
  std::vector<int32_t> sorted = columns;
  // Sorting just the first NAMES places keeps a wide relation cheap. It is enough because set and
  // joined stop at NAMES at the latest.
  auto first = sorted.begin() + static_cast<std::ptrdiff_t>(std::min(sorted.size(), NAMES));
  std::partial_sort(sorted.begin(), first, sorted.end(), [this](int32_t a, int32_t b) {
    return position_[static_cast<size_t>(a)] < position_[static_cast<size_t>(b)];
  });
  return sorted;
}

}  // namespace lossless
