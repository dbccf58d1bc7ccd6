#ifndef LOSSLESS_EXPLAIN_EXPLANATION_H_
#define LOSSLESS_EXPLAIN_EXPLANATION_H_

// What the units of the explanation share: the words of each language
// (explain_words.cpp), and the Explainer, whose work is split by seam: what
// happened in the chase (explain.cpp), its text (explain_text.cpp), its
// page (explain_page.cpp).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/chase.h"
#include "core/tableau.h"
#include "explain/bounded.h"
#include "explain/explain.h"
#include "explain/visible.h"

namespace lossless {

// The text writes a tableau whole up to this size.
const size_t MAXROWS = 200;
const size_t MAXCOLS = 60;

// Every sentence of the explanation in one language. Names and
// dependencies come in already shown (control bytes escaped) and, where a
// note quotes them, quoted; row numbers from 1.
struct Words {
  const char* lang;  // the page's lang attribute
  std::string (*counts)(size_t schemas, size_t attributes, size_t dependencies);
  const char* legend;
  const char* bytes;                // the unit of a long name's length
  std::string (*more)(size_t n);    // after a cut list of names: " and N more"
  const char* noschemas;
  const char* noattributes;
  const char* nodependencies;
  const char* initial;  // "initial tableau"
  const char* final;    // "final tableau"
  const char* row;      // the heads of the row and schema columns
  const char* schema;
  std::string (*toolarge)(size_t rows, size_t cols, size_t maxrows, size_t maxcols);
  std::string (*pass)(size_t number);
  // The rows that agree on a dependency's left names, and the values they
  // share there, one per name shown.
  std::string (*agree)(size_t first, size_t second, const std::string& names,
                       const std::vector<std::string>& values);
  // One column's change; rows are the first of count rows changed.
  std::string (*clause)(const std::string& column, const std::string& oldsymbol,
                        const std::string& newsymbol, const std::vector<size_t>& rows,
                        size_t count);
  // After a step's first columns: the N more it changed.
  std::string (*morecolumns)(size_t columns);
  // Steps not written, from firstpass to lastpass or, when the chase left
  // the pass order, from firstpass on.
  std::string (*moresteps)(size_t steps, size_t firstpass, size_t lastpass, bool reordered);
  std::string (*allrow)(size_t row);
  const char* why;  // why a row of all a means lossless
  std::string (*nochange)(size_t pass);  // after the pass that changed nothing
  const char* lossless;  // the verdict lines
  const char* lossy;
  std::string (*nothing)(bool noschemas);  // why no row can be all a
  const char* note;                        // "note: "
  const char* bom;
  const char* cronly;
  std::string (*arrow)(size_t schema, const std::string& name);
  // Names of a dependency in no schema; emptyname when one is empty.
  std::string (*unknown)(const std::vector<std::string>& names, bool emptyname);
  const char* codepage;  // names hold bytes that are no UTF-8
  std::string (*samecase)(const std::vector<std::string>& names);
  std::string (*neverapplies)(const std::string& dependency);
  std::string (*changesnothing)(const std::string& dependency);
  std::string (*appliedas)(const std::string& dependency, const std::string& applied,
                           bool stronger);
  std::string (*noleft)(const std::string& dependency);
  std::string (*noright)(const std::string& dependency);
  std::string (*morenotes)(size_t notes);
  const char* counterlabel;  // "counterexample: "
  // Reading the final tableau as r; allapply when every dependency has a
  // left side.
  std::string (*counterexample)(bool allapply);
  // r has fewer tuples than the tableau rows: groups of rows that are one.
  std::string (*sametuples)(size_t tuples, size_t rows,
                            const std::vector<std::vector<size_t>>& groups);
  std::string (*projectionof)(size_t schema, const std::string& names);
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
  const char* notrepeated;  // after the size of a tableau too large to print
  const char* fromrows;     // the head of the column of a tuple's rows
  const char* marks;    // what the page's marks mean
  std::string (*pagemore)(size_t steps);
};

const Words& wordsfor(Language language);

// The Hungarian article before a number read aloud: "az" when it begins
// with a vowel (egy, egyezer..., öt...), else "a".
const char* article(size_t number);

// A piece of the text as the page shows it: every byte that is not part of
// valid UTF-8 written as \xHH (the page is UTF-8), then HTML-escaped.
std::string pageform(std::string_view text);

void appendnumber(std::string& s, size_t n);
// a, or bN for the value N.
void appendsymbol(std::string& s, int32_t value);
// Appends byte as \xHH, two upper-case hex digits.
void appendhex(std::string& s, unsigned char byte);
// The length of the valid UTF-8 character at s[i], or 0.
size_t validprefix(std::string_view s, size_t i);

// One line of the chase: a dependency applied to the rows first < second,
// with the columns it changed, in the order of the columns shown.
struct StepLine {
  struct Clause {
    int32_t column;
    int32_t oldvalue;
    int32_t newvalue;
    std::vector<int32_t> rows;  // ascending; the first ten, or all
    size_t count;               // of the rows changed
  };
  size_t dependency = 0;
  int32_t first = 0;
  int32_t second = 0;
  std::vector<int32_t> values;  // the two rows' own, in the left names shown
  std::vector<Clause> clauses;
};

// A relation of the counterexample: r or a projection of it, its tuples
// in the order of the tableau's rows, each with the rows it comes from.
struct Relation {
  std::vector<int32_t> columns;               // in the order shown
  std::vector<std::vector<int32_t>> tuples;   // the first TUPLES, or all
  std::vector<std::vector<size_t>> rows;      // from 1, per tuple
  size_t count = 0;                           // of the tuples
};

class Explainer : public ChaseListener {
 public:
  Explainer(const Input& input, std::ostream& text, std::ostream* html,
            const ExplainOptions& options);
  bool run();
  void pass(size_t number) override;
  void step(const Step& s) override;
  // The pass order is kept while steps are written, and to the end when
  // the final tableau is (so that it is the one every step would lead to).
  bool inorder() const override { return printable_ || lines_ < shownbound_; }
  void reordered() override { reordered_ = true; }
  bool listrows() const override { return lines_ < shownbound_; }

