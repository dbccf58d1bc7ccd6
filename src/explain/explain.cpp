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
#include <unordered_map>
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
// Unless every step is asked for, the step lines of the text stop at this
// many bytes, and the page's steps where the page has grown to this many,
// so that neither outgrows what is read on any input.
const size_t STEPBYTES = 4 << 20;
const size_t PAGEBYTES = 3 << 20;

std::string inquotes(const std::string& shownname) { return "\"" + shownname + "\""; }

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
  bound_ = {w_.bytes, w_.more};
  std::vector<bool> seen(t_.cols(), false);
  position_.assign(t_.cols(), -1);
  for (const NameList& s : in_.decomposition) {
    for (const std::string& n : s) {
      int32_t c = findcolumn(in_.attributes, n);
      if (seen[static_cast<size_t>(c)]) continue;
      seen[static_cast<size_t>(c)] = true;
      position_[static_cast<size_t>(c)] = static_cast<int32_t>(order_.size());
      order_.push_back(c);
    }
  }
  for (const std::string& a : in_.attributes) names_.push_back(name(a));
  for (const Dependency& d : in_.dependencies) {
    echoes_.push_back(showndependency(d, bound_));
    NameList left = attributenames(d.left, in_.attributes, true);
    lefts_.push_back(shownlist(left, bound_));
    leftcols_.push_back(columnsof(left, in_.attributes));
  }
  std::string last;
  appendsymbol(last, static_cast<int32_t>(t_.rows()));
  for (int32_t c : order_) {
    widths_.push_back(std::max(visiblewidth(names_[static_cast<size_t>(c)]), last.size()));
  }
  widths_.push_back(std::max(visiblewidth(w_.row), std::to_string(t_.rows()).size()));
  printable_ = t_.rows() <= MAXROWS && t_.cols() <= MAXCOLS;
  repeat_ = html_ && t_.rows() <= PAGELIMIT && t_.cols() <= PAGELIMIT;
  if (repeat_) cells_ = cells(t_);
  pagesteps_ = std::min(PAGESTEPS, options_.steps);
  textlimit_ = options_.steps;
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
    current_.values.clear();
    // The values the rows share on the left: this line changes only right
    // columns the rows differ in, none of them on the left.
    const std::vector<int32_t>& left = leftcols_[s.dependency];
    for (size_t k = 0; k < left.size() && k < LISTNAMES && lines_ < shownbound_; ++k) {
      current_.values.push_back(t_.cell(static_cast<size_t>(first), static_cast<size_t>(left[k])));
    }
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
  bool capped = options_.steps != SIZE_MAX;
  bool intext = lines_ <= textlimit_, onpage = html_ && lines_ <= pagesteps_;
  std::string l;
  if (intext || onpage) {
    l = stepline(current_);
    if (intext && capped && textbytes_ + l.size() + 1 > STEPBYTES) {
      textlimit_ = lines_ - 1;
      intext = false;
    }
    if (onpage && capped && pagebytes_ > PAGEBYTES) {
      pagesteps_ = lines_ - 1;
      onpage = false;
    }
    shownbound_ = std::max(textlimit_, html_ ? pagesteps_ : 0);
  }
  if (lines_ == textlimit_ + 1) firsthidden_ = passnumber_;
  if (lines_ > textlimit_) lasthidden_ = passnumber_;
  if (intext) {
    if (!passshown_) line(w_.pass(passnumber_));
    passshown_ = true;
    textbytes_ += l.size() + 1;
    line(l);
  }
  if (onpage) pagestep(current_, l);
}

