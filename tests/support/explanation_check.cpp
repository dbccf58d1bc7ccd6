// A reader of the English text that lossless-explain writes, which checks
// every line of it against the tool itself.

#include "support/explanation_check.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/chase.h"
#include "core/tableau.h"
#include "support/reference_chase.h"

namespace lossless {

namespace {

// A row number, from 1, as an index from 0.
bool parserow(const std::string& s, int32_t& row) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  row = std::stoi(s) - 1;
  return row >= 0;
}

bool parsesymbol(const std::string& s, int32_t& v) {
  if (s == "a") {
    v = 0;
    return true;
  }
  if (s.size() < 2 || s[0] != 'b' || !parserow(s.substr(1), v)) return false;
  ++v;
  return true;
}

std::string symbolof(int32_t v) { return v == 0 ? "a" : "b" + std::to_string(v); }

// A name as the explanation shows it: control bytes as \xHH.
std::string visible(const std::string& name) {
  std::string s;
  char hex[8];
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      s += hex;
    } else {
      s += c;
    }
  }
  return s;
}

// Reads the header and rows of a printed tableau from line k on; printed
// column p is attribute order[p].
bool parsetable(const std::vector<std::string>& lines, size_t& k, size_t rows,
                const std::vector<int32_t>& order, Dense& t) {
  size_t cols = order.size();
  t = {rows, cols, std::vector<int32_t>(rows * cols)};
  if (k >= lines.size() || lines[k].compare(0, 3, "row") != 0) return false;
  ++k;
  for (size_t i = 0; i < rows; ++i, ++k) {
    if (k >= lines.size()) return false;
    std::istringstream s(lines[k]);
    size_t n;
    if (!(s >> n) || n != i + 1) return false;
    for (size_t p = 0; p < cols; ++p) {
      std::string sym;
      int32_t v;
      if (!(s >> sym) || !parsesymbol(sym, v)) return false;
      t.cells[i * cols + static_cast<size_t>(order[p])] = v;
    }
  }
  return true;
}

// One column's change as a step line gives it.
struct Clause {
  int32_t column;
  int32_t oldvalue, newvalue;
  std::vector<int32_t> rows;  // as listed
  size_t more = 0;            // "and N more"
  bool one = false;           // "row K" rather than "rows ..."
};

// Reads "OLD becomes NEW (row K)" or "(rows K, L and N more)" at l[p...],
// then "; " and more clauses or the end of the line, the columns taken
// from cands[from...] in order.
bool parseclauses(const std::string& l, size_t p, const std::vector<int32_t>& cands, size_t from,
                  const std::vector<std::string>& shownnames, std::vector<Clause>& out) {
  if (p == l.size()) return !out.empty();
  if (!out.empty()) {
    if (l.compare(p, 2, "; ") != 0) return false;
    p += 2;
  }
  for (size_t k = from; k < cands.size(); ++k) {
    const std::string& name = shownnames[static_cast<size_t>(cands[k])];
    if (l.compare(p, name.size() + 2, name + ": ") != 0) continue;
    size_t q = p + name.size() + 2;
    Clause c;
    c.column = cands[k];
    size_t b = l.find(" becomes ", q);
    if (b == std::string::npos || !parsesymbol(l.substr(q, b - q), c.oldvalue)) continue;
    q = b + 9;
    size_t open = l.find(" (", q);
    if (open == std::string::npos || !parsesymbol(l.substr(q, open - q), c.newvalue)) continue;
    q = open + 2;
    size_t close = l.find(')', q);
    if (close == std::string::npos) continue;
    std::string list = l.substr(q, close - q);
    if (list.compare(0, 4, "row ") == 0) {
      c.one = true;
      list.erase(0, 4);
    } else if (list.compare(0, 5, "rows ") == 0) {
      list.erase(0, 5);
    } else {
      continue;
    }
    size_t and_ = list.find(" and ");
    if (and_ != std::string::npos) {
      std::string more = list.substr(and_ + 5);
      int32_t n;
      if (more.size() < 6 || more.compare(more.size() - 5, 5, " more") != 0 ||
          !parserow(more.substr(0, more.size() - 5), n)) {
        continue;
      }
      c.more = static_cast<size_t>(n) + 1;
      list.erase(and_);
    }
    bool ok = true;
    for (size_t at = 0; ok && at <= list.size();) {
      size_t comma = list.find(", ", at);
      if (comma == std::string::npos) comma = list.size();
      int32_t row;
      ok = parserow(list.substr(at, comma - at), row);
      c.rows.push_back(row);
      at = comma + 2;
    }
    if (!ok) continue;
    out.push_back(c);
    if (parseclauses(l, close + 1, cands, k + 1, shownnames, out)) return true;
    out.pop_back();
  }
  return false;
}

