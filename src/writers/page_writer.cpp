// The explanation's page: one self-contained UTF-8 HTML document (inline
// CSS, no script, nothing fetched) written as it is told. Every piece of
// text on it is the text's own, passed through pageform, so a name can only
// ever be text. A small tableau is repeated after each step, from the
// writer's own copy of its cells, with the two agreeing rows, their left
// cells and the changed cells marked; a large one is shown at the start and
// the end.

#include "writers/page_writer.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "chase/tableau.h"
#include "languages/phrasing.h"
#include "sentences/section_sentences.h"
#include "sentences/sentences.h"
#include "explain/shown.h"
#include "languages/words.h"

namespace lossless {

namespace {

const size_t PAGEBYTES = 3 << 20;

// What the page may do, as its head declares it to the browser: show its
// own inline style, and nothing else (no script, no request of any kind,
// no form sent, no base for links). A name that ever got past pageform
// still could not run or fetch.
const char* POLICY =
    "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

const char* STYLE =
    "body{font-family:system-ui,sans-serif;max-width:70em;margin:1.5em auto;"
    "padding:0 1em;color:#111;background:#fff;line-height:1.4}"
    "h1{font-size:1.6em;margin:.2em 0}h2{font-size:1.25em;margin:1.2em 0 .3em}"
    "h3{font-size:1.05em;margin:1em 0 .2em}"
    "code,td,th,pre{font-family:ui-monospace,Menlo,Consolas,monospace}"
    "table{border-collapse:collapse;margin:.3em 0 .8em}"
    // A table wider than the screen scrolls sideways on its own, its row
    // column kept in view, and the page around it stays as wide as the
    // screen.
    "table{display:block;max-width:100%;overflow-x:auto;width:max-content}"
    "th,td{white-space:nowrap}tbody th{position:sticky;left:0}"
    "th,td{border:1px solid #777;padding:.15em .55em;text-align:center}td{min-width:1.6em}"
    "thead th{background:#eee}thead th.schema{background:none}"
    "tbody th{background:#f6f6f6;font-weight:normal}"
    "td.a{background:#cfe3ff;font-weight:bold}"
    "tr.agree th{background:#2a62c9;color:#fff;font-weight:bold}"
    "td.left{box-shadow:inset 0 0 0 3px #2a62c9}"
    "td.changed{background:#ffd24d;box-shadow:inset 0 0 0 3px #c25e00}"
    "td.schema,th.schema{text-align:left;border:none;color:#444}"
    "tr.full td,tr.full th{background:#b5f0c0}"
    ".step code{font-size:1.02em}.notes li{color:#7a3b00}.legend,.marks{color:#444}"
    "pre{white-space:pre-wrap;overflow-wrap:anywhere}"
    ".verdict{font-size:1.35em;font-weight:bold}"
    ".lossy{color:#a00000}.lossless{color:#006b1b}"
    ".exercise ul{list-style:none;padding-left:0}.exercise li.deeper{padding-left:2em}"
    ".answer{font-weight:bold}"
    "@media print{body{max-width:none;margin:0}td.a{background:#ddd}"
    "td.changed{background:#fff;box-shadow:inset 0 0 0 3px #000}"
    "tr.agree th{background:#000}section{break-inside:avoid}}";

// The text with its first letter upper-case, for a heading.
std::string heading(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}


class PageWriter : public Writer {
 public:
  PageWriter(std::ostream& to, Language language)
      : to_(to), code_(language.code()), words_(language.words()) {}