std::string Explainer::stepline(const StepLine& l) const {
  std::vector<std::string> values;
  for (int32_t v : l.values) {
    values.emplace_back();
    appendsymbol(values.back(), v);
  }
  std::string s = "  " + echoes_[l.dependency] + ": " +
                  w_.agree(static_cast<size_t>(l.first) + 1, static_cast<size_t>(l.second) + 1,
                           lefts_[l.dependency], values);
  std::string oldsymbol, newsymbol;
  std::vector<size_t> rows;
  for (size_t k = 0; k < l.clauses.size() && k < STEPCOLUMNS; ++k) {
    const StepLine::Clause& c = l.clauses[k];
    oldsymbol.clear();
    newsymbol.clear();
    appendsymbol(oldsymbol, c.oldvalue);
    appendsymbol(newsymbol, c.newvalue);
    rows.clear();
    for (size_t r = 0; r < c.rows.size() && r < LISTED; ++r) {
      rows.push_back(static_cast<size_t>(c.rows[r]) + 1);
    }
    s += "; ";
    s += w_.clause(names_[static_cast<size_t>(c.column)], oldsymbol, newsymbol, rows, c.count);
  }
  if (l.clauses.size() > STEPCOLUMNS) s += "; " + w_.morecolumns(l.clauses.size() - STEPCOLUMNS);
  return s;
}

// Says how the input was read where that may differ from what was meant:
// marks of the file, names that are no UTF-8 or differ only in letter
// case, a dependency read as a schema, names in no schema, an empty side.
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
  auto quotednames = [this](const std::vector<const std::string*>& names) {
    std::vector<std::string> quoted;
    for (size_t k = 0; k < names.size() && k < LISTNAMES; ++k) {
      quoted.push_back(inquotes(name(*names[k])));
    }
    if (names.size() > LISTNAMES) quoted.back() += w_.more(names.size() - LISTNAMES);
    return quoted;
  };
  if (options_.file.bom) add(w_.bom);
  if (options_.file.cronly) add(w_.cronly);
  bool codepage = false;
  for (const std::string& a : in_.attributes) codepage = codepage || hasinvalidutf8(a);
  for (const Dependency& d : in_.dependencies) {
    for (const NameList* side : {&d.left, &d.right}) {
      for (const std::string& n : *side) codepage = codepage || hasinvalidutf8(n);
    }
  }
  if (codepage) add(w_.codepage);
  // Attributes that differ only in letter case, grouped in the order of
  // their first.
  std::unordered_map<std::string, size_t> folded;
  std::vector<std::vector<const std::string*>> cases;
  for (const std::string& a : in_.attributes) {
    std::string key = a;
    for (char& c : key) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    auto [at, added] = folded.emplace(std::move(key), cases.size());
    if (added) cases.emplace_back();
    cases[at->second].push_back(&a);
  }
  for (const std::vector<const std::string*>& group : cases) {
    if (group.size() > 1) add(w_.samecase(quotednames(group)));
  }
  for (size_t i = 0; i < in_.decomposition.size(); ++i) {
    for (const std::string& n : in_.decomposition[i]) {
      if (n.find("->") == std::string::npos) continue;
      add(w_.arrow(i + 1, inquotes(name(n))));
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
    std::vector<const std::string*> unknown;
    std::unordered_set<std::string_view> seen;
    bool leftlost = false, emptyname = false;
    for (const NameList* side : {&d.left, &d.right}) {
      for (const std::string& n : *side) {
        if (findcolumn(in_.attributes, n) >= 0) continue;
        leftlost = leftlost || side == &d.left;
        if (n.empty()) {
          emptyname = true;
        } else if (seen.insert(n).second) {
          unknown.push_back(&n);
        }
      }
    }
    NameList l = attributenames(d.left, in_.attributes);
    NameList r = attributenames(d.right, in_.attributes);
    // "A -> " shows as "A->" does, and says the same.
    if ((unknown.empty() && !emptyname) || (unknown.empty() && !leftlost && r.empty())) {
      if (r.empty()) add(w_.noright(written));
      continue;
    }
    std::string s = w_.unknown(quotednames(unknown), emptyname);
    if (l.empty()) {
      s += w_.neverapplies(written);
    } else if (r.empty()) {
      s += w_.changesnothing(written);
    } else {
      s += w_.appliedas(written, inquotes(shownlist(l, bound_) + "->" + shownlist(r, bound_)),
                        leftlost);
    }
    add(s);
  }
  if (more) out.push_back(w_.morenotes(more));
  for (const std::string& s : out) line(s);
  if (html_) pagenotes(out);
}