// Checks clause c of a step of rows i < j on t as it stands, and makes it.
std::string makeclause(Dense& t, int32_t i, int32_t j, const Clause& c) {
  auto cell = [&t](int32_t r, int32_t col) -> int32_t& {
    return t.cells[static_cast<size_t>(r) * t.cols + static_cast<size_t>(col)];
  };
  int32_t vi = cell(i, c.column), vj = cell(j, c.column);
  if (!((vi == c.newvalue && vj == c.oldvalue) || (vj == c.newvalue && vi == c.oldvalue))) {
    return "rows do not hold the symbols named";
  }
  if (c.newvalue >= c.oldvalue) return "new symbol not smaller";
  std::vector<int32_t> holders = holdersof(t, c.column, c.oldvalue);
  size_t listed = std::min<size_t>(10, holders.size());
  if (c.rows != std::vector<int32_t>(holders.begin(), holders.begin() + listed) ||
      c.more != holders.size() - listed || c.one != (holders.size() == 1)) {
    return "rows listed are not the holders of the old symbol";
  }
  for (int32_t r : holders) cell(r, c.column) = c.newvalue;
  return "";
}

}  // namespace

std::vector<int32_t> shownorder(const Input& input) {
  std::vector<int32_t> order;
  for (const NameList& s : input.decomposition) {
    for (const std::string& n : s) {
      int32_t c = findind(input.attributes, n);
      if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
    }
  }
  return order;
}

