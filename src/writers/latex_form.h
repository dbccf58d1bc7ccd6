// Internal to the explanation: text as the LaTeX document writes it, for
// its writer (latex_writer.h).

#ifndef LOSSLESS_WRITERS_LATEX_FORM_H_
#define LOSSLESS_WRITERS_LATEX_FORM_H_

#include <string>
#include <string_view>

namespace lossless {

// text as LaTeX typesets it letter for letter in T1 fonts, with UTF-8
// input: the characters that LaTeX reads as commands, groups, math,
// alignment, comments or ligatures written as the commands that print
// them; the set signs of the sections (∪ ∩ ⊆ ⊄ ∅ ≠ − ⋆ ⁺) as math; a word
// that holds a letter T1 composes of a letter and an accent (Ģ, ķ, ā...)
// marked with its text for the PDF's copy; a character beyond those T1
// has, a control byte and a byte that is not part of valid UTF-8 written
// as \xHH per byte. No text can run a command or leave the group it is in.
std::string latexform(std::string_view text);

// The width of text in points as the document sets it (Latin Modern Roman
// at 10 pt, with a margin), from each character's advance: what a tableau's
// column of that name takes.
double textwidth(std::string_view text);

// latex (latexform's) with bN written b\textsubscript{N}, as the tables
// write symbols.
std::string subscripts(const std::string& latex);

// latex with the spaces of each short tuple, (a, b1), unbreakable.
std::string unbroken(const std::string& latex);

// latex with a break allowed after each comma that no space follows.
std::string breakable(const std::string& latex);

}  // namespace lossless

#endif  // LOSSLESS_WRITERS_LATEX_FORM_H_