// The lossy tableau read as a relation r: its tuples, its projection onto
// each schema, the all-a tuple as the join of one tuple of each, which r
// does not hold. Where the tableau is too large to list, only the argument.
void Explainer::counterexample(std::vector<std::string>& lines) {
  bool allapply = true;
  for (const std::vector<int32_t>& l : leftcols_) allapply = allapply && !l.empty();
  counter_.body = w_.counterexample(allapply);
  lines.push_back(w_.counterlabel + counter_.body);
  if (!printable_) {
    lines.push_back("  " + w_.bigrelation(t_.rows(), t_.cols()));
    lines.push_back("  " + w_.notheld(w_.bigalla));
    return;
  }
  std::vector<int32_t> all = cells(t_);
  size_t cols = t_.cols();
  // The distinct tuples of the rows on columns, the first TUPLES kept.
  auto relation = [&](const std::vector<int32_t>& columns) {
    Relation rel;
    rel.columns = columns;
    std::unordered_map<std::string, size_t> seen;
    std::string key;
    for (size_t i = 0; i < t_.rows(); ++i) {
      key.clear();
      for (int32_t c : columns) {
        int32_t v = all[i * cols + static_cast<size_t>(c)];
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
      }
      auto [at, added] = seen.emplace(key, rel.count);
      if (added) {
        ++rel.count;
        if (rel.tuples.size() < TUPLES || &columns == &order_) {
          rel.tuples.emplace_back();
          for (int32_t c : columns) rel.tuples.back().push_back(all[i * cols + static_cast<size_t>(c)]);
          rel.rows.emplace_back();
        }
      }
      if (at->second < rel.rows.size()) rel.rows[at->second].push_back(i + 1);
    }
    return rel;
  };
  auto tuple = [](const std::vector<int32_t>& values) {
    std::string s = "(";
    for (size_t k = 0; k < values.size(); ++k) {
      if (k) s += ", ";
      appendsymbol(s, values[k]);
    }
    return s + ")";
  };
  relations_.clear();
  relations_.push_back(relation(order_));
  const Relation& r = relations_[0];
  std::string head = "  r(";
  for (size_t p = 0; p < order_.size(); ++p) {
    if (p) head += ',';
    head += names_[static_cast<size_t>(order_[p])];
  }
  counter_.head = head.substr(2) + "):";
  lines.push_back(head + "):");
  std::vector<std::vector<size_t>> groups;
  for (size_t k = 0; k < r.tuples.size(); ++k) {
    lines.push_back("    " + tuple(r.tuples[k]));
    if (r.rows[k].size() > 1) groups.push_back(r.rows[k]);
  }
  if (!groups.empty()) {
    counter_.same = w_.sametuples(r.count, t_.rows(), groups);
    lines.push_back("  " + counter_.same);
  }
  std::vector<size_t> schemas;
  std::vector<std::string> alltuples;
  for (size_t i = 0; i < t_.rows(); ++i) {
    NameList snames = attributenames(in_.decomposition[i], in_.attributes, true);
    relations_.push_back(relation(columnsof(snames, in_.attributes)));
    const Relation& p = relations_.back();
    std::vector<std::string> tuples;
    for (const std::vector<int32_t>& values : p.tuples) tuples.push_back(tuple(values));
    counter_.projections.push_back(w_.projectionof(i + 1, shownlist(snames, bound_, ",", MAXCOLS)));
    lines.push_back("  " + counter_.projections.back() + ": " + cutlist(tuples, p.count, bound_));
    schemas.push_back(i + 1);
    alltuples.push_back(tuple(std::vector<int32_t>(p.columns.size(), DISTINGUISHED)));
  }
  std::string joined = tuple(std::vector<int32_t>(order_.size(), DISTINGUISHED));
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
  o.inpasses = true;
  o.listener = this;
  chase(t_, in_.attributes, in_.dependencies, o);
  closeline();
  if (lines_ > textlimit_) {
    line(w_.moresteps(lines_ - textlimit_, firsthidden_, lasthidden_, reordered_));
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
    end = {w_.nochange(passnumber_)};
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