  void begin(const Opening& opening) override {
    opening_ = &opening;
    const Shown& shown = opening.shown;
    if (shown.repeated) cells_ = opening.cells;
    std::string h = "<!DOCTYPE html>\n<html lang=\"";
    h += code_;
    h += "\">\n<head>\n<meta charset=\"utf-8\">\n<meta http-equiv=\"Content-Security-Policy\" content=\"";
    h += POLICY;
    h += "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    h += pageform(words_.title);
    h += "</title>\n<style>";
    h += STYLE;
    h += "</style>\n</head>\n<body>\n<h1>" + pageform(words_.title) +
         "</h1>\n<p class=\"counts\">" + pageform(countsentence(opening, words_)) +
         "</p>\n";
    chase_ = opening.sections.lossless;
    if (!chase_) {
      write(h);
      notes(opening);
      return;
    }
    h += "<p class=\"legend\">" + pageform(printed(words_.legend)) + "</p>\n";
    for (const std::string& e : edgesentences(opening, words_)) h += "<p>" + pageform(e) + "</p>\n";
    h += "<h2>" + pageform(heading(words_.initial)) + "</h2>\n";
    write(h);
    if (!shown.printable) {
      // The size once, and why the steps come as a list.
      h = "<p>" + pageform(words_.toolarge(shown.rows, shown.cols, MAXROWS, MAXCOLS) +
                           words_.notrepeated) +
          "</p>\n";
    } else {
      table(opening.cells.data(), nullptr, -1);
    }
    if (!shown.repeated && shown.rows > 0 && shown.printable) {
      h = "<p>" + pageform(words_.listed(shown.rows, shown.cols)) + "</p>\n";
    }
    write(h);
    notes(opening);
    h = "<h2>" + pageform(heading(words_.chase)) + "</h2>\n";
    write(h);
  }

  void pass(size_t number) override {
    if (!chase_) return;
    closepass();
    passopen_ = true;
    std::string h = "<section class=\"pass\"><h3>" + pageform(heading(words_.pass(number))) +
                    "</h3>\n" + (opening_->shown.repeated ? "" : "<ol class=\"steps\">\n");
    write(h);
  }

  void step(const StepLine& l) override {
    if (!chase_) return;
    const Shown& shown = opening_->shown;
    std::string text = pageform(stepsentence(l, shown, words_));
    std::string h;
    if (!shown.repeated) {
      h = "<li class=\"step\"><code>" + text + "</code></li>\n";
      write(h);
      return;
    }
    // What the marks mean, once, where the first marked tableau comes.
    if (!marked_) h = "<p class=\"marks\">" + pageform(words_.marks) + "</p>\n";
    marked_ = true;
    for (const StepLine::Clause& c : l.clauses) {
      for (int32_t r : c.rows) {
        cells_[static_cast<size_t>(r) * shown.cols + static_cast<size_t>(c.column)] = c.newvalue;
      }
    }
    h += "<div class=\"step\"><p><code>" + text + "</code></p>\n";
    write(h);
    table(cells_.data(), &l, -1);
    h = "</div>\n";
    write(h);
  }

  void end(const Ending& ending, const More& more) override {
    if (chase_) chaseend(ending, more);
    std::string h;
    for (const SectionText& s : sectionsentences(ending, opening_->shown, opening_->sections,
                                                  words_)) {
      h += std::string("<section class=\"exercise\" id=\"") + s.name + "\"><h2>" +
           pageform(heading(s.heading)) + "</h2>\n<ul>\n";
      for (const std::string& l : s.lines) {
        bool deeper = l.compare(0, 2, "  ") == 0;
        // Each line a sentence, as a printed page has it (the text keeps
        // the terminal's lower case).
        h += deeper ? "<li class=\"deeper\">" + pageform(printed(l.substr(2)))
                    : "<li>" + pageform(printed(l));
        h += "</li>\n";
      }
      h += "</ul>\n<p class=\"answer\">" + pageform(printed(words_.answer + s.answer)) +
           "</p></section>\n";
      write(h);
    }
    h = "</body>\n</html>\n";
    write(h);
  }

 private:
  void notes(const Opening& opening) {
    std::vector<std::string> notes = notesentences(opening, words_, true);
    if (notes.empty()) return;
    std::string h = "<ul class=\"notes\">\n";
    for (const std::string& n : notes) h += "<li>" + pageform(n) + "</li>\n";
    h += "</ul>\n";
    write(h);
  }

