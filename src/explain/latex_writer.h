// Internal to the explanation: the writer of its LaTeX document, the
// document of lossless-explain --latex, and the form a piece of text takes
// in it.

#ifndef LOSSLESS_EXPLAIN_LATEX_WRITER_H_
#define LOSSLESS_EXPLAIN_LATEX_WRITER_H_

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "explain/languages.h"
#include "explain/writer.h"

namespace lossless {

// Writes the explanation to to as one LaTeX document in language, for
// pdflatex, as it is told. Each tableau is a tabular of its own that needs
// no package but T1 fonts, to be pasted into slides.
std::unique_ptr<Writer> makelatexwriter(std::ostream& to, Language language);

// Writes each tableau of the explanation (the initial one, the one after
// each step where the document repeats it, with the step's marks, and the
// final one) as a fragment to \input into slides: a line
// "% fragment tableau-N.tex" (N from 0), then the tableau as the document
// has it, every cell at its column's width, the same in every fragment.
std::unique_ptr<Writer> makefragmentswriter(std::ostream& to, Language language);

// text as LaTeX typesets it letter for letter in T1 fonts, with UTF-8
// input: the characters that LaTeX reads as commands, groups, math,
// alignment, comments or ligatures written as the commands that print
// them; the set signs of the sections (∪ ∩ ⊆ ⊄ ∅ ≠ − ⋆ ⁺) as math; a
// character beyond those T1 has, a control byte and a byte that is
// not part of valid UTF-8 written as \xHH per byte. No text can run a
// command or leave the group it is in.
std::string latexform(std::string_view text);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_LATEX_WRITER_H_