std::string checkexplanation(const Input& input, const std::string& text) {
  // The chase's explanation ends at the verdict; the exercise's other
  // sections follow it.
  std::vector<std::string> lines;
  std::istringstream all(text);
  bool verdict = false;
  for (std::string l; std::getline(all, l);) {
    for (char c : l) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "a control byte in: " + l;
    }
    if (!verdict) lines.push_back(l);
    verdict = verdict || l == "verdict: lossless" || l == "verdict: lossy";
  }
  const NameList& attrs = input.attributes;
  size_t rows = input.decomposition.size(), cols = attrs.size();
  std::vector<int32_t> order = shownorder(input);
  if (order.size() != cols) return "the columns shown are not the attributes";
  std::vector<size_t> position(cols);
  for (size_t p = 0; p < cols; ++p) position[static_cast<size_t>(order[p])] = p;
  std::vector<std::string> shownnames;
  for (const std::string& a : attrs) shownnames.push_back(visible(a));

  size_t k = std::find(lines.begin(), lines.end(), "initial tableau") - lines.begin();
  if (k == lines.size()) return "no initial tableau";
  ++k;
  Dense t;
  if (!parsetable(lines, k, rows, order, t)) return "initial tableau unreadable";
  Tableau built = buildtableau(input.decomposition, attrs);
  if (t.cells != cells(built)) return "initial tableau is not the one built";

  std::vector<std::string> echoes, names;
  std::vector<std::vector<int32_t>> lefts, rights;
  for (const Dependency& d : input.dependencies) {
    echoes.push_back(visible(joinednames(d.left) + "->" + joinednames(d.right)));
    NameList left;
    for (const std::string& n : d.left) {
      if (findind(attrs, n) >= 0 && findind(left, n) < 0) left.push_back(n);
    }
    names.push_back(visible(joinednames(left)));
    lefts.push_back(modelcolumns(d.left, attrs));
    std::vector<int32_t> right;
    for (int32_t c : modelcolumns(d.right, attrs)) {
      if (std::find(lefts.back().begin(), lefts.back().end(), c) == lefts.back().end() &&
          std::find(right.begin(), right.end(), c) == right.end()) {
        right.push_back(c);
      }
    }
    std::sort(right.begin(), right.end(),
              [&](int32_t a, int32_t b) { return position[a] < position[b]; });
    rights.push_back(right);
  }
  int32_t full = -1;
  bool cut = false;  // the step lines end before the chase does
  for (; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    if (l == "no dependency changes the tableau") break;
    if (l.compare(0, 4, "row ") == 0 && l.size() > 13 &&
        l.compare(l.size() - 9, 9, " is all a") == 0) {
      if (!parserow(l.substr(4, l.size() - 13), full)) return "unreadable: " + l;
      ++k;
      if (k == lines.size() || lines[k].compare(0, 7, "so for ") != 0) return "no reason";
      break;
    }
    if (l.compare(0, 6, "note: ") == 0 || l.compare(0, 5, "pass ") == 0) continue;
    if (!cut && l.find(" more step") != std::string::npos &&
        l.find(", not shown (--steps all shows ") != std::string::npos) {
      cut = true;
      continue;
    }
    if (cut || l.compare(0, 2, "  ") != 0) return "unexpected line: " + l;
    // "  LEFT->RIGHT: rows I and J agree on NAMES; COL: OLD becomes NEW (row K); ..."
    // Dependencies may be written alike (an empty side and a side of one
    // empty name): the step must be justified by one of those.
    std::string bad = "unreadable step: " + l;
    bool done = false;
    for (size_t d = 0; d < echoes.size() && !done; ++d) {
      std::string head = "  " + echoes[d] + ": rows ";
      if (l.compare(0, head.size(), head) != 0) continue;
      size_t and_ = l.find(" and ", head.size());
      std::string agree = " agree on " + names[d] + "; ";
      size_t on = and_ == std::string::npos ? and_ : l.find(agree, and_);
      int32_t i, j;
      if (on == std::string::npos || !parserow(l.substr(head.size(), and_ - head.size()), i) ||
          !parserow(l.substr(and_ + 5, on - and_ - 5), j)) {
        continue;
      }
      std::vector<Clause> clauses;
      if (!parseclauses(l, on + agree.size(), rights[d], 0, shownnames, clauses)) continue;
      bad = "";
      if (i >= j || static_cast<size_t>(j) >= rows) bad = "rows not ascending or out of range";
      for (int32_t c : lefts[d]) {
        if (bad.empty() && t.cells[static_cast<size_t>(i) * cols + c] !=
                               t.cells[static_cast<size_t>(j) * cols + c]) {
          bad = "rows do not agree";
        }
      }
      if (lefts[d].empty()) bad = "a dependency with no left column applied";
      Dense after = t;
      for (const Clause& c : clauses) {
        if (bad.empty()) bad = makeclause(after, i, j, c);
      }
      if (!bad.empty()) {
        bad += " in: " + l;
        continue;
      }
      t = after;
      done = true;
    }
    if (!done) return bad;
  }
  if (k == lines.size()) return "no end of the chase";
  ++k;
  if (k >= lines.size() || lines[k] != "final tableau") return "no final tableau";
  ++k;
  Dense final;
  if (!parsetable(lines, k, rows, order, final)) return "final tableau unreadable";
  if (!cut && final.cells != t.cells) return "the steps do not lead to the final tableau";
  t = final;
  if (k >= lines.size()) return "no verdict";
  bool lossless = lines.back() == "verdict: lossless";
  if (!lossless && lines.back() != "verdict: lossy") return "the verdict is not the last line";
  if (lossless) {
    if (full < 0 || static_cast<size_t>(full) >= rows || cols == 0) return "no row named all a";
    for (size_t j = 0; j < cols; ++j) {
      if (t.cells[static_cast<size_t>(full) * cols + j] != 0) return "the row named is not all a";
    }
  } else {
    for (size_t d = 0; d < input.dependencies.size(); ++d) {
      if (lefts[d].empty()) continue;
      for (size_t i = 0; i < rows; ++i) {
        for (size_t r = i + 1; r < rows; ++r) {
          auto agree = [&](const std::vector<int32_t>& cs) {
            for (int32_t c : cs) {
              if (t.cells[i * cols + c] != t.cells[r * cols + c]) return false;
            }
            return true;
          };
          if (agree(lefts[d]) && !agree(rights[d])) return "a dependency fails in the final tableau";
        }
      }
    }
    if (rows > 0 && cols > 0) {
      // The counterexample's relation: the final tableau's distinct rows.
      std::vector<std::string> want;
      for (size_t i = 0; i < rows; ++i) {
        std::string tuple = "    (";
        for (size_t p = 0; p < cols; ++p) {
          tuple += (p ? ", " : "") + symbolof(t.cells[i * cols + static_cast<size_t>(order[p])]);
        }
        tuple += ")";
        if (std::find(want.begin(), want.end(), tuple) == want.end()) want.push_back(tuple);
      }
      size_t r = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(k), lines.end(),
                              [](const std::string& l) { return l.compare(0, 4, "  r(") == 0; }) -
                 lines.begin();
      if (r + want.size() >= lines.size() ||
          !std::equal(want.begin(), want.end(), lines.begin() + static_cast<std::ptrdiff_t>(r + 1))) {
        return "the counterexample's relation is not the final tableau";
      }
    }
  }
  chase(built, attrs, input.dependencies);
  if (lossless != islossless(built)) return "the verdict is not the tool's";
  return "";
}

}  // namespace lossless
