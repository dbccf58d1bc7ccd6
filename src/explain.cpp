// The explanation is rendered while the chase runs pass by pass: an
// Explainer listens to its steps and writes each one at once, as a line of
// text and, on the page, as a paragraph with the tableau after it. The
// tableau after a step is kept as a plain block of cells only for the page
// and only when it is small enough to repeat; the text needs none, since
// it shows the tableau only at the start (before the chase) and at the end
// (after it), read from the chase's own classes.

#include "explain.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "chase.h"
#include "tableau.h"
#include "text.h"

namespace lossless {

namespace {

// On the page, a tableau of more rows or columns than this is shown at the
// start and the end only, not after every step.
const size_t PAGELIMIT = 40;

// Written inline into the page's head, so the page needs no second file. The class names must
// match those that pagetable, pass, step, notes and run emit. Order counts too: td.changed comes
// after td.a with equal weight, so a changed cell that is now a shows the change colour.
const char* STYLE =
    "body{font-family:system-ui,sans-serif;max-width:70em;margin:1.5em auto;"
    "padding:0 1em;color:#111;background:#fff;line-height:1.4}"
    "h1{font-size:1.6em;margin:.2em 0}h2{font-size:1.25em;margin:1.2em 0 .3em}"
    "h3{font-size:1.05em;margin:1em 0 .2em}"
    "code,td,th{font-family:ui-monospace,Menlo,Consolas,monospace}"
    "table{border-collapse:collapse;margin:.3em 0 .8em}"
    "th,td{border:1px solid #777;padding:.15em .55em;text-align:center}td{min-width:1.6em}"
    "thead th{background:#eee}thead th.schema{background:none}"
    "tbody th{background:#f6f6f6;font-weight:normal}"
    "td.a{background:#cfe3ff;font-weight:bold}"
    "td.changed{background:#ffd24d;box-shadow:inset 0 0 0 3px #c25e00}"
    "td.schema,th.schema{text-align:left;border:none;color:#444}"
    "tr.full td,tr.full th{background:#b5f0c0}"
    ".step code{font-size:1.02em}.notes li{color:#7a3b00}"
    ".verdict{font-size:1.35em;font-weight:bold}"
    ".lossy{color:#a00000}.lossless{color:#006b1b}"
    "@media print{body{max-width:none;margin:0}td.a{background:#ddd}"
    "td.changed{background:#fff;box-shadow:inset 0 0 0 3px #000}"
    "section{break-inside:avoid}}";

// 24 characters hold the 20 digits of the largest 64-bit value, so to_chars cannot run out of
// room. It writes no terminator; the length comes from the end pointer it returns.
void appendnumber(std::string& s, size_t n) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  s.append(digits, static_cast<size_t>(end - digits));
}

// Value 0 gives "a", value 3 gives "b3". The column is not part of the text, so b3 in two columns
// is two different symbols.
void appendsymbol(std::string& s, int32_t v) {
  if (v == DISTINGUISHED) {
    s += 'a';
    return;
  }
  s += 'b';
  appendnumber(s, static_cast<size_t>(v));
}

std::string symbol(int32_t v) {
  std::string s;
  appendsymbol(s, v);
  return s;
}

std::string echo(const Dependency& d) {
  return joinednames(d.left) + "->" + joinednames(d.right);
}

// The lead byte gives n, the number of bytes that must follow, and the first bits of the code
// point; each following byte adds six more. For C3 A9, n is 1 and cp goes from 3 to (3 << 6) |
// 0x29 = 0xE9. C0 and C1 are refused as leads since they could only begin overlong forms, which is
// why two-byte sequences need no range check further down. An empty string is valid.
bool validutf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The last byte of the sequence is at i + n, so that index must exist: a C3 at the very end
    // has i + 1 == size and fails here, before the loop could read past the end.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (n == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
      return false;
    }
    i += n + 1;
  }
  return true;
}

