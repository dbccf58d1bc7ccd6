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
#include "explain/phrasing.h"
#include "explain/section_sentences.h"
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

// The signs of the sections' sentences that T1 lacks, as LaTeX's math
// writes them; null for any other character.
const char* mathsignform(uint32_t c) {
  switch (c) {
    case 0x222A: return "$\\cup$";
    case 0x2229: return "$\\cap$";
    case 0x2286: return "$\\subseteq$";
    case 0x2284: return "$\\not\\subseteq$";
    case 0x2205: return "$\\emptyset$";
    case 0x2260: return "$\\neq$";
    case 0x2212: return "$-$";
    case 0x22C6: return "$\\star$";
    case 0x207A: return "\\textsuperscript{+}";
    default: return nullptr;
  }
}

bool mathsign(uint32_t c) { return mathsignform(c) != nullptr; }

// The width of text in points as the document sets it (Latin Modern
// Roman at 10 pt), from the advance of each character, so that a tableau
// is cut where its names make it wide; a character beyond ASCII is taken
// as wide as a capital M, which none is wider than.
double textwidth(std::string_view text) {
  // The advances of " " to "~", in points.
  static const double ASCII[95] = {
      3.33, 2.78, 5.00, 8.33, 5.00, 8.33, 7.78, 2.78, 3.89, 3.89, 5.00, 7.78, 2.78, 3.33,
      2.78, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 5.00, 2.78, 2.78,
      7.78, 7.78, 7.78, 4.72, 7.78, 7.50, 7.08, 7.22, 7.64, 6.81, 6.53, 7.85, 7.50, 3.61,
      5.14, 7.78, 6.25, 9.17, 7.50, 7.78, 6.81, 7.78, 7.36, 5.56, 7.22, 7.50, 7.50, 10.28,
      7.50, 7.50, 6.11, 2.78, 5.00, 2.78, 5.00, 2.78, 2.78, 5.00, 5.56, 4.44, 5.56, 4.44,
      3.06, 5.00, 5.56, 2.78, 3.06, 5.28, 2.78, 8.33, 5.56, 5.00, 5.56, 5.28, 3.92, 3.94,
      3.89, 5.56, 5.28, 7.22, 5.28, 5.28, 4.44, 5.00, 5.56, 5.00, 5.00};
  double width = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    size_t n = validprefix(text, i);
    if (n == 0 || byte < 0x20 || byte == 0x7F) {
      width += 4 * 5.56;  // as \xHH
      ++i;
      continue;
    }
    if (n == 1) {
      width += ASCII[byte - 0x20];
    } else {
      uint32_t c = codepoint(text.data() + i, n);
      width += typeset(c) || mathsign(c) ? 9.17 : 4 * 5.56 * static_cast<double>(n);
    }
    i += n;
  }
  // Bold, underlined or framed text is a little wider; names are not, but
  // a margin covers a font's kerning and rounding.
  return width * 1.05 + 1;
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

// The text with bN written as the tables write it, b\textsubscript{N}, in
// latex already made by latexform: symbols in sentences as in the cells.
std::string subscripts(const std::string& latex) {
  std::string out;
  for (size_t i = 0; i < latex.size(); ++i) {
    char before = i ? latex[i - 1] : ' ';
    bool start = latex[i] == 'b' && (before == ' ' || before == '(' || before == '~') &&
                 i + 1 < latex.size() && latex[i + 1] >= '0' && latex[i + 1] <= '9';
    size_t end = i + 1;
    while (start && end < latex.size() && latex[end] >= '0' && latex[end] <= '9') ++end;
    char after = end < latex.size() ? latex[end] : ' ';
    if (start && (after == ' ' || after == ',' || after == ')' || after == ';' || after == '~')) {
      out += "b\\textsubscript{" + latex.substr(i + 1, end - i - 1) + "}";
      i = end - 1;
      continue;
    }
    out += latex[i];
  }
  return out;
}

// The text with the spaces of each tuple of up to TUPLEITEMS items, (a, b1),
// unbreakable, so that a tuple is never cut across lines.
const size_t TUPLEITEMS = 16;
std::string unbroken(const std::string& latex) {
  std::string out;
  size_t i = 0;
  while (i < latex.size()) {
    size_t close = latex[i] == '(' ? latex.find(')', i) : std::string::npos;
    size_t open = close == std::string::npos ? close : latex.find('(', i + 1);
    if (close == std::string::npos || (open != std::string::npos && open < close)) {
      out += latex[i++];
      continue;
    }
    std::string tuple = latex.substr(i, close + 1 - i);
    size_t items = 1;
    for (char c : tuple) items += c == ',';
    if (items <= TUPLEITEMS) {
      for (size_t at = tuple.find(", "); at != std::string::npos; at = tuple.find(", ", at)) {
        tuple.replace(at, 2, ",~");
      }
    }
    out += tuple;
    i = close + 1;
  }
  return out;
}