 private:
  // What happened.
  void closeline();
  void notes();
  std::string stepline(const StepLine& l) const;
  std::string name(const std::string& n) const { return shownname(n, w_.bytes); }
  void counterexample(std::vector<std::string>& lines);

  // The text.
  void line(std::string_view s) {
    out_.append(s.data(), s.size());
    out_ += '\n';
    if (out_.size() > (1 << 16)) flush();
  }
  void flush() {
    text_.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
  }
  void texttable(bool final);

  // The page.
  void pagewrite(std::string& h) {
    pagebytes_ += h.size();
    html_->write(h.data(), static_cast<std::streamsize>(h.size()));
    h.clear();
  }
  void pagestart(const std::string& counts, const std::vector<std::string>& edges);
  void pagetable(bool copy, const StepLine* step, int32_t full);
  void pagenotes(const std::vector<std::string>& notes);
  void pagepass(size_t number);
  void pagestep(const StepLine& l, const std::string& text);
  void pageclosepass();
  void pageend(const std::vector<std::string>& end, bool lossless,
               const std::vector<std::string>& why);
  void pagerelation(const Relation& relation, std::string& h) const;

  const Input& in_;
  std::ostream& text_;
  std::ostream* html_;
  const ExplainOptions& options_;
  const Words& w_;
  Tableau t_;
  BoundWords bound_;
  bool printable_ = false;           // the tableau is written out whole
  std::vector<int32_t> order_;       // shown position -> column
  std::vector<int32_t> position_;    // column -> shown position
  std::vector<std::string> names_;   // per column, shown
  std::vector<size_t> widths_;       // per shown position, and the row numbers' last
  std::vector<std::string> echoes_;  // per dependency: as written, shown
  std::vector<std::string> lefts_;   // per dependency: its left attributes, shown
  std::vector<std::vector<int32_t>> leftcols_;  // per dependency: their columns
  std::string out_, line_;
  std::vector<int32_t> values_;

  StepLine current_;
  bool open_ = false;
  size_t lines_ = 0;        // step lines made so far
  size_t passnumber_ = 0;
  bool passshown_ = true;   // the text has its line for the current pass
  size_t firsthidden_ = 0;  // the passes of the first and the last step
  size_t lasthidden_ = 0;   // lines not written

  bool repeat_ = false;         // the page shows the tableau after steps
  std::vector<int32_t> cells_;  // the tableau after the last step, if so
  size_t pagesteps_ = 0;        // step lines the page shows at most
  size_t shownbound_ = 0;       // step lines the text or the page shows
  size_t textlimit_ = 0;        // step lines the text shows
  size_t textbytes_ = 0;        // the bytes of those shown so far
  size_t pagebytes_ = 0;        // the bytes of the page so far
  std::vector<Relation> relations_;  // r and its projections, when lossy
  struct {
    std::string body, head, same;         // its sentences, r's head, its same tuples
    std::vector<std::string> projections;  // the head of each projection
  } counter_;
  bool reordered_ = false;      // the chase went on in the fast order
  bool passopen_ = false;
  bool pagepassshown_ = true;
};

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_EXPLANATION_H_
