// The explanation's page: one self-contained UTF-8 HTML document (inline
// CSS, no script, nothing fetched) written as the chase goes. Every piece
// of text on it is the text's own, passed through pageform, so a name can
// only ever be text. A small tableau is repeated after each step, from a
// plain copy of its cells, with the two agreeing rows, their left cells and
// the changed cells marked; a large one is shown at the start and the end.

#include "explain/explanation.h"

#include <algorithm>
#include <string>

#include "core/names.h"

namespace lossless {

namespace {

// Order matters: td.left and td.changed follow td.a with equal specificity, so on a cell with
// several classes the later rule wins, and a changed distinguished cell takes changed's
// background. tr.full td is more specific and covers them all in a full row. The print block stays
// last to override the screen colours. The string goes into the style element unescaped, so it
// must not contain a closing tag.
const char* STYLE =
    "body{font-family:system-ui,sans-serif;max-width:70em;margin:1.5em auto;"
    "padding:0 1em;color:#111;background:#fff;line-height:1.4}"
    "h1{font-size:1.6em;margin:.2em 0}h2{font-size:1.25em;margin:1.2em 0 .3em}"
    "h3{font-size:1.05em;margin:1em 0 .2em}"
    "code,td,th,pre{font-family:ui-monospace,Menlo,Consolas,monospace}"
    "table{border-collapse:collapse;margin:.3em 0 .8em}"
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
    "@media print{body{max-width:none;margin:0}td.a{background:#ddd}"
    "td.changed{background:#fff;box-shadow:inset 0 0 0 3px #000}"
    "tr.agree th{background:#000}section{break-inside:avoid}}";

// The text with its first letter upper-case, for a heading.
std::string heading(std::string s) {
  // Tests the ASCII range directly, so no locale plays a part; a first letter of several bytes, a
  // capital or an empty string comes back unchanged.
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

}  // namespace

// Walks the text one character at a time, giving back text fit for element content and quoted
// attributes: a<b becomes a&lt;b. Callers pass raw text once; a second pass would escape the
// ampersands of the first.
std::string pageform(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // A zero means no character can be shown from this byte, so that one byte is written in hex
    // and the scan resumes at the next. That keeps the loop advancing and a broken sequence from
    // swallowing what follows.
    size_t n = validprefix(text, i);
    if (n == 0) {
      appendhex(out, static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    // A character of several bytes is copied whole; only single bytes can need an entity.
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
      default: out += text[i];
    }
    ++i;
  }
  return out;
}

// Opens the document and leaves body open for pageend to close, so it must be the first call and
// pageend the last. The language code is put into its attribute as it stands; the other texts pass
// through pageform.
void Explainer::pagestart(const std::string& counts, const std::vector<std::string>& edges) {
  std::string h = "<!DOCTYPE html>\n<html lang=\"";
  h += w_.lang;
  h += "\">\n<head>\n<meta charset=\"utf-8\">\n"
       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  h += pageform(w_.title);
  h += "</title>\n<style>";
  h += STYLE;
  h += "</style>\n</head>\n<body>\n<h1>" + pageform(w_.title) + "</h1>\n<p class=\"counts\">" +
       pageform(counts) + "</p>\n<p class=\"legend\">" + pageform(w_.legend) + "</p>\n";
  for (const std::string& e : edges) h += "<p>" + pageform(e) + "</p>\n";
  h += "<h2>" + pageform(heading(w_.initial)) + "</h2>\n";
  pagewrite(h);
  // The size line stays in h until the last pagewrite below, so repeat_ must hold only when
  // printable_ does, or the marks line would replace it. With no rows neither line is set, and
  // that last call relies on pagewrite having emptied h.
  if (!printable_) {
    // The size once, and why the steps come as a list.
    h = "<p>" + pageform(w_.toolarge(t_.rows(), t_.cols(), MAXROWS, MAXCOLS) + w_.notrepeated) +
        "</p>\n";
  } else {
    pagetable(false, nullptr, -1);
  }
  if (!repeat_ && t_.rows() > 0 && printable_) {
    h = "<p>" + pageform(w_.listed(t_.rows(), t_.cols())) + "</p>\n";
  } else if (repeat_) {
    h = "<p class=\"marks\">" + pageform(w_.marks) + "</p>\n";
  }
  pagewrite(h);
}

// Draws either the tableau itself or, with copy, the page's cells_. A null step marks nothing, and
// full is the row index to highlight, -1 for none. The text is built in the member line_, which is
// overwritten here, so a caller must not keep text there across the call.
void Explainer::pagetable(bool copy, const StepLine* step, int32_t full) {
  std::string& h = line_;
  if (!printable_) {
    h = "<p>" + pageform(w_.toolarge(t_.rows(), t_.cols(), MAXROWS, MAXCOLS)) + "</p>\n";
    pagewrite(h);
    return;
  }
  h = "<table><thead><tr><th>" + pageform(w_.row) + "</th>";
  for (int32_t c : order_) h += "<th>" + pageform(names_[static_cast<size_t>(c)]) + "</th>";
  h += "<th class=\"schema\">" + pageform(w_.schema) + "</th></tr></thead>\n<tbody>\n";
  for (size_t i = 0; i < t_.rows(); ++i) {
    int32_t row = static_cast<int32_t>(i);
    bool agrees = step && (row == step->first || row == step->second);
    // The full row takes precedence over an agreeing one. Row indexes count from 0 and the number
    // shown from 1.
    h += row == full ? "<tr class=\"full\"><th>" : agrees ? "<tr class=\"agree\"><th>" : "<tr><th>";
    appendnumber(h, i + 1);
    h += "</th>";
    // The tableau is read a row at a time into values_, while the copy is used in place. Both are
    // indexed by column number, whatever order_ the columns are shown in.
    if (!copy) t_.row(i, values_);
    const int32_t* values = copy ? cells_.data() + i * t_.cols() : values_.data();
    for (int32_t c : order_) {
      int32_t v = values[c];
      bool changed = false, left = false;
      if (step) {
        for (const StepLine::Clause& k : step->clauses) {
          // The binary search needs each clause's rows in ascending order; unsorted, changed cells
          // would go unmarked.
          changed = changed || (k.column == c &&
                                std::binary_search(k.rows.begin(), k.rows.end(), row));
        }
        const std::vector<int32_t>& l = leftcols_[step->dependency];
        // Left cells are marked in the two agreeing rows alone, though a step may change cells in
        // other rows too.
        left = agrees && std::find(l.begin(), l.end(), c) != l.end();
      }
      std::string classes = v == DISTINGUISHED ? "a" : "";
      if (changed) classes += classes.empty() ? "changed" : " changed";
      if (left) classes += classes.empty() ? "left" : " left";
      h += classes.empty() ? "<td>" : "<td class=\"" + classes + "\">";
      appendsymbol(h, v);
      h += "</td>";
    }
    h += "<td class=\"schema\">" + pageform(shownlist(in_.decomposition[i], bound_, ",", MAXCOLS)) +
         "</td></tr>\n";
    // Flushing past 65536 bytes bounds the buffer by about one row more. The appends that follow
    // count on pagewrite leaving h empty, else rows would appear twice.
    if (h.size() > (1 << 16)) pagewrite(h);
  }
  h += "</tbody></table>\n";
  pagewrite(h);
}

void Explainer::pagenotes(const std::vector<std::string>& notes) {
  std::string h;
  if (!notes.empty()) {
    h = "<ul class=\"notes\">\n";
    for (const std::string& s : notes) h += "<li>" + pageform(s) + "</li>\n";
    h += "</ul>\n";
  }
  // Written with or without notes, since the passes come under this heading.
  h += "<h2>" + pageform(heading(w_.chase)) + "</h2>\n";
  pagewrite(h);
}

// The list is opened only when steps are not repeated as tables; pageclosepass makes the same
// test, so repeat_ must not change while a pass is open.
void Explainer::pagepass(size_t number) {
  pagepassshown_ = true;
  passopen_ = true;
  std::string h = "<section class=\"pass\"><h3>" + pageform(heading(w_.pass(number))) +
                  "</h3>\n" + (repeat_ ? "" : "<ol class=\"steps\">\n");
  pagewrite(h);
}

void Explainer::pageclosepass() {
  // Makes a second call, or one with no pass open, harmless.
  if (!passopen_) return;
  std::string h = repeat_ ? "</section>\n" : "</ol>\n</section>\n";
  pagewrite(h);
  passopen_ = false;
}

void Explainer::pagestep(const StepLine& l, const std::string& text) {
  // A pass is opened by its first step if it has not been shown yet.
  if (!pagepassshown_) pagepass(passnumber_);
  std::string h;
  if (!repeat_) {
    // Drops the two leading characters of the text's line; substr throws if there are fewer.
    h = "<li class=\"step\"><code>" + pageform(std::string_view(text).substr(2)) + "</code></li>\n";
    pagewrite(h);
    return;
  }
  // The copy is brought up to date before the table is drawn, so the table shows the state after
  // the step. Cells lie row by row: with 4 columns, row 2 and column 3 is cell 2 * 4 + 3 = 11.
  for (const StepLine::Clause& c : l.clauses) {
    for (int32_t r : c.rows) {
      cells_[static_cast<size_t>(r) * t_.cols() + static_cast<size_t>(c.column)] = c.newvalue;
    }
  }
  h = "<div class=\"step\"><p><code>" + pageform(std::string_view(text).substr(2)) +
      "</code></p>\n";
  pagewrite(h);
  pagetable(true, &l, -1);
  h = "</div>\n";
  pagewrite(h);
}

// Appends to h without writing it, so the caller decides when to flush. rows[k] holds the row
// numbers behind tuples[k], printed as stored, with no 1 added.
void Explainer::pagerelation(const Relation& relation, std::string& h) const {
  h += "<table class=\"relation\"><thead><tr>";
  for (int32_t c : relation.columns) h += "<th>" + pageform(names_[static_cast<size_t>(c)]) + "</th>";
  h += "<th class=\"schema\">" + pageform(w_.fromrows) + "</th></tr></thead>\n<tbody>\n";
  for (size_t k = 0; k < relation.tuples.size(); ++k) {
    bool alla = std::all_of(relation.tuples[k].begin(), relation.tuples[k].end(),
                            [](int32_t v) { return v == DISTINGUISHED; });
    h += alla ? "<tr class=\"full\">" : "<tr>";
    for (int32_t v : relation.tuples[k]) {
      h += v == DISTINGUISHED ? "<td class=\"a\">" : "<td>";
      appendsymbol(h, v);
      h += "</td>";
    }
    h += "<td class=\"schema\">";
    for (size_t r = 0; r < relation.rows[k].size(); ++r) {
      if (r) h += ", ";
      appendnumber(h, relation.rows[k][r]);
    }
    h += "</td></tr>\n";
  }
  h += "</tbody></table>\n";
}

void Explainer::pageend(const std::vector<std::string>& end, bool lossless,
                        const std::vector<std::string>& why) {
  std::string h;
  for (const std::string& e : end) h += "<p>" + pageform(e) + "</p>\n";
  h += "<h2>" + pageform(heading(w_.final)) + "</h2>\n";
  pagewrite(h);
  // Read from the tableau itself, not the copy, which is updated only when steps are repeated.
  pagetable(false, nullptr, lossless ? t_.fullrow() : -1);
  if (!relations_.empty()) {
    // r, each projection and the join as tables, each tuple with its rows.
    h = "<div class=\"counterexample\"><h2>" + pageform(w_.counterheading) + "</h2>\n<p>" +
        pageform(heading(counter_.body)) + "</p>\n<p>" + pageform(counter_.head) + "</p>\n";
    pagerelation(relations_[0], h);
    if (!counter_.same.empty()) h += "<p>" + pageform(counter_.same) + "</p>\n";
    // Relation 0 was r, so relation k has its caption at k - 1 and there must be one for each. A
    // relation may hold fewer tuples than its count: 50 counted and 20 held gives a line for 30
    // more.
    for (size_t k = 1; k < relations_.size(); ++k) {
      h += "<p>" + pageform(counter_.projections[k - 1]) + "</p>\n";
      pagerelation(relations_[k], h);
      if (relations_[k].count > relations_[k].tuples.size()) {
        h += "<p>" + pageform(w_.more(relations_[k].count - relations_[k].tuples.size())) +
             "</p>\n";
      }
      if (h.size() > (1 << 16)) pagewrite(h);
    }
    // Only the last two lines are told, as the tables replace the rest. With fewer than two the
    // unsigned subtraction wraps to a huge k and the loop does not run.
    for (size_t k = why.size() - 2; k < why.size(); ++k) {
      h += "<p>" + pageform(std::string_view(why[k]).substr(2)) + "</p>\n";
    }
    h += "</div>\n";
  } else if (why.size() > 1) {
    h = "<div class=\"counterexample\"><h2>" + pageform(w_.counterheading) + "</h2>\n";
    for (size_t k = 0; k < why.size(); ++k) {
      // The first line must begin with the label, which is cut off by length because the heading
      // already says it; the others lose their two leading characters.
      std::string_view text = k ? std::string_view(why[k]).substr(2)
                                : std::string_view(why[k]).substr(std::string(w_.counterlabel).size());
      h += "<p>" + pageform(k ? std::string(text) : heading(std::string(text))) + "</p>\n";
    }
    h += "</div>\n";
  } else if (!why.empty()) {
    // A single line is no counterexample, so it stands whole and without the heading.
    h = "<p>" + pageform(why[0]) + "</p>\n";
  }
  h += std::string("<p class=\"verdict ") + (lossless ? "lossless" : "lossy") + "\">" +
       pageform(lossless ? w_.lossless : w_.lossy) + "</p>\n</body>\n</html>\n";
  pagewrite(h);
}

}  // namespace lossless
