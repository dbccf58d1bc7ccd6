// The explanation as a LaTeX document for pdflatex, written as it is told.
// Every piece of text in it is passed through latexform, so a name can only
// ever be letters. Fonts are T1 (lmodern), with cmap so that text copied
// out of the PDF is the text itself, ő and ű included. A tableau is a
// tabular inside a group of its own, marked with base LaTeX alone (bold,
// underline, a frame, a triangle), so that it can be pasted into slides as
// it is; a long one is several, since a tabular does not break across
// pages, and a wide one is set in blocks of columns side by side. A small
// tableau is repeated after each step, from the writer's own copy of its
// cells, as on the page. As fragments it writes the tableaux alone, each
// cell at its column's width.

#include "writers/latex_writer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "chase/tableau.h"
#include "writers/latex_form.h"
#include "languages/phrasing.h"
#include "sentences/section_sentences.h"
#include "sentences/sentences.h"
#include "explain/shown.h"
#include "languages/words.h"

namespace lossless {

namespace {

// The rows of a tabular at most: those a page holds.
const size_t CHUNK = 40;
// The tableau is repeated after each step while the document is shorter
// than this; then the steps go on without it, so that the document stays
// within a few MB as the text does.
const size_t REPEATBYTES = 4 << 20;

// The text with its first letter upper-case, for a heading.
std::string heading(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// The symbol of value as the tableau shows it: a bold, bN with N below.
void appendcell(std::string& h, int32_t value) {
  if (value == DISTINGUISHED) {
    h += "\\textbf{a}";
    return;
  }
  h += "b\\textsubscript{";
  appendnumber(h, static_cast<size_t>(value));
  h += '}';
}

// The width the page's text takes, in points: A4 less the two margins of
// 2 cm, less a little for the rules between columns.
const double TEXTWIDTH = 595.28 - 2 * 56.69 - 6;
// The space on either side of a cell (\tabcolsep).
const double PADDING = 4;

class LatexWriter : public Writer {
 public:
  LatexWriter(std::ostream& to, Language language, bool fragments)
      : to_(to), words_(language.words()), fragments_(fragments) {}

  void begin(const Opening& opening) override {
    opening_ = &opening;
    const Shown& shown = opening.shown;
    chase_ = opening.sections.lossless || fragments_;
    if (shown.repeated) cells_ = opening.cells;
    layout();
    std::string h;
    if (fragments_) {
      table(opening.cells.data(), nullptr, -1);
      return;
    }
    h = "% Written by lossless-explain. Each tableau is a tabular of its own, between its\n"
        "% comment lines; it needs T1 fonts (\\usepackage[T1]{fontenc}) and no package.\n"
        "\\documentclass[a4paper]{article}\n"
        "\\usepackage{cmap}\n"
        "\\usepackage[T1]{fontenc}\n"
        "\\usepackage[utf8]{inputenc}\n"
        "\\usepackage{lmodern}\n"
        "\\usepackage[";
    h += words_.latexlanguage;
    h += "]{babel}\n"
         "\\usepackage[margin=2cm]{geometry}\n"
         "\\setlength{\\parindent}{0pt}\n"
         "\\setlength{\\parskip}{0.6ex plus 0.3ex}\n"
         "\\sloppy\n"
         "\\begin{document}\n"
         "\\section*{" +
         latexform(words_.title) + "}\n\n";
    paragraph(h, countsentence(opening, words_));
    if (chase_) {
      paragraph(h, words_.legend);
      for (const std::string& e : edgesentences(opening, words_)) paragraph(h, e);
      h += "\\subsection*{" + latexform(heading(words_.initial)) + "}\n\n";
      write(h);
      table(opening.cells.data(), nullptr, -1);
      if (!shown.repeated && shown.rows > 0) paragraph(h, words_.listed(shown.rows, shown.cols));
    }
    std::vector<std::string> notes = notesentences(opening, words_, true);
    if (!notes.empty()) {
      h += "\\begin{itemize}\n";
      for (const std::string& n : notes) {
        h += "\\item{}" + subscripts(latexform(printed(n))) + "\n";
      }
      h += "\\end{itemize}\n\n";
    }
    if (chase_) h += "\\subsection*{" + latexform(heading(words_.chase)) + "}\n\n";
    write(h);
  }

  void pass(size_t number) override {
    if (!chase_ || fragments_) return;
    std::string h = "\\subsubsection*{" + latexform(heading(words_.pass(number))) + "}\n\n";
    write(h);
  }

  void step(const StepLine& l) override {
    if (!chase_) return;
    const Shown& shown = opening_->shown;
    std::string h;
    if (!fragments_) {
      // What the marks mean, once, where the first marked tableau comes.
      if (shown.repeated && !marked_ && repeating_) paragraph(h, words_.latexmarks);
      marked_ = shown.repeated;
      ++steps_;
      paragraph(h, stepsentence(l, shown, words_));
      if (repeating_ && written_ >= REPEATBYTES) {
        repeating_ = false;
        paragraph(h, words_.latexnotrepeated(steps_));
      }
      write(h);
    }
    if (!shown.repeated || !repeating_) return;
    for (const StepLine::Clause& c : l.clauses) {
      for (int32_t r : c.rows) {
        cells_[static_cast<size_t>(r) * shown.cols + static_cast<size_t>(c.column)] = c.newvalue;
      }
    }
    table(cells_.data(), &l, -1);
  }

  void end(const Ending& ending, const More& more) override {
    const Shown& shown = opening_->shown;
    std::string h;
    if (fragments_) {
      table(ending.cells.data(), nullptr, ending.lossless ? ending.fullrow : -1);
      return;
    }
    if (chase_) {
      if (more.steps) paragraph(h, words_.latexmore(more.steps));
      if (more.nextpass) {
        h += "\\subsubsection*{" + latexform(heading(words_.pass(more.nextpass))) + "}\n\n";
      }
      for (const std::string& e : endsentences(ending, words_)) paragraph(h, e);
      h += "\\subsection*{" + latexform(heading(words_.final)) + "}\n\n";
      if (ending.lossless && shown.printable) paragraph(h, words_.latexfullmark);
      write(h);
      table(ending.cells.data(), nullptr, ending.lossless ? ending.fullrow : -1);
      std::vector<std::string> why = whysentences(ending, shown, words_);
      if (why.size() > 1) {
        // Under its heading the body alone: the heading says what it is.
        h = "\\subsection*{" + latexform(words_.counterheading) + "}\n\n";
        paragraph(h, heading(counterbody(shown, words_)));
        for (size_t k = 1; k < why.size(); ++k) {
          // The text's indent of two spaces a step, kept, and a line that
          // runs on hangs under it.
          std::string_view line = why[k];
          size_t indent = line.find_first_not_of(' ');
          if (indent == std::string_view::npos) continue;
          hanging(h, indent / 2, line.substr(indent));
          if (h.size() > (1 << 16)) write(h);
        }
        h += "\n";
      } else if (!why.empty()) {
        paragraph(h, why[0]);
      }
      h += "\\medskip\n\\textbf{" + latexform(printed(verdictsentence(ending, words_))) +
           "}\n\n";
    }
    for (const SectionText& s : sectionsentences(ending, shown, opening_->sections, words_)) {
      h += "\\subsection*{" + latexform(heading(s.heading)) + "}\n\n";
      for (const std::string& l : s.lines) {
        size_t indent = l.find_first_not_of(' ');
        if (indent == std::string::npos) continue;
        hanging(h, indent / 2, printed(l.substr(indent)));
        if (h.size() > (1 << 16)) write(h);
      }
      h += "\\smallskip\n\\textbf{" + latexform(printed(words_.answer + s.answer)) + "}\n\n";
    }
    h += "\\end{document}\n";
    write(h);
  }

 private:
  void write(std::string& h) {
    to_.write(h.data(), static_cast<std::streamsize>(h.size()));
    written_ += h.size();
    h.clear();
  }

  // A paragraph of the document: a sentence, as a printed page has it.
  static void paragraph(std::string& h, std::string_view text) {
    h += breakable(unbroken(subscripts(latexform(printed(std::string(text))))));
    h += "\n\n";
  }

  // A paragraph indented by level steps of 3 ex, its lines after the
  // first hanging 3 ex further.
  static void hanging(std::string& h, size_t level, std::string_view text) {
    h += "{\\leftskip=" + std::to_string(level * 3) + "ex\\relax\\hangindent=3ex\\hangafter=1 ";
    h += breakable(unbroken(subscripts(latexform(text))));
    h += "\\par}\n";
  }

  // The column widths, from the names and the widest symbol, and the
  // blocks of columns that fit the page's width side by side, each under
  // the row column; the schema column with the last block where it fits,
  // else a block of its own whose lines break after commas.
  void layout() {
    const Shown& shown = opening_->shown;
    if (!shown.printable) return;
    // bN with the most digits, framed.
    double symbol = std::max(5.75, 5.56 + 3.5 * static_cast<double>(std::to_string(shown.rows).size())) + 2.8;
    widths_.clear();
    for (int32_t c : shown.order) {
      widths_.push_back(std::max(textwidth(shown.names[static_cast<size_t>(c)]), symbol));
    }
    // The marks before a number: a triangle and a star.
    rowwidth_ = std::max(textwidth(words_.row),
                         7.8 + 1.7 + 5 + 1.7 + 5.0 * static_cast<double>(std::to_string(shown.rows).size()));
    double room = TEXTWIDTH - rowwidth_ - 2 * PADDING;
    blocks_.clear();
    size_t first = 0;
    double used = 0;
    for (size_t p = 0; p < widths_.size(); ++p) {
      double w = widths_[p] + 2 * PADDING;
      if (p > first && used + w > room) {
        blocks_.push_back({first, p});
        first = p;
        used = 0;
      }
      used += w;
    }
    if (first < widths_.size() || blocks_.empty()) blocks_.push_back({first, widths_.size()});
    schemawidth_ = textwidth(words_.schema);
    for (const std::string& s : shown.schemas) schemawidth_ = std::max(schemawidth_, textwidth(s));
    schemaapart_ = used + schemawidth_ + 2 * PADDING > room;
    schemaroom_ = room - 2 * PADDING;
  }

  // A cell's content at its column's width, for fragments: every step's
  // tableau of one exercise alike, so that overlays do not move.
  void cell(std::string& h, const std::string& content, double width) const {
    if (!fragments_) {
      h += content;
      return;
    }
    h += "\\makebox[" + points(width) + "]{" + content + "}";
  }

  static std::string points(double width) {
    return std::to_string(static_cast<int>(width + 1)) + "pt";
  }

  // The tableau of cells, with the marks of step when there is one, and
  // the row full marked as all a.
  void table(const int32_t* cells, const StepLine* step, int32_t full) {
    const Shown& shown = opening_->shown;
    std::string& h = scratch_;
    if (!shown.printable) {
      if (!fragments_) {
        paragraph(h, words_.toolarge(shown.rows, shown.cols, MAXROWS, MAXCOLS));
        write(h);
      }
      return;
    }
    if (fragments_) {
      h = "% fragment tableau-" + std::to_string(tables_) + ".tex\n";
      ++tables_;
    } else {
      h.clear();
    }
    h += "% tableau\n";
    size_t parts = blocks_.size() + (schemaapart_ ? 1 : 0);
    for (size_t b = 0; b < parts; ++b) {
      bool schemaonly = b == blocks_.size();
      size_t from = schemaonly ? 0 : blocks_[b].first, to = schemaonly ? 0 : blocks_[b].second;
      bool schema = schemaonly || (b + 1 == blocks_.size() && !schemaapart_);
      // A tabular does not break across pages: a long tableau is cut into
      // tabulars of CHUNK rows, each under the heads.
      // At the left margin also where a paragraph is indented (slides).
      std::string head =
          "\\noindent{\\setlength{\\fboxsep}{1pt}\\setlength{\\tabcolsep}{4pt}%\n\\begin{tabular}{r|";
      head.append(to - from, 'c');
      if (schema) head += schemaonly ? "p{" + points(schemaroom_) + "}" : "|l";
      head += "}\n";
      std::string line;
      cell(line, latexform(words_.row), rowwidth_);
      head += line;
      for (size_t p = from; p < to; ++p) {
        line.clear();
        cell(line, latexform(shown.names[static_cast<size_t>(shown.order[p])]), widths_[p]);
        head += " & " + line;
      }
      if (schema) head += " & " + latexform(words_.schema);
      head += " \\\\\n\\hline\n";
      if (b > 0) h += "\\smallskip\n\n";
      h += head;
      for (size_t i = 0; i < shown.rows; ++i) {
        if (i > 0 && i % CHUNK == 0) h += "\\end{tabular}}\n\n" + head;
        int32_t row = static_cast<int32_t>(i);
        std::string number;
        if (cellmarks(shown, step, row, -1).agrees) number += "$\\triangleright$\\,";
        if (row == full) number += "$\\star$\\,";
        appendnumber(number, i + 1);
        cell(h, number, rowwidth_);
        const int32_t* values = cells + i * shown.cols;
        for (size_t p = from; p < to; ++p) {
          int32_t c = shown.order[p];
          CellMarks marks = cellmarks(shown, step, row, c);
          std::string symbol;
          if (marks.changed) symbol += "\\fbox{";
          if (marks.left) symbol += "\\underline{";
          appendcell(symbol, values[c]);
          if (marks.left) symbol += '}';
          if (marks.changed) symbol += '}';
          h += " & ";
          cell(h, symbol, widths_[p]);
        }
        if (schema) h += " & " + schemaform(shown.schemas[i], schemaonly);
        h += " \\\\\n";
        if (h.size() > (1 << 16)) write(h);
      }
      h += "\\end{tabular}}\n";
    }
    h += "% end of tableau\n\n";
    write(h);
  }

  // A schema as written; in a block of its own, breakable after commas.
  static std::string schemaform(const std::string& schema, bool breakable) {
    if (!breakable) return latexform(schema);
    std::string out;
    size_t start = 0;
    while (true) {
      size_t comma = schema.find(',', start);
      out += latexform(std::string_view(schema).substr(start, comma == std::string::npos ? comma : comma - start));
      if (comma == std::string::npos) break;
      out += ",\\allowbreak{}";
      start = comma + 1;
    }
    return out;
  }

  std::ostream& to_;
  const Words& words_;
  bool fragments_;
  const Opening* opening_ = nullptr;
  bool chase_ = true;           // the lossless section is written
  bool marked_ = false;         // the marks of a step told
  std::vector<int32_t> cells_;  // the tableau after the last step, when repeated
  size_t written_ = 0;          // bytes of the document so far
  size_t steps_ = 0;            // steps told
  bool repeating_ = true;       // the tableau still follows each step
  std::string scratch_;         // the table being made
  std::vector<double> widths_;  // per shown position, in points
  double rowwidth_ = 0;
  double schemawidth_ = 0, schemaroom_ = 0;
  bool schemaapart_ = false;    // the schema column is a block of its own
  std::vector<std::pair<size_t, size_t>> blocks_;  // shown positions [first, second)
  size_t tables_ = 0;           // fragments written
};

}  // namespace

std::unique_ptr<Writer> makelatexwriter(std::ostream& to, Language language) {
  return std::make_unique<LatexWriter>(to, language, false);
}

std::unique_ptr<Writer> makefragmentswriter(std::ostream& to, Language language) {
  return std::make_unique<LatexWriter>(to, language, true);
}

}  // namespace lossless
