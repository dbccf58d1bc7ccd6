// Internal to the explanation: the writer of its LaTeX document, the
// document of lossless-explain --latex, and its tableaux as fragments for
// slides.

#ifndef LOSSLESS_WRITERS_LATEX_WRITER_H_
#define LOSSLESS_WRITERS_LATEX_WRITER_H_

#include <memory>
#include <ostream>

#include "languages/languages.h"
#include "writers/writer.h"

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


}  // namespace lossless

#endif  // LOSSLESS_WRITERS_LATEX_WRITER_H_