// Characters a terminal shows for name: UTF-8 sequences count once.
size_t width(std::string_view name, bool utf8) {
  // Text that is not UTF-8 is taken as one character per byte.
  if (!utf8) return name.size();
  // Counts the bytes that are not continuation bytes, that is one per sequence: C3 A9 counts once.
  return static_cast<size_t>(std::count_if(name.begin(), name.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// One pass over the input, appending to a separate string, so the & of an entity just written is
// never escaped again. Bytes outside ASCII pass through unchanged and are read by the charset that
// run declares.
std::string escape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Only exactly 1 takes the singular: 0 gives "0 schemas".
std::string count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The names of side that are attributes, each once, in the side's order.
NameList known(const NameList& side, const NameList& attributes) {
  // With X in no schema, the side A,X,A gives just A: findcolumn drops X and the search of the
  // names gathered so far drops the second A.
  NameList names;
  for (const std::string& n : side) {
    if (findcolumn(attributes, n) >= 0 && findind(names, n) < 0) names.push_back(n);
  }
  return names;
}

// Carries one explanation from start to end: run writes what comes before and after the chase, and
// the chase calls pass and step in between. Text and page are written side by side from the same
// events. It keeps references to the input and streams, which must outlive it.
class Explainer : public ChaseListener {
 public:
  Explainer(const Input& input, std::ostream& text, std::ostream* html);
  bool run();
  void pass(size_t number) override;
  void step(const Step& s) override;

 private:
  // Text is gathered and written in large pieces, at the latest at the
  // start of each pass.
  void line(std::string_view s) {
    out_.append(s.data(), s.size());
    out_ += '\n';
    if (out_.size() > (1 << 16)) flush();
  }
  void flush() {
    // Hands the gathered bytes to the stream without flushing the stream itself. Nothing else
    // writes out_, so run must call this once more after its last line.
    text_.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
  }
  void texttable();
  // The tableau as a table on the page: the copy after the last step, or
  // the chase's own.
  void pagetable(bool copy, int32_t column, const std::vector<int32_t>* changed,
                 int32_t full);
  void notes();
  void closepass();

  const Input& in_;
  std::ostream& text_;
  // Null when only the text is wanted; each use of the page tests it first.
  std::ostream* html_;
  // Changed in place by the chase, so the initial tableau has to be shown before it runs.
  Tableau t_;
  // One name that is not valid UTF-8 makes this false for the whole output: it decides both how
  // widths are counted and which charset the page declares.
  bool utf8_ = true;
  std::vector<size_t> widths_;  // per column, and the row numbers' last
  std::vector<std::string> echoes_;  // per dependency: as written
  std::vector<std::string> lefts_;   // per dependency: its left attributes
  // out_ is text waiting to be written. line_ is scratch shared by step, texttable and pagetable,
  // so calling one of them destroys what another left there.
  std::string out_, line_;
  std::vector<int32_t> values_;
  bool repeat_ = false;             // the page shows the tableau after steps
  std::vector<int32_t> cells_;      // the tableau after the last step, if so
  // Whether a pass's section on the page still lacks its closing tags.
  bool passopen_ = false;
};

Explainer::Explainer(const Input& input, std::ostream& text, std::ostream* html)
    : in_(input), text_(text), html_(html),
      t_(buildtableau(input.decomposition, input.attributes)) {
  for (const NameList& s : in_.decomposition) {
    for (const std::string& n : s) utf8_ = utf8_ && validutf8(n);
  }
  for (const Dependency& d : in_.dependencies) {
    for (const NameList* side : {&d.left, &d.right}) {
      for (const std::string& n : *side) utf8_ = utf8_ && validutf8(n);
    }
    // Made once per dependency, since a chase may take many steps with the same one. lefts_ leaves
    // out names that are in no schema, as the rows are not compared on them.
    echoes_.push_back(echo(d));
    lefts_.push_back(joinednames(known(d.left, in_.attributes)));
  }
  // No value exceeds the number of rows, so that row's own symbol is the widest: with 12 rows it
  // is b12, three characters. With no rows this measures "a", which does no harm.
  size_t symbols = symbol(static_cast<int32_t>(t_.rows())).size();
  for (const std::string& a : in_.attributes) {
    widths_.push_back(std::max(width(a, utf8_), symbols));
  }
  // The extra last entry is for the row number column, at least as wide as its heading "row".
  widths_.push_back(std::max<size_t>(3, std::to_string(t_.rows()).size()));
  // Both limits must hold: 40 by 40 is repeated after each step, 41 rows by 2 columns is not.
  // Without a page no copy of the cells is made.
  repeat_ = html_ && t_.rows() <= PAGELIMIT && t_.cols() <= PAGELIMIT;
  if (repeat_) cells_ = cells(t_);
}

void Explainer::texttable() {
  std::string& s = line_;
  // Pads a field that shows shown characters to w, and separates it.
  auto pad = [&s](size_t shown, size_t w) {
    // The sizes are unsigned, so the difference is taken only when w is the larger; otherwise it
    // would wrap to a huge count.
    s.append(w > shown ? w - shown : 0, ' ');
    s += "  ";
  };
  s = "row";
  pad(3, widths_.back());
  for (size_t j = 0; j < t_.cols(); ++j) {
    s += in_.attributes[j];
    pad(width(in_.attributes[j], utf8_), widths_[j]);
  }
  s += "schema";
  line(s);
  for (size_t i = 0; i < t_.rows(); ++i) {
    s.clear();
    appendnumber(s, i + 1);
    // At this point s holds just the row number, so its size is the width shown.
    pad(s.size(), widths_.back());
    t_.row(i, values_);
    for (size_t j = 0; j < t_.cols(); ++j) {
      // Symbols are ASCII, so the bytes appended since start are also the characters shown.
      size_t start = s.size();
      appendsymbol(s, values_[j]);
      pad(s.size() - start, widths_[j]);
    }
    // A row whose schema has no names would end in the padding of its last cell; the loop below
    // trims it.
    s += joinednames(in_.decomposition[i]);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    line(s);
  }
}

// With copy the cells come from cells_, which exists only when repeat_ is set; otherwise each row
// is read from the tableau. A cell is marked when it is in column and its row is in changed.
// Passing -1 as full or column matches nothing.
void Explainer::pagetable(bool copy, int32_t column, const std::vector<int32_t>* changed,
                          int32_t full) {
  std::string& h = line_;
  h = "<table><thead><tr><th>row</th>";
  for (const std::string& a : in_.attributes) h += "<th>" + escape(a) + "</th>";
  h += "<th class=\"schema\">schema</th></tr></thead>\n<tbody>\n";
  for (size_t i = 0; i < t_.rows(); ++i) {
    h += static_cast<int32_t>(i) == full ? "<tr class=\"full\"><th>" : "<tr><th>";
    appendnumber(h, i + 1);
    h += "</th>";
    // A binary search, so changed must be ascending.
    bool hit = changed && std::binary_search(changed->begin(), changed->end(),
                                             static_cast<int32_t>(i));
    if (!copy) t_.row(i, values_);
    // The copy is stored row by row: with 5 columns, row index 2 begins at cells_[10].
    const int32_t* values = copy ? cells_.data() + i * t_.cols() : values_.data();
    for (size_t j = 0; j < t_.cols(); ++j) {
      int32_t v = values[j];
      bool mark = hit && static_cast<int32_t>(j) == column;
      h += v == DISTINGUISHED ? (mark ? "<td class=\"a changed\">" : "<td class=\"a\">")
                              : (mark ? "<td class=\"changed\">" : "<td>");
      appendsymbol(h, v);
      h += "</td>";
    }
    h += "<td class=\"schema\">" + escape(joinednames(in_.decomposition[i])) + "</td></tr>\n";
    // Keeps a large table from being built whole in memory. What is left after the last row goes
    // out below.
    if (h.size() > (1 << 16)) {
      html_->write(h.data(), static_cast<std::streamsize>(h.size()));
      h.clear();
    }
  }
  h += "</tbody></table>\n";
  html_->write(h.data(), static_cast<std::streamsize>(h.size()));
}

// Says how each dependency was understood where that differs from what was
// written: a name in no schema is left out of the test.
void Explainer::notes() {
  // Gathered first, so that the page gets a list only when there is a note to put in it.
  std::vector<std::string> out;
  for (const Dependency& d : in_.dependencies) {
    std::string written = echo(d);
    NameList unknown;
    for (const NameList* side : {&d.left, &d.right}) {
      for (const std::string& n : *side) {
        // Both sides share one list, so a name unknown on the left and on the right is reported
        // once.
        if (findcolumn(in_.attributes, n) < 0 && findind(unknown, n) < 0) unknown.push_back(n);
      }
    }
    NameList left = known(d.left, in_.attributes), right = known(d.right, in_.attributes);
    // Tested before the unknown names: with nothing on the left, what stands on the right makes no
    // difference.
    if (d.left.empty()) {
      out.push_back(written + " has no left side, so it never applies");
    } else if (!unknown.empty()) {
      std::string s = joinednames(unknown) + (unknown.size() == 1 ? " is" : " are") +
                      " in no schema: " + written;
      if (left.empty()) {
        s += " never applies";
      } else if (right.empty()) {
        s += " changes nothing";
      } else {
        // Unlike left and right, these keep repeats, so that the reader recognises what was
        // written: with X in no schema, A,A,X->B is shown as applied as A,A->B.
        NameList l, r;
        for (const std::string& n : d.left) {
          if (findcolumn(in_.attributes, n) >= 0) l.push_back(n);
        }
        for (const std::string& n : d.right) {
          if (findcolumn(in_.attributes, n) >= 0) r.push_back(n);
        }
        s += " is applied as " + joinednames(l) + "->" + joinednames(r);
      }
      out.push_back(s);
    } else if (d.right.empty()) {
      out.push_back(written + " has no right side, so it changes nothing");
    }
  }
  for (const std::string& s : out) line("note: " + s);
  if (html_ && !out.empty()) {
    *html_ << "<ul class=\"notes\">\n";
    for (const std::string& s : out) *html_ << "<li>" << escape(s) << "</li>\n";
    *html_ << "</ul>\n";
  }
}

// Called by pass for the section before it and by run for the last one. The flag makes it do
// nothing when no section is open, as at the first pass. The list is closed only where pass opened
// one, that is when steps are listed without tableaux.
void Explainer::closepass() {
  if (!html_ || !passopen_) return;
  *html_ << (repeat_ ? "" : "</ol>\n") << "</section>\n";
  passopen_ = false;
}

void Explainer::pass(size_t number) {
  line("pass " + std::to_string(number));
  // Puts everything up to this pass in the stream before its steps are worked out.
  flush();
  if (!html_) return;
  // The previous section must end before the next one starts, or the sections would nest.
  closepass();
  *html_ << "<section class=\"pass\"><h3>Pass " << number << "</h3>\n"
         << (repeat_ ? "" : "<ol class=\"steps\">\n");
  passopen_ = true;
}

// Rows and columns arrive counted from 0 and are shown from 1 or by name. A step of A->B with
// newrow 1 and oldrow 0 reads "A->B: rows 2 and 1 agree on A; B: b2 becomes a (rows 2)".
void Explainer::step(const Step& s) {
  std::string& l = line_;
  l = "  ";
  l += echoes_[s.dependency];
  l += ": rows ";
  appendnumber(l, static_cast<size_t>(s.newrow) + 1);
  l += " and ";
  appendnumber(l, static_cast<size_t>(s.oldrow) + 1);
  l += " agree on ";
  l += lefts_[s.dependency];
  l += "; ";
  l += in_.attributes[static_cast<size_t>(s.column)];
  l += ": ";
  appendsymbol(l, s.oldvalue);
  l += " becomes ";
  appendsymbol(l, s.newvalue);
  l += " (rows ";
  for (size_t k = 0; k < s.rows.size(); ++k) {
    if (k) l += ", ";
    appendnumber(l, static_cast<size_t>(s.rows[k]) + 1);
  }
  l += ')';
  line(l);
  if (!html_) return;
  // The indent belongs to the text only; the page shows the same sentence without it.
  l.erase(0, 2);
  if (!repeat_) {
    std::string item = "<li class=\"step\"><code>" + escape(l) + "</code></li>\n";
    html_->write(item.data(), static_cast<std::streamsize>(item.size()));
    return;
  }
  // Brings the copy up to date before it is drawn. Only these rows' cells in this one column take
  // the new value, so no other cell needs to be read again; a step left out here would make each
  // later table wrong.
  for (int32_t r : s.rows) {
    cells_[static_cast<size_t>(r) * t_.cols() + static_cast<size_t>(s.column)] = s.newvalue;
  }
  *html_ << "<div class=\"step\"><p><code>" << escape(l) << "</code></p>\n";
  // Overwrites line_, which l refers to, so the sentence has to be on the page already.
  pagetable(true, s.column, &s.rows, -1);
  *html_ << "</div>\n";
}

bool Explainer::run() {
  std::string counts = count(t_.rows(), "schema", "schemas") + ", " +
                       count(t_.cols(), "attribute", "attributes") + ", " +
                       count(in_.dependencies.size(), "dependency", "dependencies");
  std::vector<std::string> edges;
  if (t_.rows() == 0) edges.push_back("no schemas: the tableau has no rows");
  // Told only when there are schemas; without any, the line above already explains the empty
  // tableau.
  if (t_.rows() > 0 && t_.cols() == 0) edges.push_back("no attributes: the tableau has no columns");
  if (in_.dependencies.empty()) edges.push_back("no dependencies: the chase changes nothing");
  line(counts);
  for (const std::string& e : edges) line(e);
  line("initial tableau");
  texttable();
  if (html_) {
    *html_ << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\""
           << (utf8_ ? "utf-8" : "windows-1252") << "\">\n"
           << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           << "<title>Lossless-join test</title>\n<style>" << STYLE << "</style>\n"
           << "</head>\n<body>\n<h1>Lossless-join test</h1>\n<p class=\"counts\">" << counts
           << "</p>\n";
    for (const std::string& e : edges) *html_ << "<p>" << e << "</p>\n";
    *html_ << "<h2>Initial tableau</h2>\n";
    // Reads the tableau itself, since cells_ is empty when the page does not repeat it.
    pagetable(false, -1, nullptr, -1);
    if (!repeat_ && t_.rows() > 0) {
      *html_ << "<p>The tableau has " << count(t_.rows(), "row", "rows") << " and "
             << count(t_.cols(), "column", "columns")
             << ", too many to repeat after every step: the steps are listed.</p>\n";
    }
  }
  notes();

  if (html_) *html_ << "<h2>The chase</h2>\n";
  ChaseOptions o;
  o.inpasses = true;
  // The chase reports to this object while it runs, so all that precedes the first pass must have
  // been written by now.
  o.listener = this;
  chase(t_, in_.attributes, in_.dependencies, o);
  // No later pass follows to close the last section.
  closepass();

  // Holds only now that the chase has ended; before it, a tableau without a full row proves
  // nothing.
  bool lossless = islossless(t_);
  std::string end = lossless ? "row " + std::to_string(t_.fullrow() + 1) + " is all a"
                             : "no dependency changes the tableau";
  line(end);
  line("final tableau");
  texttable();
  line(lossless ? "verdict: lossless" : "verdict: lossy");
  std::vector<std::string> why;
  // The tuple that is a in every column, written out where it is short.
  std::string alla = "the tuple of all a";
  // Three columns give (a,a,a). The limit of 30 keeps the sentences below readable for wide
  // tableaux.
  if (t_.cols() <= 30) {
    alla = "(";
    for (size_t j = 0; j < t_.cols(); ++j) alla += j ? ",a" : "a";
    alla += ")";
  }
  if (!lossless && t_.rows() > 0 && t_.cols() > 0) {
    why = {"counterexample: read the final tableau as a relation r, one tuple per row, "
           "each symbol a value",
           "  r satisfies every dependency",
           "  row N holds a in every column of schema N, so the join of the projections "
           "of r onto the schemas holds " + alla,
           "  no row of r is " + alla + ": the join of the projections is more than r"};
  } else if (!lossless) {
    // Reached only when rows or columns are missing, where there is no relation to offer as a
    // counterexample. Missing schemas are named first.
    why = {"with no " + std::string(t_.rows() == 0 ? "schemas" : "attributes") +
           " no row can be all a"};
  }
  for (const std::string& w : why) line(w);
  // The lines since the last pass began may still be waiting in out_.
  flush();

  if (html_) {
    std::ostream& h = *html_;
    h << "<p>" << escape(end) << "</p>\n<h2>Final tableau</h2>\n";
    // A full row is highlighted only with a lossless verdict; -1 matches no row.
    pagetable(false, -1, nullptr, lossless ? t_.fullrow() : -1);
    h << "<p class=\"verdict "
      << (lossless ? "lossless\">verdict: lossless" : "lossy\">verdict: lossy") << "</p>\n";
    if (lossless) {
      h << "<p>Row " << t_.fullrow() + 1
        << " holds the distinguished symbol a in every column: joining the projections "
           "onto the schemas gives back exactly the relation, whatever it holds.</p>\n";
    } else if (t_.rows() > 0 && t_.cols() > 0) {
      h << "<div class=\"counterexample\"><h2>Counterexample</h2>\n<p>Read the final "
           "tableau as a relation <i>r</i>, one tuple per row, each symbol a value. "
           "<i>r</i> satisfies every dependency. Row <i>N</i> holds <b>a</b> in every "
           "column of schema <i>N</i>, so the join of the projections of <i>r</i> onto "
           "the schemas holds "
        << alla << ". No row of <i>r</i> is " << alla
        << ": the join of the projections is more than <i>r</i>, and the decomposition "
           "loses information.</p></div>\n";
    } else {
      // This branch has the same conditions as the one that filled why with its single sentence,
      // so why[0] exists.
      h << "<p>" << escape(why[0]) << ".</p>\n";
    }
    h << "</body>\n</html>\n";
  }
  return lossless;
}

}  // namespace

// Returns the verdict, true for lossless. With html null only the text is written.
bool explain(const Input& input, std::ostream& text, std::ostream* html,
             const ExplainOptions& options) {
  (void)options;
  Explainer e(input, text, html);
  return e.run();
}

}  // namespace lossless
