// What happened in the chase, gathered for the text and the page. The
// Explainer listens to the chase run pass by pass, the order of a chase by
// hand, and gathers the steps of one dependency on one pair of rows into a
// line, its columns in the order shown (the order of first appearance in
// the schemas, which the test does not depend on). Past the bound on step
// lines the chase goes on to the verdict and the lines are only counted,
// and a changed row is listed only among the first ten of its column, so
// the output grows with what is worth reading, not with the tableau. The
// sentences come from the language's table (explain_words.cpp).

#include "explain/explain.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/names.h"
#include "explain/explanation.h"

namespace lossless {

namespace {

// The page repeats the tableau after each step up to this size.
const size_t PAGELIMIT = 40;
// Rows listed per column of a step, tuples per projection, notes in all,
// step lines on the page.
const size_t LISTED = 10;
const size_t TUPLES = 20;
const size_t NOTES = 1000;
const size_t PAGESTEPS = 1000;

std::string inquotes(const std::string& shownname) { return "\"" + shownname + "\""; }

std::string echo(const Dependency& d) {
  return joinednames(d.left) + "->" + joinednames(d.right);
}

// The names of side that are attributes, in the side's order, as the test
// reads the side; with once, each name once.
NameList attributenames(const NameList& side, const NameList& attributes, bool once = false) {
  NameList names;
  for (const std::string& n : side) {
    if (findcolumn(attributes, n) >= 0 && !(once && findind(names, n) >= 0)) names.push_back(n);
  }
  return names;
}

// The columns of names, each an attribute, in the same order.
std::vector<int32_t> columnsof(const NameList& names, const NameList& attributes) {
  std::vector<int32_t> cols;
  for (const std::string& n : names) cols.push_back(findcolumn(attributes, n));
  return cols;
}

}  // namespace

Explainer::Explainer(const Input& input, std::ostream& text, std::ostream* html,
                     const ExplainOptions& options)
    : in_(input), text_(text), html_(html), options_(options),
      w_(wordsfor(options.language)),
      t_(buildtableau(input.decomposition, input.attributes)) {
  std::vector<bool> seen(t_.cols(), false);
  position_.assign(t_.cols(), -1);
  for (const NameList& s : in_.decomposition) {
    for (const std::string& n : s) {
      utf8_ = utf8_ && validutf8(n);
      int32_t c = findcolumn(in_.attributes, n);
      if (seen[static_cast<size_t>(c)]) continue;
      seen[static_cast<size_t>(c)] = true;
      position_[static_cast<size_t>(c)] = static_cast<int32_t>(order_.size());
      order_.push_back(c);
    }
  }
  for (const std::string& a : in_.attributes) names_.push_back(shown(a));
  for (const Dependency& d : in_.dependencies) {
    for (const NameList* side : {&d.left, &d.right}) {
      for (const std::string& n : *side) utf8_ = utf8_ && validutf8(n);
    }
    echoes_.push_back(shown(echo(d)));
    NameList left = attributenames(d.left, in_.attributes, true);
    lefts_.push_back(shown(joinednames(left)));
    leftcols_.push_back(columnsof(left, in_.attributes));
  }
  std::string last;
  appendsymbol(last, static_cast<int32_t>(t_.rows()));
  for (int32_t c : order_) {
    widths_.push_back(std::max(shownwidth(names_[static_cast<size_t>(c)], utf8_), last.size()));
  }
  widths_.push_back(std::max(shownwidth(w_.row, true), std::to_string(t_.rows()).size()));
  printable_ = t_.rows() <= MAXROWS && t_.cols() <= MAXCOLS;
  repeat_ = html_ && t_.rows() <= PAGELIMIT && t_.cols() <= PAGELIMIT;
  if (repeat_) cells_ = cells(t_);
  pagesteps_ = std::min(PAGESTEPS, options_.steps);
  shownbound_ = std::max(options_.steps, html_ ? pagesteps_ : 0);
}

void Explainer::pass(size_t number) {
  closeline();
  passnumber_ = number;
  passshown_ = false;
  flush();
  if (html_) {
    pageclosepass();
    pagepassshown_ = false;
  }
}

void Explainer::step(const Step& s) {
  int32_t first = std::min(s.newrow, s.oldrow), second = std::max(s.newrow, s.oldrow);
  if (open_ && (current_.dependency != s.dependency || current_.first != first ||
                current_.second != second)) {
    closeline();
  }
  if (!open_) {
    open_ = true;
    current_.dependency = s.dependency;
    current_.first = first;
    current_.second = second;
    current_.clauses.clear();
  }
  // Past the lines shown, the steps are only counted.
  if (lines_ >= shownbound_) return;
  // The page replays every row of a change on its copy of the tableau.
  size_t keep = repeat_ ? s.rows.size() : std::min(LISTED, s.rows.size());
  current_.clauses.push_back({s.column, s.oldvalue, s.newvalue,
                              std::vector<int32_t>(s.rows.begin(), s.rows.begin() + keep),
                              s.rows.size()});
}

void Explainer::closeline() {
  if (!open_) return;
  open_ = false;
  std::sort(current_.clauses.begin(), current_.clauses.end(),
            [this](const StepLine::Clause& a, const StepLine::Clause& b) {
              return position_[static_cast<size_t>(a.column)] <
                     position_[static_cast<size_t>(b.column)];
            });
  ++lines_;
  if (lines_ == options_.steps + 1) firsthidden_ = passnumber_;
  if (lines_ > options_.steps) lasthidden_ = passnumber_;
  if (lines_ > shownbound_) return;
  bool intext = lines_ <= options_.steps, onpage = html_ && lines_ <= pagesteps_;
  if (!intext && !onpage) return;
  std::string l = stepline(current_);
  if (intext) {
    if (!passshown_) line(w_.pass(passnumber_));
    passshown_ = true;
    line(l);
  }
  if (onpage) pagestep(current_, l);
}

std::string Explainer::stepline(const StepLine& l) const {
  std::string s = "  " + echoes_[l.dependency] + ": " +
                  w_.agree(static_cast<size_t>(l.first) + 1, static_cast<size_t>(l.second) + 1,
                           lefts_[l.dependency]);
  std::string oldsymbol, newsymbol;
  std::vector<size_t> rows;
  for (const StepLine::Clause& c : l.clauses) {
    oldsymbol.clear();
    newsymbol.clear();
    appendsymbol(oldsymbol, c.oldvalue);
    appendsymbol(newsymbol, c.newvalue);
    rows.clear();
    for (size_t k = 0; k < c.rows.size() && k < LISTED; ++k) {
      rows.push_back(static_cast<size_t>(c.rows[k]) + 1);
    }
    s += "; ";
    s += w_.clause(names_[static_cast<size_t>(c.column)], oldsymbol, newsymbol, rows, c.count);
  }
  return s;
}

std::string Explainer::symbols(const int32_t* values, const std::vector<int32_t>& cols) const {
  std::string s = "(";
  for (size_t k = 0; k < cols.size(); ++k) {
    if (k) s += ", ";
    appendsymbol(s, values[static_cast<size_t>(cols[k])]);
  }
  s += ')';
  return s;
}

// Says how the input was read where that may differ from what was meant:
// marks of the file, a dependency read as a schema, names in no schema, an
// empty side.
void Explainer::notes() {
  std::vector<std::string> out;
  size_t more = 0;
  auto add = [&](std::string s) {
    if (out.size() < NOTES) {
      out.push_back(w_.note + s);
    } else {
      ++more;
    }
  };
  if (options_.file.bom) add(w_.bom);
  if (options_.file.cronly) add(w_.cronly);
  for (size_t i = 0; i < in_.decomposition.size(); ++i) {
    for (const std::string& n : in_.decomposition[i]) {
      if (n.find("->") == std::string::npos) continue;
      add(w_.arrow(i + 1, inquotes(shown(n))));
      break;
    }
  }
  for (size_t k = 0; k < in_.dependencies.size(); ++k) {
    const Dependency& d = in_.dependencies[k];
    std::string written = inquotes(echoes_[k]);
    if (d.left.empty()) {
      add(w_.noleft(written));
      continue;
    }
    std::vector<std::string> unknown;
    NameList seen;
    bool leftlost = false;
    for (const NameList* side : {&d.left, &d.right}) {
      for (const std::string& n : *side) {
        if (findcolumn(in_.attributes, n) >= 0) continue;
        leftlost = leftlost || side == &d.left;
        if (findind(seen, n) >= 0) continue;
        seen.push_back(n);
        unknown.push_back(inquotes(shown(n)));
      }
    }
    if (unknown.empty()) {
      if (d.right.empty()) add(w_.noright(written));
      continue;
    }
    NameList l = attributenames(d.left, in_.attributes);
    NameList r = attributenames(d.right, in_.attributes);
    std::string s = w_.unknown(unknown);
    if (l.empty()) {
      s += w_.neverapplies(written);
    } else if (r.empty()) {
      s += w_.changesnothing(written);
    } else {
      s += w_.appliedas(written, inquotes(shown(joinednames(l) + "->" + joinednames(r))), leftlost);
    }
    add(s);
  }
  if (more) out.push_back(w_.note + w_.morenotes(more));
  for (const std::string& s : out) line(s);
  if (html_) pagenotes(out);
}

// The lossy tableau read as a relation r: its tuples, its projection onto
// each schema, the all-a tuple as the join of one tuple of each, which r
// does not hold. Where the tableau is too large to list, only the argument.
void Explainer::counterexample(std::vector<std::string>& lines) const {
  lines.push_back(w_.counterexample);
  if (!printable_) {
    lines.push_back("  " + w_.bigrelation(t_.rows(), t_.cols()));
    lines.push_back("  " + w_.notheld(w_.bigalla));
    return;
  }
  std::vector<int32_t> all = cells(t_);
  size_t cols = t_.cols();
  std::string head = "  r(";
  for (size_t p = 0; p < order_.size(); ++p) {
    if (p) head += ',';
    head += names_[static_cast<size_t>(order_[p])];
  }
  lines.push_back(head + "):");
  std::unordered_set<std::string> seen;
  for (size_t i = 0; i < t_.rows(); ++i) {
    std::string tuple = symbols(all.data() + i * cols, order_);
    if (seen.insert(tuple).second) lines.push_back("    " + tuple);
  }
  const std::vector<int32_t> alla(cols, DISTINGUISHED);
  std::vector<size_t> schemas;
  std::vector<std::string> alltuples;
  for (size_t i = 0; i < t_.rows(); ++i) {
    NameList snames = attributenames(in_.decomposition[i], in_.attributes, true);
    std::vector<int32_t> scols = columnsof(snames, in_.attributes);
    seen.clear();
    std::vector<std::string> tuples;
    size_t count = 0;
    for (size_t r = 0; r < t_.rows(); ++r) {
      std::string tuple = symbols(all.data() + r * cols, scols);
      if (!seen.insert(tuple).second) continue;
      ++count;
      if (tuples.size() < TUPLES) tuples.push_back(tuple);
    }
    lines.push_back("  " + w_.projection(i + 1, shown(joinednames(snames)), tuples, count));
    schemas.push_back(i + 1);
    alltuples.push_back(symbols(alla.data(), scols));
  }
  std::string joined = symbols(alla.data(), order_);
  lines.push_back("  " + w_.join(schemas, alltuples, joined));
  lines.push_back("  " + w_.notheld(joined));
}

bool Explainer::run() {
  std::string counts = w_.counts(t_.rows(), t_.cols(), in_.dependencies.size());
  std::vector<std::string> edges;
  if (t_.rows() == 0) edges.push_back(w_.noschemas);
  if (t_.rows() > 0 && t_.cols() == 0) edges.push_back(w_.noattributes);
  if (in_.dependencies.empty()) edges.push_back(w_.nodependencies);
  line(counts);
  line(w_.legend);
  for (const std::string& e : edges) line(e);
  line(w_.initial);
  texttable(false);
  if (html_) pagestart(counts, edges);
  notes();

  ChaseOptions o;
  o.order = ChaseOrder::passbypass;
  o.listener = this;
  chase(t_, in_.attributes, in_.dependencies, o);
  closeline();
  if (lines_ > options_.steps) {
    line(w_.moresteps(lines_ - options_.steps, firsthidden_, lasthidden_, reordered_));
  } else if (!passshown_) {
    line(w_.pass(passnumber_));
  }
  if (html_) {
    if (lines_ <= pagesteps_ && !pagepassshown_) pagepass(passnumber_);
    pageclosepass();
    if (lines_ > pagesteps_) {
      std::string h = "<p class=\"more\">" + pageform(w_.pagemore(lines_ - pagesteps_)) + "</p>\n";
      pagewrite(h);
    }
  }

  bool lossless = islossless(t_);
  std::vector<std::string> end;
  if (lossless) {
    end = {w_.allrow(static_cast<size_t>(t_.fullrow()) + 1), w_.why};
  } else {
    end = {w_.nochange};
  }
  for (const std::string& e : end) line(e);
  line(w_.final);
  texttable(true);
  std::vector<std::string> why;
  if (!lossless && t_.rows() > 0 && t_.cols() > 0) {
    counterexample(why);
  } else if (!lossless) {
    why.push_back(w_.nothing(t_.rows() == 0));
  }
  for (const std::string& w : why) line(w);
  line(lossless ? w_.lossless : w_.lossy);
  flush();
  if (html_) pageend(end, lossless, why);
  return lossless;
}

bool explain(const Input& input, std::ostream& text, std::ostream* html,
             const ExplainOptions& options) {
  Explainer e(input, text, html, options);
  return e.run();
}

}  // namespace lossless