  // The chase's end: the final tableau, the counterexample, the verdict.
  void chaseend(const Ending& ending, const More& more) {
    const Shown& shown = opening_->shown;
    closepass();
    std::string h;
    if (more.steps) h = "<p class=\"more\">" + pageform(words_.pagemore(more.steps)) + "</p>\n";
    if (more.nextpass) h += "<h3>" + pageform(heading(words_.pass(more.nextpass))) + "</h3>\n";
    for (const std::string& e : endsentences(ending, words_)) {
      h += "<p>" + pageform(printed(e)) + "</p>\n";
    }
    h += "<h2>" + pageform(heading(words_.final)) + "</h2>\n";
    if (ending.lossless && shown.printable) h += "<p class=\"marks\">" + pageform(words_.fullmark) + "</p>\n";
    write(h);
    table(ending.cells.data(), nullptr, ending.lossless ? ending.fullrow : -1);
    std::vector<std::string> why = whysentences(ending, shown, words_);
    const Counterexample& ce = ending.counterexample;
    if (why.size() > 1) {
      // Under its heading, what it does; then r, each projection and the
      // join as tables, each tuple with the rows it comes from.
      h = "<div class=\"counterexample\"><h2>" + pageform(words_.counterheading) + "</h2>\n<p>" +
          pageform(heading(counterbody(shown, words_))) + "</p>\n";
      if (!ce.relation.empty()) {
        h += "<p>" + pageform(std::string_view(why[1]).substr(2)) + "</p>\n";
        relation(h, ending.cells.data(), shown.order, ce.relation, ce.rowsof);
        std::string same = sametuplesentence(ending, shown, words_);
        if (!same.empty()) h += "<p>" + pageform(same) + "</p>\n";
        for (size_t i = 0; i < ce.projections.size(); ++i) {
          const Counterexample::Projection& p = ce.projections[i];
          h += "<p>" + pageform(projectionhead(i, ending, shown, words_)) + "</p>\n";
          relation(h, ending.cells.data(), p.columns, p.rows, p.rowsof);
          if (p.count > p.rows.size()) {
            std::string more = words_.andmore(p.count - p.rows.size());
            h += "<p>\xE2\x80\xA6" + pageform(more) + "</p>\n";
          }
          if (h.size() > (1 << 16)) write(h);
        }
      }
      for (size_t k = ce.relation.empty() ? 1 : why.size() - 2; k < why.size(); ++k) {
        h += "<p>" + pageform(std::string_view(why[k]).substr(2)) + "</p>\n";
        // The join: the tuple of all a, which comes from no row.
        if (!ce.relation.empty() && k == why.size() - 2) {
          std::vector<int32_t> alla(shown.cols, DISTINGUISHED);
          relation(h, alla.data(), shown.order, {0}, {{}});
        }
      }
      h += "</div>\n";
    } else if (!why.empty()) {
      h = "<p>" + pageform(why[0]) + "</p>\n";
    }
    h += std::string("<p class=\"verdict ") + (ending.lossless ? "lossless" : "lossy") + "\">" +
         pageform(verdictsentence(ending, words_)) + "</p>\n";
    write(h);
  }

  void write(std::string& h) {
    bytes_ += h.size();
    to_.write(h.data(), static_cast<std::streamsize>(h.size()));
    h.clear();
  }

  // The steps stop once the page has grown to PAGEBYTES, so that what
  // follows them still fits within what is read on any input.
  bool full() const override { return bytes_ > PAGEBYTES; }

