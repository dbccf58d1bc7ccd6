// The explanation as a LaTeX document for pdflatex, written as it is told.
// Every piece of text in it is passed through latexform, so a name can only
// ever be letters. Fonts are T1 (lmodern), with cmap so that text copied
// out of the PDF is the text itself, ő and ű included. A tableau is a
// tabular inside a group of its own, marked with base LaTeX alone (bold,
// underline, a frame, a triangle), so that it can be pasted into slides as
// it is; a long one is several, since a tabular does not break across
// pages. A small tableau is repeated after each step, from the writer's own
// copy of its cells, as on the page.

#include "explain/latex_writer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/tableau.h"
#include "explain/sentences.h"
#include "explain/shown.h"
#include "explain/words.h"

namespace lossless {

namespace {

// The rows of a tabular at most: those a page holds.
const size_t CHUNK = 40;

// The text with its first letter upper-case, for a heading.
std::string heading(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

void appendbyte(std::string& out, unsigned char byte) {
  const char* digits = "0123456789ABCDEF";
  out += "\\textbackslash{}x";
  out += digits[byte >> 4];
  out += digits[byte & 15];
}

// The code point of the valid UTF-8 sequence of length n at s.
uint32_t codepoint(const char* s, size_t n) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
  if (n == 2) return (uint32_t(u[0] & 0x1F) << 6) | (u[1] & 0x3F);
  if (n == 3) return (uint32_t(u[0] & 0x0F) << 12) | (uint32_t(u[1] & 0x3F) << 6) | (u[2] & 0x3F);
  return (uint32_t(u[0] & 0x07) << 18) | (uint32_t(u[1] & 0x3F) << 12) |
         (uint32_t(u[2] & 0x3F) << 6) | (u[3] & 0x3F);
}

// Whether pdflatex prints the character from UTF-8 input in T1 (and its
// companion TS1) fonts: Latin-1 and Latin Extended-A but the few letters T1
// lacks, and the dashes, quotes and arrows the sentences use. The soft
// hyphen would not show, so it is written as its bytes.
bool typeset(uint32_t c) {
  switch (c) {
    case 0xAD: case 0x126: case 0x127: case 0x138: case 0x13F: case 0x140: case 0x149:
    case 0x166: case 0x167: case 0x17F:
      return false;
    case 0x2013: case 0x2014: case 0x2018: case 0x2019: case 0x201C: case 0x201D:
    case 0x201E: case 0x2190: case 0x2192:
      return true;
    default:
      return c >= 0xA0 && c <= 0x17F;
  }
}

// A font size that keeps a wide tableau on the page where a smaller one
// can: the width reckoned in characters of the row's symbols and names.
const char* fontsize(const Shown& shown) {
  std::string last;
  appendsymbol(last, static_cast<int32_t>(shown.rows));
  size_t width = 4, schema = 6;
  for (int32_t c : shown.order) {
    width += std::max(shown.names[static_cast<size_t>(c)].size(), last.size()) + 1;
  }
  for (const std::string& s : shown.schemas) schema = std::max(schema, s.size());
  width += schema;
  return width <= 90 ? "" : width <= 110 ? "\\small" : width <= 130 ? "\\footnotesize"
                          : width <= 160 ? "\\scriptsize" : "\\tiny";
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

class LatexWriter : public Writer {
 public:
  LatexWriter(std::ostream& to, Language language) : to_(to), words_(language.words()) {}

  void begin(const Opening& opening) override {
    opening_ = &opening;
    const Shown& shown = opening.shown;
    if (shown.repeated) cells_ = opening.cells;
    std::string h =
        "% Written by lossless-explain. Each tableau is a tabular of its own, between its\n"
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
    paragraph(h, words_.legend);
    for (const std::string& e : edgesentences(opening, words_)) paragraph(h, e);
    h += "\\subsection*{" + latexform(heading(words_.initial)) + "}\n\n";
    write(h);
    table(opening.cells.data(), nullptr, -1);
    if (!shown.repeated && shown.rows > 0) {
      paragraph(h, words_.listed(shown.rows, shown.cols));
    } else if (shown.repeated) {
      paragraph(h, words_.latexmarks);
    }
    std::vector<std::string> notes = notesentences(opening, words_);
    if (!notes.empty()) {
      h += "\\begin{itemize}\n";
      for (const std::string& n : notes) h += "\\item{}" + latexform(n) + "\n";
      h += "\\end{itemize}\n\n";
    }
    h += "\\subsection*{" + latexform(heading(words_.chase)) + "}\n\n";
    write(h);
  }

  void pass(size_t number) override {
    std::string h = "\\subsubsection*{" + latexform(heading(words_.pass(number))) + "}\n\n";
    write(h);
  }

  void step(const StepLine& l) override {
    const Shown& shown = opening_->shown;
    std::string h;
    paragraph(h, stepsentence(l, shown, words_));
    write(h);
    if (!shown.repeated) return;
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
    if (more.steps) paragraph(h, words_.latexmore(more.steps));
    if (more.nextpass) {
      h += "\\subsubsection*{" + latexform(heading(words_.pass(more.nextpass))) + "}\n\n";
    }
    for (const std::string& e : endsentences(ending, words_)) paragraph(h, e);
    h += "\\subsection*{" + latexform(heading(words_.final)) + "}\n\n";
    write(h);
    table(ending.cells.data(), nullptr, ending.lossless ? ending.fullrow : -1);
    std::vector<std::string> why = whysentences(ending, shown, words_);
    if (why.size() > 1) {
      h = "\\subsection*{" + latexform(words_.counterheading) + "}\n\n";
      paragraph(h, why[0]);
      for (size_t k = 1; k < why.size(); ++k) {
        // The text's indent of two spaces a step, kept.
        std::string_view line = why[k];
        size_t indent = line.find_first_not_of(' ');
        if (indent == std::string_view::npos) continue;
        h += "\\hspace*{" + std::to_string(indent) + "em}" + latexform(line.substr(indent)) +
             "\\par\n";
        if (h.size() > (1 << 16)) write(h);
      }
      h += "\n";
    } else if (!why.empty()) {
      paragraph(h, why[0]);
    }
    h += "\\medskip\n\\textbf{" + latexform(verdictsentence(ending, words_)) +
         "}\n\n\\end{document}\n";
    write(h);
  }

 private:
  void write(std::string& h) {
    to_.write(h.data(), static_cast<std::streamsize>(h.size()));
    h.clear();
  }

  static void paragraph(std::string& h, std::string_view text) {
    h += latexform(text);
    h += "\n\n";
  }

  // The tableau of cells, with the marks of step when there is one, and
  // the row full marked as all a.
  void table(const int32_t* cells, const StepLine* step, int32_t full) {
    const Shown& shown = opening_->shown;
    std::string& h = scratch_;
    if (!shown.printable) {
      paragraph(h, words_.toolarge(shown.rows, shown.cols, MAXROWS, MAXCOLS));
      write(h);
      return;
    }
    // A tabular does not break across pages: a long tableau is cut into
    // tabulars of CHUNK rows, each under the heads.
    std::string head = "{";
    head += fontsize(shown);
    head += "\\setlength{\\fboxsep}{1pt}\\setlength{\\tabcolsep}{4pt}%\n\\begin{tabular}{r|";
    head.append(shown.order.size(), 'c');
    head += "|l}\n" + latexform(words_.row);
    for (int32_t c : shown.order) head += " & " + latexform(shown.names[static_cast<size_t>(c)]);
    head += " & " + latexform(words_.schema) + " \\\\\n\\hline\n";
    h = "% tableau\n" + head;
    for (size_t i = 0; i < shown.rows; ++i) {
      if (i > 0 && i % CHUNK == 0) h += "\\end{tabular}}\n\n" + head;
      int32_t row = static_cast<int32_t>(i);
      if (cellmarks(shown, step, row, -1).agrees) h += "$\\triangleright$\\,";
      if (row == full) h += "$\\star$\\,";
      appendnumber(h, i + 1);
      const int32_t* values = cells + i * shown.cols;
      for (int32_t c : shown.order) {
        CellMarks marks = cellmarks(shown, step, row, c);
        h += " & ";
        if (marks.changed) h += "\\fbox{";
        if (marks.left) h += "\\underline{";
        appendcell(h, values[c]);
        if (marks.left) h += '}';
        if (marks.changed) h += '}';
      }
      h += " & " + latexform(shown.schemas[i]) + " \\\\\n";
      if (h.size() > (1 << 16)) write(h);
    }
    h += "\\end{tabular}}\n% end of tableau\n\n";
    write(h);
  }

  std::ostream& to_;
  const Words& words_;
  const Opening* opening_ = nullptr;
  std::vector<int32_t> cells_;  // the tableau after the last step, when repeated
  std::string scratch_;         // the table being made
};

}  // namespace

std::string latexform(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t n = validprefix(text, i);
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (n == 0 || byte < 0x20 || byte == 0x7F) {
      appendbyte(out, byte);
      ++i;
      continue;
    }
    if (n > 1) {
      uint32_t c = codepoint(text.data() + i, n);
      if (c == 0x2026) {
        // LaTeX's ellipsis is three spaced dots, and copies as such.
        out += "...";
      } else if (typeset(c)) {
        out.append(text.data() + i, n);
      } else {
        for (size_t k = 0; k < n; ++k) appendbyte(out, static_cast<unsigned char>(text[i + k]));
      }
      i += n;
      continue;
    }
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (text[i]) {
      case '\\': out += "\\textbackslash{}"; break;
      case '{': case '}': case '$': case '&': case '#': case '_': case '%':
        out += '\\';
        out += text[i];
        break;
      case '^': out += "\\textasciicircum{}"; break;
      case '~': out += "\\textasciitilde{}"; break;
      case '<': out += "\\textless{}"; break;
      case '>': out += "\\textgreater{}"; break;
      case '|': out += "\\textbar{}"; break;
      case '"': out += "\\textquotedbl{}"; break;
      case '\'': out += "\\textquotesingle{}"; break;
      case '`': out += "\\textasciigrave{}"; break;
      // An optional argument where a command before might take one.
      case '[': out += "{[}"; break;
      case ']': out += "{]}"; break;
      // Ligatures: -- and ,, would print as one dash or one quote.
      case '-': out += next == '-' ? "-{}" : "-"; break;
      case ',': out += next == ',' ? ",{}" : ","; break;
      // Spaces in a row would print as one.
      case ' ': out += next == ' ' ? "~" : " "; break;
      default: out += text[i];
    }
    ++i;
  }
  return out;
}

std::unique_ptr<Writer> makelatexwriter(std::ostream& to, Language language) {
  return std::make_unique<LatexWriter>(to, language);
}

}  // namespace lossless
