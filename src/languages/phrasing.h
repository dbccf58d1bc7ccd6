// Internal to the explanation: the pieces every language's sentences are
// built of, whatever their grammar: lists, row numbers, grouped digits.

#ifndef LOSSLESS_LANGUAGES_PHRASING_H_
#define LOSSLESS_LANGUAGES_PHRASING_H_

#include <cstddef>
#include <string>
#include <vector>

namespace lossless {

// The items joined by sep.
std::string list(const std::vector<std::string>& items, const char* sep);

// Choices written "a|b|c" as prose: "a, b" and last before the last one
// ("a, b or c").
std::string spoken(const std::string& choices, const char* last);

// A sentence as a printed page has it: its first letter upper-case and a
// full stop at its end, unless it ends in one or in a colon. Only a first
// word of lower-case letters is a word of the sentence's own (a name, a
// dependency or t1 stays as written), and of one letter only the article.
std::string printed(std::string s);

// Row numbers joined by ", ".
std::string numbers(const std::vector<size_t>& rows);

// n with its digits grouped by three, by sep, from five digits on, or
// from four when four is true.
std::string grouped(size_t n, const char* sep, bool four);

// Groups of row numbers, each rows (the language's "rows ") and the
// group's numbers, joined by "; ".
std::string groupsof(const std::vector<std::vector<size_t>>& groups, const char* rows);

// A list separated by "," broken after a "," into lines of at most width
// bytes, each line after the first indented by indent spaces.
std::string wrapcommas(const std::string& items, size_t width, size_t indent);

}  // namespace lossless

#endif  // LOSSLESS_LANGUAGES_PHRASING_H_