// The text with a break allowed after each comma that no space follows, so
// that a list written without spaces (a schema, a side) can end a line.
std::string breakable(const std::string& latex) {
  std::string out;
  for (size_t i = 0; i < latex.size(); ++i) {
    out += latex[i];
    char next = i + 1 < latex.size() ? latex[i + 1] : ' ';
    if (latex[i] == ',' && next != ' ' && next != '~' && next != '{') out += "\\allowbreak{}";
  }
  return out;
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
      if (shown.repeated && !marked_) paragraph(h, words_.latexmarks);
      marked_ = shown.repeated;
      paragraph(h, stepsentence(l, shown, words_));
      write(h);
    }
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
  std::string scratch_;         // the table being made
  std::vector<double> widths_;  // per shown position, in points
  double rowwidth_ = 0;
  double schemawidth_ = 0, schemaroom_ = 0;
  bool schemaapart_ = false;    // the schema column is a block of its own
  std::vector<std::pair<size_t, size_t>> blocks_;  // shown positions [first, second)
  size_t tables_ = 0;           // fragments written
};

}  // namespace

namespace {

// The letters of Latin Extended-A that T1 builds from a letter and an
// accent: pdflatex prints them, but text copied out of the PDF would be
// the letter and the accent apart.
bool composed(uint32_t c) {
  static const uint16_t LETTERS[] = {
      0x100, 0x101, 0x108, 0x109, 0x10A, 0x10B, 0x110, 0x112, 0x113, 0x114, 0x115, 0x116,
      0x117, 0x11C, 0x11D, 0x120, 0x121, 0x122, 0x123, 0x124, 0x125, 0x128, 0x129, 0x12A,
      0x12B, 0x12C, 0x12D, 0x12E, 0x12F, 0x134, 0x135, 0x136, 0x137, 0x13B, 0x13C, 0x145,
      0x146, 0x14C, 0x14D, 0x14E, 0x14F, 0x156, 0x157, 0x15C, 0x15D, 0x162, 0x163, 0x168,
      0x169, 0x16A, 0x16B, 0x16C, 0x16D, 0x172, 0x173, 0x174, 0x175, 0x176, 0x177};
  return std::binary_search(std::begin(LETTERS), std::end(LETTERS), c);
}

// The text of a word as the PDF's copy gives it (its ActualText) when it
// holds such a letter: its code points in UTF-16BE hex. Empty when it holds
// none, or holds what is printed as \xHH.
std::string actualtext(std::string_view word) {
  const char* digits = "0123456789ABCDEF";
  std::string hex;
  bool any = false;
  for (size_t i = 0; i < word.size();) {
    size_t n = validprefix(word, i);
    unsigned char byte = static_cast<unsigned char>(word[i]);
    if (n == 0 || byte < 0x20 || byte == 0x7F) return "";
    uint32_t c = n == 1 ? byte : codepoint(word.data() + i, n);
    if (n > 1 && !typeset(c) && !mathsign(c) && c != 0x2026) return "";
    any = any || composed(c);
    uint32_t units[2] = {c, 0};
    size_t count = 1;
    if (c > 0xFFFF) {
      units[0] = 0xD800 + ((c - 0x10000) >> 10);
      units[1] = 0xDC00 + ((c - 0x10000) & 0x3FF);
      count = 2;
    }
    for (size_t u = 0; u < count; ++u) {
      for (int shift = 12; shift >= 0; shift -= 4) hex += digits[(units[u] >> shift) & 15];
    }
    i += n;
  }
  return any ? hex : "";
}

std::string latexchars(std::string_view text);

}  // namespace

std::string latexform(std::string_view text) {
  // Word by word, so that a word with a letter T1 composes is marked with
  // the text its copy must give (for pdflatex; other engines skip it).
  std::string out;
  for (size_t start = 0; start < text.size();) {
    bool space = text[start] == ' ';
    size_t end = start;
    while (end < text.size() && (text[end] == ' ') == space) ++end;
    std::string_view piece = text.substr(start, end - start);
    std::string actual = space ? "" : actualtext(piece);
    if (actual.empty()) {
      out += latexchars(piece);
    } else {
      out += "\\ifdefined\\pdfliteral\\pdfliteral direct{/Span<</ActualText<FEFF" + actual +
             ">>>BDC}\\fi " + latexchars(piece) +
             "\\ifdefined\\pdfliteral\\pdfliteral direct{EMC}\\fi{}";
    }
    start = end;
  }
  return out;
}

namespace {

std::string latexchars(std::string_view text) {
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
      } else if (const char* sign = mathsignform(c)) {
        out += sign;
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

}  // namespace

std::unique_ptr<Writer> makelatexwriter(std::ostream& to, Language language) {
  return std::make_unique<LatexWriter>(to, language, false);
}

std::unique_ptr<Writer> makefragmentswriter(std::ostream& to, Language language) {
  return std::make_unique<LatexWriter>(to, language, true);
}

}  // namespace lossless
