// Internal to the explanation: the sentences a language writes it in, as
// one table per language (words_CODE.cpp), which the list of languages
// (languages.cpp) points to. The writers fill them in.

#ifndef LOSSLESS_EXPLAIN_WORDS_H_
#define LOSSLESS_EXPLAIN_WORDS_H_

#include <cstddef>
#include <string>
#include <vector>

namespace lossless {

// Every sentence of the explanation in one language. Names and
// dependencies come in already shown (control bytes escaped) and, where a
// note quotes them, quoted; row numbers from 1.
struct Words {
  std::string (*counts)(size_t schemas, size_t attributes, size_t dependencies);
  const char* legend;
  const char* noschemas;
  const char* noattributes;
  const char* nodependencies;
  const char* initial;  // "initial tableau"
  const char* final;    // "final tableau"
  const char* row;      // the heads of the row and schema columns
  const char* schema;
  std::string (*toolarge)(size_t rows, size_t cols, size_t maxrows, size_t maxcols);
  std::string (*pass)(size_t number);
  std::string (*agree)(size_t first, size_t second, const std::string& names);
  // One column's change; rows are the first of count rows changed.
  std::string (*clause)(const std::string& column, const std::string& oldsymbol,
                        const std::string& newsymbol, const std::vector<size_t>& rows,
                        size_t count);
  // Steps not written, from firstpass to lastpass or, when the chase left
  // the pass order, from firstpass on.
  std::string (*moresteps)(size_t steps, size_t firstpass, size_t lastpass, bool reordered);
  std::string (*allrow)(size_t row);
  const char* why;  // why a row of all a means lossless
  const char* nochange;
  const char* lossless;  // the verdict lines
  const char* lossy;
  std::string (*nothing)(bool noschemas);  // why no row can be all a
  const char* note;                        // "note: "
  const char* bom;
  const char* cronly;
  std::string (*arrow)(size_t schema, const std::string& name);
  std::string (*unknown)(const std::vector<std::string>& names);
  std::string (*neverapplies)(const std::string& dependency);
  std::string (*changesnothing)(const std::string& dependency);
  std::string (*appliedas)(const std::string& dependency, const std::string& applied,
                           bool stronger);
  std::string (*noleft)(const std::string& dependency);
  std::string (*noright)(const std::string& dependency);
  std::string (*morenotes)(size_t notes);
  const char* counterexample;
  std::string (*projection)(size_t schema, const std::string& names,
                            const std::vector<std::string>& tuples, size_t count);
  // One all-a tuple per schema, their join is alla.
  std::string (*join)(const std::vector<size_t>& schemas,
                      const std::vector<std::string>& tuples, const std::string& alla);
  std::string (*bigrelation)(size_t tuples, size_t attributes);
  const char* bigalla;  // the all-a tuple, where it is too long to write
  std::string (*notheld)(const std::string& alla);
  const char* chase;           // the page's headings: of the chase
  const char* counterheading;  // of the counterexample
  const char* title;           // of the page
  std::string (*listed)(size_t rows, size_t cols);
  const char* marks;    // what the page's marks mean
  std::string (*pagemore)(size_t steps);
  const char* latexlanguage;  // the document's language, as babel names it
  const char* latexmarks;     // what the document's marks mean
  std::string (*latexmore)(size_t steps);
};

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_WORDS_H_