  // The tuples of cells on columns, each the row first and the rows rowsof
  // it comes from, the all-a one marked.
  void relation(std::string& h, const int32_t* cells, const std::vector<int32_t>& columns,
                const std::vector<size_t>& first,
                const std::vector<std::vector<size_t>>& rowsof) const {
    const Shown& shown = opening_->shown;
    h += "<table class=\"relation\"><thead><tr>";
    for (int32_t c : columns) h += "<th>" + pageform(shown.names[static_cast<size_t>(c)]) + "</th>";
    h += "<th class=\"schema\">" + pageform(words_.fromrows) + "</th></tr></thead>\n<tbody>\n";
    for (size_t k = 0; k < first.size(); ++k) {
      const int32_t* values = cells + first[k] * shown.cols;
      bool alla = std::all_of(columns.begin(), columns.end(),
                              [values](int32_t c) { return values[c] == DISTINGUISHED; });
      h += alla ? "<tr class=\"full\">" : "<tr>";
      for (int32_t c : columns) {
        h += values[c] == DISTINGUISHED ? "<td class=\"a\">" : "<td>";
        appendsymbol(h, values[c]);
        h += "</td>";
      }
      h += "<td class=\"schema\">";
      if (rowsof[k].empty()) h += "\xE2\x80\x93";
      for (size_t r = 0; r < rowsof[k].size(); ++r) {
        if (r) h += ", ";
        appendnumber(h, rowsof[k][r] + 1);
      }
      h += "</td></tr>\n";
    }
    h += "</tbody></table>\n";
  }

  void closepass() {
    if (!passopen_) return;
    std::string h = opening_->shown.repeated ? "</section>\n" : "</ol>\n</section>\n";
    write(h);
    passopen_ = false;
  }

  // The tableau of cells, with the marks of step when there is one, and
  // the row full marked as all a.
  void table(const int32_t* cells, const StepLine* step, int32_t full) {
    const Shown& shown = opening_->shown;
    std::string& h = scratch_;
    if (!shown.printable) {
      h = "<p>" + pageform(words_.toolarge(shown.rows, shown.cols, MAXROWS, MAXCOLS)) + "</p>\n";
      write(h);
      return;
    }
    h = "<table><thead><tr><th>" + pageform(words_.row) + "</th>";
    for (int32_t c : shown.order) {
      h += "<th>" + pageform(shown.names[static_cast<size_t>(c)]) + "</th>";
    }
    h += "<th class=\"schema\">" + pageform(words_.schema) + "</th></tr></thead>\n<tbody>\n";
    for (size_t i = 0; i < shown.rows; ++i) {
      int32_t row = static_cast<int32_t>(i);
      bool agrees = cellmarks(shown, step, row, -1).agrees;
      h += row == full ? "<tr class=\"full\"><th>"
           : agrees    ? "<tr class=\"agree\"><th>"
                       : "<tr><th>";
      appendnumber(h, i + 1);
      h += "</th>";
      const int32_t* values = cells + i * shown.cols;
      for (int32_t c : shown.order) {
        int32_t v = values[c];
        CellMarks marks = cellmarks(shown, step, row, c);
        std::string classes = v == DISTINGUISHED ? "a" : "";
        if (marks.changed) classes += classes.empty() ? "changed" : " changed";
        if (marks.left) classes += classes.empty() ? "left" : " left";
        h += classes.empty() ? "<td>" : "<td class=\"" + classes + "\">";
        appendsymbol(h, v);
        h += "</td>";
      }
      h += "<td class=\"schema\">" + pageform(shown.schemas[i]) + "</td></tr>\n";
      if (h.size() > (1 << 16)) write(h);
    }
    h += "</tbody></table>\n";
    write(h);
  }

  std::ostream& to_;
  const char* code_;  // the page's lang
  const Words& words_;
  const Opening* opening_ = nullptr;
  bool marked_ = false;  // the marks of a step told
  std::vector<int32_t> cells_;  // the tableau after the last step, when repeated
  bool passopen_ = false;
  bool chase_ = true;  // the lossless section is written
  std::string scratch_;  // the table being made
  size_t bytes_ = 0;     // written so far
};

}  // namespace

std::string pageform(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t n = validprefix(text, i);
    if (n == 0) {
      appendhex(out, static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(text.data() + i, n);
      i += n;
      continue;
    }
    switch (text[i]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      // A browser folds spaces in a row into one: "A  B" would show as "A B".
      case ' ': out += i + 1 < text.size() && text[i + 1] == ' ' ? "&nbsp;" : " "; break;
      default: out += text[i];
    }
    ++i;
  }
  return out;
}

std::unique_ptr<Writer> makepagewriter(std::ostream& to, Language language) {
  return std::make_unique<PageWriter>(to, language);
}

}  // namespace lossless
